#pragma once
// The item codec. An item is one number: 1 to 10000 an item, the same number
// plus 10000 that item while it is unidentified, 0 a broken item or an empty
// slot, 9901 to 9916 the special items. Everything an item is and does
// follows from the number by arithmetic; there is no item table.
//
//   ItemPropsOf  decodes a number into the thirteen ItemProps values;
//   ItemNameOf   composes the item's printed name.
// ICAL and INAME do the same for GameState[ItemNumber] and leave the result
// in g.ItemProps and NameSlots[0], for the screens that read it there.
#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

// Named elements of an item's decoded values (ItemPropValues, g.ItemProps).
namespace ItemProps {
inline constexpr int ClassCode = 0;   // units: category; INT(/10) MOD 1000: armour value; +10000: cursed
inline constexpr int ClassMask = 1;   // 1, 2: one ban digit per class
inline constexpr int WeaponDice = 3;  // INT(/1000): most blows; MOD 1000: die sides
inline constexpr int DiceCount = 4;   // MOD 100: damage dice; INT(/100): hit points per step
inline constexpr int Bonus = 5;       // MOD 100: damage; hundreds: critical grade; INT(/1000): stat bonus
inline constexpr int Attribute = 6;   // INT(/1000): stat index; MOD 1000: spell resistance percent
inline constexpr int Protection = 7;  // one digit per ResistDigit
inline constexpr int SlayMarks = 8;   // 8..10: one digit per monster type, five an element
inline constexpr int SpellUse = 11;   // MOD 100: spell; INT(/100): percent chance of being used up
inline constexpr int MiracleUse = 12; // MOD 100: miracle code; INT(/100): percent used up
inline constexpr int Count = 13;
}  // namespace ItemProps

// Digits of ItemProps[Protection]: the digit of value 10^d guards against d.
namespace ResistDigit {
inline constexpr int Fire = 0;
inline constexpr int Cold = 1;
inline constexpr int PoisonTouch = 2;
inline constexpr int StoneTouch = 3;
inline constexpr int LevelDrain = 4;
}  // namespace ResistDigit
// Whether an item of this protection guards against what resist digit d
// names (a breath of kind b is guarded by digit b - 1). An item carries one
// protection at the most, so the digit is 1 or 0.
bool Resists(con::Ext protection, int d);

// Item kinds: the item index MOD 20, and the element of ItemWords that names it.
namespace ItemKind {
inline constexpr int Staff = 0, Dagger = 1, Mace = 2, ShortSword = 3, LongSword = 4, Axe = 5,
                     Lance = 6, Rapier = 7, Robe = 8, Leather = 9, ChainMail = 10,
                     PlateMail = 11, Helmet = 12, Shield = 13, Gloves = 14, Shoes = 15,
                     Bag = 16, Scroll = 17, Ring = 18, Amulet = 19;
}  // namespace ItemKind

// Categories: the units digit of ItemProps[ClassCode]; one worn item per category.
namespace ItemCategory {
inline constexpr int Weapon = 0, BodyArmour = 1, Helmet = 2, Shield = 3, Gloves = 4,
                     RingOrAmulet = 5, BagOrScroll = 6, Shoes = 7;
}  // namespace ItemCategory

inline constexpr int UnidentifiedOffset = 10000;
inline constexpr int FirstSpecialItem = 9901;
inline constexpr int LastSpecialItem = 9916;
inline bool IsSpecialItem(con::Ext n) { return n >= FirstSpecialItem && n <= LastSpecialItem; }
// The item 1 to 10000 that a held number stands for: a number above 10000 is
// the item in the form it is handed over in while unidentified. Tables kept
// per item number (the shop's stock, the record's marks) are read with it.
inline con::Ext ItemInRange(con::Ext n) { return n > 10000 ? con::Mod(n - 1, 10000) + 1 : n; }

// The fields of an item number. For n = 0 (and other numbers below 1 whose
// index comes out negative) every field is negative or zero.
struct ItemFields {
  int index;        // d = (n - 1) MOD 10000
  int kind;         // d MOD 20
  int variant;      // INT(d / 20) MOD 10
  int tier;         // INT(d / 200)
  int subKind;      // INT(d / 20) MOD 5: what a ring or amulet does
  int scrollIndex;  // INT(d / 20) MOD 50: the spell of a scroll
};
ItemFields DecodeItemNumber(con::Ext n);

// Category code of a kind (0 for a negative kind).
int CategoryOfKind(int kind);
// Whether an item of these fields carries the curse (variants 2, 5, 8 of
// kinds 0 to 15; the DEATH ring and the CURSE amulet).
bool CursedByNumber(const ItemFields& f);
// Armour value (before a curse cuts it).
int ArmourValue(const ItemFields& f);
// The two class-ban elements of a kind 0 to 19.
struct ClassBans { int first; int second; };
ClassBans ClassBansOfKind(int kind);
// The thirteen values an item number decodes into, named in ItemProps.
using ItemPropValues = Arr<float, ItemProps::Count>;

