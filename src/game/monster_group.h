#pragma once
// The row of numbers that every monster of a group shares (MonsterGroupStats),
// and the per-monster state rolled from it. The row is the contract between
// the builders (GenerateMonster, MirrorGroups, DuelMonster) and the fight,
// the spells and the miracles that read it.
//
// Columns 13 to 36 hold eight attack triples (dice, sides, bonus), each read
// MOD 10000; columns 13 to 24 also carry one ability flag each as 10000 added
// on top of the attack value.
//
// The packed columns (the type code, the size and speed codes, the magic code,
// a monster's seals and spell slots) are read and written through the readers
// below; the game writes them as whole numbers.
#include <string>

#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

namespace MonsterGroupStats {
inline constexpr int Exp = 0;          // experience per monster killed, MOD 10000
inline constexpr int ExpHigh = 1;      // INT(experience / 10000)
inline constexpr int Level = 2;
inline constexpr int TypeCode = 3;     // 1000 x MonsterType + spell nullify percent
inline constexpr int AC = 4;
inline constexpr int HPDice = 5;
inline constexpr int HPDiceCount = 6;
inline constexpr int HPBase = 7;
inline constexpr int GroupSize = 8;    // die sides x 100 + rolls x 10 + fixed count
inline constexpr int SpeedCode = 9;    // rolls x 1000 + die x 100 + base
inline constexpr int Drain = 10;
inline constexpr int Regen = 11;
inline constexpr int MagicCode = 12;   // priest x 1000 + mage x 100 + breath x 10 + attacks
inline constexpr int Attacks = 13;     // 13..36: attack k at 3k + 10, 3k + 11, 3k + 12
inline constexpr int PoisonFlag = 13;
inline constexpr int ParalysisFlag = 14;
inline constexpr int StoneFlag = 15;
inline constexpr int CriticalFlag = 16;
inline constexpr int GazeFlag = 17;
inline constexpr int CallFlag = 18;
inline constexpr int FleeFlag = 19;
inline constexpr int NoNegotiationFlag = 20;
inline constexpr int SleepResistFlag = 21;
inline constexpr int FireResistFlag = 22;
inline constexpr int ColdResistFlag = 23;
inline constexpr int NoFlightFlag = 24;  // above 9999: the party cannot flee
inline constexpr int Columns = 37;
// The first column of attack k (1..8): its dice; sides and bonus follow.
constexpr int AttackDice(int k) { return 3 * k + 10; }
constexpr int AttackSides(int k) { return 3 * k + 11; }
constexpr int AttackBonus(int k) { return 3 * k + 12; }
}  // namespace MonsterGroupStats

namespace MonsterState {
inline constexpr int MaxHP = 0;
inline constexpr int HP = 1;
inline constexpr int Status = 2;       // 0 able, 1 asleep, 2 or more paralysed or stoned
inline constexpr int Seals = 3;        // a digit 1 seals: units spells, tens touch, hundreds breath, thousands gaze
inline constexpr int SpellSlots = 4;   // 4, 5 priest levels 1-4, 5-8; 6, 7 mage: a digit a level
inline constexpr int Action = 8;       // units: what (MonsterAction); tens: the party position aimed at
inline constexpr int Armour = 9;
inline constexpr int SpellChoice = 10;
inline constexpr int Nullify = 11;     // the spell nullification in percent
inline constexpr int Columns = 12;
// The spell-slot column of spell level L (1..8) of school f (0 priest, 1 mage),
// and the digit of that level in it (0 units .. 3 thousands).
constexpr int SpellSlotsColumn(int school, int level) { return SpellSlots + 2 * school + (level <= 4 ? 0 : 1); }
constexpr int SpellSlotPlace(int level) { return (level - 1) % 4; }
}  // namespace MonsterState

inline constexpr int kMonsterGroups = 4;
inline constexpr int kMonstersPerGroup = 9;
inline constexpr int kSpecies = 50;
inline constexpr int kMonsterIds = 30000;
inline constexpr float kNoGroup = -1;

// A flag column counts as set above 9999; its attack part is the value MOD 10000.
inline bool FlagSet(con::Ext column) { return column > 9999; }
// The call flag alone is set only when INT(column / 10000) is exactly 1.
inline bool CallFlagSet(con::Ext column) { return con::Int(column / 10000) == 1; }
inline con::Ext AttackPart(con::Ext column) { return con::Mod(column, 10000); }

// GroupSize: die sides x 100 + rolls x 10 + fixed count.
con::Ext GroupSizeFixed(con::Ext code);         // code MOD 10
int GroupSizeRolls(con::Ext code);              // tens digit
int GroupSizeSides(con::Ext code);              // hundreds digit
// SpeedCode: rolls x 1000 + die x 100 + base.
con::Ext SpeedCodeBase(con::Ext code);          // code MOD 100
con::Ext SpeedCodeRolls(con::Ext code);         // INT(code / 1000)
int SpeedCodeDie(con::Ext code);                // hundreds digit
con::Ext MakeSpeedCode(con::Ext base, con::Ext rolls, int die);
// MagicCode: priest level x 1000 + mage level x 100 + breath kind x 10 + attacks a turn.
int MagicPriestLevel(con::Ext code);            // thousands digit
int MagicMageLevel(con::Ext code);              // hundreds digit
int MagicBreath(con::Ext code);                 // tens digit: 0 none, else the breath's kind
int MagicAttacks(con::Ext code);                // units digit
con::Ext MakeMagicCode(int priest, int mage, int breath, int attacks);

// MonsterState Seals: a digit 1 seals what it stands for.
bool SpellsSealed(float seals);                 // seals MOD 10 is 1
bool TouchSealed(float seals);                  // tens digit 1
bool BreathSealed(float seals);                 // hundreds digit 1
bool GazeSealed(float seals);                   // thousands digit 1
float WithSpellsSealed(float seals);            // INT(seals / 10) x 10 + 1
// The seals spell's steps on the word taken whole: each sets its digit to 1 and
// keeps the others, but the gaze's drops the digits above the thousands.
con::Ext WithTouchSealed(con::Ext seals);       // INT(s / 100) x 100 + 10 + (s MOD 10)
con::Ext WithBreathSealed(con::Ext seals);      // INT(s / 1000) x 1000 + 100 + (s MOD 100)
con::Ext WithGazeSealed(con::Ext seals);        // 1000 + (s MOD 1000)

// MonsterState spell slots: the casts left at spell level L, the digit
// SpellSlotPlace(L) of the column SpellSlotsColumn(school, L).
int CastsLeft(float slots, int level);

// TypeCode: 1000 x monster type + spell nullify percent. MonsterType:
// INT(TypeCode / 1000), 0..14.
inline constexpr int kMonsterTypes = 15;
int MonsterTypeOf(con::Ext typeCode);
con::Ext NullifyPercentOf(con::Ext typeCode);  // typeCode MOD 1000
con::Ext MakeTypeCode(int type, con::Ext nullifyPercent);
// The type's name as the bestiary prints it (CP932).
std::string MonsterTypeName(int type);
// The speed die of a type: 5, 6, 7 or 8.
int SpeedDie(int type);

// A group's name as every screen shows it: GroupNames(g, GroupUnidentified(g)),
// the species word while the group is unidentified.
std::string ShownGroupName(const Game& g, int group);

}  // namespace game
