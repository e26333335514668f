// Discarding items, one at a time, until the player goes back.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/rare_items.h"
#include "sheet/actions.h"
#include "sheet/look.h"

namespace game {

namespace {

// The YES / NO question under the item's name: true for yes.
bool ConfirmDiscard(Game& g) {
  // Loops until YesNoAnswer gives something other than 0, so input that answers neither way leaves
  // the question standing.
  con::Color(7);
  PrintAt(23, 15, con::Sjis("本当に捨ててもいいですか ?"));
  DrawChoices(kSmallYesNo);
  for (;;) {
    const char answer = YesNoAnswer(g, kSmallYesNo, ReadKeyOrClick(g));
    if (answer != 0) return answer == 'Y';
  }
}

}  // namespace

// Each round lists the items afresh, takes a row and removes that item. The row number doubles as
// the slot number, so the list must be redrawn after every removal. Only choosing 0 leaves.
SheetNext DiscardItem(Game& g, CharaLocals& c) {
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  for (;;) {
    for (int row = 10; row <= 20; ++row) Blanks(0, row, 80);
    ItemChoiceList(g, c);
    int k;
    for (;;) {
      con::Color(7);
      // Printed again on every pass; its trailing blanks wipe the longer refusal shown at the same
      // place for an equipped item.
      PrintAt(21, 12, con::Sjis("  どのアイテムを捨てますか ?         "));
      const std::string key = ReadKeyOrClick(g);
      if (key.empty()) {
        k = ChoiceOfClick(ItemListChoices(c.itemCount), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (k < 0) continue;
      } else {
        k = KeyDigit(key);
        if (k > c.itemCount) continue;
      }
      if (k == 0) {
        LOOK(g);
        return SheetNext::Menu;
      }
      if (EquippedDigitAboveZero(SlotFlags(g, s, k))) {
        con::Color(3);
        PrintAt(21, 12, con::Sjis("装備しているアイテムは捨てられません"));
        con::Wait(50);
        continue;
      }
      break;
    }

    // A ConfirmDiscard setting of 1 skips both the name lookup and the question.
    bool ask = g.GameState[GameState::ConfirmDiscard] != 1;
    std::string name;
    if (ask) {
      const float n = SlotItem(g, s, k);
      if (const char* special = SpecialItemShortName(n)) {
        name = special;
      } else {
        // An unidentified item is asked about under its offset number, so the question does not
        // give away what it really is.
        const float shown = !IdentifiedDigitNotZero(SlotFlags(g, s, k)) ? con::Sng(static_cast<con::Ext>(n) + UnidentifiedOffset) : n;
        if (shown == 0) {
          ask = false;  // a broken item goes without a question
        } else {
          name = ItemNameOf(g, shown);
        }
      }
    }
    if (ask) {
      Blanks(19, 12, 50);
      con::BoxFill(128, 240, 604, 431, 0);
      con::Color(3);
      PrintAt(23, 12, name);
      // A no goes back to the outer loop, which draws the list again with nothing removed.
      if (!ConfirmDiscard(g)) continue;
    }
    RemoveItem(g, s, k);
  }
}

}  // namespace game
