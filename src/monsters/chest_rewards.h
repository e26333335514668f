#pragma once
// The spoils of a treasure chest: the item of each prize (or, as the last
// prize deep down, a MIRACLE STONE or the MYSTIC ROD), the gold shared by
// every member, and the chest's end. These are steps of the chest routine:
// the prize loop enters ChestItemAward for each prize it grants and carries on
// with the next prize when it returns; ChestGoldReward runs on through
// ChestGoldShare and ChestEnd, after which the chest routine returns.
#include <string>

#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// Gives prize f.ChestPrize (item f.ChestItem) to the member at party position
// f.ChestReceiver in its free item slot f.ChestItemSlot.
void ChestItemAward(Game& g, FightState& f);
// The pot from the first group's level and the floor, doubled by luck, capped;
// then ChestGoldShare.
void ChestGoldReward(Game& g, FightState& f);
// Shares f.ChestPot among f.FightActiveMembers and pays every member; then ChestEnd.
void ChestGoldShare(Game& g, FightState& f);
// Clears the chest's screen area and closes the chest's music.
void ChestEnd(Game& g, FightState& f);

}  // namespace game
