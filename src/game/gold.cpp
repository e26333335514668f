#include "game/gold.h"

#include "runtime/numeric.h"
#include "game/party.h"

namespace game {

using con::Ext;

void GDD(Game& g) {
  const int n = PartySize(g);
  if (n < 1) return;  // nobody to share with
  auto gold = [&g](int position) -> double& {
    const int s = RosterSlotAt(g, position);
    return g.MemberValues(s, MemberValues::Gold);
  };
  // Each purse splits into whole shares and a remainder below n, so every
  // sum stays a whole number well inside a double's exact range.
  double shares = 0, rests = 0;
  for (int i = 1; i <= n; ++i) {
    const Ext purse = gold(i);
    const double share = con::Dbl(con::Int(purse / n));
    shares = con::Dbl(shares + static_cast<Ext>(share));
    const double rest = con::Dbl(purse - static_cast<Ext>(share) * n);
    rests = con::Dbl(static_cast<Ext>(rests) + rest);
  }
  const double extra = con::Dbl(con::Int(static_cast<Ext>(rests) / n));
  const float leftover = con::Sng(rests - static_cast<Ext>(extra) * n);
  for (int i = 1; i <= n; ++i) gold(i) = con::Dbl(static_cast<Ext>(shares) + extra);
  for (int i = 1; i <= n && i <= leftover; ++i) gold(i) = con::Dbl(static_cast<Ext>(gold(i)) + 1);
}

}  // namespace game
