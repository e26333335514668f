/*
 * Checks how a stored item number turns into thirteen packed values and into a display name, and
 * how the parts are read back out of those values. Some tests work through the cells of a Game:
 * Decode and Name store the number in GameState, run ICAL or INAME, and hand back a copy of the
 * result. Others call typed functions such as ItemPropsOf and DecodeItemNumber, and one test holds
 * the two routes to the same answers. Tests of names start from NamingGame, which loads the words
 * and spell names first. Sweeps over whole ranges of numbers back up the hand-picked rows.
 */
#include "game/items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/cp932.h"
#include "game/startup_data.h"
#include "game/tables.h"

using namespace game;

namespace {

// The game's own words, and the spell names of the name table that ships
// with it.
std::unique_ptr<Game> NamingGame() {
  auto g = std::make_unique<Game>();
  FillNameTables(*g);
  std::ifstream file(std::string(VORLANIS_SOURCE_DIR) + "/data/VORLAN-S.txt");
  std::vector<std::string> lines;
  // Each line passes through con::Sjis before the reader sees it, so the spell names are held in
  // the converted bytes, and the lengths measured below count those bytes.
  for (std::string line; std::getline(file, line);) lines.push_back(con::Sjis(line));
  LineReader reader(std::move(lines));
  ReadNameTable(*g, reader);
  return g;
}

// Returns a copy, so a caller can keep one decoding while a later call overwrites the cells. The
// cells themselves stay filled as well, and the tests that ask CarriesSlayMark or ItemBansClass
// about g.ItemProps rely on that.
std::array<float, 13> Decode(Game& g, float n) {
  g.GameState[GameState::ItemNumber] = n;
  ICAL(g);
  std::array<float, 13> out{};
  for (int e = 0; e < 13; ++e) out[static_cast<size_t>(e)] = g.ItemProps[e];
  return out;
}

// Leaves n in the item number cell and the name in NameSlots[0]; the returned string is a copy
// that the next call can't change.
std::string Name(Game& g, float n) {
  g.GameState[GameState::ItemNumber] = n;
  INAME(g);
  return g.NameSlots[0];
}

}  // namespace

