// SPU: the price of one cast, taken from the caster before the spell acts.
#include "runtime/numeric.h"
#include "game/experience.h"
#include "game/party_combat.h"
#include "game/rare_items.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

using con::Ext;

namespace {

// One percent of the level, in whole levels from 1 to 10000.
Ext LevelCost(Ext level) {
  Ext c = level / 100;
  if (c < 1) c = 1;
  if (c > 10000) c = 10000;
  return con::Int(c);
}

}  // namespace

bool LevelCostPayable(const Game& g, int rosterSlot, int spell) {
  if (magic::CostMarks(g, spell) % 2 == 0) return true;
  const Ext v = g.MemberValues(rosterSlot, MemberValues::Level);
  return v - LevelCost(v) >= 1;
}

void SPU(Game& g, int m, int s, float& multiplier, int casterSlot) {
  const int level = SpellLevel(g, s);
  if (multiplier < 1) multiplier = 1;
  const float n = multiplier;
  if (StonePowerNow(g) == StonePower::FreeSpells) return;

  const int t = magic::CostMarks(g, s);
  const bool levelCost = t % 2 == 1 && casterSlot >= 0;
  // A caster without a level to give is refused by every caller before it
  // gets here; should one slip through, it is charged nothing at all rather
  // than handed the experience of a level it never paid.
  if (levelCost && !LevelCostPayable(g, m, s)) return;

  float& points = magic::PointsNow(g, m, SpellSchool(s), level);
  Ext left = Ext(points) - n;
  if (left < 0) left = 0;
  points = con::Sng(left);

  if (t > 1) magic::Forget(g, m, s);
  if (!levelCost) return;

  // The experience becomes the amount at which the reduced level begins,
  // reckoned as if this fight's drained levels were still there (the end of
  // the fight settles those).
  double& lv = g.MemberValues(m, MemberValues::Level);
  const Ext v = lv;
  const Ext c = LevelCost(v);
  const Ext drained = g.PartyCombat(casterSlot, PartyCombat::DrainedLevels);
  const Ext reduced = v + drained - c;
  double& experience = g.MemberValues(m, MemberValues::Experience);
  if (reduced < 2) {
    experience = 0;
  } else {
    lv = con::Dbl(reduced - 1);
    LVCALC(g);
    experience = g.GameValues[GameValues::NextLevelExp];
  }
  lv = con::Dbl(v - c);
}

}  // namespace game
