#pragma once
// Values that the save file cannot carry directly, packed into its single-
// precision columns before a save and unpacked at start-up: the wide doubles
// as base-10000 pieces, the game-wide values of MemberStats column 84, the
// settings word and the feature digits.
#include "game/game.h"

namespace game {

// The top piece of a member's wide values, the experience's apart, and of the
// adventure count is taken MOD kTopPieceModulus (a load refuses a top piece
// past it): gold and kills, saved in pieces of 10^8, 10^4 and ones, come back
// whole only under kThreePiecesCarry.
inline constexpr int kTopPieceModulus = 32000;
inline constexpr double kThreePiecesCarry = kTopPieceModulus * 1e8;

// Save side: split the six MemberValues of one roster slot into its pieces.
void PackMemberValues(Game& g, int slot);
// Start-up side: rebuild every slot's MemberValues and GameValues.ShopSpending
// from their pieces.
void RebuildWideValues(Game& g);
// Files of versions 2 to 7 (nothing for any other version): cap levels, hit points, experience and gold.
void ConvertOldSave(Game& g);

// Settings word (DefeatedMonsters.SettingsWord) from its units digit and the
// four options.
float PackSettingsWord(const Game& g);

// The shop spending beyond which the total stays.
inline constexpr double kShopSpendingCap = 999999999999999.0;
// GameValues.ShopSpending brought back to the cap when above it: after each
// payment, and before a save splits it.
void HoldShopSpendingAtCap(Game& g);

}  // namespace game
