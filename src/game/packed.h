#pragma once
// Small values packed as decimal digits of one number: read with INT and MOD,
// written back without disturbing the other digits. Every reader and writer of
// these digits goes through here.
#include "console/numeric.h"
#include "game/game.h"

namespace game {

// Digit j (0 = units) of a whole number: INT(v / 10^j) MOD 10.
int Digit(con::Ext v, int j);

// ---- Condition word (MemberStats.Condition) --------------------------------------
namespace Cond {
inline constexpr float Free = 0;
inline constexpr float Normal = 1;
inline constexpr float Dead = 20000;
inline constexpr float Soul = 25000;
inline constexpr float Lost = 30000;
}  // namespace Cond
bool CanAct(float w);          // 1 or 1001
bool CountsAlive(float w);     // below 12000
bool HitPointsHeld(float w);   // above 19000: hit points held at 0
bool IsAsleep(float w);        // tens digit 1
bool IsParalysed(float w);     // hundreds digit 1
bool IsPoisoned(float w);      // thousands digit 1
bool IsPetrified(float w);     // 10000 up to 19999
float PutToSleep(float w);     // INT(w / 100) x 100 + 11
float WakeUp(float w);         // w - 10 (only when asleep)
float Paralyse(float w);       // hundreds digit 1, the others kept
float Poison(float w);         // thousands digit 1, the others kept
float CurePoison(float w);     // thousands digit 0, the others kept
float Petrify(float w);        // (w MOD 10000) + 10000

// ---- Class code (MemberStats.ClassCode): class + 100 x alignment + 1000 x race ------
int ClassOf(float code);       // code MOD 100 (0..7)
int AlignmentOf(float code);   // INT(code / 100) MOD 10 (1 good, 2 neutral, 3 evil)
int RaceOf(float code);        // INT(code / 1000) MOD 10 (0..4)
float MakeClassCode(int cls, int alignment, int race);

// ---- Stat-and-flag field (MemberStats columns 6..13) ------------------------------
// Stat k in the units and tens, the flags of item slot k + 1 above it.
int StatOf(float field);               // field MOD 100
bool SlotIdentified(float field);      // hundreds digit 1
bool SlotEquipped(float field);        // thousands digit 1
float WithStat(float field, int stat);  // keeps the flag digits
float WithIdentified(float field, bool on);
float WithEquipped(float field, bool on);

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
// A new item into the first free slot; the slot used, or 0 when all eight
// hold something (nothing changes then).
int PutItem(Game& g, int slot, float item, bool identified);

// ---- Known spells (MemberStats columns 32..43) ------------------------------------
// Spell s (1..60) is digit (s - 1) MOD 5 of column 32 + INT((s - 1) / 5).
int KnownSpellColumn(int spell);
bool SpellKnown(const Game& g, int slot, int spell);
void SetSpellKnown(Game& g, int slot, int spell, bool known);

// Spell-point columns of school f (0 priest, 1 mage) at spell level L (1..8):
// now 43 + L + 16 x f, at most 51 + L + 16 x f.
inline constexpr int PointsNowColumn(int school, int level) {
  return MemberStats::PriestPoints - 1 + level + 16 * school;
}
inline constexpr int PointsMaxColumn(int school, int level) {
  return MemberStats::PriestPointsMax - 1 + level + 16 * school;
}
// The same columns of spell s at its level L (SpellTable field 1 MOD 10), in
// the school INT(s / 31).
int SpellPointsColumn(const Game& g, int spell);
int SpellPointsMaxColumn(const Game& g, int spell);

// ---- Position word: facing x 10000 + x x 100 + y ----------------------------------
// Facing 0 north (+y), 1 east (+x), 2 south, 3 west; x and y wrap at 20.
int PositionFacing(float p);   // INT(p / 10000) MOD 4
int PositionX(float p);        // (INT(p / 100) MOD 100) MOD 20
int PositionY(float p);        // (p MOD 100) MOD 20
float MakePosition(int facing, int x, int y);  // each part wrapped first

}  // namespace game
