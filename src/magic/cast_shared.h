#pragma once
// What every cast of SPL shares: the working values of one call, and the
// routines that the effect blocks of both schools enter: resistance from
// what a member carries, the level terms of the resist tests, the resist
// messages, the message lines of a cast, the redraw of a member's hit points,
// the accounting of a monster killed by a spell, the pass-wall step and the
// one way out of every cast.
#include "game/game.h"

namespace game {

// SPL's working values for one call; all 0 when the call begins.
struct SplFrame {
  int target = 0;      // party position 1..6 while the party is walked, group 0..3 for monsters
  int caster = 0;      // roster slot of a casting member, group of a casting monster
  int casterSlot = 0;  // party slot (0..5) of a casting member
  float resist = 0;    // EquipmentResistance: percent 0..95
  float levelTerm = 0; // the level routines: 0 or more
  bool memberCast = false;  // a member cast the spell (code 180 or less when SPL began)
};

// Spell resistance of the member at party position f.target from every item
// it carries (equipped or not), at most 80; a member able to act adds its
// fight bonus, at most 95 in all. Leaves the result in f.resist.
void EquipmentResistance(Game& g, SplFrame& f);
// The level term of a monster group f.target against the casting member
// f.caster: 2 x INT(group level / 100) less the member's own term, at least 0.
void MonsterLevelResistance(Game& g, SplFrame& f);
// The level term of the member at position f.target against the casting
// group f.caster, agility included; at least 0.
void MemberLevelResistance(Game& g, SplFrame& f);
// The member's own term of the level routines (0..999).
int MemberLevelTerm(const Game& g, int rosterSlot);

// "<group name> は呪文に抵抗した" at the cursor, line ended, no pause.
void ReportMonsterResisted(Game& g, const SplFrame& f);
// "<member name> は呪文に抵抗した" at the cursor, line ended, then the message pause.
void ReportMemberResisted(Game& g, const SplFrame& f);

// The fight's message line (24, 9) blanked, colour 5, cursor back at its start.
void ClearSpellMessageLine();
// Cursor at the message row of the place: (24, 9) in a fight, else (24, 16).
void LocateSpellMessage(const Game& g);
// In a fight: rows 7 to 15 blanked from column 9. Outside: nothing.
void ClearSpellMessageArea(const Game& g);
// In a fight: the hit points of the member at position f.target over the
// panel's hit-point field. Outside: nothing.
void RedrawMemberHP(Game& g, const SplFrame& f);
// A monster of group f.target killed by the member f.caster: kills, the
// fight's experience pool, the group's level and its standing count.
void CountMonsterKill(Game& g, const SplFrame& f);

// The pass-wall effect: the walk's step forward (StepPosition), through
// anything; nothing in the bonus labyrinth. Then EndSpellCast.
void PassWallStep(Game& g, SplFrame& f);
// The one way out of SPL: the caster's multiplier cleared, the cast's
// message lines blanked.
void EndSpellCast(Game& g, SplFrame& f);

}  // namespace game
