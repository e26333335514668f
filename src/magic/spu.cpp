// SPU: the price of one cast, taken from the caster before the spell acts.
#include "console/numeric.h"
#include "game/party_combat.h"
#include "game/procedures.h"
#include "magic/spell_rules.h"

namespace game {

using con::Ext;

void SPU(Game& g) {
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  const int s = con::CInt(g.GameState[GameState::SpellCode]);
  const int level = magic::LevelOf(g, s);
  if (g.GameState[GameState::PowerMultiplier] < 1) g.GameState[GameState::PowerMultiplier] = 1;
  const float n = g.GameState[GameState::PowerMultiplier];
  if (con::Mod(con::CInt(g.GameState[GameState::StoneEffect]), 10) == 2) return;

  float& points = magic::PointsNow(g, m, magic::SchoolOf(s), level);
  points = con::Sng(Ext(points) - n);

  const int t = magic::CostMarks(g, s);
  if (t > 1) magic::Forget(g, m, s);
  if (t % 2 == 0) return;
  if (g.GameState[GameState::CasterSlot] < 0) return;

  // One percent of the level, in whole levels from 1 to 10000, never below
  // level 1. The experience is set as if this fight's drained levels were
  // still there, so the castle can give one lost level back at once.
  double& lv = g.MemberValues(m, MemberValues::Level);
  const Ext v = lv;
  Ext c = v / 100;
  if (c < 1) c = 1;
  if (c > 10000) c = 10000;
  c = con::Int(c);
  if (v - c < 1) c = v - 1;
  const Ext drained = g.PartyCombat(con::CInt(g.GameState[GameState::CasterSlot]), PartyCombat::DrainedLevels);
  lv = con::Dbl(v + drained - c);
  LVCALC(g);
  g.MemberValues(m, MemberValues::Experience) = g.GameValues[GameValues::NextLevelExp];
  lv = con::Dbl(v + drained - c - drained);
}

}  // namespace game