// What an item's class code (ItemProps[ClassCode]) says: its category, its
// curse, and its armour part INT(code / 10) MOD 1000, as the shop lists it.
inline int CategoryOf(con::Ext classCode) { return static_cast<int>(con::Mod(classCode, 10)); }
inline bool IsCursed(con::Ext classCode) { return classCode > 9999; }
inline con::Ext ArmourPart(con::Ext classCode) { return con::Mod(con::Int(classCode / 10), 1000); }
// What the item takes off its wearer's armour class: its armour part, or for
// a cursed item a loss of a tenth of it, and always at least 1.
con::Ext ArmourWorn(con::Ext classCode);
// The hit points a step that the item of these values gives (INT(DiceCount /
// 100)); a curse makes them a loss.
con::Ext HitPointsPerStep(const ItemPropValues& p);

// A weapon's damage: `dice` dice of `sides` sides, and `bonus` on top.
struct WeaponDamage {
  int dice, sides, bonus;
};
// The damage of the item of these values: DiceCount MOD 100 dice of
// WeaponDice MOD 1000 sides, plus Bonus MOD 100.
WeaponDamage WeaponDamageOf(const ItemPropValues& p);
// A blow without a weapon: one die and no bonus; the die has 8 sides for a
// class that both fights and steals, 2 for any other (`abilities` are the
// class's, ClassTable.Abilities).
WeaponDamage BareHandedDamage(con::Ext abilities);

// The most blows a round that the item of these values allows its wielder:
// INT(WeaponDice / 1000), 0 for anything but a weapon.
int MostBlows(const ItemPropValues& p);
// The blows a round of a member of `level` whose class has `abilities`
// (ClassTable.Abilities) with the weapon of these values (a bare hand allows
// none): the smaller of INT(level / 10) + 1 and the weapon's most blows,
// 2 fewer for a class that does not fight, and at least 1.
int MeleeBlowCount(con::Ext level, const ItemPropValues& weapon, con::Ext abilities);
// The critical grade, the hundreds digit of Bonus: an item of grade 1 or
// more may deal a critical blow.
int CriticalGrade(const ItemPropValues& p);
// The stat bonus INT(Bonus / 1000) that the worn item adds to the effective
// stat of its stat index INT(Attribute / 1000) (a Stat; a cursed item takes
// the bonus off instead).
int StatBonus(const ItemPropValues& p);
int StatIndex(const ItemPropValues& p);
// The spell resistance percent, Attribute MOD 1000.
int SpellResistancePercent(const ItemPropValues& p);
// A use value, SpellUse or MiracleUse: MOD 100 what a use works (the spell,
// the miracle code; 0 none), INT(/ 100) its use-up chance, the percent
// chance that a use leaves the item broken.
int UseCode(con::Ext useValue);
int UseUpChance(con::Ext useValue);

// Whether the item of these values bans class c (0 to 7).
bool ItemBansClass(const ItemPropValues& p, int cls);

// What a ring or an amulet does.
enum class RingPower { Silver, Death, Life, Miracle, Wise, Protect, Power };
enum class AmuletPower { Gold, Curse, Guard, Antimagic, Wise, Resist };
RingPower RingPowerOf(const ItemFields& f);      // for kind 18
AmuletPower AmuletPowerOf(const ItemFields& f);  // for kind 19

// A PROTECT ring's type 1 to 15: its place among the PROTECT rings by index.
int ProtectRingType(int index);
// A POWER ring's stat index 0 to 7.
int PowerRingStat(int index);
// The miracle that a MIRACLE ring of hundreds digit h (0 to 9) works.
int MiracleCode(int h);
// The spell number that scroll index j (0 to 49) casts.
int ScrollSpell(int scrollIndex);

// The one reading of the PROTECT marks, for the ambush check and the melee
// alike: whether the item of these values carries the mark of monster
// type t (0 to 14), the digit of value 10^(4 - t MOD 5) of element
// 8 + INT(t / 5), so types 0, 5 and 10 sit in the ten-thousands digit.
bool CarriesSlayMark(const ItemPropValues& p, int monsterType);
// The monster type that PROTECT ring type T (1 to 15) guards against under
// that reading: type T - 1.
int ProtectRingMonsterType(int ringType);

// The values of item number n; a number below 1 gives the values of no item.
ItemPropValues ItemPropsOf(con::Ext n);
// The printed name of item number n ("" below 1).
std::string ItemNameOf(const Game& g, con::Ext n);

// Decodes GameState[ItemNumber] into ItemProps (every element rewritten).
void ICAL(Game& g);
// Composes the name of GameState[ItemNumber] into NameSlots[0].
void INAME(Game& g);

}  // namespace game
