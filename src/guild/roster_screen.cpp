/*
 * Lists the occupied roster slots and lets the player pick one. RosterList draws the rows and
 * counts them in TrainListCount, which limits the rows RosterChoices lets a click reach.
 * RosterScreen leaves the pick in TrainSelectedSlot, where the operations on a character find it.
 */
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/packed.h"
#include "game/panels.h"
#include "guild/train.h"

namespace game::guild {

// Being left on a labyrinth floor hides the character's own condition in the list.
int RosterConditionEntry(const Game& g, int s) {
  if (g.MemberStats(s, MemberStats::LeftFloor) > 0) return ConditionName::InLabyrinth;
  return ListedCondition(g.MemberStats(s, MemberStats::Condition));
}

// The back button is entry 0, so slot s is entry s + 1; RosterList relies on that order.
std::vector<Choice> RosterChoices(int count) {
  static constexpr const char* kKeys[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "Aa",
                                          "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj", "Kk"};
  // The back button answers on the screens that lean on the list, drawn or not.
  std::vector<Choice> choices{{.box = {414, 385, 498, 425}, .keys = "0", .value = kRosterBack}};
  for (int s = 0; s < 20; ++s) {
    choices.push_back({.box = {12, 18 * s + 18, 130, 18 * s + 35}, .keys = kKeys[s], .value = s});
    // A click answers among the first `count` rows only, as many as are
    // listed; a slot beyond them answers its key.
    if (s >= count) choices.back().hit = kNowhere;
  }
  return choices;
}

// Free slots are skipped but keep their row, as the row follows the slot. With TrainListMark at 1
// the selected character stands out in another colour.
void RosterList(Game& g, TrainLocals& t) {
  t.TrainListCount = 0;
  for (int s = 0; s < 20; ++s) {
    if (g.MemberStats(s, MemberStats::Condition) == Cond::Free) continue;
    ++t.TrainListCount;
    con::Color(t.TrainListMark == 1 && s == t.TrainSelectedSlot ? 2 : 6);
    DrawButton(RosterChoices(20)[static_cast<size_t>(s) + 1]);
    const int row = s + 1;
    const float code = g.MemberStats(s, MemberStats::ClassCode);
    // Slots 0 to 8 show 1 to 9; from slot 9 on, s + 56 gives letters: 9 is 65, "A", and 19 is 75,
    // "K".
    PrintAt(0, row, s < 9 ? con::Using("#", {s + 1}) : std::string(1, static_cast<char>(s + 56)));
    PrintAt(3, row, g.MemberNames[s]);
    PrintAt(20, row, NameOf(g.AlignmentNames, AlignmentOf(code)));
    PrintAt(24, row, NameOf(g.ClassNames, ClassOf(code)));
    PrintAt(32, row, NameOf(g.RaceNames, RaceOf(code)));
    PrintAt(45, row, con::Using("#########", {g.MemberValues(s, MemberValues::Level)}));
    PrintAt(70, row, g.ConditionNames[RosterConditionEntry(g, s)]);
  }
}

Place RosterScreen(Game& g, TrainLocals& t) {
  con::Cls();
  con::Color(7);
  PrintAt(3, 0, con::Sjis("キャラクター名　　クラス　    　      　    レベル"));
  t.TrainListMark = 0;
  // Has to run before the first answer, since it sets the count that the choices are built from.
  RosterList(g, t);
  for (;;) {
    Blanks(19, 22, 55);
    Blanks(19, 23, 55);
    // The first entry is the back button whatever the count.
    DrawButton(RosterChoices(0).front());
    con::Color(6);
    PrintAt(50, 22, con::Sjis("0    戻る"));
    con::Color(7);
    PrintAt(19, 22, con::Sjis("どのキャラクターですか ?"));
    int slot = -1;
    while (slot < 0) {
      const Input in = WaitChoice(g, t);
      const std::vector<Choice> choices = RosterChoices(t.TrainListCount);
      slot = in.click ? ChoiceOfClick(choices, in.x, in.y) : ChoiceOfKey(choices, in.key);
      // Tested before the value can be taken for a slot.
      if (slot == kRosterBack) return Place::GuildMenu;
    }
    t.TrainSelectedSlot = slot;
    // A key also answers for an empty slot; the prompt is then drawn again and the question
    // repeated.
    if (g.MemberStats(slot, MemberStats::Condition) != Cond::Free) return Place::ChosenFromRoster;
  }
}

}  // namespace game::guild
