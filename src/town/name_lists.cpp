/*
 * Redraws only the names of the pub's two lists, each over its own cleared strip, so buttons drawn
 * there vanish without a full screen redraw.
 */
#include "town/name_lists.h"

#include <string>

#include "console/console.h"
#include "runtime/numeric.h"
#include "game/party.h"
#include "town/pub_roster.h"

namespace game {

void RosterNameList(Game& g) {
  g.PubWaitingCount = 0;
  con::Color(6);
  for (int s = 0; s < 20; ++s) {
    if (!WaitsInTown(g, s)) continue;
    // The running count is also the row: the third waiting character gets row 3, strip y 54 to 71.
    g.PubWaitingCount += 1;
    const int k = static_cast<int>(g.PubWaitingCount);
    con::BoxFill(12, 18 * k, 116, 18 * k + 17, 0);
    con::Locate(0, k);
    con::Print("  " + g.MemberNames[s]);
  }
}

void PartyNameList(Game& g) {
  con::Color(6);
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) {
    con::BoxFill(363, 36 * i + 70, 477, 36 * i + 91, 0);
    con::Locate(47, 2 * i + 4);
    con::Print(g.MemberNames[RosterSlotAt(g, i)]);
  }
}

}  // namespace game
