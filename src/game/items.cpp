/*
 * Turns an item number into the item's values and name. DecodeItemNumber splits the number into
 * fields, small functions read curse, armour and power from those fields, and ItemPropsOf packs
 * the answers into decimal digits of thirteen floats. The readers in between unpack the same
 * digits, so a change to a packing must be made on both sides. ItemNameOf shares the power
 * functions with ItemPropsOf, which keeps names and effects in step.
 */
#include "game/items.h"

#include <array>
#include <string>

#include "game/packed.h"

namespace game {

using con::Ext;

namespace {

int IntOf(Ext x) { return static_cast<int>(con::Int(x)); }
int ModOf(Ext a, Ext b) { return static_cast<int>(con::Mod(a, b)); }

// Blows, die sides, dice and bonuses of the eight weapon kinds. The die sides
// grow with tier t and variant v as (tMul * t + vMul * v + add) / div.
struct WeaponRow {
  int blows;     // most blows per round, in thousands
  int tMul, vMul, add, div;
  int dice;
  int statBase;  // stat bonus = INT(d / 500) + statBase
  int damage;
};
// Blows are stored times 1000 because ItemPropsOf adds the die sides below them. The most sides, a
// LANCE at tier 49 and variant 9, are 14 * 49 + 2 * 9 + 10 = 714, so the sum never carries into
// the blows.
constexpr std::array<WeaponRow, 8> kWeapons = {{
    {9000, 7, 1, 3, 1, 1, 1, 1},    // STAFF
    {10000, 7, 1, 2, 1, 2, 2, 1},   // DAGGER
    {9000, 7, 1, 5, 1, 1, 1, 1},    // MACE
    {10000, 7, 1, 4, 1, 2, 2, 1},   // SHORT SWORD
    {10000, 7, 1, 5, 2, 4, 3, 1},   // LONG SWORD
    {8000, 14, 2, 8, 1, 1, 2, 2},   // AXE
    {8000, 14, 2, 10, 1, 1, 1, 3},  // LANCE
    {10000, 7, 1, 5, 1, 2, 3, 1},   // RAPIER
}};

// Ban digits, classes 0-3 then 4-7, from the highest digit down.
constexpr std::array<ClassBans, 20> kBans = {{
    {0, 0}, {100, 1}, {10, 0}, {110, 1}, {111, 1}, {111, 11}, {111, 11}, {111, 1},  // weapons
    {0, 0}, {10, 0}, {11, 1}, {111, 1},                                             // body armour
    {111, 1}, {11, 1}, {111, 1}, {0, 0},  // helmet, shield, gloves, shoes
    {0, 0}, {0, 0}, {0, 0}, {0, 0},       // bag, scroll, ring, amulet
}};

constexpr std::array<int, 10> kMiracleCodes = {3, 4, 5, 7, 9, 10, 23, 24, 25, 26};

// Whole numbers in names are always 1 to 100: the platform writes them with
// a leading blank for the sign and nothing after.
std::string NumberText(int x) { return " " + std::to_string(x); }

}  // namespace

// Item 1234 has index 1233: kind 13, variant 1, tier 6, subKind 1, scrollIndex 11. Taking 1 off
// before the modulus keeps 10000 a real item with index 9999, and 11234 decodes to the same fields
// as 1234.
ItemFields DecodeItemNumber(Ext n) {
  ItemFields f{};
  f.index = ModOf(n - 1, 10000);
  const Ext d = f.index;
  f.kind = ModOf(d, 20);
  f.variant = ModOf(con::Int(d / 20), 10);
  f.tier = IntOf(d / 200);
  f.subKind = ModOf(con::Int(d / 20), 5);
  f.scrollIndex = ModOf(con::Int(d / 20), 50);
  return f;
}

int CategoryOfKind(int kind) {
  if (kind <= ItemKind::Rapier) return ItemCategory::Weapon;  // a negative kind too
  if (kind <= ItemKind::PlateMail) return ItemCategory::BodyArmour;
  if (kind <= ItemKind::Gloves) return ItemCategory::Helmet + kind - ItemKind::Helmet;
  if (kind == ItemKind::Shoes) return ItemCategory::Shoes;
  if (kind <= ItemKind::Scroll) return ItemCategory::BagOrScroll;
  return ItemCategory::RingOrAmulet;
}

// For rings and amulets, subKind 1 is also what RingPowerOf and AmuletPowerOf call Death and
// Curse, so these tests must change together. Bags and scrolls are never cursed.
bool CursedByNumber(const ItemFields& f) {
  if (f.kind < 0) return false;
  if (f.kind <= ItemKind::Shoes) return f.variant % 3 == 2;
  if (f.kind >= ItemKind::Ring) return f.subKind == 1;
  return false;
}

int ArmourValue(const ItemFields& f) {
  const int t = f.tier, v = f.variant;
  switch (f.kind) {
    case ItemKind::Robe: case ItemKind::Helmet: case ItemKind::Shield:
    case ItemKind::Gloves: case ItemKind::Shoes:
      return 7 * t + v + 1;
    case ItemKind::Leather: return 7 * t + v + 3;
    case ItemKind::ChainMail: return 7 * t + v + 5;
    case ItemKind::PlateMail: return 14 * t + 2 * v + 6;
    case ItemKind::Amulet:
      return (f.subKind == 1 || f.subKind == 2) ? 7 * t + v + 1 : 0;
    default: return 0;
  }
}

ClassBans ClassBansOfKind(int kind) {
  if (kind < 0 || kind > ItemKind::Amulet) return {0, 0};
  return kBans[static_cast<size_t>(kind)];
}

// Class 0 sits in the thousands digit and class 3 in the units. A DAGGER has 100 and 1, which bans
// class 1 through the first element and class 7 through the second.
bool ItemBansClass(const ItemPropValues& p, int cls) {
  if (cls < 0 || cls > 7) return false;
  return Digit(p[ItemProps::ClassMask + cls / 4], 3 - cls % 4) == 1;
}


RingPower RingPowerOf(const ItemFields& f) {
  switch (f.subKind) {
    case 0: return RingPower::Silver;
    case 1: return RingPower::Death;
    case 2: return RingPower::Life;
    case 3: return RingPower::Miracle;
    default: break;
  }
  // From here on subKind is 4, one ring in each hundred indexes: 98 to 398 are POWER, 498 is
  // PROTECT and 1998 is WISE. WISE must be tested first, because the hundreds test below would
  // make it PROTECT.
  if (f.index % 2000 == 1998) return RingPower::Wise;
  if ((f.index / 100) % 5 < 4) return RingPower::Power;
  return RingPower::Protect;
}

AmuletPower AmuletPowerOf(const ItemFields& f) {
  if (f.index % 2000 == 1999) return AmuletPower::Wise;
  switch (f.subKind) {
    case 4: return AmuletPower::Resist;
    case 3: return AmuletPower::Antimagic;
    case 2: return AmuletPower::Guard;
    case 1: return AmuletPower::Curse;
    default: return AmuletPower::Gold;
  }
}

int ProtectRingType(int index) {
  // Every fourth step of 500 is a WISE ring, which the count skips.
  const int e = index / 500;
  // Index 1498 has e = 2 and gives type 3; 1998 is WISE; 2498 has e = 4, less 1 skipped, and gives
  // type 4. The last, 9498, gives 15.
  return e - e / 4 + 1;
}

int PowerRingStat(int index) {
  // Hundreds digits 4 and 9 belong to PROTECT and WISE rings, so digits 5 to 8 move down to close
  // the gap: index 598 gives stat 4.
  const int h = (index / 100) % 10;
  return h < 5 ? h : h - 1;
}

int MiracleCode(int h) {
  if (h < 0 || h > 9) return 0;
  return kMiracleCodes[static_cast<size_t>(h)];
}

// Up to 46, even indexes count spells from 1 and odd ones from 31. The changed offsets leave gaps
// in both runs: 38 gives 20 but 40 gives 22, and 42 gives 23 but 44 gives 25. The last three are
// given outright.
int ScrollSpell(int j) {
  if (j <= 38) return 30 * (j % 2) + j / 2 + 1;
  if (j <= 42) return 30 * (j % 2) + (j + 2) / 2 + 1;
  if (j <= 46) return 30 * (j % 2) + j / 2 + 3;
  if (j == 47) return 27;
  if (j == 48) return 57;
  return 30;
}

// Type 7 reads element SlayMarks + 1 at digit 4 - 2, the hundreds. ItemPropsOf writes the PROTECT
// mark with the same split, so the two must match.
bool CarriesSlayMark(const ItemPropValues& p, int monsterType) {
  if (monsterType < 0 || monsterType > 14) return false;
  return Digit(p[ItemProps::SlayMarks + monsterType / 5], 4 - monsterType % 5) == 1;
}

int ProtectRingMonsterType(int ringType) { return ringType - 1; }

// ItemPropsOf has already cut a cursed item's armour part to a tenth, and this cuts it again: a
// value of 340 is stored as 34 and worn as -3 - 1 = -4. The extra 1 makes a curse cost something
// even when the part is 0.
Ext ArmourWorn(Ext classCode) {
  const Ext a = ArmourPart(classCode);
  return IsCursed(classCode) ? -con::Int(a / 10) - 1 : a;
}

Ext HitPointsPerStep(const ItemPropValues& p) {
  const Ext v = con::Int(static_cast<Ext>(p[ItemProps::DiceCount]) / 100);
  return IsCursed(p[ItemProps::ClassCode]) ? -v : v;
}

WeaponDamage WeaponDamageOf(const ItemPropValues& p) {
  return {ModOf(p[ItemProps::DiceCount], 100), ModOf(p[ItemProps::WeaponDice], 1000),
          ModOf(p[ItemProps::Bonus], 100)};
}

WeaponDamage BareHandedDamage(Ext abilities) { return {1, FighterAndThief(abilities) ? 8 : 2, 0}; }

int MostBlows(const ItemPropValues& p) { return IntOf(Ext(p[ItemProps::WeaponDice]) / 1000); }

int MeleeBlowCount(Ext level, const ItemPropValues& weapon, Ext abilities) {
  const Ext most = MostBlows(weapon);
  Ext blows = con::Int(level / 10) + 1;
  // The cap comes before the deduction: at level 120 a weapon of 10 blows cuts 13 to 10, and a
  // class that does not fight then gets 8. A bare hand caps at 0, and the floor of 1 brings it
  // back.
  if (blows > most) blows = most;
  if (!HasAbility(abilities, Ability::Fighter)) blows -= 2;
  if (blows < 1) blows = 1;
  return con::CInt(blows);
}

int CriticalGrade(const ItemPropValues& p) { return Digit(p[ItemProps::Bonus], 2); }

int StatBonus(const ItemPropValues& p) { return IntOf(Ext(p[ItemProps::Bonus]) / 1000); }

int StatIndex(const ItemPropValues& p) { return IntOf(Ext(p[ItemProps::Attribute]) / 1000); }

int SpellResistancePercent(const ItemPropValues& p) { return ModOf(con::CInt(p[ItemProps::Attribute]), 1000); }

int UseCode(Ext useValue) { return con::CInt(con::Mod(useValue, 100)); }

int UseUpChance(Ext useValue) { return IntOf(useValue / 100); }

bool Resists(Ext protection, int d) { return Digit(protection, d) == 1; }

ItemPropValues ItemPropsOf(Ext n) {
  const ItemFields f = DecodeItemNumber(n);
  ItemPropValues p;
  const int d = f.index, k = f.kind, v = f.variant, t = f.tier;

  int code = CategoryOfKind(k) + 10 * ArmourValue(f);
  if (CursedByNumber(f)) code += 10000;
  if (IsCursed(code)) {
    // A curse cuts the armour value to a tenth; below 10 it keeps nothing.
    const int a = static_cast<int>(ArmourPart(code));
    // LEATHER of tier 5 and variant 2 has value 40 and code 10401; the cut gives 10000 + 40 + 1 =
    // 10041, whose armour part is 4.
    code = 10000 + 10 * (a / 10) + code % 10;
  }
  p[ItemProps::ClassCode] = static_cast<float>(code);

  // A number below 1 clears the bans too, so that no caller sees the
  // previous item's.
  const ClassBans bans = ClassBansOfKind(k);
  p[ItemProps::ClassMask] = static_cast<float>(bans.first);
  p[ItemProps::ClassMask + 1] = static_cast<float>(bans.second);

  for (int e = ItemProps::WeaponDice; e < ItemProps::Count; ++e) p[e] = 0;
  // Must come before the weapon test, which a negative kind would pass and then index kWeapons out
  // of range.
  if (k < 0) return p;

  const int u = d / 500;
  if (k <= ItemKind::Rapier) {
    const WeaponRow& w = kWeapons[static_cast<size_t>(k)];
    const int sides = (w.tMul * t + w.vMul * v + w.add) / w.div;
    p[ItemProps::WeaponDice] = static_cast<float>(w.blows + sides);
    p[ItemProps::DiceCount] = static_cast<float>(w.dice);
    p[ItemProps::Bonus] = static_cast<float>((u + w.statBase) * 1000 + w.damage);
  } else if (k == ItemKind::Shoes) {
    p[ItemProps::Bonus] = static_cast<float>((u + 1) * 1000);
    p[ItemProps::Attribute] = 4000;
  } else if (k == ItemKind::Ring) {
    switch (RingPowerOf(f)) {
      case RingPower::Wise:
        p[ItemProps::Bonus] = static_cast<float>((d / 2000 + 1) * 100);
        break;
      case RingPower::Protect: {
        const int i = ProtectRingMonsterType(ProtectRingType(d));
        p[ItemProps::SlayMarks + i / 5] = static_cast<float>(Pow10(4 - i % 5));
        break;
      }
      case RingPower::Power:
        p[ItemProps::Bonus] = static_cast<float>((d / 1000 + 1) * 1000);
        p[ItemProps::Attribute] = static_cast<float>(1000 * PowerRingStat(d));
        break;
      case RingPower::Death:
      case RingPower::Life:
        // Multiples of 100 leave the dice digits at 0, so the ring's hit points never read as
        // damage dice.
        p[ItemProps::DiceCount] = static_cast<float>((d / 100 + 1) * 100);
        break;
      case RingPower::Miracle:
        p[ItemProps::MiracleUse] = static_cast<float>(10000 + MiracleCode((d / 100) % 10));
        break;
      case RingPower::Silver:
        break;
    }
  } else if (k == ItemKind::Amulet) {
    switch (AmuletPowerOf(f)) {
      case AmuletPower::Antimagic:
        p[ItemProps::Attribute] = static_cast<float>(t + 1);
        break;
      case AmuletPower::Wise:
        p[ItemProps::Bonus] = static_cast<float>((d / 2000 + 1) * 100);
        break;
      case AmuletPower::Resist:
        p[ItemProps::Protection] = static_cast<float>(Pow10((d / 100) % 5));
        break;
      default:
        break;  // GOLD, CURSE and GUARD: only their armour value
    }
  } else if (k == ItemKind::Scroll) {
    // Each 1000 indexes take 6 percent off the use-up chance: 100 for a plain scroll, 46 for a +9.
    // Spell numbers stay below 100, so they never touch the chance.
    p[ItemProps::SpellUse] = static_cast<float>(ScrollSpell(f.scrollIndex) + 10000 - 600 * (d / 1000));
  }
  return p;
}

void ICAL(Game& g) { g.ItemProps = ItemPropsOf(g.GameState[GameState::ItemNumber]); }

std::string ItemNameOf(const Game& g, Ext n) {
  if (n < 1) return std::string();
  const ItemFields f = DecodeItemNumber(n);
  const std::string& kindName = g.ItemWords[f.kind];
  const int d = f.index;
  std::string name;
  // Comes before the kind tests so that an unidentified item shows its kind and nothing of its
  // tier or power.
  if (n > UnidentifiedOffset) {
    name = kindName + " ?";
  } else if (f.kind == ItemKind::Bag) {
    name = kindName;
  } else if (f.kind <= ItemKind::Shoes) {
    // ItemWords holds kinds at 0 to 19, variants at 20 to 28, tier ones at 29 to 37 and tier tens
    // at 38 to 41. Item 1234, tier 6 and variant 1, joins elements 34, 20 and 13.
    if (const int tens = f.tier / 10; tens > 0) name += g.ItemWords[37 + tens];
    if (const int ones = f.tier % 10; ones > 0) name += g.ItemWords[28 + ones];
    if (f.variant > 0) name += g.ItemWords[19 + f.variant];
    name += kindName;
  } else {
    name = kindName + " of ";
    const int m = d / 100;
    if (f.kind == ItemKind::Scroll) {
      name += g.SpellNames[ScrollSpell(f.scrollIndex)];
      if (const int plus = d / 1000; plus > 0) name += " +" + NumberText(plus);
    } else if (f.kind == ItemKind::Ring) {
      switch (RingPowerOf(f)) {
        case RingPower::Silver: name += "SILVER"; break;
        case RingPower::Death: name += "DEATH -" + NumberText(m + 1); break;
        case RingPower::Life: name += "LIFE +" + NumberText(m + 1); break;
        case RingPower::Miracle: name += "MIRACLE type" + NumberText(m % 10 + 1); break;
        case RingPower::Wise: name += "WISE"; break;
        case RingPower::Power:
          name += "POWER +" + NumberText(d / 1000 + 1) + " type" + NumberText(PowerRingStat(d) + 1);
          break;
        case RingPower::Protect: name += "PROTECT type" + NumberText(ProtectRingType(d)); break;
      }
    } else {
      switch (AmuletPowerOf(f)) {
        case AmuletPower::Wise: name += "WISE"; break;
        case AmuletPower::Resist: name += "RESIST type" + NumberText(m % 5 + 1); break;
        case AmuletPower::Antimagic: name += "ANTIMAGIC +" + NumberText(f.tier + 1); break;
        case AmuletPower::Guard: name += "GUARD +" + NumberText(f.tier + 1); break;
        case AmuletPower::Curse: name += "CURSE -" + NumberText(f.tier + 1); break;
        case AmuletPower::Gold: name += "GOLD"; break;
      }
    }
  }
  return name;
}

void INAME(Game& g) { g.NameSlots[0] = ItemNameOf(g, g.GameState[GameState::ItemNumber]); }

}  // namespace game
