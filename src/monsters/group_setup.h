#pragma once
// Making the fight's monster groups ready from their rows: how many monsters
// a group holds and whether the party recognises it, each monster's speed,
// hit points, armour, nullify chance and spell slots, and the group's line in
// the group list (text rows 1 to 4).
#include "runtime/numeric.h"
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// Recognition roll (f.FightTopKnowledge, not while confused), then the group's
// size from its size code, at most 9.
void RollGroupSize(Game& g, FightState& f, int group);
// The group's line, then monsters 0 to GroupAlive - 1 from the row. Leaves the
// group in f.FightGroupIndex.
void SetupGroupMonsters(Game& g, FightState& f, int group);
// The spell slots of one monster for one school (0 priest, 1 mage): the casts
// of spell levels 1 to `level` (1..8).
void SetMonsterAbility(Game& g, int group, int monster, int level, int school);
// Both schools' slots from the priest and mage levels of a magic code (a
// school at level 0 keeps its slots).
void SetSpellSlots(Game& g, int group, int monster, con::Ext magicCode);
// Guardian fight: group `group` as one monster copied from the member at
// party position MonsterId(group); nothing for a group that copies nobody.
void SetupMemberOpponent(Game& g, FightState& f, int group);
// Duel: monster 0 of group 0 takes the mad member's speed, hit points, armour
// and spell slots, and group 0's line is written again.
void SetupMadMemberGroup(Game& g, FightState& f);
// Group g's line in the group list: number, name as identified so far, count.
void WriteGroupLine(Game& g, int group);

}  // namespace game
