#pragma once
// Small values packed as decimal digits of one number: read with INT and MOD,
// written back without disturbing the other digits. Every reader and writer of
// these digits goes through here.
#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

// 10^j (j from 0 up), exact.
con::Ext Pow10(int j);
// Digit j (0 = units) of a whole number: INT(v / 10^j) MOD 10.
int Digit(con::Ext v, int j);

// ---- Condition word (MemberStats.Condition) --------------------------------------
namespace Cond {
inline constexpr float Free = 0;
inline constexpr float Normal = 1;
inline constexpr float Poisoned = 1001;  // poisoned and otherwise normal
inline constexpr float Dead = 20000;
inline constexpr float Soul = 25000;
inline constexpr float Lost = 30000;
}  // namespace Cond
bool CanAct(float w);          // 1 or 1001
// Above 1: the mystery shop's cure and the curing spell find something to
// mend (a word between 1 and 2 included, where the temple sees nothing).
bool AboveNormal(float w);
// Still standing when a round ends: below 100 (asleep included, though a
// sleeper cannot act) or 1001.
bool NotHeld(float w);
// Edges the rules draw on the whole word. On the words the game writes they
// agree where they look alike, but a save may hold any word (a fraction,
// 12000, 19500), so each rule has an edge of its own, and a word between two
// edges is read by each rule on its own side.
bool StoneOrWorse(float w);    // above 9999: new afflictions pass it by; the sheet, the lists and the fees take it as stone
bool AtLeastStone(float w);    // 10000 or more: stone on the party rows and the temple's list; no rest at the hotel
bool BeyondHealing(float w);   // above 10000: the healing spells pass it by
bool CountsAlive(float w);     // below 12000
bool IsGone(float w);          // above 12000: out of a monster's aim, a cure's and a trap's reach
bool StandsInFight(float w);   // below 13000: counted among a fight's standing members
bool OutOfReach(float w);      // above 18000: out of a member spell's reach and the mystery shop's
bool HitPointsHeld(float w);   // above 19000: hit points held at 0
bool AliveOrStone(float w);    // below 19999: may still be turned to stone
bool DeadOrWorse(float w);     // above 19999: left in the labyrinth, past turning to stone
// 20000 or more: where a death is dealt or counted (the deaths of a trap, a
// pit and a wipe-out, a soul taken, a poison that passes the dead by, the
// mirror party, the marching order). The petrifying square and the sheet's
// whereabouts draw the edge above 19999 instead: the two part only on a word
// between 19999 and 20000, which a save may hold.
bool AtLeastDead(float w);
bool Revivable(float w);       // 20000 to 29000: a miracle can bring it back
// 2 to 25000: the temple lists it for a cure or a revival, from the sleeper to
// the soul (a word between 1 and 2 is well enough for the temple).
bool TempleTreats(float w);
// The digits themselves, whatever the word's size (the dead, the soul and the
// lost are 20000, 25000 and 30000 and carry none).
bool SleepDigitSet(float w);       // tens digit 1
bool ParalysisDigitSet(float w);   // hundreds digit 1
bool PoisonDigitSet(float w);      // thousands digit 1
bool StoneDigitSet(float w);       // ten-thousands digit 1
// The same below 20000, where a word has afflictions at all.
bool IsAsleep(float w);
bool IsParalysed(float w);
bool IsPoisoned(float w);
float PutToSleep(float w);     // INT(w / 100) x 100 + 11
float WakeUp(float w);         // w - 10 while the tens digit is 1
// A sleeper who is otherwise sound (11) or merely poisoned (1011) wakes
// after a won fight; one also paralysed or stoned sleeps on.
float WakeIfOnlyAsleep(float w);
float CureSleep(float w);      // INT(w / 100) x 100 + 1
float Paralyse(float w);       // hundreds digit 1, the others kept
float CureParalysis(float w);  // hundreds digit 0, the others kept
float CureSleepAndParalysis(float w);  // INT(w / 1000) x 1000 + 1
float Poison(float w);         // thousands digit 1, the others kept
// (w MOD 1000) + 1000: the fog's poison, laid only on words below stone. It
// keeps nothing above the thousands, so a word below 0 comes out between
// 0 and 1999 where Poison would keep its sign.
float PoisonBelowStone(float w);
float CurePoison(float w);     // thousands digit 0, the others kept
float Petrify(float w);        // (w MOD 10000) + 10000
float CurePetrify(float w);    // w MOD 10000