TEST(Items, IcalDecodesTheEdgeItems) {
  using P = std::array<float, 13>;
  // The thirteen values are decimal digits packed side by side. In element 0 the units are the
  // category, the digits above them the armour, and 10000 marks a curse: 85 is category 5 with
  // armour 8, and 10011 is a cursed category 1 with armour 1. Elements 1 and 2 hold the class
  // bans, 3 to 5 the weapon's dice and bonuses, 6 the stat index and resistance, 7 the protection,
  // 8 to 10 the PROTECT marks, and 11 and 12 the spell or power to use.
  struct Case { float n; P props; const char* what; };
  const Case cases[] = {
      {1, {0, 0, 0, 9003, 1, 1001, 0, 0, 0, 0, 0, 0, 0}, "plain staff"},
      {10001, {0, 0, 0, 9003, 1, 1001, 0, 0, 0, 0, 0, 0, 0}, "unidentified staff decodes alike"},
      {5, {0, 111, 1, 10002, 4, 3001, 0, 0, 0, 0, 0, 0, 0}, "long sword halves its sides"},
      {6, {0, 111, 11, 8008, 1, 2002, 0, 0, 0, 0, 0, 0, 0}, "axe"},
      {52, {10011, 111, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "cursed plate mail, armour cut to 1"},
      {9901, {10000, 0, 0, 9351, 1, 20001, 0, 0, 0, 0, 0, 0, 0}, "special number as a staff"},
      {9916, {10347, 0, 0, 0, 0, 20000, 4000, 0, 0, 0, 0, 0, 0}, "special number as cursed shoes"},
      {10000, {5, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0}, "WISE amulet grade 5"},
      {20000, {5, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0}, "unidentified WISE amulet"},
      {1999, {5, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}, "WISE ring"},
      {99, {5, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 0, 0}, "POWER ring on stat 0"},
      {599, {5, 0, 0, 0, 0, 1000, 4000, 0, 0, 0, 0, 0, 0}, "POWER ring on stat 4"},
      {899, {5, 0, 0, 0, 0, 1000, 7000, 0, 0, 0, 0, 0, 0}, "POWER ring on stat 7"},
      {59, {5, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0}, "LIFE ring"},
      {39, {10005, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0}, "DEATH ring"},
      {79, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10003}, "MIRACLE ring type 1"},
      {979, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10026}, "MIRACLE ring type 10, the last code"},
      {18, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10001, 0}, "scroll of spell 1"},
      {9998, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4630, 0}, "scroll of spell 30, 46 percent"},
      {100, {5, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, "RESIST amulet type 1"},
      {5000, {5, 0, 0, 0, 0, 0, 0, 10000, 0, 0, 0, 0, 0}, "RESIST amulet type 5"},
      {140, {10005, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "CURSE amulet, armour 7 cut to 0"},
      {160, {85, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "GUARD amulet, armour 8"},
      {180, {5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, "ANTIMAGIC amulet 1 percent"},
      {499, {5, 0, 0, 0, 0, 0, 0, 0, 10000, 0, 0, 0, 0}, "PROTECT type 1"},
      {3499, {5, 0, 0, 0, 0, 0, 0, 0, 0, 10000, 0, 0, 0}, "PROTECT type 6"},
      {501, {10000, 0, 0, 9022, 1, 2001, 0, 0, 0, 0, 0, 0, 0}, "cursed staff of index 500: stat bonus 1 + 1"},
      {9959, {5, 0, 0, 0, 10000, 0, 0, 0, 0, 0, 0, 0, 0}, "LIFE ring of 100"},
      {7979, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10026}, "MIRACLE ring of hundreds 79: type 10"},
      {1079, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10003}, "MIRACLE ring of hundreds 10: type 1"},
      {260, {105, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "GUARD amulet of tier 1, armour 10"},
      {340, {10015, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "CURSE amulet of tier 1, armour 14 cut to 1"},
  };
  auto g = std::make_unique<Game>();
  for (const auto& c : cases) {
    // Start from a decoding that leaves marks and bans, so nothing may survive.
    Decode(*g, 3499);
    // The axe is decoded last, so its bans 111 and 11 and its dice are what each case finds in the
    // cells and has to clear.
    Decode(*g, 6);
    EXPECT_EQ(Decode(*g, c.n), c.props) << c.n << ": " << c.what;
  }
}

// A weapon's damage is read from its own digits of each value, whatever the
// digits above them say (the blows, the hit points a step, the critical
// grade and the stat bonus); a bare hand strikes one die of its own.
TEST(Items, AWeaponsDamageAndTheBareHandsDie) {
  struct Case { ItemPropValues props; int dice, sides, bonus; const char* what; };
  auto props = [](int n) { return ItemPropsOf(n); };
  // Sets just the three cells that damage is read from and leaves the other ten at 0.
  auto values = [](float weaponDice, float diceCount, float bonus) {
    ItemPropValues p{};
    p[ItemProps::WeaponDice] = weaponDice;
    p[ItemProps::DiceCount] = diceCount;
    p[ItemProps::Bonus] = bonus;
    return p;
  };
  // In the row with every digit set, 4012 is 4 blows and 12 sides, 1203 is 3 dice below the hit
  // points' 12, and 5107 is a stat bonus of 5, a critical grade of 1 and a damage bonus of 7. The
  // damage must come out as 3, 12 and 7 alone.
  const Case cases[] = {
      {props(5), 4, 2, 1, "long sword"},
      {props(6), 1, 8, 2, "axe"},
      {props(9959), 0, 0, 0, "LIFE ring of 100: its hit points are no dice"},
      {values(4012, 1203, 5107), 3, 12, 7, "every digit above the damage's set"},
      {values(0, 0, 0), 0, 0, 0, "no item"},
  };
  for (const Case& c : cases) {
    const WeaponDamage d = WeaponDamageOf(c.props);
    EXPECT_EQ(d.dice, c.dice) << c.what;
    EXPECT_EQ(d.sides, c.sides) << c.what;
    EXPECT_EQ(d.bonus, c.bonus) << c.what;
  }
  auto g = std::make_unique<Game>();
  // The bare hand's die comes from the class's abilities, so the rule tables have to be filled
  // before ClassTable is read.
  FillRuleTables(*g);
  for (int cls = 0; cls < 8; ++cls) {
    const WeaponDamage d = BareHandedDamage(g->ClassTable(cls, ClassTable::Abilities));
    EXPECT_EQ(d.dice, 1) << "class " << cls;
    EXPECT_EQ(d.sides, cls == 6 ? 8 : 2) << "class " << cls;
    EXPECT_EQ(d.bonus, 0) << "class " << cls;
  }
}

// The blows a round: the level's INT(level / 10) + 1 held to the weapon's
// most blows, INT(WeaponDice / 1000), 2 fewer for a class that does not
// fight, and at least 1.
TEST(MeleeBlows, LevelWeaponAndClassGiveTheBlows) {
  struct Case { double level; float weaponDice; float abilities; int blows; };
  // The order of the steps shows in the second and third rows: level 95 gives 10 blows, the weapon
  // holds them to 9, and a class that does not fight then loses 2 and has 7. Taking the 2 off
  // first would leave 8, under the weapon's limit. With no weapon the limit is 0, and the floor of
  // 1 is applied last.
  const Case cases[] = {
      {1, 9003, 10001, 1},      // a fighter of level 1
      {95, 9003, 10001, 9},     // the weapon's limit, not the level's 10
      {95, 9003, 1001, 7},      // a non-fighter loses 2
      {1, 9003, 1001, 1},       // but keeps 1
      {5000, 0, 10001, 1},      // no weapon: 1 blow at any level
      {5000, 0, 1001, 1},
      {19, 10004, 10101, 2},    // INT(19 / 10) + 1
      {200, 8014, 11001, 8},
      {200, 8014, 101, 6},
  };
  for (const Case& c : cases) {
    ItemPropValues weapon{};
    weapon[ItemProps::WeaponDice] = c.weaponDice;
    EXPECT_EQ(MeleeBlowCount(c.level, weapon, c.abilities), c.blows) << c.level << " " << c.weaponDice;
  }
}

// The parts of an item's values that the fight, the sheet, the shop and the
// party's table read, each on both sides of where its digits part.
TEST(Items, EachPartReadsItsOwnDigits) {
  auto with = [](int element, float v) {
    ItemPropValues p{};
    p[element] = v;
    return p;
  };
  // Each row carries a pointer to the reader it tests, so readers of different cells share one
  // loop. Neighbouring rows often give the same value to two readers: a Bonus of 1000 is critical
  // grade 0 but stat bonus 1.
  struct Case { int (*reader)(const ItemPropValues&); ItemPropValues props; int part; const char* what; };
  const Case cases[] = {
      {MostBlows, with(ItemProps::WeaponDice, 999), 0, "most blows, under a thousand"},
      {MostBlows, with(ItemProps::WeaponDice, 1000), 1, "most blows, a thousand"},
      {MostBlows, with(ItemProps::WeaponDice, 8999), 8, "most blows, under nine thousand"},
      {MostBlows, with(ItemProps::WeaponDice, 9000), 9, "most blows, nine thousand"},
      {MostBlows, ItemPropsOf(6), 8, "most blows of the axe"},
      {MostBlows, ItemPropsOf(5), 10, "most blows of the long sword"},
      {MostBlows, ItemPropsOf(18), 0, "most blows of a scroll"},
      {CriticalGrade, with(ItemProps::Bonus, 99), 0, "critical grade, under a hundred"},
      {CriticalGrade, with(ItemProps::Bonus, 100), 1, "critical grade, a hundred"},
      {CriticalGrade, with(ItemProps::Bonus, 999), 9, "critical grade, under a thousand"},
      {CriticalGrade, with(ItemProps::Bonus, 1000), 0, "critical grade, a thousand: the stat bonus's"},
      {CriticalGrade, ItemPropsOf(10000), 5, "critical grade of the WISE amulet"},
      {StatBonus, with(ItemProps::Bonus, 999), 0, "stat bonus, under a thousand"},
      {StatBonus, with(ItemProps::Bonus, 1000), 1, "stat bonus, a thousand"},
      {StatBonus, with(ItemProps::Bonus, 1999), 1, "stat bonus, under two thousand"},
      {StatBonus, with(ItemProps::Bonus, 2000), 2, "stat bonus, two thousand"},
      {StatBonus, ItemPropsOf(501), 2, "stat bonus of the staff of index 500"},
      {StatIndex, with(ItemProps::Attribute, 999), 0, "stat index, under a thousand"},
      {StatIndex, with(ItemProps::Attribute, 1000), 1, "stat index, a thousand"},
      {StatIndex, with(ItemProps::Attribute, 7999), 7, "stat index, under eight thousand"},
      {StatIndex, ItemPropsOf(599), 4, "stat index of a POWER ring on stat 4"},
      {StatIndex, ItemPropsOf(899), 7, "stat index of a POWER ring on stat 7"},
      {SpellResistancePercent, with(ItemProps::Attribute, 999), 999, "resistance, under a thousand"},
      {SpellResistancePercent, with(ItemProps::Attribute, 1000), 0, "resistance, a thousand: the stat index's"},
      {SpellResistancePercent, with(ItemProps::Attribute, 4001), 1, "resistance above the stat index"},
      {SpellResistancePercent, ItemPropsOf(180), 1, "resistance of the ANTIMAGIC amulet"},
      {SpellResistancePercent, ItemPropsOf(16), 0, "resistance of the shoes, whose stat is 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.reader(c.props), c.part) << c.what;

  // The last two digits of a use value are the code and the digits above them the chance: 4630 is
  // code 30 at 46 percent, and 10001 is code 1 at 100.
  struct Use { float value; int code, chance; const char* what; };
  const Use uses[] = {
      {99, 99, 0, "under a hundred"},
      {100, 0, 1, "a hundred"},
      {10001, 1, 100, "scroll of spell 1"},
      {4630, 30, 46, "scroll of spell 30, 46 percent"},
      {10026, 26, 100, "MIRACLE ring of the last code"},
      {0, 0, 0, "nothing to use"},
  };
  for (const Use& u : uses) {
    EXPECT_EQ(UseCode(u.value), u.code) << u.what;
    EXPECT_EQ(UseUpChance(u.value), u.chance) << u.what;
  }
}

// An item guards against one thing at the most: every item's protection is
// read as the one digit it carries, and each of the five is carried by some
// item (the RESIST amulets), the ten-thousands digit among them.
TEST(Items, AnItemsProtectionIsOneResistDigit) {
  std::set<int> carried;
  for (int n = 1; n <= 10000; ++n) {
    const float protection = ItemPropsOf(n)[ItemProps::Protection];
    int resists = 0;
    for (int d = ResistDigit::Fire; d <= ResistDigit::LevelDrain; ++d) {
      if (!Resists(protection, d)) continue;
      ++resists;
      carried.insert(d);
      // Digit d weighs 10 to the power d. Comparing the whole value with that one weight also
      // rules out a second digit beside it or a digit above 1.
      EXPECT_EQ(protection, d == 0 ? 1 : d == 1 ? 10 : d == 2 ? 100 : d == 3 ? 1000 : 10000) << "item " << n;
    }
    // A protection other than 0 that none of the five digits accounts for fails here, since the
    // count would stay at 0.
    EXPECT_EQ(resists, protection == 0 ? 0 : 1) << "item " << n << ", protection " << protection;
  }
  // Without this the sweep would also pass if no item carried any protection at all.
  EXPECT_EQ(carried, (std::set<int>{0, 1, 2, 3, 4}));
}

// The scroll index INT(d / 20) MOD 50 of a stored number, whatever its kind.
TEST(Items, TheScrollIndexOfEveryItemKind) {
  // Here d is the number less 1, without its ten-thousands: 258 gives INT(257 / 20) = 12, and 9258
  // gives INT(9257 / 20) = 462, which MOD 50 is 12 again.
  EXPECT_EQ(DecodeItemNumber(258).scrollIndex, 12);
  EXPECT_EQ(DecodeItemNumber(478).scrollIndex, 23);
  EXPECT_EQ(DecodeItemNumber(9258).scrollIndex, 12);
  EXPECT_EQ(DecodeItemNumber(10258).scrollIndex, 12);
  EXPECT_EQ(DecodeItemNumber(241).scrollIndex, 12);  // not a scroll, but index 12 all the same
  EXPECT_EQ(DecodeItemNumber(0).scrollIndex, -1);
  EXPECT_EQ(DecodeItemNumber(10021).scrollIndex, 1);  // the ten-thousands are no part of the index
}

TEST(Items, IcalOfNoItemClearsEverythingIncludingTheBans) {
  auto g = std::make_unique<Game>();
  // Numbers below 1 have to be turned away before any digit is taken: in C++ the remainder of a
  // negative number is negative, so -138 % 20 is -18, which is no kind.
  for (float n : {0.0f, -1.0f, -137.0f}) {
    Decode(*g, 52);  // bans 111 and 1
    EXPECT_EQ(Decode(*g, n), (std::array<float, 13>{})) << n;
  }
}

// The bans sit in two values, classes 0 to 3 in element 1 and 4 to 7 in element 2. A long sword's
// 111 and 1 ban classes 1, 2, 3 and 7; an axe's 111 and 11 ban class 6 as well.
TEST(Items, ClassBansReadOneDigitPerClass) {
  auto g = std::make_unique<Game>();
  // Kind -> banned classes, from the kinds table.
  const std::map<int, std::set<int>> banned = {
      {0, {}}, {1, {1, 7}}, {2, {2}}, {3, {1, 2, 7}}, {4, {1, 2, 3, 7}}, {5, {1, 2, 3, 6, 7}},
      {6, {1, 2, 3, 6, 7}}, {7, {1, 2, 3, 7}}, {8, {}}, {9, {2}}, {10, {2, 3, 7}},
      {11, {1, 2, 3, 7}}, {12, {1, 2, 3, 7}}, {13, {2, 3, 7}}, {14, {1, 2, 3, 7}},
      {15, {}}, {16, {}}, {17, {}}, {18, {}}, {19, {}}};
  for (const auto& [kind, classes] : banned) {
    // The number less 1 is 740 + kind, and 740 is a multiple of 20, so the remainder by 20 is the
    // kind under test.
    Decode(*g, static_cast<float>(kind + 1 + 20 * 37));
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(ItemBansClass(g->ItemProps, c), classes.count(c) == 1) << "kind " << kind << " class " << c;
  }
}

TEST(Items, ProtectMarksUseOneReading) {
  auto g = std::make_unique<Game>();
  // These are the numbers less 1. They run 500k - 2 for k from 1 to 19 with every fourth left out:
  // 1998, for one, is number 1999, the WISE ring.
  const int ringIndex[15] = {498, 998, 1498, 2498, 2998, 3498, 4498, 4998,
                             5498, 6498, 6998, 7498, 8498, 8998, 9498};
  std::set<int> guarded;
  for (int T = 1; T <= 15; ++T) {
    Decode(*g, static_cast<float>(ringIndex[T - 1] + 1));
    const int type = ProtectRingMonsterType(T);
    for (int t = 0; t < 15; ++t) EXPECT_EQ(CarriesSlayMark(g->ItemProps, t), t == type) << T << " " << t;
    guarded.insert(type);
  }
  // Fifteen rings with fifteen different monster types: no type is guarded twice and none is
  // missed.
  EXPECT_EQ(guarded.size(), 15u);
  EXPECT_EQ(ProtectRingMonsterType(1), 0);
  EXPECT_EQ(ProtectRingMonsterType(5), 4);
  EXPECT_EQ(ProtectRingMonsterType(6), 5);
  // The cells still hold the last ring of the loop, number 9499. Type 15 lies just past the last
  // valid type, 14, and must read as unmarked.
  EXPECT_FALSE(CarriesSlayMark(g->ItemProps, 15));
  // A sixteenth type would read the top digit of the spell use, which is 1
  // on a scroll.
  Decode(*g, 18);
  EXPECT_FALSE(CarriesSlayMark(g->ItemProps, 15));
}

TEST(Items, InameGivesEveryExampleName) {
  auto g = NamingGame();
  // The second to fourth rows build one name up: 22 is GOOD, 200 more puts SELECTED in front, and
  // 2000 more puts EXTRA before that. A bag takes no such words even at 9917, and a number above
  // 10000 shows only the kind's word and a question mark.
  const std::pair<float, const char*> cases[] = {
      {1, "STAFF"}, {22, "GOOD DAGGER"}, {222, "SELECTED GOOD DAGGER"},
      {2222, "EXTRA SELECTED GOOD DAGGER"}, {9422, "MOST AMAZING GOOD DAGGER"},
      {2644, "EXTRA BRILLIANT DISTORTED SHORT SWORD"}, {17, "BAG"}, {9917, "BAG"},
      {10017, "BAG ?"}, {10001, "STAFF ?"}, {19999, "RING ?"}, {20000, "AMULET ?"},
      {10000, "AMULET of WISE"}, {19, "RING of SILVER"}, {39, "RING of DEATH - 1"},
      {59, "RING of LIFE + 1"}, {79, "RING of MIRACLE type 1"}, {99, "RING of POWER + 1 type 1"},
      {499, "RING of PROTECT type 1"}, {1999, "RING of WISE"}, {2499, "RING of PROTECT type 4"},
      {9499, "RING of PROTECT type 15"}, {9899, "RING of POWER + 10 type 8"},
      {9959, "RING of LIFE + 100"}, {9979, "RING of MIRACLE type 10"},
      {100, "AMULET of RESIST type 1"}, {120, "AMULET of GOLD"}, {140, "AMULET of CURSE - 1"},
      {160, "AMULET of GUARD + 1"}, {180, "AMULET of ANTIMAGIC + 1"}, {2000, "AMULET of WISE"},
      {9880, "AMULET of ANTIMAGIC + 50"}, {9900, "AMULET of RESIST type 4"},
      {9901, "MOST PERFECT INFERIOR STAFF"}, {9916, "MOST PERFECT INFERIOR SHOES"},
      {19909, "ROBE ?"}, {2001, "EXTRA STAFF"},
  };
  for (const auto& [n, name] : cases) EXPECT_EQ(Name(*g, n), name) << n;

  struct Scroll { float n; int spell; const char* plus; };
  // The last row is built from its parts: less 1 it is 2777, INT(2777 / 20) MOD 50 is scroll index
  // 38, which is spell 20, and the thousands digit gives the + 2.
  const Scroll scrolls[] = {{18, 1, ""}, {1018, 1, " + 1"}, {9918, 55, " + 9"},
                            {9998, 30, " + 9"}, {2000 + 38 * 20 + 18, 20, " + 2"}};
  for (const auto& c : scrolls) {
    // With an empty spell name both sides of the comparison below could agree on a bare "SCROLL of
    // ", so an unloaded table has to stop the test here.
    ASSERT_FALSE(g->SpellNames[c.spell].empty());
    EXPECT_EQ(Name(*g, c.n), "SCROLL of " + g->SpellNames[c.spell] + c.plus) << c.n;
  }
}

TEST(Items, InameBelowOneGivesAnEmptyName) {
  auto g = NamingGame();
  for (float n : {0.0f, -1.0f, -10001.0f, 0.4f}) {
    // Puts "STAFF" in the slot first, so that an INAME which returned without writing would be
    // caught by the old name. The 0.4 is a fraction above 0 that still counts as below 1.
    Name(*g, 1);
    EXPECT_EQ(Name(*g, n), "") << n;
  }
}

// ICAL and INAME leave in their cells exactly what the typed decoders return.
TEST(Items, CodeNamedProceduresFillTheirCellsWithTheTypedValues) {
  auto g = NamingGame();
  // A step of 7 shares no factor with 20, so the sweep meets every kind. It starts below 1 and
  // ends at 20199, past the last unidentified number.
  for (int n = -3; n <= 20200; n += 7) {
    const auto number = static_cast<float>(n);
    g->GameState[GameState::ItemNumber] = number;
    ICAL(*g);
    EXPECT_EQ(g->ItemProps, ItemPropsOf(number)) << n;
    // Runs on the number stored before ICAL, so ICAL must leave the item number cell as it found
    // it.
    INAME(*g);
    EXPECT_EQ(g->NameSlots[0], ItemNameOf(*g, number)) << n;
  }
}

TEST(Items, InameLeavesTheCodecStateAlone) {
  auto g = NamingGame();
  // A PROTECT ring leaves a mark that a short sword's values don't have, so if naming 2644 decoded
  // it into the shared cells, the comparison below would show it.
  const auto props = Decode(*g, 499);
  g->NameSlots[1] = "pub";
  Name(*g, 2644);
  EXPECT_EQ(g->GameState[GameState::ItemNumber], 2644);
  for (int e = 0; e < 13; ++e) EXPECT_EQ(g->ItemProps[e], props[static_cast<size_t>(e)]);
  EXPECT_EQ(g->NameSlots[1], "pub");
}

// A spell named at the longest its line of the name table allows names its
// scrolls no longer than the longest name any other item is given: a scroll
// then fits wherever the game names items.
TEST(Items, AScrollOfASpellNamedAtItsLongestIsNoLongerThanTheLongestOtherItem) {
  auto g = NamingGame();
  for (int s = 1; s <= 60; ++s) g->SpellNames[s] = std::string(static_cast<size_t>(NameTableLineLimit(22)), 'S');
  size_t scroll = 0, other = 0;
  for (int n = 1; n <= 10000; ++n) {
    size_t& longest = DecodeItemNumber(n).kind == ItemKind::Scroll ? scroll : other;
    longest = std::max(longest, ItemNameOf(*g, n).size());
  }
  // Proves that the long spell names really went into the scroll names: "SCROLL of " and " + 9"
  // add up to 14 characters to them.
  EXPECT_GT(scroll, static_cast<size_t>(NameTableLineLimit(22)));
  EXPECT_LE(scroll, other);
}

// Every item number a slot can hand over: no index outside a table, every name
// within its length, every PROTECT ring and scroll where the tables put it.
TEST(Items, SweepOverEveryItemNumber) {
  auto g = NamingGame();
  std::map<int, int> protectRingByIndex;   // index -> type from the name
  std::map<int, int> scrollSpellByIndex;   // scroll index -> spell from ICAL
  for (int n = 1; n <= 20000; ++n) {
    const auto props = Decode(*g, static_cast<float>(n));
    const std::string name = Name(*g, static_cast<float>(n));
    const ItemFields f = DecodeItemNumber(n);
    ASSERT_GE(f.index, 0);
    ASSERT_LE(f.index, 9999);
    if (n > 10000) {
      EXPECT_EQ(name, g->ItemWords[f.kind] + " ?");
      EXPECT_LE(name.size(), 13u) << n;
      // Decoding the identified twin overwrites the cells, but props is a copy taken before. The
      // two must match because being unidentified changes the name alone.
      EXPECT_EQ(props, Decode(*g, static_cast<float>(n - 10000))) << n;
      continue;
    }
    const int k = f.kind;
    // The limits match the longest names: "RING of POWER + 10 type 8" has 25 characters and
    // "AMULET of ANTIMAGIC + 50" has 24. Kind 17, the scroll, gets 0 and is not checked, since its
    // length depends on the loaded spell names.
    const size_t longest = k <= 16 ? 37 : k == 18 ? 25 : k == 19 ? 24 : 0;
    if (longest) {
      EXPECT_LE(name.size(), longest) << n;
    }
    if (k == 17) {
      const int spell = static_cast<int>(props[11]) % 100;
      const int plus = f.index / 1000;
      EXPECT_EQ(spell, ScrollSpell(f.scrollIndex));
      // Each thousand takes 6 percent off the chance: scroll 1018 has a plus of 1 and holds 9401,
      // spell 1 at 94 percent, while 9998 has a plus of 9 and holds 4630.
      EXPECT_EQ(static_cast<int>(props[11]) / 100, 100 - 6 * plus) << n;
      EXPECT_EQ(name, "SCROLL of " + g->SpellNames[spell] + (plus ? " + " + std::to_string(plus) : ""));
      // Each scroll index comes up ten times in the sweep, once per thousand. emplace keeps the
      // spell of the first, and the later ones must agree with it.
      auto [it, fresh] = scrollSpellByIndex.emplace(f.scrollIndex, spell);
      EXPECT_EQ(it->second, spell) << n;
    }
    const bool marks = props[8] != 0 || props[9] != 0 || props[10] != 0;
    const bool protect = name.rfind("RING of PROTECT type ", 0) == 0;
    // Checked both ways: a marked item must be named a PROTECT ring, and a ring so named must
    // carry a mark.
    EXPECT_EQ(marks, protect) << n;
    if (protect) {
      // The prefix "RING of PROTECT type " is 21 characters long, so the type number starts at
      // position 21.
      protectRingByIndex[f.index] = std::stoi(name.substr(21));
      int marked = 0;
      // Reads the cells that Decode filled at the top of the loop, which works because INAME
      // leaves ItemProps alone.
      for (int t = 0; t < 15; ++t)
        if (CarriesSlayMark(g->ItemProps, t)) {
          ++marked;
          EXPECT_EQ(t, ProtectRingMonsterType(protectRingByIndex[f.index])) << n;
        }
      EXPECT_EQ(marked, 1) << n;
      // The table: type T sets 10^(4 - (T - 1) MOD 5) in element 8 + INT((T - 1) / 5).
      const int i = protectRingByIndex[f.index] - 1;
      const float expected[5] = {10000, 1000, 100, 10, 1};
      // Type 7, for example, has i = 6, so its mark is 1000 in element 9.
      EXPECT_EQ(props[static_cast<size_t>(8 + i / 5)], expected[i % 5]) << n;
    }
    const int category = static_cast<int>(props[0]) % 10;
    EXPECT_EQ(category, CategoryOfKind(k)) << n;
  }
  const std::map<int, int> protectTable = {
      {498, 1}, {998, 2}, {1498, 3}, {2498, 4}, {2998, 5}, {3498, 6}, {4498, 7}, {4998, 8},
      {5498, 9}, {6498, 10}, {6998, 11}, {7498, 12}, {8498, 13}, {8998, 14}, {9498, 15}};
  // Comparing the whole map also fails on a PROTECT ring at any index outside the table.
  EXPECT_EQ(protectRingByIndex, protectTable);

  ASSERT_EQ(scrollSpellByIndex.size(), 50u);
  std::set<int> spells;
  for (const auto& [j, s] : scrollSpellByIndex) spells.insert(s);
  std::set<int> expected;
  for (int s = 1; s <= 60; ++s) expected.insert(s);
  // Ten of the sixty spells come on no scroll. The fifty left match the fifty scroll indexes, so
  // no two indexes share a spell.
  for (int s : {21, 24, 28, 29, 50, 53, 56, 58, 59, 60}) expected.erase(s);
  EXPECT_EQ(spells, expected);
  const std::map<int, int> someScrolls = {{0, 1}, {1, 31}, {2, 2}, {37, 49}, {38, 20}, {39, 51},
                                          {40, 22}, {41, 52}, {42, 23}, {43, 54}, {44, 25},
                                          {45, 55}, {46, 26}, {47, 27}, {48, 57}, {49, 30}};
  for (const auto& [j, s] : someScrolls) EXPECT_EQ(scrollSpellByIndex[j], s) << j;
}
