#pragma once
// A monster's action for the round, MonsterState Action: what it does in the
// units digit, the party position it aims at in the tens.
#include "runtime/numeric.h"
#include "game/game.h"
#include "game/monster_group.h"

namespace game {

// Monster actions: the units digit of MonsterState Action.
namespace MonsterAction {
inline constexpr int Melee = 0, Spell = 1, Breath = 2, Call = 3, Flee = 4, Gaze = 5, Nothing = 6;
}  // namespace MonsterAction

inline int ActionKind(float action) { return con::CInt(con::Mod(action, 10)); }
inline int ActionPosition(float action) { return con::CInt(con::Int(static_cast<con::Ext>(action) / 10)); }
// The action `kind` aimed at party position `position`.
inline float AimedAction(int position, int kind) { return static_cast<float>(position * 10 + kind); }

}  // namespace game
