// Forming the party at the pub: adding a waiting character, removing a
// member, and looking at the members' sheets.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "game/packed.h"
#include "game/panels.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "sheet/chara.h"
#include "town/choice_wait.h"
#include "town/name_lists.h"
#include "town/pub.h"
#include "town/pub_roster.h"

namespace game {
namespace {

int Alignment(const Game& g, int slot) { return AlignmentOf(g.MemberStats(slot, MemberStats::ClassCode)); }

bool ClashesWithParty(const Game& g, int slot) {
  const int a = Alignment(g, slot);
  // Alignment 2 clashes with neither 1 nor 3, so the party need not be searched.
  if (a == 2) return false;
  for (int p = 1; p <= PartySize(g); ++p)
    if (AlignmentsClash(a, Alignment(g, RosterSlotAt(g, p)))) return true;
  return false;
}

// Blanks the pub's menu buttons, hint, prompt and the rows under them.
void BlankPubMenu() {
  con::BoxFill(16, 382, 618, 430, 0);
  con::BoxFill(368, 352, 638, 370, 0);
  Blanks(54, 18, 16);
  for (int r = 21; r <= 23; ++r) Blanks(0, r, 79);
}

}  // namespace

// The waiting characters' rows (n up to `count`, keys "1".."9" then "A".."K"
// in either case) and the back button ("0").
std::vector<Choice> CandidateChoices(int count) {
  // The index is the row number. Letter rows hold both cases, so "a" and "A" each choose row 10.
  static constexpr const char* kKeys[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "Aa",
                                          "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj", "Kk"};
  std::vector<Choice> choices{{.box = {451, 390, 509, 420}, .keys = kKeys[0], .value = 0}};
  for (int n = 1; n <= count && n <= 20; ++n)
    choices.push_back({.box = {12, 18 * n, 116, 18 * n + 17}, .keys = kKeys[n], .value = n});
  return choices;
}

// Offers the waiting characters and appends the one chosen to the party. A full party or an empty
// list goes back to the prompt, the back button to the menu, and a successful join to the
// entrance, which redraws everything.
PubStep AddToParty(Game& g) {
  for (;;) {
    if (PartySize(g) > 5) return PubStep::Prompt;
    g.PubWaitingCount = 0;
    for (int s = 0; s < 20; ++s) {
      // These tests, with the party search below, must accept the same slots in the same order as
      // WaitsInTown, because the chosen number is turned back into a slot through that function.
      if (g.MemberStats(s, MemberStats::Condition) != Cond::Normal || g.MemberStats(s, MemberStats::LeftFloor) > 0) continue;
      con::Color(6);
      bool inParty = false;
      for (int i = 1; i <= 6; ++i)
        if (g.PartyState[i] == s + 1) inParty = true;
      if (inParty) continue;
      g.PubWaitingCount += 1;
      const int n = con::CInt(g.PubWaitingCount);
      if (ClashesWithParty(g, s)) {
        // A clashing character is red and has no button, but still takes a number, so the
        // numbering matches the waiting list.
        con::Color(2);
      } else {
        DrawButton(CandidateChoices(n).back());
      }
      // Row 10 gives 10 + 55 = 65, the letter A; row 20 gives 75, the letter K.
      PrintAt(0, n, n <= 9 ? con::Using("#", {n}) : std::string(1, static_cast<char>(n + 55)));
      PrintAt(2, n, g.MemberNames[s]);
    }
    // Leaving before BlankPubMenu runs keeps the menu on screen, so the prompt can follow without
    // a redraw.
    if (g.PubWaitingCount == 0) return PubStep::Prompt;
    BlankPubMenu();
    con::Color(7);
    PrintAt(19, 22, con::Sjis("誰をパーティーに加えますか ?"));
    DrawButton(CandidateChoices(0).front());
    con::Color(6);
    PrintAt(55, 22, con::Sjis("0  戻る"));

    int chosen = 0;  // 0: back
    for (;;) {
      const TownInput in = WaitKeyOrClick(g);
      const std::vector<Choice> choices = CandidateChoices(con::CInt(g.PubWaitingCount));
      const int n = in.click ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                             : ChoiceOfKey(choices, in.key);
      if (n < 0) continue;
      chosen = n;
      break;
    }
    // Paints the plain names back over the row buttons, whatever was chosen.
    RosterNameList(g);
    if (chosen == 0) {
      con::BoxFill(427, 390, 509, 420, 0);
      Blanks(19, 22, 55);
      return PubStep::Menu;
    }
    // Finds the chosen-th waiting slot: with slots 2, 5 and 9 waiting, choice 2 gives slot 5.
    int slot = -1;
    int count = 0;
    for (int s = 0; s < 20 && slot < 0; ++s)
      if (WaitsInTown(g, s) && ++count == chosen) slot = s;
    // Picking a red name adds nobody and starts the whole choice again.
    if (ClashesWithParty(g, slot)) continue;
    const int size = PartySize(g) + 1;
    // Party entries hold the slot plus 1, because 0 marks an empty place: slot 0 is stored as 1.
    // The newcomer goes last in marching order.
    g.PartyState[PartyState::Count] = static_cast<float>(size);
    g.PartyState[size] = static_cast<float>(slot + 1);
    CCHEC5(g);
    return PubStep::Entrance;
  }
}

PubStep RemoveFromParty(Game& g) {
  if (PartySize(g) < 1) return PubStep::Prompt;
  con::BoxFill(16, 382, 618, 430, 0);
  con::Color(6);
  Blanks(54, 18, 16);
  for (int r = 21; r <= 23; ++r) Blanks(0, r, 79);
  con::BoxFill(368, 352, 638, 370, 0);

  // A sole member is removed without asking; otherwise the wait below replaces this value.
  int k = 1;
  if (PartySize(g) != 1) {
    for (int i = 1; i <= PartySize(g); ++i) {
      DrawButton(PartyRowChoices(i).back());
      con::DrawText(355, 36 * i + 72, " " + std::to_string(i), 13);
      con::Color(6);
      PrintAt(47, 2 * i + 4, g.MemberNames[RosterSlotAt(g, i)]);
    }
    con::Color(7);
    PrintAt(15, 22, con::Sjis("誰をパーティーからはずしますか ?"));
    std::vector<Choice> choices = PartyRowChoices(PartySize(g));
    // This back button has its own box, apart from the one in CandidateChoices, and is added last
    // so that back() draws it.
    choices.push_back({.box = {467, 390, 525, 420}, .keys = "0", .value = 0});
    DrawButton(choices.back());
    con::Color(6);
    PrintAt(57, 22, con::Sjis("0  戻る"));
    for (k = -1; k < 0;) {
      const TownInput in = WaitKeyOrClick(g);
      k = in.click ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                   : ChoiceOfKey(choices, in.key);
    }
    if (k == 0) {
      PartyNameList(g);
      con::BoxFill(467, 390, 525, 420, 0);
      Blanks(15, 22, 60);
      return PubStep::Menu;
    }
  }
  // The slot must be read before the entries move, as position k then belongs to the next member.
  const int m = RosterSlotAt(g, k);
  // WaitsInTown turns away anyone with a floor above 0, so clearing it lets the removed member be
  // listed as waiting.
  g.MemberStats(m, MemberStats::LeftFloor) = 0;
  g.MemberStats(m, MemberStats::LeftPosition) = 0;
  const int size = PartySize(g);
  g.PartyState[k] = 0;
  // Closes the gap and keeps the order: entries 4, 7, 2, 9 with k = 2 become 4, 2, 9, 0. The zero
  // left at the end matters, since WaitsInTown compares all six entries whatever the count.
  for (int j = k; j < size; ++j) {
    g.PartyState[j] = g.PartyState[j + 1];
    g.PartyState[j + 1] = 0;
  }
  g.PartyState[PartyState::Count] = static_cast<float>(size - 1);
  CCHEC5(g);
  return PubStep::Entrance;
}

// Shows members' sheets one after another until the back choice. A sole member is shown at once,
// without the choice screen, and the loop ends after that one sheet.
PubStep InspectMember(Game& g) {
  for (;;) {
    if (PartySize(g) < 1) return PubStep::Prompt;
    int choice = 1;
    if (PartySize(g) != 1) {
      HYOJI6(g);
      choice = PubLookChoice(g);
      if (choice == 0) return PubStep::Redraw;
    }
    g.GameState[GameState::CurrentMember] = g.PartyState[choice] - 1;
    // MouseY is overwritten with the position times 1000, as PubPrompt also does before CHARA:
    // position 3 stores 3000.
    g.GameState[GameState::MouseY] = static_cast<float>(choice * 1000);
    CHARA(g);
    HYOJI4(g);
    // HYOJI4 has just redrawn both lists, so only the menu is still to be drawn.
    if (PartySize(g) == 1) return PubStep::MenuDraw;
  }
}

}  // namespace game
