// The monster group's packed codes, and the monster types' names as the
// bestiary prints them.
#include "game/monster_group.h"

#include <gtest/gtest.h>

#include "runtime/cp932.h"
#include "runtime/errors.h"

namespace game {
namespace {

TEST(MonsterTypeName, NamesTheFifteenTypesAndNoOther) {
  struct Case {
    int type;
    const char* name;  // nullptr: no such type
  };
  const Case cases[] = {{-1, nullptr}, {0, "戦士"}, {14, "精霊"}, {15, nullptr}};
  for (const Case& c : cases) {
    if (c.name) {
      EXPECT_EQ(MonsterTypeName(c.type), con::Sjis(c.name)) << c.type;
    } else {
      EXPECT_THROW(MonsterTypeName(c.type), con::RuntimeError) << c.type;
    }
  }
}

// The codes the builders compose, each read back by its readers: the speed
// code of a generated group, the type and magic codes of a copied member.
TEST(MonsterGroupCodes, WritersComposeWhatTheReadersRead) {
  EXPECT_EQ(MakeSpeedCode(8, 1, 6), 1608);
  EXPECT_EQ(MakeSpeedCode(99, 3, 8), 3899);
  const con::Ext speed = MakeSpeedCode(17, 2, 5);
  EXPECT_EQ(SpeedCodeBase(speed), 17);
  EXPECT_EQ(SpeedCodeRolls(speed), 2);
  EXPECT_EQ(SpeedCodeDie(speed), 5);

  EXPECT_EQ(MakeTypeCode(13, 80), 13080);
  EXPECT_EQ(MakeTypeCode(0, 3), 3);
  EXPECT_EQ(MonsterTypeOf(MakeTypeCode(9, 45)), 9);
  EXPECT_EQ(NullifyPercentOf(MakeTypeCode(9, 45)), 45);

  EXPECT_EQ(MakeMagicCode(4, 0, 0, 4), 4004);
  const con::Ext magic = MakeMagicCode(7, 6, 0, 5);
  EXPECT_EQ(magic, 7605);
  EXPECT_EQ(MagicPriestLevel(magic), 7);
  EXPECT_EQ(MagicMageLevel(magic), 6);
  EXPECT_EQ(MagicBreath(MakeMagicCode(0, 0, 3, 1)), 3);
  EXPECT_EQ(MagicAttacks(magic), 5);
}

}  // namespace
}  // namespace game
