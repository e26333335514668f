#pragma once
// The rules of a member's melee attack that PrepareWeaponAttack follows blow
// by blow (the blows themselves are MeleeBlowCount, game/items.h): the
// chance to hit, whether a roll hits, and the critical blow that slays
// outright.
#include "runtime/numeric.h"
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// The penalty taken off the hit chance: the swamp, a fighter's edge, a
// target that is asleep, paralysed or stoned.
int MeleePenalty(bool onSwamp, con::Ext abilities, con::Ext targetStatus);

// The hit chance, at most 95. Below level 100 it grows with the level and the
// target's armour class; from 100 to 999 that rule holds by chance, and
// otherwise, and always from level 1000 on, it follows the tiers of level +
// armour class. One number is drawn from level 100 on.
double MeleeHitChance(con::Ext level, con::Ext armour, con::Ext strength, con::Ext hitBonus, con::Ext penalty);

// Whether a roll of 1 to 100 hits at that chance: 96 and above never, 1 to
// 5 always while the chance is not below 0.
bool MeleeRollHits(con::Ext roll, con::Ext chance);

// The critical blow tried at the first hit of an attack by roster slot
// `roster`: the best critical item the attacker has equipped, or a fighting
// thief's own knack.
bool MeleeCritical(Game& g, int roster, con::Ext level, con::Ext abilities);

// One melee attack: attacker's party slot f.FightSlot, roster slot f.FightAttacker, target in
// PartyCombat Target of that row, f.FightMeleeDamage 0, text colour 5; ends with TMWAIT, colour 6
// and the attacker's command 0.
void PrepareWeaponAttack(Game& g, FightState& f);
// The rest of that attack, where its blows hand over. After a hit of `hitDamage` with the
// weapon's slay digit for the target's type: a marked hit counts twice, then it joins
// f.FightMeleeDamage (the next blow follows).
void MeleeOutcomeHit(Game& g, FightState& f, int32_t hitDamage, int slayDigit);
// After the last blow: the report of `blows` and `hits`, the damage, a fall; ends the attack.
void MeleeOutcome(Game& g, FightState& f, int blows, int hits);
// A critical blow: the monster falls with its credit; ends the attack.
void MeleeOutcomeFall(Game& g, FightState& f);

}  // namespace game
