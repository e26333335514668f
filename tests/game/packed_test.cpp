#include "game/packed.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/tables.h"

namespace {

TEST(Packed, ConditionWord) {
  struct Case { float w; bool act, alive, held, asleep, para, poison, stone; };
  const Case cases[] = {
      {1, true, true, false, false, false, false, false},
      {1001, true, true, false, false, false, true, false},
      {1011, false, true, false, true, false, true, false},
      {101, false, true, false, false, true, false, false},
      {10001, false, true, false, false, false, false, true},
      {11111, false, true, false, true, true, true, true},
      {20000, false, false, true, false, false, false, false},
      {25000, false, false, true, false, false, false, false},
      {30000, false, false, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::CanAct(c.w), c.act) << c.w;
    EXPECT_EQ(game::CountsAlive(c.w), c.alive) << c.w;
    EXPECT_EQ(game::HitPointsHeld(c.w), c.held) << c.w;
    EXPECT_EQ(game::IsAsleep(c.w), c.asleep) << c.w;
    EXPECT_EQ(game::IsParalysed(c.w), c.para) << c.w;
    EXPECT_EQ(game::IsPoisoned(c.w), c.poison) << c.w;
    EXPECT_EQ(game::IsPetrified(c.w), c.stone) << c.w;
  }
  EXPECT_EQ(game::PutToSleep(1101), 1111);
  EXPECT_EQ(game::PutToSleep(1), 11);
  EXPECT_EQ(game::WakeUp(1011), 1001);
  EXPECT_EQ(game::WakeUp(1001), 1001);
  EXPECT_EQ(game::Paralyse(1011), 1111);
  EXPECT_EQ(game::Paralyse(101), 101);
  EXPECT_EQ(game::Poison(111), 1111);
  EXPECT_EQ(game::Poison(1011), 1011);
  EXPECT_EQ(game::Petrify(1101), 11101);
}

TEST(Packed, ClassCodeAndStatFields) {
  float code = game::MakeClassCode(6, 3, 4);
  EXPECT_EQ(code, 4306);
  EXPECT_EQ(game::ClassOf(code), 6);
  EXPECT_EQ(game::AlignmentOf(code), 3);
  EXPECT_EQ(game::RaceOf(code), 4);

  float field = 1117;  // equipped, identified, stat 17
  EXPECT_EQ(game::StatOf(field), 17);
  EXPECT_TRUE(game::SlotIdentified(field));
  EXPECT_TRUE(game::SlotEquipped(field));
  EXPECT_EQ(game::WithStat(field, 9), 1109);
  EXPECT_EQ(game::WithEquipped(field, false), 117);
  EXPECT_EQ(game::WithIdentified(1017, false), 1017 - 0);
  EXPECT_EQ(game::WithIdentified(17, true), 117);
  EXPECT_FALSE(game::SlotEquipped(117));
}

TEST(Packed, KnownSpellDigits) {
  auto g = std::make_unique<game::Game>();
  EXPECT_EQ(game::KnownSpellColumn(6), 33);
  EXPECT_EQ(game::KnownSpellColumn(60), 43);
  game::SetSpellKnown(*g, 2, 6, true);
  game::SetSpellKnown(*g, 2, 60, true);
  game::SetSpellKnown(*g, 2, 8, true);
  EXPECT_EQ(g->MemberStats(2, 33), 101);  // spell 6 is the units, spell 8 the hundreds
  EXPECT_EQ(g->MemberStats(2, 43), 10000);
  EXPECT_TRUE(game::SpellKnown(*g, 2, 60));
  EXPECT_FALSE(game::SpellKnown(*g, 2, 7));
  game::SetSpellKnown(*g, 2, 6, false);
  game::SetSpellKnown(*g, 2, 6, false);
  EXPECT_EQ(g->MemberStats(2, 33), 100);
}

TEST(Packed, RemovingAnItemMovesTheLaterSlotsDown) {
  auto g = std::make_unique<game::Game>();
  const float stats[8] = {1112, 113, 14, 15, 16, 17, 18, 19};  // slot 1 equipped, slot 2 identified
  for (int k = 0; k < 8; ++k) g->MemberStats(5, 6 + k) = stats[k];
  g->MemberStats(5, 14) = 101;
  g->MemberStats(5, 15) = 10202;
  g->MemberStats(5, 16) = 303;
  g->MemberStats(5, 8) = 1114;  // slot 3 equipped and identified
  game::RemoveItem(*g, 5, 1);
  const float wantItems[8] = {10202, 303, 0, 0, 0, 0, 0, 0};
  const float wantStats[8] = {112, 1113, 14, 15, 16, 17, 18, 19};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(g->MemberStats(5, 14 + k), wantItems[k]) << k;
    EXPECT_EQ(g->MemberStats(5, 6 + k), wantStats[k]) << k;
  }
  g->MemberStats(5, 21) = 77;
  g->MemberStats(5, 13) = 1119;
  game::RemoveItem(*g, 5, 8);
  EXPECT_EQ(g->MemberStats(5, 21), 0);
  EXPECT_EQ(g->MemberStats(5, 13), 19);
}

