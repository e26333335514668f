// CHARA: the member choice, the sheet and the action menu that every
// character action comes back to.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "game/member_menu.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/panels.h"
#include "game/party.h"
#include "sheet/action_menu.h"
#include "sheet/actions.h"
#include "sheet/chara.h"
#include "sheet/look.h"

namespace game {

namespace {

void BlankMenuRows() {
  Blanks(0, 21, 80);
  Blanks(0, 22, 80);
  Blanks(0, 23, 79);
}

// One pass of the sheet's prompt counter, a hundredth of a second: it runs
// from 0 to 400 and starts again.
int ViewOnlyStep(int counter) { return counter + 1 > 400 ? 0 : counter + 1; }

bool ViewOnlyPromptDue(int counter) { return counter % 80 == 39 || counter % 80 == 79; }

// The passes from `counter` to the next that changes the prompt.
int PassesToViewOnlyPrompt(int counter) {
  int n = 0;
  do {
    counter = ViewOnlyStep(counter);
    ++n;
  } while (!ViewOnlyPromptDue(counter));
  return n;
}

// The blinking wait of the sheet from the walk: the first prompt after 39
// passes, then the two take turns every 40.
void ViewOnlyWait(Game& g) {
  con::Color(4);
  int counter = 0;
  ArmClick(g);
  for (;;) {
    if (counter % 80 == 39) {
      PrintAt(30, 23, kHitAnyKey);
    } else if (counter % 80 == 79) {
      PrintAt(30, 23, kClickLeftButton);
    }
    const std::string key = con::Inkey();
    if (g.GameState[GameState::MouseClicked] != 0) return;
    if (!key.empty()) {
      con::ClickEvent(false);
      return;
    }
    // The window sleeps until input comes or the prompt is due to change.
    const int passes = con::WaitForInput(PassesToViewOnlyPrompt(counter));
    for (int i = 0; i < passes; ++i) counter = ViewOnlyStep(counter);
  }
}

SheetNext RunAction(Game& g, CharaLocals& c) {
  switch (c.actionChoice) {
    case 1: return CastSpellFromSheet(g, c.sheetMemberRow) ? SheetNext::End : SheetNext::Menu;
    case 2: return GiveGold(g, c);
    case 3: return GiveItem(g, c);
    case 4: return EquipItems(g, c);
    case 5:
    case 6: return UseItem(g, c);
    case 7: return DiscardItem(g, c);
    case 8: return IdentifyItem(g, c);
    default: return ShowFeatures(g, c);
  }
}

// The action menu from its start until the player goes back (false) or an
// action ends CHARA (true).
bool ActionMenu(Game& g, CharaLocals& c) {
  for (;;) {
    BlankMenuRows();
    const ActionMenuState m = ReadActionMenuState(g, c);
    DrawActionMenu(m);
    for (;;) {
      const std::string key = ReadKeyOrClick(g);
      int choice;
      if (key.empty()) {
        choice = ChoiceOfClick(ActionMenuChoices(), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (choice < 0) continue;
      } else {
        choice = ActionMenuKey(key);
      }
      c.actionChoice = choice;
      if (choice == 0) return false;
      if (ActionRefused(m, choice)) continue;
      break;
    }
    con::BoxFill(9, 377, 639, 430, 0);
    for (int row = 21; row <= 23; ++row) Blanks(0, row, 79);
    if (RunAction(g, c) == SheetNext::End) return true;
  }
}

}  // namespace

void CHARA(Game& g) {
  CharaLocals c;
  int position = 0;
  if (g.GameState[GameState::MouseY] > 999) {
    position = con::CInt(con::Int(static_cast<con::Ext>(g.GameState[GameState::MouseY]) / 1000));
    c.preset = true;
    // A caller's position outside the party would name whatever the party
    // list holds beyond its members.
    if (position < 1 || position > PartySize(g)) throw con::RuntimeError(con::err::SubscriptOutOfRange);
  }
  bool choose = !c.preset;
  for (;;) {
    if (choose) {
      if (g.GameState[GameState::CharaFromWalk] == 1) {
        con::Cls();
      } else {
        BlankMenuRows();
      }
      if (PartySize(g) == 1) {
        position = 1;
      } else {
        con::Color(7);
        PrintAt(33, 15, con::Sjis("誰を見ますか ?　"));
        g.GameState[GameState::PanelPos] = 300;
        g.GameState[GameState::MarkedMember] = 0;
        g.GameState[GameState::ChooserExtra] = 1;
        HYOJI2(g);
        position = con::CInt(g.GameState[GameState::PanelPos]);
        if (position == 0) return;
      }
    }

    c.sheetMemberRow = position - 1;
    g.GameState[GameState::CurrentMember] =
        con::Sng(static_cast<con::Ext>(g.PartyState[PartyState::Members + position - 1]) - 1);
    LOOK(g);

    if (g.GameState[GameState::CharaFromWalk] != 0) {
      ViewOnlyWait(g);
      if (PartySize(g) == 1) return;
      choose = true;
      continue;
    }

    if (ActionMenu(g, c)) return;
    if (c.preset) return;
    con::Cls();
    HYOJI5(g);
    if (PartySize(g) == 1) return;
    choose = true;
  }
}

}  // namespace game
