#include "game/tables.h"

#include <gtest/gtest.h>

#include <memory>

#include "console/cp932.h"
#include "game/item_price.h"

namespace {

using game::Game;

TEST(FillNameTables, SpotChecks) {
  auto g = std::make_unique<Game>();
  g->LoadedFileVersion = 183;
  g->MusicPath[2] = "";
  g->SoundNames[8] = "x";
  game::FillNameTables(*g);
  EXPECT_EQ(g->SoundNames[8], "");
  EXPECT_EQ(g->ConditionNames[0], "");
  EXPECT_EQ(g->ConditionNames[1], con::Sjis("正常"));
  EXPECT_EQ(g->ConditionNames[9], con::Sjis("迷宮内"));
  EXPECT_EQ(g->DirectionName[3], con::Sjis("西"));
  EXPECT_EQ(g->AlignmentNames[0], "");
  EXPECT_EQ(g->AlignmentNames[3], con::Sjis("Ｅ"));
  EXPECT_EQ(g->AlignmentNames[3].size(), 2u);
  EXPECT_EQ(g->StatNames[7], con::Sjis("魅力"));
  EXPECT_EQ(g->SoundNames[6], "SEQUENCER!");
  EXPECT_EQ(g->SoundNames[7], "");
  EXPECT_EQ(g->SoundNames[5], "MP31");
  // A monster name joins its words with exactly one blank.
  EXPECT_EQ(g->MonsterNameParts[50] + g->MonsterNameParts[0] + g->MonsterNameParts[59], "LARGE ORC KNIGHT");
  EXPECT_EQ(g->MonsterNameParts[49], "PHOENIX");
  EXPECT_EQ(g->MonsterNameParts[67], "ULTRA ");
  EXPECT_EQ(g->ItemWords[20] + g->ItemWords[0], "GOOD STAFF");
  EXPECT_EQ(g->ItemWords[41], "MOST ");
  EXPECT_EQ(g->ItemWords[19], "AMULET");
  EXPECT_EQ(g->MusicPath[2], "");  // a newer file keeps its own, even an empty one
}

TEST(FillNameTables, OldSaveGetsTheDefaultMusicPath) {
  auto g = std::make_unique<Game>();
  g->LoadedFileVersion = 150;
  game::FillNameTables(*g);
  EXPECT_EQ(g->MusicPath[2], "M");
  // From version 151 on, the file's own path stands.
  g->LoadedFileVersion = 151;
  g->MusicPath[2] = "";
  game::FillNameTables(*g);
  EXPECT_EQ(g->MusicPath[2], "");
}

TEST(FillRuleTables, SpotChecks) {
  auto g = std::make_unique<Game>();
  int titleCalls = 0;
  static int* calls;
  static float seenStep;
  static float seenAbility, seenRow12, seenRow1;
  calls = &titleCalls;
  g->TitleHook = [](Game& gg) {
    ++*calls;
    seenStep = gg.LoadStep;
    seenAbility = gg.ClassTable(4, 0);
    seenRow12 = gg.ClassTable(4, 12);
    seenRow1 = gg.ClassTable(4, 1);
  };
  g->ClassTable(4, 1) = 9;
  game::FillRuleTables(*g);
  // The title comes after the class rows are cleared and before they are filled.
  EXPECT_EQ(titleCalls, 1);
  EXPECT_EQ(seenStep, 3);
  EXPECT_EQ(seenAbility, 11001);
  EXPECT_EQ(seenRow12, 0);
  EXPECT_EQ(seenRow1, 0);

  struct ClassCase { int cls, row; float value; };
  const ClassCase classes[] = {
      {0, 0, 10001}, {7, 0, 1101}, {0, 1, 11}, {4, 1, 13}, {6, 6, 12}, {7, 8, 12},
      {3, 9, 1}, {6, 10, 1}, {4, 11, 1}, {0, 11, 0}, {6, 12, 1300}, {3, 12, 950},
      {1, 13, 1}, {1, 14, 3}, {7, 15, 3}, {7, 16, 4}, {0, 17, 88}, {2, 17, 84},
  };
  for (const auto& c : classes) EXPECT_EQ(g->ClassTable(c.cls, c.row), c.value) << c.cls << "," << c.row;
  EXPECT_EQ(g->ExpFactor[3], 1.59f);
  EXPECT_EQ(g->ExpFactor[4], 1.62f);
  EXPECT_DOUBLE_EQ(static_cast<double>(g->ExpFactor[0]), 1.590000033378601);

  struct SpellCase { int spell; float f0, f1, f2, f3, f4, f5; };
  const SpellCase spells[] = {
      {0, 0, 0, 0, 0, 0, 0},          {1, 1001, 1, 1, 2, 8, 1},     {7, 601, 2, 17, 95, 0, 0},
      {10, 601, 3, 16, 1, 999, 3},    {30, 601, 8, 12, 2, 50, 0},   {31, 1001, 1, 7, 2, 1, 50},
      {42, 601, 4, 18, 50, 0, 0},     {37, 1001, 3, 1, 2, 6, 4},    {40, 1001, 4, 2, 2, 6, 6},
      {38, 601, 3, 3, 2, 6, 3},       {41, 601, 4, 1, 2, 6, 6},     {50, 10501, 6, 15, 2, 7, 0},  {53, 10501, 7, 15, 3, 8, 3},
      {58, 10501, 8, 19, 0, 0, 0},    {60, 601, 8, 5, 2, 3, 0},
  };
  for (const auto& s : spells) {
    const float want[6] = {s.f0, s.f1, s.f2, s.f3, s.f4, s.f5};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(g->SpellTable(s.spell, f), want[f]) << s.spell << "," << f;
  }
  for (int r = 0; r < 5; ++r) {
    float sum = 0;
    for (int k = 0; k < 8; ++k) sum += g->RaceStats(r, k);
    EXPECT_EQ(sum, 70) << r;
  }
  EXPECT_EQ(g->RaceStats(4, 4), 11);
  EXPECT_EQ(g->RaceStats(2, 0), 11);
  EXPECT_EQ(g->RaceStats(0, 6), 11);
}

TEST(ItemPrice, ByKindAndGrade) {
  struct Case { float item; int price; };
  const Case cases[] = {
      {1, 30},    {2, 20},     {20, 300},   {21, 300},  {41, 600},     {201, 3000},
      {18, 100},  {38, 100},   {418, 200},  {5, 90},    {10020, 1500000}, {9918, 4950},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::ItemPrice(c.item), c.price) << c.item;
  }
}

}  // namespace