TEST(Packed, ANewItemGoesIntoTheFirstFreeSlotWithFreshFlags) {
  // Items and flag columns of slots 1..8; a broken item (0, identified) holds
  // its slot, an item may lie behind a gap, and an empty slot's leftover flag
  // digits are not the new item's.
  struct Case {
    float items[8], flags[8];
    bool identified;
    int want;
    float wantFlags;
  };
  const Case cases[] = {
      {{5, 0, 7}, {112, 11013, 114, 15, 16, 17, 18, 19}, true, 2, 113},
      {{0, 0}, {111, 1012, 13, 14, 15, 16, 17, 18}, false, 2, 12},
      {{1, 2, 3, 4, 5, 6, 7, 0}, {11, 12, 13, 14, 15, 16, 17, 118}, true, 0, 118},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {11, 12, 13, 14, 15, 16, 17, 18}, true, 0, 18},
  };
  for (const Case& c : cases) {
    auto g = std::make_unique<game::Game>();
    for (int k = 0; k < 8; ++k) {
      g->MemberStats(4, 14 + k) = c.items[k];
      g->MemberStats(4, 6 + k) = c.flags[k];
    }
    EXPECT_EQ(game::PutItem(*g, 4, 99, c.identified), c.want) << c.flags[1];
    for (int k = 0; k < 8; ++k) {
      const bool used = k + 1 == c.want;
      EXPECT_EQ(g->MemberStats(4, 14 + k), used ? 99 : c.items[k]) << k;
      if (!used) {
        EXPECT_EQ(g->MemberStats(4, 6 + k), c.flags[k]) << k;
      }
    }
    if (c.want != 0) {
      EXPECT_EQ(g->MemberStats(4, 5 + c.want), c.wantFlags);
    }
  }
}

TEST(Packed, SpellPointColumns) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  struct Case { int spell, now, max; };
  const Case cases[] = {{1, 44, 52}, {30, 51, 59}, {31, 60, 68}, {60, 67, 75}, {50, 65, 73}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::SpellPointsColumn(*g, c.spell), c.now) << c.spell;
    EXPECT_EQ(game::SpellPointsMaxColumn(*g, c.spell), c.max) << c.spell;
  }
}

TEST(Packed, PositionWord) {
  struct Case { float p; int facing, x, y; };
  const Case cases[] = {{0, 0, 0, 0}, {31907, 3, 19, 7}, {10019, 1, 0, 19}, {21505, 2, 15, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::PositionFacing(c.p), c.facing) << c.p;
    EXPECT_EQ(game::PositionX(c.p), c.x) << c.p;
    EXPECT_EQ(game::PositionY(c.p), c.y) << c.p;
    EXPECT_EQ(game::MakePosition(c.facing, c.x, c.y), c.p);
  }
  EXPECT_EQ(game::MakePosition(4, 20, -1), 19);    // north, x 0, y 19
  EXPECT_EQ(game::MakePosition(-1, 21, 40), 30100);
}

}  // namespace
