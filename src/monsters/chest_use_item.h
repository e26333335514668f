#pragma once
// The chest menu's "6  アイテムを使う": a member able to act uses one of its
// items on the chest. Only the scrolls of index 12 (read the trap) and 23
// (remove it) act; every other choice is refused without a word.
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// Where the chest goes on after an item was used.
enum class ChestStep { Menu, Opening };

// Runs the choice of member and item and the item's effect; returns
// ChestStep::Opening only after a successful disarm.
ChestStep ChestUseItem(Game& g, FightState& f);

}  // namespace game
