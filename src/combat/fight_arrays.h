#pragma once
// Named columns of the monster arrays that the fight reads and writes.
#include "game/game.h"

namespace game {

namespace MonsterGroupStats {
inline constexpr int Exp = 0;
inline constexpr int ExpHigh = 1;
inline constexpr int Level = 2;
inline constexpr int TypeCode = 3;    // 1000 x monster type + spell nullify percent
inline constexpr int AC = 4;
inline constexpr int GroupSize = 8;   // die sides x 100 + rolls x 10 + fixed count
inline constexpr int SpeedCode = 9;
inline constexpr int Drain = 10;
inline constexpr int Regen = 11;
inline constexpr int MagicCode = 12;  // priest x 1000 + mage x 100 + breath x 10 + attacks
inline constexpr int Attacks = 13;    // 13..36: attack triples (dice, sides, bonus)
inline constexpr int StoneFlag = 15;
inline constexpr int CriticalFlag = 16;
inline constexpr int GazeFlag = 17;
inline constexpr int CallFlag = 18;
inline constexpr int FleeFlag = 19;
inline constexpr int NoNegotiationFlag = 20;
inline constexpr int NoFlightFlag = 24;
}  // namespace MonsterGroupStats

namespace MonsterState {
inline constexpr int MaxHP = 0;
inline constexpr int HP = 1;
inline constexpr int Status = 2;      // 0 able, 1 asleep, 2 or more paralysed or stoned
inline constexpr int Seals = 3;
inline constexpr int SpellSlots = 4;  // 4..7: casts left per spell level as digits
inline constexpr int Action = 8;      // units: what; tens: the party slot aimed at
inline constexpr int Armour = 9;
inline constexpr int SpellChoice = 10;
inline constexpr int Nullify = 11;
inline constexpr int Columns = 12;
}  // namespace MonsterState

// Monster actions: the units digit of MonsterState Action.
namespace MonsterAction {
inline constexpr int Melee = 0, Spell = 1, Breath = 2, Call = 3, Flee = 4, Gaze = 5, Nothing = 6;
}  // namespace MonsterAction

}  // namespace game
