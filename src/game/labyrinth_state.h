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

// The floor's spell seal (LabyrinthFlags::SpellSeal): 0 none, 1 spells are
// sealed on this floor, 2 the same seal once a save has been made under it.
// The save writes 2 so that the floor rebuilt when the game is resumed stays
// sealed: each floor build turns 1 into 0 and then 2 into 1. The readers of
// the seal stand on two edges, as players have always had them; read it
// through these two.
//
// The spells see any seal: a seal carried through a save still loses every
// cast.
inline bool FloorSealsSpells(const Game& g) { return g.LabyrinthFlags[LabyrinthFlags::SpellSeal] > 0; }
// The chest's spells, the wandering shop (its coming and its offer to lift
// the seal) and the steps that bring it near look for 1 alone: from a save
// until the next floor build they find the floor free, though spells are
// still lost there.
inline bool SealHoldsChestAndShop(const Game& g) { return g.LabyrinthFlags[LabyrinthFlags::SpellSeal] == 1; }

}  // namespace game
