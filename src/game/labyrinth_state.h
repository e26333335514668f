#pragma once
// What a party carries only while it is in the labyrinth.
#include "game/game.h"

namespace game {

// Clears it on a road back to town, so that nothing of it reaches the town's
// save or the next descent: the spell seal, the remaining map uses, the
// wandering-shop count, the blinding steps and the affliction; the party's
// floor and position (and those before the last move) and its light,
// protection and identify effects; and the protection each party member
// wears. Who is in the party, and where each member was left, stay.
void ClearLabyrinthState(Game& g);

// A new seed for the wandering shop, 1 to 1000, from one draw: at every
// entry into the labyrinth, at the shop's teleport down, on leaving the shop
// and at a renewal. The floors built after it take their shop's service and
// square from it.
void DrawShopSeed(Game& g);

// The floor's spell seal (LabyrinthFlags::SpellSeal). The save writes
// SealedWhenSaved so that the floor rebuilt when the game is resumed stays
// sealed: each floor build lifts a Sealed and then turns a SealedWhenSaved
// into Sealed.
namespace Seal {
inline constexpr float None = 0;
inline constexpr float Sealed = 1;           // spells are sealed on this floor
inline constexpr float SealedWhenSaved = 2;  // the same seal, once a save has been made under it
}  // namespace Seal

// The readers of the seal stand on two edges: a resumed game keeps its
// spells sealed, while the wandering shop, which comes to lift a seal, and
// the chest's spells answer only to a seal set since the last save. Read it
// through these two.
//
// The spells see any seal: a seal carried through a save still loses every
// cast.
inline bool FloorSealsSpells(const Game& g) { return g.LabyrinthFlags[LabyrinthFlags::SpellSeal] > Seal::None; }
// The chest's spells, the wandering shop (its coming and its offer to lift
// the seal) and the steps that bring it near look for a seal set since the
// last save alone: from a save until the next floor build they find the
// floor free, though spells are still lost there.
inline bool SealSetSinceLastSave(const Game& g) { return g.LabyrinthFlags[LabyrinthFlags::SpellSeal] == Seal::Sealed; }

// The seal lifted (by the shop, a miracle, a floor build, a road back to
// town) or set (by the seal square): either starts the wandering shop's
// count of steps again.
void LiftSpellSeal(Game& g);
void SealSpells(Game& g);

}  // namespace game
