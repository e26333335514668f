/*
 * Pools the party's purses into one member's and spills whatever lies above the cap back over the
 * others.
 */
#include "game/party_gold.h"

#include <algorithm>

#include "runtime/numeric.h"
#include "game/party.h"

namespace game {

void GatherGoldInto(Game& g, int position) {
  const int n = PartySize(g);
  // Alone, the member already holds the party's gold.
  if (n < 2 || position < 1 || position > n) return;
  auto gold = [&](int p) -> double& { return g.MemberValues(RosterSlotAt(g, p), MemberValues::Gold); };
  con::Ext total = 0;
  for (int p = 1; p <= n; ++p) total += gold(p);
  if (total <= kGoldCap) {
    for (int p = 1; p <= n; ++p) gold(p) = 0;
    gold(position) = con::Dbl(total);
    return;
  }
  const con::Ext rest = total - kGoldCap;
  const con::Ext share = con::Int(rest / (n - 1));
  con::Ext left = rest - share * (n - 1);
  for (int i = 1; i < n; ++i) {
    // Visits the positions after the gatherer, wrapping past the last: with n = 4 and position 3,
    // i = 1, 2, 3 gives 4, 1, 2, so the gatherer is left out.
    const int p = (position + i - 1) % n + 1;
    const con::Ext extra = std::min<con::Ext>(left, 1);
    left -= extra;
    gold(p) = con::Dbl(share + extra);
  }
  gold(position) = kGoldCap;
}

}  // namespace game
