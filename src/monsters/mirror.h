#pragma once
// Groups copied from the party's own members: the guardian fight of the
// bonus labyrinth copies a different member into each group, and a duel
// copies the member who went mad into group 0.
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// The class group code that a copied member's group carries as its type code
// (0 fighter, 1 mage, 2 priest, 3 thief): a code below 1000, so the group
// reads as MonsterType 0 with the code as its nullify part.
int ClassGroupCode(int cls);

// Fills MonsterGroupStats row `row` from the member at party position p:
// level, class group code, armour class, spell levels, attacks and the weapon's
// triple in attacks 1 to 7, regeneration and the critical mark of class 6.
// Writes nothing else; the caller clears the row first.
void CopyMemberIntoGroup(Game& g, int p, int row);

// Guardian fight: builds group `group` (0..3) as a copy of a living party
// member drawn at random, a different one for every group; a group beyond the
// party or without a living member left to copy takes no part (MonsterId -1,
// no draw). One draw per try.
void MirrorGroups(Game& g, FightState& f, int group);

// Duel: clears all four groups and builds group 0 from the member at
// position GameState MadMember, with one monster and the member's name. No draw.
void DuelMonster(Game& g, FightState& f);

}  // namespace game
