#include "console/console.h"
#include "console/cp932.h"
#include "guild/roster_rows.h"
#include "guild/train.h"

namespace game::guild {

Place ChangeRosterOrder(Game& g, TrainLocals& t) {
  const int T = t.TrainSelectedSlot;
  int firstFree = 20;
  for (int s = 0; s < 20; ++s) {
    if (g.MemberStats(s, MemberStats::Condition) == 0) {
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
    if (in.click) {
      // The roster screen's back button answers here too, undrawn.
      if (413 < in.x && in.x < 499 && 384 < in.y && in.y < 426) return Place::RosterScreen;
      P = RosterClickSlot(in.x, in.y, t.TrainListCount);
    } else {
      if (in.key == "0") return Place::RosterScreen;
      P = RosterKeySlot(in.key);
      if (P >= 0 && g.MemberStats(P, MemberStats::Condition) == 0) P = -1;
    }
  }
  ExchangeInRoster(g, T, P);
  return Place::RosterScreen;
}

}  // namespace game::guild
