/*
 * Reads and changes numbers that hold several fields in their decimal digits: a member's
 * condition, class code, stat with item flags, known spells and position. A reader divides and
 * takes a remainder; a writer rebuilds the number with its own digits replaced, then rounds it to
 * the stored float. The item functions combine these steps with the item cells, and the flags
 * share a field with a stat, so moving an item must leave the low two digits where they are.
 */
#include "game/packed.h"

namespace game {

using con::Ext;
using con::Int;
using con::Mod;

namespace {
// The second remainder brings negatives into range: for n = 20, -1 gives 19 and 20 gives 0.
int Wrap(int v, int n) { return ((v % n) + n) % n; }
}  // namespace

Ext Pow10(int j) {
  Ext p = 1;
  for (int i = 0; i < j; ++i) p *= 10;
  return p;
}

// Place 0 is the units: Digit(3107, 2) is Int(31.07) MOD 10 = 1.
int Digit(Ext v, int j) { return static_cast<int>(Mod(Int(v / Pow10(j)), 10)); }

bool CanAct(float w) { return w == Cond::Normal || w == Cond::Poisoned; }
bool NotHeld(float w) { return w < 100 || w == Cond::Poisoned; }
bool StoneOrWorse(float w) { return w > 9999; }
// A word of exactly 10000 passes this test but not BeyondHealing, which begins above it.
bool AtLeastStone(float w) { return w >= 10000; }
bool BeyondHealing(float w) { return w > 10000; }
// Stone with poison, 11001, still counts; 12000 itself passes neither this test nor IsGone.
bool CountsAlive(float w) { return w < 12000; }
bool IsGone(float w) { return w > 12000; }
bool StandsInFight(float w) { return w < 13000; }
bool OutOfReach(float w) { return w > 18000; }
bool HitPointsHeld(float w) { return w > 19000; }
bool AliveOrStone(float w) { return w < 19999; }
bool DeadOrWorse(float w) { return w > 19999; }
bool AtLeastDead(float w) { return w >= Cond::Dead; }
bool Revivable(float w) { return AtLeastDead(w) && w <= 29000; }
bool TempleTreats(float w) { return w >= 2 && w <= Cond::Soul; }
bool AboveNormal(float w) { return w > Cond::Normal; }
bool SleepDigitSet(float w) { return Digit(w, 1) == 1; }
bool ParalysisDigitSet(float w) { return Digit(w, 2) == 1; }
bool PoisonDigitSet(float w) { return Digit(w, 3) == 1; }
bool StoneDigitSet(float w) { return Digit(w, 4) == 1; }
// Words from Cond::Dead up are turned away first, so a 1 in their tens place is not taken for
// sleep.
bool IsAsleep(float w) { return !AtLeastDead(w) && SleepDigitSet(w); }
bool IsParalysed(float w) { return !AtLeastDead(w) && ParalysisDigitSet(w); }
bool IsPoisoned(float w) { return !AtLeastDead(w) && PoisonDigitSet(w); }
// Sets tens and units to 11 and keeps the rest: a poisoned 1001 becomes 1011.
float PutToSleep(float w) { return con::Sng(Int(Ext(w) / 100) * 100 + 11); }
float WakeUp(float w) { return SleepDigitSet(w) ? con::Sng(Ext(w) - 10) : w; }
// Only these two exact words wake; a sleeper who is also paralysed, 111, stays as it is.
float WakeIfOnlyAsleep(float w) {
  if (w == 11) return Cond::Normal;
  if (w == 1011) return Cond::Poisoned;
  return w;
}
float CureSleep(float w) { return con::Sng(Int(Ext(w) / 100) * 100 + 1); }
// The hundreds digit is replaced, so 1011 becomes 1111 and a second paralysis changes nothing.
float Paralyse(float w) { return con::Sng(Int(Ext(w) / 1000) * 1000 + 100 + Mod(w, 100)); }
float CureParalysis(float w) { return con::Sng(Int(Ext(w) / 1000) * 1000 + Mod(w, 100)); }
float CureSleepAndParalysis(float w) { return con::Sng(Int(Ext(w) / 1000) * 1000 + 1); }
// Keeps the digits on both sides of the thousands: a petrified sleeper, 10011, becomes 11011.
float Poison(float w) { return con::Sng(Mod(w, 1000) + 1000 + Int(Ext(w) / 10000) * 10000); }
// Agrees with Poison only below 10000, because the ten-thousands are dropped: 10011 would become
// 1011.
float PoisonBelowStone(float w) { return con::Sng(Mod(w, 1000) + 1000); }
float CurePoison(float w) { return con::Sng(Int(Ext(w) / 10000) * 10000 + Mod(w, 1000)); }
// The lower four digits stay under the stone, so 1011 becomes 11011 and CurePetrify gives 1011
// back.
float Petrify(float w) { return con::Sng(Mod(w, 10000) + 10000); }
float CurePetrify(float w) { return con::Sng(Mod(w, 10000)); }

int ClassOf(float code) { return static_cast<int>(Mod(code, 100)); }
int AlignmentOf(float code) { return Digit(code, 2); }
int RaceOf(float code) { return Digit(code, 3); }
// Class 7, alignment 1 and race 3 make 3107; the class must stay below 100 and the alignment below
// 10 to keep out of the next field.
float MakeClassCode(int cls, int alignment, int race) {
  return static_cast<float>(cls + 100 * alignment + 1000 * race);
}
float WithClass(float code, int cls) { return con::Sng(Int(Ext(code) / 100) * 100 + cls); }
float WithAlignment(float code, int alignment) {
  return con::Sng(Int(Ext(code) / 1000) * 1000 + 100 * alignment + Mod(code, 100));
}
float WithRace(float code, int race) {
  return con::Sng(Int(Ext(code) / 10000) * 10000 + Mod(code, 1000) + 1000 * race);
}

Ext AbilitiesOf(const Game& g, int slot) {
  return g.ClassTable(ClassOf(g.MemberStats(slot, MemberStats::ClassCode)), ClassTable::Abilities);
}
bool HasAbility(Ext abilities, int ability) { return Digit(abilities, ability) != 0; }
// Takes the hundreds and thousands digits together, so either one being nonzero is enough.
bool CastsSpells(Ext abilities) { return Mod(Int(abilities / 100), 100) != 0; }
bool FighterAndThief(Ext abilities) {
  return HasAbility(abilities, Ability::Fighter) && HasAbility(abilities, Ability::Thief);
}

Ext HitPointCodeOf(const Game& g, int slot) {
  return g.ClassTable(ClassOf(g.MemberStats(slot, MemberStats::ClassCode)), ClassTable::HitPointCode);
}
// A code of 1208 reads as die 8, first hit points 0 and spread 12.
int HitPointDie(Ext code) { return static_cast<int>(Mod(code, 10)); }
int FirstHitPoints(Ext code) { return Digit(code, 1); }
Ext FirstHitPointsSpread(Ext code) { return Int(code / 100); }

float StatMinimumOf(const Game& g, int cls, int stat) { return g.ClassTable(cls, ClassTable::StatMinimumRow(stat)); }
bool ClosedToAlignment(const Game& g, int cls, int alignment) {
  return g.ClassTable(cls, ClassTable::ClosedToAlignmentRow(alignment)) == 1;
}
// A stat equal to its minimum is enough; the first one that falls short ends the test before the
// alignment is looked at.
bool MayTakeClass(const Game& g, int slot, int alignment, int cls) {
  for (int k = 0; k < Stat::Count; ++k)
    if (StatMinimumOf(g, cls, k) > StatOf(g.MemberStats(slot, MemberStats::StatColumn(k)))) return false;
  return !ClosedToAlignment(g, cls, alignment);
}

// The low two digits are the stat and the item flags lie above: 1117 is stat 17 with the
// identified and equipped digits set.
int StatOf(float field) { return static_cast<int>(Mod(field, 100)); }
float WithStat(float field, int stat) { return con::Sng(Ext(field) - Mod(field, 100) + stat); }
bool SlotIdentified(float field) { return Digit(field, 2) == 1; }
bool SlotEquipped(float field) { return Digit(field, 3) == 1; }
bool IdentifiedDigitNotZero(float field) { return Digit(field, 2) != 0; }
bool EquippedDigitNotZero(float field) { return Digit(field, 3) != 0; }
bool EquippedDigitAboveZero(float field) { return Digit(field, 3) > 0; }
bool HasFlags(float field) { return Int(Ext(field) / 100) > 0; }
bool FlagsPast99(float field) { return field > 99; }
bool SlotCursed(float field) { return field > 9999; }
float WithoutFlags(float field) { return con::Sng(Mod(field, 100)); }
float MarkIdentified(float field) { return con::Sng(Int(Ext(field) / 1000) * 1000 + 100 + Mod(field, 100)); }
// Keeps the ten-thousands: 11117 switched off becomes 10117, whereas TakenOff drops them too and
// gives 117.
float WithEquipped(float field, bool on) {
  return con::Sng(Int(Ext(field) / 10000) * 10000 + (on ? 1000 : 0) + Mod(field, 1000));
}
float TakenOff(float field) { return con::Sng(Mod(field, 1000)); }
float BoundOn(float field) { return con::Sng(11000 + Mod(field, 1000)); }
float MoveFlags(float to, float from) { return con::Sng(Mod(to, 100) + Int(Ext(from) / 100) * 100); }
// Only the identified digit survives: 11117 with a new stat of 12 becomes 112.
float FreshStatKeepingIdentified(float field, float stat) {
  return con::Sng(Mod(Int(Ext(field) / 100), 10) * 100 + Ext(stat));
}

// Closes the gap by moving items and their flags down one slot, while each field keeps its own
// stat.
void RemoveItem(Game& g, int slot, int n) {
  auto flags = [&](int k) {
    return Ext(g.MemberStats(slot, MemberStats::SlotFlagsColumn(k))) -
           Mod(g.MemberStats(slot, MemberStats::SlotFlagsColumn(k)), 100);
  };
  auto setFlags = [&](int k, Ext f) {
    float& field = g.MemberStats(slot, MemberStats::SlotFlagsColumn(k));
    field = con::Sng(Mod(field, 100) + f);
  };
  // Runs upwards so that each slot is copied before it is overwritten; for n = 6, slot 7 goes to 6
  // and 8 to 7, then 8 is emptied.
  for (int k = n; k < 8; ++k) {
    SlotItem(g, slot, k) = SlotItem(g, slot, k + 1);
    setFlags(k, flags(k + 1));
  }
  SlotItem(g, slot, 8) = 0;
  setFlags(8, 0);
}

// An empty item cell is not enough: BreakItem leaves the identified digit set, and such a slot is
// passed over. 0 means that none is free.
int FirstFreeItemSlot(const Game& g, int slot) {
  for (int k = 1; k <= 8; ++k)
    if (SlotItem(g, slot, k) == 0 &&
        !SlotIdentified(g.MemberStats(slot, MemberStats::SlotFlagsColumn(k))))
      return k;
  return 0;
}

// Overwrites the slot's flags, so the new item starts neither equipped nor cursed; the stat below
// them stays.
void SetNewItem(Game& g, int slot, int n, float item, bool identified) {
  float& field = g.MemberStats(slot, MemberStats::SlotFlagsColumn(n));
  field = con::Sng(Mod(field, 100) + (identified ? 100 : 0));
  SlotItem(g, slot, n) = item;
}

void BreakItem(Game& g, int slot, int n) {
  SlotItem(g, slot, n) = 0;
  float& field = g.MemberStats(slot, MemberStats::SlotFlagsColumn(n));
  field = con::Sng(100 + Mod(field, 100));
}

// When no slot is free it returns 0 and changes nothing, so the caller must check before letting
// go of the item.
int PutItem(Game& g, int slot, float item, bool identified) {
  const int k = FirstFreeItemSlot(g, slot);
  if (k != 0) SetNewItem(g, slot, k, item, identified);
  return k;
}

// Five spells share a column, one digit each, numbered from 1: spell 7 is in the second column at
// the tens digit.
int KnownSpellColumn(int spell) { return MemberStats::KnownSpells + (spell - 1) / 5; }
bool SpellKnown(const Game& g, int slot, int spell) {
  return Digit(g.MemberStats(slot, KnownSpellColumn(spell)), (spell - 1) % 5) == 1;
}
bool SpellDigitNotZero(const Game& g, int slot, int spell) {
  return Digit(g.MemberStats(slot, KnownSpellColumn(spell)), (spell - 1) % 5) != 0;
}
bool SpellDigitAboveZero(const Game& g, int slot, int spell) {
  return Digit(g.MemberStats(slot, KnownSpellColumn(spell)), (spell - 1) % 5) > 0;
}
void SetSpellKnown(Game& g, int slot, int spell, bool known) {
  float& cell = g.MemberStats(slot, KnownSpellColumn(spell));
  int j = (spell - 1) % 5;
  // The old digit is taken out before the new one goes in, so learning a known spell again does
  // not carry into the next spell's digit.
  Ext v = Ext(cell) - Digit(cell, j) * Pow10(j) + (known ? Pow10(j) : 0);
  cell = con::Sng(v);
}

int SpellLevel(const Game& g, int spell) { return static_cast<int>(Mod(g.SpellTable(spell, SpellTable::Level), 10)); }

int SpellPointsColumn(const Game& g, int spell) { return PointsNowColumn(SpellSchool(spell), SpellLevel(g, spell)); }
int SpellPointsMaxColumn(const Game& g, int spell) {
  return PointsMaxColumn(SpellSchool(spell), SpellLevel(g, spell));
}

// Position 21905 is facing 2, x 19, y 5; Wrap then holds the facing to 0 to 3 and the coordinates
// to 0 to 19.
int PositionFacing(float p) { return Wrap(static_cast<int>(Mod(Int(Ext(p) / 10000), 4)), 4); }
int PositionX(float p) { return Wrap(static_cast<int>(Mod(Int(Ext(p) / 100), 100)), 20); }
int PositionY(float p) { return Wrap(static_cast<int>(Mod(p, 100)), 20); }
float MakePosition(int facing, int x, int y) {
  return static_cast<float>(Wrap(facing, 4) * 10000 + Wrap(x, 20) * 100 + Wrap(y, 20));
}
// Gives the two digits unwrapped, so a stored 25 stays 25 where PositionX gives 5.
int PositionXDigits(float p) { return static_cast<int>(Mod(Int(Ext(p) / 100), 100)); }
int PositionYDigits(float p) { return static_cast<int>(Mod(p, 100)); }
float WithFacing(float p, int facing) { return con::Sng(facing * 10000 + Mod(p, 10000)); }
// The facing wraps at 4: 30508 turned by 1 becomes 508, facing 0 on the same square.
float Turned(float p, int k) { return con::Sng(Mod(Int(Ext(p) / 10000) + k, 4) * 10000 + Mod(p, 10000)); }
// The square is x * 100 + y and must stay below 10000, or it changes the facing.
float WithSquareWord(float p, Ext square) { return con::Sng(Int(Ext(p) / 10000) * 10000 + square); }
float WithSquare(float p, Ext x, Ext y) { return con::Sng(Int(Ext(p) / 10000) * 10000 + x * 100 + y); }

// Moves one square the way the word faces, round the edges of the 20 by 20 floor. Adding 19 MOD 20
// steps back without going below zero: 30005, facing 3 at x 0, becomes 31905.
float StepPosition(float word) {
  const Ext w = word;
  const Ext x = Mod(Int(w / 100), 100);
  const Ext y = Mod(w, 100);
  const Ext facing = Int(w / 10000);
  if (facing == 0) return con::Sng(Int(w / 100) * 100 + Mod(y + 1, 20));
  if (facing == 1) return con::Sng(facing * 10000 + Mod(x + 1, 20) * 100 + y);
  if (facing == 2) return con::Sng(Int(w / 100) * 100 + Mod(y + 19, 20));
  if (facing == 3) return con::Sng(facing * 10000 + Mod(x + 19, 20) * 100 + y);
  // A facing outside 0 to 3 moves nowhere.
  return word;
}

}  // namespace game
