#pragma once
// The most kills and gold a member holds, and the counts that stop there.
#include "runtime/numeric.h"
#include "game/game.h"
#include "game/save_pack.h"

namespace game {

// A kill by a blow, a spell or the miracle counts toward it.
inline constexpr double kKillCap = 999999999999.0;
// Selling, a chest's share and pooling stop here, and a gift that would pass
// it is refused.
inline constexpr double kGoldCap = 3000000000000.0;
// Both are saved in three pieces (PackMemberValues); a cap at or past what
// they carry would save a purse or a count that loads back without its top.
static_assert(kKillCap < kThreePiecesCarry, "the kills cap must stay under what the save's three pieces carry");
static_assert(kGoldCap < kThreePiecesCarry, "the gold cap must stay under what the save's three pieces carry");

// One kill more for the member in roster slot `slot`, held at the cap.
void CountKill(Game& g, int slot);
// The kills of roster slot `slot` brought back to the cap when above it (a
// count loaded from a file); what lies at or under it stays.
void HoldKillsAtCap(Game& g, int slot);

// `amount` gold into the purse of roster slot `slot`; what passes the cap is lost.
void AddGold(Game& g, int slot, con::Ext amount);

}  // namespace game
