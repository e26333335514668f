/*
 * Turns a monster id into the stored statistics of a group. FiguresFor does the arithmetic without
 * any draw; GenerateMonster stores those figures, adds its own draws and the species row's codes
 * and flags, and ends by having the group named. The order of the draws matters, since moving one
 * changes what every later one yields.
 */
#include "monsters/generate.h"

#include <algorithm>

#include "runtime/random.h"
#include "game/monster_group.h"
#include "game/save_file.h"
#include "monsters/kind_table.h"
#include "monsters/mname.h"

namespace game {

using con::Ext;

// All divisions drop the remainder. Id 1234 gives species 34 and tier 24, so experience is 2050 *
// 25 = 51250.
MonsterFigures FiguresFor(int id, int labyrinth) {
  MonsterFigures m;
  const int s = id % 50, t = id / 50, L = labyrinth;
  m.species = s;
  m.tier = t;
  m.exp = std::max<int32_t>((s * 60 + 10) * (1 + t), 30);
  // Species 0 to 43 give 1 to 11 here, 44 to 49 jump to 15 to 20. Id 1234 gives 9 + 1 = 10, hence
  // level 10 * 25 + 1 = 251.
  const int b = (s <= 43 ? 1 + s / 4 : s - 29) + id / 1000;
  m.level = b * (t + 1) + 1;
  m.ac = s == 49 ? 10 - id : 10 - (s / 3 + 1) * (id / 25);
  m.hpDice = t + s / 5 + id / 1000 + L + 1;
  m.hpDiceCount = id / 600 + s / 5 + 1;
  // These bounds mirror the roll in GenerateMonster, where INT(d * 5) runs from 0 to 4; change
  // both together. Id 1234 in labyrinth 0 gives 271 to 367.
  m.hpBaseLow = id / 5 + t * (L / 16 + 1) + 1;
  m.hpBaseHigh = id / 5 + t * (4 + L / 16 + 1) + 1;
  if (s == 49) {
    m.hpDiceCount *= 3;
    m.hpBaseLow *= 2;
    m.hpBaseHigh *= 2;
  }
  const SpeciesRow row = SpeciesFor(id);
  m.speedDie = SpeedDie(MonsterTypeOf(row.typeCode));
  m.speedRolls = id / 12000 + 1;
  const int quick = m.speedDie / 7 + L / 64;
  m.speedBase = std::min(id < 5000 ? id / 500 + quick + 8 : (id - 5000) / 5000 + quick + 16, 99);
  return m;
}

void GenerateMonster(Game& g, FightState& f, int group) {
  namespace C = MonsterGroupStats;
  const int id = con::CInt(f.FightMonsterLevel);
  const int L = LabyrinthNumber(g);
  g.MonsterId[group] = static_cast<float>(id);
  // Cleared first because flags are set only where present and the attacks are added to what is
  // there.
  for (int c = 0; c < C::Columns; ++c) g.MonsterGroupStats(group, c) = 0;
  auto col = [&](int c) -> float& { return g.MonsterGroupStats(group, c); };

  const MonsterFigures m = FiguresFor(id, L);
  // Experience is split at 10000: 51250 is stored as 1250 here and 5 in ExpHigh.
  col(C::Exp) = static_cast<float>(m.exp % 10000);
  col(C::ExpHigh) = static_cast<float>(m.exp / 10000);
  col(C::Level) = static_cast<float>(m.level);
  col(C::AC) = static_cast<float>(m.ac);
  col(C::HPDice) = static_cast<float>(m.hpDice);
  // The fixed hit points take the one draw before the species row.
  const Ext d = con::Rnd();
  Ext base = Ext(id / 5) + Ext(m.tier) * (con::Int(d * 5) + L / 16 + 1) + 1;
  if (m.species == 49) base *= 2;
  col(C::HPDiceCount) = static_cast<float>(m.hpDiceCount);
  col(C::HPBase) = con::Sng(base);

  const SpeciesRow row = SpeciesFor(id);
  col(C::TypeCode) = static_cast<float>(row.typeCode);
  col(C::GroupSize) = static_cast<float>(row.sizeCode);
  col(C::Drain) = static_cast<float>(row.drain);
  col(C::Regen) = static_cast<float>(row.regen);
  col(C::MagicCode) = static_cast<float>(row.magicCode);
  for (int c = C::PoisonFlag; c <= C::ColdResistFlag; ++c)
    if (row.Flag(c)) col(c) = 10000;
  f.AttackGrowth = static_cast<float>(row.attackGrowth);

  col(C::SpeedCode) = con::Sng(MakeSpeedCode(m.speedBase, m.speedRolls, m.speedDie));

  // Added on top of what the columns hold, so a flag stays above its attack.
  const int growth = row.attackGrowth;
  for (int k = 1; k <= 8; ++k) {
    const Ext draw = con::Rnd();
    // With id 1234 and growth 2 this adds 50, so a column already holding 10000 ends at 10050.
    col(C::AttackDice(k)) = con::Sng(Ext(col(C::AttackDice(k))) + (id * growth / 50 + 1));
    col(C::AttackSides(k)) = con::Sng(Ext(col(C::AttackSides(k))) + (id * growth / 500 + 1));
    col(C::AttackBonus(k)) = con::Sng(Ext(col(C::AttackBonus(k))) + (id / 10 + con::Int(draw * 5) + 1));
  }

  // MNAME takes its id and group from these two cells, so they must be set before the call.
  g.GameState[GameState::MonsterIdArg] = static_cast<float>(id);
  g.GameState[GameState::MonsterGroupArg] = static_cast<float>(group);
  MNAME(g);
}

}  // namespace game
