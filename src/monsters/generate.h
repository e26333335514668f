#pragma once
// Monster groups built from a monster id: species + 50 x size + 500 x rank +
// 2500 x metal + 10000 x grade. The species picks a row of the species
// table; the id as a whole scales experience, level, armour, hit points,
// speed and attacks; the labyrinth number adds to hit points and speed.
#include <cstdint>

#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// What follows from an id and the labyrinth number alone: generation rolls
// within these figures, and the bestiary prints their lowest and highest.
struct MonsterFigures {
  int species = 0;          // id MOD 50
  int tier = 0;             // INT(id / 50)
  int32_t exp = 0;          // experience per monster, at least 30
  int32_t level = 0;
  int32_t ac = 0;
  int hpDice = 0;           // sides of a hit point die
  int hpDiceCount = 0;
  int hpBaseLow = 0;        // the fixed hit points with the lowest draw ...
  int hpBaseHigh = 0;       // ... and with the highest
  int speedDie = 0;
  int speedRolls = 0;
  int speedBase = 0;
};
// `id` a whole number 0..29999, `labyrinth` the labyrinth number (0 first).
MonsterFigures FiguresFor(int id, int labyrinth);

// Builds group `group` (0..3) from the id in f.FightMonsterLevel: MonsterId,
// all 37 columns of its MonsterGroupStats row, and its two GroupNames (by
// MNAME). Leaves f.AttackGrowth as the species gave it. Nine draws: one for
// the fixed hit points, then one per attack triple.
void GenerateMonster(Game& g, FightState& f, int group);

}  // namespace game
