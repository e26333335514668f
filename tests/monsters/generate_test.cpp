// Monster groups generated from monster ids: the record's columns, the draws,
// the species rows, and the names.
#include <gtest/gtest.h>

#include "game/monster_group.h"
#include "monster_fixture.h"
#include "monsters/generate.h"
#include "monsters/kind_table.h"
#include "monsters/mname.h"

namespace game {
namespace {

namespace C = MonsterGroupStats;
using Generate = testing::MonsterFixture;

// Generates `id` into group 1 and returns the record's row.
std::array<float, 37> Row(Game& g, FightState& f, int id, int labyrinth = 0) {
  g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = static_cast<float>(labyrinth);
  f.FightMonsterLevel = static_cast<float>(id);
  GenerateMonster(g, f, 1);
  std::array<float, 37> row{};
  for (int c = 0; c < 37; ++c) row[c] = g.MonsterGroupStats(1, c);
  return row;
}

TEST_F(Generate, IdColumnsFollowTheDigitsOfTheId) {
  struct Case {
    int id, labyrinth;
    float exp, expHigh, level, ac, hpDice, hpDiceCount, hpBaseLow, hpBaseHigh, speedCode, typeCode, size, magic;
  };
  const Case cases[] = {
      // The cheapest monster: 10 raised to 30.
      {0, 0, 30, 0, 2, 10, 1, 1, 1, 1, 1608, 0, 320, 1},
      {50, 0, 30, 0, 3, 8, 2, 1, 12, 16, 1608, 0, 320, 1},
      {100, 0, 30, 0, 4, 6, 3, 1, 23, 31, 1608, 0, 320, 1},
      {150, 0, 40, 0, 5, 4, 4, 1, 34, 46, 1608, 0, 320, 1},
      {1234, 0, 1250, 5, 251, -578, 32, 9, 271, 367, 1610, 13080, 323, 4004},
      // The dearest: 1,770,000 experience; armour 10 - id; three times the dice, twice the base.
      {29999, 0, 0, 177, 49 * 600 + 1, 10 - 29999, 638, 177, 2 * 6599, 2 * 8995, 3620, 13150, 110, 7701},
      {49, 0, 2950, 0, 21, -39, 10, 30, 20, 20, 1608, 13150, 110, 7701},
      // Species 43 and 44 take level bases 11 and 15.
      {43, 0, 2590, 0, 12, -5, 9, 9, 9, 9, 1709, 5000, 322, 32},
      {44, 0, 2650, 0, 16, -5, 9, 9, 9, 9, 1608, 13095, 110, 5002},
      // Labyrinth 16: the fixed hit points grow by the tier; 64: the base speed by 1.
      {150, 16, 40, 0, 5, 4, 20, 1, 37, 49, 1608, 0, 320, 1},
      {150, 64, 40, 0, 5, 4, 68, 1, 46, 58, 1609, 0, 320, 1},
      // Species 11's attacks grow with the id.
      {4011, 0, 4270, 5, 568, -630, 87, 9, 883, 1203, 1616, 0, 322, 2},
      // Where each step of the id first shows: a thousand (level, dice), 600 (dice
      // count), 500 (speed below 5000), and 5000 past 5000 (speed again).
      {3000, 0, 610, 0, 245, -110, 64, 6, 661, 901, 1614, 0, 320, 1},
      {4500, 0, 910, 0, 456, -170, 95, 8, 991, 1351, 1617, 0, 320, 1},
      {5000, 0, 1010, 0, 607, -190, 106, 9, 1101, 1501, 1616, 0, 320, 1},
      {10000, 0, 2010, 0, 2212, -390, 211, 17, 2201, 3001, 1617, 0, 320, 1},
      // A labyrinth far enough on holds the base speed at 99.
      {0, 6400, 30, 0, 2, 10, 6401, 1, 1, 1, 1699, 0, 320, 1},
  };
  con::SetRndState(1000);
  const float d0 = con::Rnd();
  for (const Case& c : cases) {
    con::SetRndState(1000);
    const auto row = Row(g, f, c.id, c.labyrinth);
    SCOPED_TRACE(c.id);
    // The fixed hit points: the lowest, and a share of the tier for each fifth of the draw.
    EXPECT_EQ(row[C::HPBase], c.hpBaseLow + (c.id % 50 == 49 ? 2 : 1) * (c.id / 50) * static_cast<int>(d0 * 5));
    EXPECT_EQ(row[C::Exp] + 10000 * row[C::ExpHigh], c.exp + 10000 * c.expHigh);
    EXPECT_EQ(row[C::Exp], c.exp);
    EXPECT_EQ(row[C::Level], c.level);
    EXPECT_EQ(row[C::AC], c.ac);
    EXPECT_EQ(row[C::HPDice], c.hpDice);
    EXPECT_EQ(row[C::HPDiceCount], c.hpDiceCount);
    EXPECT_GE(row[C::HPBase], c.hpBaseLow);
    EXPECT_LE(row[C::HPBase], c.hpBaseHigh);
    EXPECT_EQ(row[C::SpeedCode], c.speedCode);
    EXPECT_EQ(row[C::TypeCode], c.typeCode);
    EXPECT_EQ(row[C::GroupSize], c.size);
    EXPECT_EQ(row[C::MagicCode], c.magic);
    EXPECT_EQ(g.MonsterId[1], c.id);
  }
}

// The one draw of the fixed hit points picks INT(d x 5) of the tier's share;
// then each of the eight triples takes one draw for its bonus.
TEST_F(Generate, NineDrawsInOrderHitPointsThenEachAttack) {
  for (uint32_t seed : {1u, 77u, 123456u}) {
    con::SetRndState(seed);
    const auto row = Row(g, f, 1234);
    EXPECT_EQ(DrawsSince(seed), 9);
    con::SetRndState(seed);
    const float d0 = con::Rnd();
    EXPECT_EQ(row[C::HPBase], 246 + 24 * (static_cast<int>(d0 * 5) + 1) + 1);
    for (int k = 1; k <= 8; ++k) {
      const float d = con::Rnd();
      EXPECT_EQ(row[C::AttackDice(k)], 99) << k;  // growth 4: INT(4936 / 50) + 1
      EXPECT_EQ(row[C::AttackSides(k)], 10) << k;
      // Column 21, attack 3's bonus, carries the sleep-resistance flag.
      EXPECT_EQ(row[C::AttackBonus(k)], (k == 3 ? 10000 : 0) + 123 + static_cast<int>(d * 5) + 1) << k;
    }
  }
  EXPECT_EQ(f.AttackGrowth, 4);
}

// The species' growth and the id make the first attack's dice and sides.
TEST_F(Generate, AttackDiceGrowWithTheSpeciesGrowth) {
  struct Case { int id, dice, sides; };
  for (const Case c : {Case{46, 5, 1}, Case{49, 7, 1}, Case{5000, 201, 21}}) {
    const auto row = Row(g, f, c.id);
    EXPECT_EQ(AttackPart(row[C::AttackDice(1)]), c.dice) << c.id;
    EXPECT_EQ(AttackPart(row[C::AttackSides(1)]), c.sides) << c.id;
  }
}

TEST_F(Generate, FlagsStayOnTopOfTheAttackValues) {
  con::SetRndState(5);
  auto row = Row(g, f, 0);
  EXPECT_EQ(row[C::FleeFlag], 10000 + 1);  // attack 3's dice, 1, under the flee flag
  EXPECT_TRUE(FlagSet(row[C::FleeFlag]));
  EXPECT_FALSE(FlagSet(row[C::PoisonFlag]));
  EXPECT_EQ(AttackPart(row[C::FleeFlag]), 1);
  // The golem's growth 9 at id 29995 adds 5400 dice under its critical flag.
  row = Row(g, f, 29995);
  EXPECT_EQ(row[C::CriticalFlag], 15400);
  EXPECT_TRUE(FlagSet(row[C::CriticalFlag]));
  EXPECT_EQ(AttackPart(row[C::CriticalFlag]), 5400);
  EXPECT_TRUE(CallFlagSet(10000 + 2999));
  EXPECT_FALSE(CallFlagSet(2999));
}

TEST_F(Generate, SpeedDieByTypeAddsBaseSpeedForTheQuickTypes) {
  // One id per type through a species of that type; tier 0 ids (species s) at base 8.
  struct Case { int id, die; };
  for (const Case c : {Case{0, 6}, Case{15, 6}, Case{19, 6}, Case{9, 8}, Case{38, 5}, Case{24, 7}, Case{47, 6},
                       Case{1, 6}, Case{27, 7}, Case{7, 5}, Case{48, 6}, Case{37, 7}, Case{8, 6}, Case{34, 6},
                       Case{25, 8}}) {
    const auto row = Row(g, f, c.id);
    EXPECT_EQ(row[C::SpeedCode], 1000 + c.die * 100 + 8 + c.die / 7) << c.id;
  }
  // The base drops at id 5000, and the rolls grow at 12000 and 24000.
  EXPECT_EQ(Row(g, f, 4950)[C::SpeedCode], 1000 + 600 + 9 + 8);
  EXPECT_EQ(Row(g, f, 4999)[C::SpeedCode], 1000 + 600 + 9 + 8);
  EXPECT_EQ(Row(g, f, 5000)[C::SpeedCode], 1000 + 600 + 16);
  EXPECT_EQ(Row(g, f, 12000)[C::SpeedCode], 2000 + 600 + 1 + 16);
  EXPECT_EQ(Row(g, f, 24000)[C::SpeedCode], 3000 + 600 + 3 + 16);
}

TEST(SpeciesTable, IdDependentEntries) {
  struct Case { int id; int magic, drain, regen; };
  for (const Case c : {Case{465, 601, 0, 0}, Case{515, 801, 0, 0}, Case{469, 7001, 0, 0}, Case{519, 802, 0, 0},
                       Case{973, 7701, 0, 0}, Case{1023, 8801, 0, 0}, Case{476, 801, 0, 0}, Case{526, 802, 0, 0},
                       Case{3961, 1, 0, 0}, Case{4011, 2, 0, 0}, Case{29961, 8, 0, 0}, Case{29998, 701, 178, 1798},
                       Case{29999, 7701, 0, 5991}, Case{29996, 504, 119, 1199}, Case{29986, 1, 60, 600},
                       Case{29979, 2, 0, 1199}}) {
    const SpeciesRow r = SpeciesFor(c.id);
    EXPECT_EQ(r.magicCode, c.magic) << c.id;
    EXPECT_EQ(r.drain, c.drain) << c.id;
    EXPECT_EQ(r.regen, c.regen) << c.id;
  }
  const SpeciesRow demon = SpeciesFor(29998);
  for (int col : {13, 14, 18, 20, 21, 22, 23}) EXPECT_TRUE(demon.Flag(col)) << col;
  for (int col : {15, 16, 17, 19}) EXPECT_FALSE(demon.Flag(col)) << col;
  EXPECT_EQ(demon.attackGrowth, 7);
  EXPECT_EQ(SpeciesFor(29999).typeCode, 13150);
  EXPECT_EQ(SpeciesFor(44).sizeCode, 110);
  EXPECT_EQ(SpeciesFor(45).attackGrowth, 9);
  // Every type 0 to 14 is used by some species.
  bool used[15] = {};
  for (int s = 0; s < 50; ++s) used[SpeciesFor(s).typeCode / 1000] = true;
  for (int t = 0; t < 15; ++t) EXPECT_TRUE(used[t]) << t;
}

// The bestiary's figures are the generator's: the generated row lies within them for every id.
TEST_F(Generate, FiguresBoundEveryGeneratedRow) {
  for (int id = 0; id < 30000; id += 7) {
    const auto row = Row(g, f, id, id % 3 == 0 ? 17 : 0);
    const MonsterFigures m = FiguresFor(id, id % 3 == 0 ? 17 : 0);
    ASSERT_EQ(row[C::Exp] + 10000.0 * row[C::ExpHigh], m.exp) << id;
    ASSERT_EQ(row[C::Level], m.level) << id;
    ASSERT_EQ(row[C::AC], m.ac) << id;
    ASSERT_GE(row[C::HPBase], m.hpBaseLow) << id;
    ASSERT_LE(row[C::HPBase], m.hpBaseHigh) << id;
    ASSERT_EQ(row[C::SpeedCode], m.speedBase + 100 * m.speedDie + 1000 * m.speedRolls) << id;
    const SpeciesRow r = SpeciesFor(id);
    for (int c = 13; c <= 23; ++c) ASSERT_EQ(FlagSet(row[c]), r.Flag(c)) << id << " " << c;
  }
}

struct NameCase { int id, labyrinth; const char* full; const char* species; };

TEST_F(Generate, MnameJoinsTheWordsOfTheDigits) {
  const NameCase cases[] = {
      {0, 0, "ORC", "ORC"},
      {657, 0, "MAJOR SKELETON KNIGHT", "SKELETON"},
      {1015, 0, "WITCH PRINCESS", "WITCH"},
      {2015, 0, "WITCH QUEEN", "WITCH"},
      {2016, 0, "TIGER KING", "TIGER"},
      {1016, 0, "TIGER PRINCE", "TIGER"},
      {2506, 0, "SILVER WOLF", "WOLF"},
      {12345, 0, "SUPER TERRIBLE GOLEM KING", "GOLEM"},
      {13330, 0, "SUPER SILVER TERRIBLE POLTERGEIST KNIGHT", "POLTERGEIST"},
      {29999, 0, "ULTRA BRIGHT ARCH PHOENIX KING", "PHOENIX"},
      {0, 1, "ORC 2", "ORC"},
      {1015, 1, "WITCH PRINCESS 2", "WITCH"},
      {29965, 998, "ULTRA BRIGHT ARCH WITCH QUEEN 999", "WITCH"},
      {30000, 0, "ORC", "ORC"},
  };
  for (const NameCase& c : cases) {
    g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = static_cast<float>(c.labyrinth);
    g.GroupNames(0, 0) = "untouched";
    g.GameState[GameState::MonsterIdArg] = static_cast<float>(c.id);
    g.GameState[GameState::MonsterGroupArg] = 2;
    const uint32_t before = con::RndState();
    MNAME(g);
    EXPECT_EQ(g.GroupNames(2, 0), c.full) << c.id;
    EXPECT_EQ(g.GroupNames(2, 1), c.species) << c.id;
    EXPECT_EQ(MonsterNamesOf(g, c.id).full, c.full) << c.id;
    EXPECT_EQ(MonsterNamesOf(g, c.id).species, c.species) << c.id;
    EXPECT_EQ(g.GroupNames(0, 0), "untouched");
    EXPECT_EQ(g.GameState[GameState::MonsterIdArg], c.id);
    EXPECT_EQ(g.GameState[GameState::MonsterGroupArg], 2);
    EXPECT_EQ(con::RndState(), before);
  }
  // 13330 is one of the longest names: 40 bytes.
  EXPECT_EQ(std::string("SUPER SILVER TERRIBLE POLTERGEIST KNIGHT").size(), 40u);
}

TEST_F(Generate, GenerateMonsterNamesItsGroup) {
  con::SetRndState(3);
  Row(g, f, 657);
  EXPECT_EQ(g.GroupNames(1, 0), "MAJOR SKELETON KNIGHT");
  EXPECT_EQ(g.GroupNames(1, 1), "SKELETON");
  EXPECT_EQ(g.GameState[GameState::MonsterIdArg], 657);
  EXPECT_EQ(g.GameState[GameState::MonsterGroupArg], 1);
}

}  // namespace
}  // namespace game