// ---- Class code (MemberStats.ClassCode): class + 100 x alignment + 1000 x race ------
// The eight classes, in the order of the name table's ClassNames and of the
// ClassTable columns, each with the abilities (Ability) of its
// ClassTable.Abilities.
namespace CharClass {
inline constexpr int Swordsman = 0;    // 剣士: fighter
inline constexpr int Priest = 1;       // 祈祷師: priest
inline constexpr int Mage = 2;         // 術士: mage
inline constexpr int Scout = 3;        // 斥候: thief
inline constexpr int Paladin = 4;      // 護法騎士: fighter and priest
inline constexpr int Spellsword = 5;   // 術剣士: fighter and mage
inline constexpr int Shadowblade = 6;  // 影刃: fighter and thief
inline constexpr int Sage = 7;         // 賢導師: priest and mage
}  // namespace CharClass
int ClassOf(float code);       // code MOD 100 (0..7)
int AlignmentOf(float code);   // INT(code / 100) MOD 10 (1 good, 2 neutral, 3 evil)
int RaceOf(float code);        // INT(code / 1000) MOD 10 (0..4)
// Tests' seam: a whole code from its parts, for the tests' characters; the
// game only ever changes one part of a code (WithClass, WithAlignment,
// WithRace).
float MakeClassCode(int cls, int alignment, int race);
float WithClass(float code, int cls);              // INT(code / 100) x 100 + cls
float WithAlignment(float code, int alignment);    // the class and the digits above the hundreds kept
float WithRace(float code, int race);              // the class, the alignment and the digits above kept

// ---- Class abilities (ClassTable.Abilities) ---------------------------------------
// One digit an ability, not 0 where the class has it (the units digit is
// always 1): 10001 the fighter, 1001 the priest, 101 the mage, 11 the thief,
// and the classes of two abilities both digits (11001, 10101, 10011, 1101).
namespace Ability {
inline constexpr int Thief = 1, Mage = 2, Priest = 3, Fighter = 4;
}  // namespace Ability
// The abilities of the class of roster slot `slot`.
con::Ext AbilitiesOf(const Game& g, int slot);
bool HasAbility(con::Ext abilities, int ability);  // its digit is not 0
// A caster class, of either school: INT(abilities / 100) MOD 100 is not 0.
bool CastsSpells(con::Ext abilities);
// Both the fighter's and the thief's digit (class 6 alone): the class fights
// bare-handed with a die of 8, has a critical knack of its own and, wearing
// nothing, is guarded by its experience.
bool FighterAndThief(con::Ext abilities);

// ---- Class hit points (ClassTable.HitPointCode): spread x 100 + first x 10 + die ----
// The hit-point code of the class of roster slot `slot`.
con::Ext HitPointCodeOf(const Game& g, int slot);
// The sides of the die a level's hit points are rolled with, gained or drained.
int HitPointDie(con::Ext code);                // code MOD 10
// A new member's hit points: the tens digit, and a draw adds 0 to the spread.
int FirstHitPoints(con::Ext code);             // tens digit
con::Ext FirstHitPointsSpread(con::Ext code);  // INT(code / 100)

// ---- Who may take a class (ClassTable rows 1..11) ---------------------------------
// The least of stat `stat` (a Stat) that class cls asks for; 0 asks nothing.
float StatMinimumOf(const Game& g, int cls, int stat);
// Whether class cls is closed to alignment a (1 good, 2 neutral, 3 evil): its
// row holds 1 there, 0 where the class is open.
bool ClosedToAlignment(const Game& g, int cls, int alignment);
// Whether the member in roster slot `slot`, of alignment `alignment`, may take
// class cls: every stat reaches the class's least and the class is not closed
// to the alignment. The character being made and a change of class ask alike.
bool MayTakeClass(const Game& g, int slot, int alignment, int cls);

// ---- Stat-and-flag field (MemberStats columns 6..13) ------------------------------
// Stat k in the units and tens, the flags of item slot k + 1 above it:
// hundreds identified, thousands equipped, ten-thousands cursed onto the
// member.
int StatOf(float field);               // field MOD 100
float WithStat(float field, int stat);  // keeps the flag digits
bool SlotIdentified(float field);      // hundreds digit 1
bool SlotEquipped(float field);        // thousands digit 1
// Where a member's items are listed, given, used or sold the digits are read
// more loosely, each screen by one of these: any identified digit but 0 as
// identified (a save may hold 2 to 9 there), and any equipped digit but 0,
// or only one above 0, as worn (a stat column below 0 reads -1 in every
// digit, which the two part on).
bool IdentifiedDigitNotZero(float field);
bool EquippedDigitNotZero(float field);
bool EquippedDigitAboveZero(float field);
bool HasFlags(float field);            // INT(field / 100) above 0: a flag above the stat
bool FlagsPast99(float field);         // above 99: the fight's item command reads the first slot so
bool SlotCursed(float field);          // above 9999: cursed onto the member
float WithoutFlags(float field);       // field MOD 100
float MarkIdentified(float field);     // INT(field / 1000) x 1000 + 100 + (field MOD 100)
// INT(field / 10000) x 10000 + (on ? 1000 : 0) + (field MOD 1000): the curse
// and the identified digit stay.
float WithEquipped(float field, bool on);
float TakenOff(float field);           // field MOD 1000: neither worn nor cursed, identified kept
float BoundOn(float field);            // 11000 + (field MOD 1000): worn and cursed
// The flags of `from` over the stat of `to`: (to MOD 100) + INT(from / 100) x 100.
float MoveFlags(float to, float from);
// The stat replaced, the identified digit kept and the others cleared.
float FreshStatKeepingIdentified(float field, float stat);

