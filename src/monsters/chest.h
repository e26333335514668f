#pragma once
// The treasure chest after a won fight: its appearance and menu, the member
// picker it shares with the fight, and the actions that work on the trap.
//
// Every action returns where the chest goes on: back to its menu, or on to
// the rewards of an opened chest (ChestRewards), which end the chest.
#include "game/fight_state.h"
#include "game/game.h"
#include "monsters/chest_use_item.h"

namespace game {

// The chest's actions in its menu, 0 leaving it where it is.
enum ChestAction { kChestLeave = 0, kChestForce, kChestDisarm, kChestIdentify, kChestIdentifySpell,
                   kChestDisarmSpell, kChestUseItem };

// The wait and hit test of PickMember without its drawing: returns the
// answer (0 back) and sets f.FightChoiceByKey, 1 for a key, 0 for a click.
int PickMemberAnswer(Game& g, FightState& f);
// The chest's picture, large beside its announcement and small beside its
// menu; a picture that cannot be loaded leaves the place empty.
void ChestPicture(Game& g);
void ChestPictureSmall(Game& g);

// Draws the menu and reads one action (0..6).
int ChestMenu(Game& g, FightState& f);
ChestStep ChestForceOpen(Game& g, FightState& f);
ChestStep ChestDisarmByName(Game& g, FightState& f);
ChestStep ChestIdentifyBySkill(Game& g, FightState& f);
ChestStep ChestIdentifySpell(Game& g, FightState& f);
ChestStep ChestDisarmSpell(Game& g, FightState& f);

// The endings every identification shares: a random wrong reading, and the
// note of the reading `shown` (15: no trap) in the party row of f.FightChoice
// (the member at work on the chest),
// yellow after the skill (action 3) and white after the spell (action 4).
void ChestTrapMisread(Game& g, FightState& f, int action);
void ChestTrapNote(Game& g, FightState& f, int shown, int action);
// The identify spell's reading at the cursor, true 95 times in 100, with its
// white note; a scroll of the spell reads the same.
void ChestSpellReading(Game& g, FightState& f);
// The disarm spell's try at (30, 9), a scroll's too: one draw, and one try
// in two fails; every try fails where spells are `sealed`.
ChestStep ChestSpellDisarm(Game& g, bool sealed);
// What a disarm came to, said at the cursor: the chest opens, or its menu
// comes back.
ChestStep ChestDisarmOutcome(Game& g, bool disarmed);

// The weight of a class in working on a trap: the lone thief's, a thief's
// with another skill, everybody else's (10, 9, 2 to disarm; 5, 4, 1 to tell).
float TrapSkillWeight(const Game& g, int rosterSlot, float loneThief, float thiefAndMore, float others);

// The rewards of an opened chest: up to three items, then the gold; the
// chest ends through ChestEnd.
void ChestRewards(Game& g, FightState& f);
// One roll's item ceiling and the item drawn under it, and the guardian's
// item (exposed for their tables of chances).
float ChestItemCeiling(Game& g);
float ChestDrawItem(Game& g, float ceiling);
float ChestGuardianItem(Game& g);

// Which party member acts: one button per member and "0  戻る"; returns the
// position (1..n) or 0, and sets f.FightChoiceByKey. Members are greyed as
// f.FightPickMode says.
int PickMember(Game& g, FightState& f);
// The treasure chest after a won fight: its menu, traps, prizes and gold;
// returns through ChestEnd (monsters/chest_rewards.h).
void TreasureChest(Game& g, FightState& f);

}  // namespace game
