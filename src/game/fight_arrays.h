#pragma once
// Named columns of the monster arrays that the fight reads and writes,
// besides those that the monster groups' own header names.
#include "game/game.h"
#include "game/monster_group.h"

namespace game {

namespace MonsterGroupStats {
inline constexpr int NoFlightFlag = 24;  // above 9999: the party cannot flee
}  // namespace MonsterGroupStats

namespace MonsterState {
inline constexpr int Status = 2;       // 0 able, 1 asleep, 2 or more paralysed or stoned
inline constexpr int Seals = 3;
inline constexpr int Action = 8;       // units: what; tens: the party slot aimed at
inline constexpr int SpellChoice = 10;
}  // namespace MonsterState

// Monster actions: the units digit of MonsterState Action.
namespace MonsterAction {
inline constexpr int Melee = 0, Spell = 1, Breath = 2, Call = 3, Flee = 4, Gaze = 5, Nothing = 6;
}  // namespace MonsterAction

}  // namespace game
