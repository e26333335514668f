/*
 * Exchanges the selected character with another roster entry that the player picks by key or
 * click. The list stays up until a usable answer comes, and ExchangeInRoster then does the swap.
 */
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/packed.h"
#include "guild/roster_rows.h"
#include "guild/train.h"

namespace game::guild {

Place ChangeRosterOrder(Game& g, TrainLocals& t) {
  const int T = t.TrainSelectedSlot;
  int firstFree = 20;
  for (int s = 0; s < 20; ++s) {
    if (g.MemberStats(s, MemberStats::Condition) == Cond::Free) {
      firstFree = s;
      break;
    }
  }
  if (firstFree == 1) return Place::OperationsMenu;

  con::Cls();
  t.TrainListMark = 1;
  RosterList(g, t);
  PrintAt(11, 22, g.MemberNames[T]);
  con::Color(7);
  PrintAt(30, 22, con::Sjis("誰と変更しますか ?"));
  int P = -1;
  while (P < 0) {
    const Input in = WaitChoice(g, t);
    // The roster screen's back button answers here too, undrawn.
    const std::vector<Choice> choices = RosterChoices(t.TrainListCount);
    P = in.click ? ChoiceOfClick(choices, in.x, in.y) : ChoiceOfKey(choices, in.key);
    // Tested before P serves as a roster index.
    if (P == kRosterBack) return Place::RosterScreen;
    // A key can name a free slot; P goes back to -1 and the loop asks again.
    if (!in.click && P >= 0 && g.MemberStats(P, MemberStats::Condition) == Cond::Free) P = -1;
  }
  ExchangeInRoster(g, T, P);
  return Place::RosterScreen;
}

}  // namespace game::guild