// ---- Item slots (MemberStats columns 14..21, flags in 6..13) ----------------------
// Remove the item of slot n (1..8): slots n + 1..8 move down one, numbers and
// flag digits together, and slot 8 is emptied; the stats stay where they are.
void RemoveItem(Game& g, int slot, int n);
// The first free item slot (1..8) of roster slot `slot`: item number 0 with the
// identified digit 0 (a broken item holds its slot); 0 when none is free.
// Items may lie behind a gap, so counting the carried items is no guide.
int FirstFreeItemSlot(const Game& g, int slot);
// Item `item` into slot n (1..8) as a new arrival: identified only when
// `identified`, never equipped or cursed; the stat digits stay.
void SetNewItem(Game& g, int slot, int n, float item, bool identified);
// The item of slot n (1..8) used up: it stays as a broken item (number 0,
// identified, no longer worn); the stat stays.
void BreakItem(Game& g, int slot, int n);
// A new item into the first free slot; the slot used, or 0 when all eight
// hold something (nothing changes then).
int PutItem(Game& g, int slot, float item, bool identified);

// ---- Known spells (MemberStats columns 32..43) ------------------------------------
// Spell s (1..60) is digit (s - 1) MOD 5 of column 32 + INT((s - 1) / 5).
int KnownSpellColumn(int spell);
bool SpellKnown(const Game& g, int slot, int spell);  // the digit is 1
// The spell lists and the casting take any digit but 0 as known, the chest's
// spells only one above 0: the two part on the digits a save may hold (2 to
// 9 in a digit, and a column below 0 reads -1 in every digit).
bool SpellDigitNotZero(const Game& g, int slot, int spell);
bool SpellDigitAboveZero(const Game& g, int slot, int spell);
void SetSpellKnown(Game& g, int slot, int spell, bool known);

// ---- Spells: the school by number, the level in the table's level field --------
// 0 priest (spells 1..30), 1 mage (31..60).
inline int SpellSchool(int spell) { return spell / 31; }
// The spell level 1..8: SpellTable field 1 MOD 10.
int SpellLevel(const Game& g, int spell);

// Spell-point columns of school f (0 priest, 1 mage) at spell level L (1..8):
// now 43 + L + 16 x f, at most 51 + L + 16 x f.
inline constexpr int PointsNowColumn(int school, int level) {
  return MemberStats::PriestPoints - 1 + level + 16 * school;
}
inline constexpr int PointsMaxColumn(int school, int level) {
  return MemberStats::PriestPointsMax - 1 + level + 16 * school;
}
// The same columns of spell s, at its level in its school.
int SpellPointsColumn(const Game& g, int spell);
int SpellPointsMaxColumn(const Game& g, int spell);

// ---- Position word: facing x 10000 + x x 100 + y ----------------------------------
// Facing 0 north (+y), 1 east (+x), 2 south, 3 west; x and y wrap at 20.
int PositionFacing(float p);   // INT(p / 10000) MOD 4
int PositionX(float p);        // (INT(p / 100) MOD 100) MOD 20
int PositionY(float p);        // (p MOD 100) MOD 20
float MakePosition(int facing, int x, int y);  // each part wrapped first
// The walk's and the spells' moves and the shop's placing take the parts as
// they stand, unwrapped, a part past 19 that a saved word may hold included.
int PositionXDigits(float p);   // INT(p / 100) MOD 100
int PositionYDigits(float p);   // p MOD 100
float WithFacing(float p, int facing);             // facing x 10000 + (p MOD 10000)
float Turned(float p, int k);                      // ((INT(p / 10000) + k) MOD 4) x 10000 + (p MOD 10000)
float WithSquareWord(float p, con::Ext square);    // INT(p / 10000) x 10000 + square (x x 100 + y)
float WithSquare(float p, con::Ext x, con::Ext y);  // INT(p / 10000) x 10000 + x x 100 + y
// The position word one square on in its facing (0 north +y, 1 east +x,
// 2 south -y, 3 west -x), the edges wrapping; the facing stays.
float StepPosition(float word);

}  // namespace game
