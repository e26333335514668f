// The fixed tables of the game, each whole in a test of its own that names
// the table and the entry a change lands on. The small ones are written out
// here as the rules give them; the large ones (the random table, the items,
// a new game's stock) are held against their dumps in tests/game/tables/,
// written anew, when a change is meant, by
//   VORLANIS_TABLES_REWRITE=1 build/vorlanis_tests --gtest_filter='*TableDump*'
#include "game/tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/table_dump.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/chest_traps.h"
#include "game/features.h"
#include "game/item_price.h"
#include "game/items.h"
#include "game/monster_group.h"
#include "game/new_game.h"
#include "game/random_table.h"
#include "game/rare_items.h"
#include "game/save_checks.h"
#include "game/save_file.h"
#include "game/startup_data.h"

namespace {

using game::Game;

// Every element of a word table against the words (UTF-8; "" for an element
// left empty), each failure naming the element.
template <typename Table>
void ExpectWords(const char* table, const Table& got, const std::vector<std::string>& words, bool cp932) {
  ASSERT_EQ(static_cast<size_t>(Table::size()), words.size()) << table;
  for (int i = 0; i < Table::size(); ++i) {
    const std::string& want = words[static_cast<size_t>(i)];
    EXPECT_EQ(got[i], cp932 ? con::Sjis(want) : want)
        << table << "[" << i << "] is \"" << con::ToUtf8(got[i]) << "\", not \"" << want << "\"";
  }
}

std::unique_ptr<Game> NamedGame() {
  auto g = std::make_unique<Game>();
  g->LoadedFileVersion = game::kSaveVersion;
  game::FillNameTables(*g);
  return g;
}

std::unique_ptr<Game> RuledGame() {
  auto g = std::make_unique<Game>();
  game::FillRuleTables(*g);
  return g;
}

TEST(NameTables, ConditionNames) {
  ExpectWords("ConditionNames", NamedGame()->ConditionNames,
              {"", "正常", "眠り", "麻痺", "毒", "石化", "死亡", "霊魂", "消失", "迷宮内"}, true);
}

TEST(NameTables, DirectionName) {
  ExpectWords("DirectionName", NamedGame()->DirectionName, {"北", "東", "南", "西"}, true);
}

TEST(NameTables, AlignmentNames) {
  ExpectWords("AlignmentNames", NamedGame()->AlignmentNames, {"", "Ｇ", "Ｎ", "Ｅ"}, true);
}

// Elements 7 and 8 are emptied even where something stood before.
TEST(NameTables, SoundNames) {
  auto g = std::make_unique<Game>();
  g->LoadedFileVersion = game::kSaveVersion;
  g->SoundNames[7] = g->SoundNames[8] = "x";
  game::FillNameTables(*g);
  ExpectWords("SoundNames", g->SoundNames, {"MID", "WAV", "MP3", "MIDI1", "WAVE1", "MP31", "SEQUENCER!", "", ""},
              false);
}

TEST(NameTables, StatNames) {
  ExpectWords("StatNames", NamedGame()->StatNames, {"体力", "健康", "知識", "信仰", "敏捷", "器用", "幸運", "魅力"},
              true);
}

// The prefix words end with their blank and the rank words begin with it.
TEST(NameTables, MonsterNameParts) {
  ExpectWords("MonsterNameParts", NamedGame()->MonsterNameParts,
              {"ORC",       "RAT",        "DOG",      "KOBOLD",      "BAT",       "GOBLIN",    "WOLF",
               "SKELETON",  "SPIDER",     "THIEF",    "BEAR",        "WARRIOR",   "SNAKE",     "ROGUE",
               "LION",      "WITCH",      "TIGER",    "BERSERKER",   "SLIME",     "PRIEST",    "ZOMBIE",
               "ASSASSIN",  "HOBGOBLIN",  "BISHOP",   "SPIRIT",      "FAERIE",    "WIZARD",    "WERE WOLF",
               "SHADE",     "TROLL",      "POLTERGEIST", "MUMMY",    "OGRE",      "BANSHEE",   "CENTAUR",
               "WERE TIGER", "GHOST",     "GARGOYLE", "CYCLOPS",     "WYVERN",    "CHIMERA",   "MEDUSA",
               "GIANT",     "GORGON",     "SPHINX",   "GOLEM",       "VAMPIRE",   "DRAGON",    "DEMON",
               "PHOENIX",   "LARGE ",     "HIGH ",    "MAJOR ",      "HUGE ",     "MIGHTY ",   "TERRIBLE ",
               "GREATER ",  "MASTER ",    "ARCH ",    " KNIGHT",     " PRINCE",   " LORD",     " KING",
               "SILVER ",   "GOLD ",      "BRIGHT ",  "SUPER ",      "ULTRA "},
              false);
}

TEST(NameTables, ItemWords) {
  ExpectWords("ItemWords", NamedGame()->ItemWords,
              {"STAFF",      "DAGGER",   "MACE",      "SHORT SWORD", "LONG SWORD", "AXE",        "LANCE",
               "RAPIER",     "ROBE",     "LEATHER",   "CHAIN MAIL",  "PLATE MAIL", "HELMET",     "SHIELD",
               "GLOVES",     "SHOES",    "BAG",       "SCROLL",      "RING",       "AMULET",     "GOOD ",
               "DISTORTED ", "FINE ",    "NOBLE ",    "INFERIOR ",   "MIGHTY ",    "DELUXE ",    "CURSED ",
               "SUPERIOR ",  "SELECTED ", "ADVANCED ", "BRILLIANT ", "EXCELLENT ", "SPECIAL ",   "WONDERFUL ",
               "AMAZING ",   "MAGICAL ", "PERFECT ",  "EXTRA ",      "SUPER ",     "ULTRA ",     "MOST "},
              false);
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

// The title comes after the class rows are cleared and before they are filled.
TEST(FillRuleTables, TheTitleIsDrawnBetweenClearingAndFillingTheClassRows) {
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
  EXPECT_EQ(titleCalls, 1);
  EXPECT_EQ(seenStep, 3);
  EXPECT_EQ(seenAbility, 11001);
  EXPECT_EQ(seenRow12, 0);
  EXPECT_EQ(seenRow1, 0);
}

TEST(RuleTables, ClassTable) {
  // Rows 0 to 17, classes 0 to 7.
  const float want[18][8] = {
      {10001, 1001, 101, 11, 11001, 10101, 10011, 1101},  // abilities
      {11, 0, 0, 0, 13, 13, 13, 0},                       // 体力 minimum
      {11, 0, 0, 0, 12, 12, 12, 0},                       // 健康
      {0, 0, 11, 0, 0, 13, 0, 13},                        // 知識
      {0, 11, 0, 0, 13, 0, 0, 13},                        // 信仰
      {0, 0, 0, 11, 0, 0, 13, 0},                         // 敏捷
      {0, 0, 0, 11, 0, 0, 12, 0},                         // 器用
      {0, 0, 11, 0, 0, 12, 0, 12},                        // 幸運
      {0, 11, 0, 0, 12, 0, 0, 12},                        // 魅力
      {0, 0, 0, 1, 0, 0, 1, 0},                           // closed to good
      {0, 1, 0, 0, 1, 0, 1, 1},                           // closed to neutral
      {0, 0, 0, 0, 1, 1, 0, 0},                           // closed to evil
      {1000, 1050, 1100, 950, 1250, 1200, 1300, 1150},    // experience for level 2
      {0, 1, 0, 0, 4, 0, 0, 3},                           // priest first level
      {0, 3, 0, 0, 4, 0, 0, 4},                           // priest levels per spell level
      {0, 0, 1, 0, 0, 4, 0, 3},                           // mage first level
      {0, 0, 3, 0, 0, 4, 0, 4},                           // mage levels per spell level
      {88, 86, 84, 86, 87, 87, 86, 85},                   // hit-point code
  };
  auto g = RuledGame();
  for (int row = 0; row < 18; ++row)
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(g->ClassTable(c, row), want[row][c]) << "ClassTable class " << c << " row " << row;
}

// The single-precision values: the experience figures depend on them.
TEST(RuleTables, ExpFactor) {
  auto g = RuledGame();
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(static_cast<double>(g->ExpFactor[c]), c < 4 ? 1.59000003337860107421875 : 1.62000000476837158203125)
        << "ExpFactor class " << c;
}

TEST(RuleTables, SpellTable) {
  // Spells 0 to 60, fields 0 to 5: flags, level, effect, target, power, count.
  const float want[61][6] = {
      {0, 0, 0, 0, 0, 0},  // no spell 0
      {1001, 1, 1, 2, 8, 1}, {601, 1, 6, 1, 8, 1}, {601, 1, 3, 3, 1, 1}, {601, 1, 16, 1, 99, 3},  // 1 to 4
      {601, 1, 3, 1, 4, 1}, {601, 2, 10, 2, 0, 0}, {601, 2, 17, 95, 0, 0}, {601, 2, 3, 3, 2, 1},  // 5 to 8
      {601, 2, 8, 2, 0, 0}, {601, 3, 16, 1, 999, 3}, {601, 3, 2, 2, 5, 0}, {601, 3, 13, 3, 3, 0},  // 9 to 12
      {601, 3, 3, 3, 4, 1}, {601, 4, 1, 2, 8, 2}, {601, 4, 6, 1, 8, 2}, {601, 4, 2, 2, 1, 0},  // 13 to 16
      {601, 4, 3, 3, 2, 2}, {601, 5, 1, 2, 8, 3}, {601, 5, 6, 1, 8, 3}, {601, 5, 6, 2, 8, 3},  // 17 to 20
      {601, 5, 2, 2, 8, 0}, {601, 5, 9, 1, 0, 0}, {601, 6, 6, 2, 6, 6}, {601, 6, 2, 2, 7, 0},  // 21 to 24
      {601, 6, 6, 1, 99, 8}, {601, 6, 14, 0, 0, 0}, {601, 7, 6, 3, 6, 12}, {601, 7, 2, 2, 9, 0},  // 25 to 28
      {601, 8, 2, 3, 6, 0}, {601, 8, 12, 2, 50, 0}, {1001, 1, 7, 2, 1, 50}, {601, 1, 1, 1, 8, 1},  // 29 to 32
      {601, 1, 17, 1, 0, 0}, {601, 1, 10, 1, 2, 0}, {601, 2, 9, 2, 2, 0}, {601, 2, 10, 1, 4, 0},  // 33 to 36
      {1001, 3, 1, 2, 6, 4}, {601, 3, 3, 2, 6, 3}, {601, 4, 9, 2, 4, 0}, {1001, 4, 2, 2, 6, 6},  // 37 to 40
      {601, 4, 1, 2, 6, 6}, {601, 4, 18, 50, 0, 0}, {601, 5, 5, 3, 2, 8}, {601, 5, 2, 2, 8, 8},  // 41 to 44
      {601, 5, 9, 3, 4, 0}, {601, 5, 17, 2, 0, 0}, {601, 6, 6, 2, 9, 0}, {601, 6, 5, 1, 1, 9},  // 45 to 48
      {601, 6, 10, 3, 4, 0}, {10501, 6, 15, 2, 7, 0}, {601, 7, 14, 0, 0, 0}, {601, 7, 3, 3, 12, 10},  // 49 to 52
      {10501, 7, 15, 3, 8, 3}, {601, 7, 8, 2, 7, 0}, {601, 7, 11, 3, 5, 5}, {601, 8, 3, 3, 15, 15},  // 53 to 56
      {601, 8, 13, 3, 0, 0}, {10501, 8, 19, 0, 0, 0}, {601, 8, 17, 0, 0, 0}, {601, 8, 5, 2, 3, 0},  // 57 to 60
  };
  auto g = RuledGame();
  for (int s = 0; s <= 60; ++s)
    for (int f = 0; f < 6; ++f)
      EXPECT_EQ(g->SpellTable(s, f), want[s][f]) << "SpellTable spell " << s << " field " << f;
}

TEST(RuleTables, RaceStats) {
  // Races 0 to 4; 体力 健康 知識 信仰 敏捷 器用 幸運 魅力.
  const float want[5][8] = {
      {9, 9, 9, 7, 8, 7, 11, 10},
      {7, 7, 11, 9, 10, 8, 7, 11},
      {11, 10, 8, 10, 7, 10, 8, 6},
      {8, 9, 8, 10, 9, 9, 9, 8},
      {6, 7, 7, 8, 11, 11, 10, 10},
  };
  auto g = RuledGame();
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < game::Stat::Count; ++k)
      EXPECT_EQ(g->RaceStats(r, k), want[r][k]) << "RaceStats race " << r << " stat " << k;
}

TEST(RuleTables, FeatureDeltas) {
  struct Row { int group, choice; game::StatChanges changes; };
  // 体力 健康 知識 信仰 敏捷 器用 幸運 魅力. Sex and handedness has no choice 4.
  const Row rows[] = {
      {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},       {0, 1, {-1, 0, 0, 0, 0, 0, 0, 1}},
      {0, 2, {0, 0, 0, 0, -1, 1, 0, 0}},      {0, 3, {-1, 0, 0, 0, -1, 1, 0, 1}},
      {0, 4, {0, 0, 0, 0, 0, 0, 0, 0}},       {1, 0, {2, 0, 0, 0, -1, -1, 0, -1}},
      {1, 1, {1, 0, 0, 0, -1, 0, 0, 0}},      {1, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1, 3, {-1, 0, 0, 0, 1, 0, 0, 0}},      {1, 4, {-2, 0, 0, 0, 1, 1, 0, -1}},
      {2, 0, {3, -1, 0, 0, -1, -1, 0, -1}},   {2, 1, {1, 0, 0, 0, 0, -1, 0, 0}},
      {2, 2, {0, 0, 0, 0, 0, 0, 0, 0}},       {2, 3, {-1, 0, 0, 0, 0, 1, 0, 0}},
      {2, 4, {-2, -1, 0, 0, 1, 1, 0, 0}},     {3, 0, {0, -1, 0, 2, 0, 0, -1, -1}},
      {3, 1, {0, 0, 0, 1, 0, 0, -1, 0}},      {3, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
      {3, 3, {0, 0, 0, -1, 0, 0, 1, 0}},      {3, 4, {0, -1, 0, -2, 0, 0, 2, 0}},
      {4, 0, {0, 0, 1, 0, -2, 1, -1, 0}},     {4, 1, {0, 0, 1, 0, -1, 0, 0, 0}},
      {4, 2, {0, 0, 0, 0, 0, 0, 0, 0}},       {4, 3, {0, 0, -1, 0, 1, 0, 0, 0}},
      {4, 4, {0, -1, -1, 0, 1, -1, 1, 0}},    {5, 0, {0, -1, 1, 0, 1, 0, -2, 0}},
      {5, 1, {0, 0, 0, 0, 1, 0, -1, 0}},      {5, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
      {5, 3, {0, 0, 0, 0, -1, 0, 1, 0}},      {5, 4, {0, 1, -1, 0, -2, 0, 1, 0}},
      {6, 0, {0, 0, -2, -1, 1, 0, 0, 1}},     {6, 1, {0, 0, -1, 0, 0, 0, 0, 1}},
      {6, 2, {0, 0, 0, 0, 0, 0, 0, 0}},       {6, 3, {0, 0, 1, 0, 0, 0, 0, -1}},
      {6, 4, {0, 0, 1, 1, -1, 0, 0, -2}},
  };
  for (const Row& r : rows) {
    const game::StatChanges got = game::FeatureDeltas(r.group, r.choice);
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(got[k], r.changes[k]) << "FeatureDeltas group " << r.group << " choice " << r.choice << " stat " << k;
  }
}

// The base price of each kind: what items 1 to 20 cost.
TEST(ItemPriceTable, EveryKindsBasePrice) {
  const int want[20] = {30, 20, 50, 60, 90, 70, 100, 80, 20, 40, 80, 100, 50, 60, 50, 40, 100, 100, 300, 300};
  for (int kind = 0; kind < 20; ++kind)
    EXPECT_EQ(game::ItemPrice(kind + 1), want[kind]) << "base price of kind " << kind;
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

TEST(MonsterTypeTable, TheNameOfEveryType) {
  const char* const want[15] = {"戦士", "魔術師", "聖職者", "盗賊", "巨人", "神仏", "ドラゴン", "動物",
                                "獣人", "アンデッド", "悪魔", "魔物", "昆虫", "幻獣", "精霊"};
  for (int type = 0; type < 15; ++type)
    EXPECT_EQ(game::MonsterTypeName(type), con::Sjis(want[type])) << "MonsterTypeName(" << type << ")";
}

// Every special item by its stored number: its name on the sheet before and
// after it is identified, in the fight's and the chest's lists, and in the
// town's ("" where the town names it as any other item).
TEST(SpecialItemNameTable, EveryNumberInEveryList) {
  struct Row { int n; const char* sheet; const char* identified; const char* list; const char* town; };
  const Row rows[] = {
      {9901, "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
      {9902, "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
      {9903, "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
      {9904, "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
      {9905, "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
      {9906, "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
      {9907, "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL", "CRYSTAL BALL"},
      {9908, "???", "???", "ROD", ""},
      {9909, "MIRACLE STONE", "BLUE MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
      {9910, "MIRACLE STONE", "RED MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
      {9911, "MIRACLE STONE", "PURPLE MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
      {9912, "MIRACLE STONE", "GREEN MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
      {9913, "MIRACLE STONE", "LIGHTBLUE MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
      {9914, "MIRACLE STONE", "YELLOW MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
      {9915, "MIRACLE STONE", "WHITE MIRACLE STONE", "MIRACLE STONE", "MIRACLE STONE"},
      {9916, "MYSTIC ROD", "MYSTIC ROD", "ROD", "MYSTIC ROD"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(game::SpecialItemName(static_cast<float>(r.n), false), r.sheet) << "the sheet's name of " << r.n;
    EXPECT_EQ(game::SpecialItemName(static_cast<float>(r.n), true), r.identified)
        << "the sheet's name of " << r.n << " identified";
    EXPECT_STREQ(game::SpecialItemShortName(r.n), r.list) << "the lists' name of " << r.n;
    EXPECT_STREQ(game::SpecialItemTownName(r.n), r.town) << "the town's name of " << r.n;
  }
}

// The kinds of a chest's trap in the order the name table and every list of
// them take: 5, 9 and 12 never occur.
TEST(TrapKindTable, TheTwelveKindsInTheirOrder) {
  const int want[12] = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(game::kTrapKinds[i], want[i]) << "kTrapKinds[" << i << "]";
  for (int kind = 0; kind <= 15; ++kind)
    EXPECT_EQ(game::UnusedTrapKind(kind), kind == 5 || kind == 9 || kind == 12) << "trap kind " << kind;
}

// The pieces the wide values are saved in, each held to its range when a
// save is loaded: the top piece of a value to 31999, the others to 9999,
// the shop's highest to 999; a piece may be as far below 0.
TEST(SavePieceTable, EveryPieceAtItsLimit) {
  struct Piece { const char* what; int column; float limit; };
  const Piece member[] = {
      {"level", 4, 9999},       {"level top", 5, 31999},   {"hit points", 22, 9999},
      {"hit points top", 23, 31999}, {"maximum", 24, 9999}, {"maximum top", 25, 31999},
      {"experience", 26, 9999}, {"experience", 27, 9999}, {"experience", 28, 9999},
      {"experience top", 83, 9999}, {"gold", 29, 9999},    {"gold", 30, 9999},
      {"gold top", 31, 31999},  {"kills", 76, 9999},       {"kills", 77, 9999},
      {"kills top", 78, 31999},
  };
  const Piece global[] = {
      {"adventures top", game::GlobalRow::AdventureHigh, 31999}, {"adventures", game::GlobalRow::AdventureLow, 9999},
      {"shop", game::GlobalRow::ShopSpending0, 9999},           {"shop", game::GlobalRow::ShopSpending1, 9999},
      {"shop", game::GlobalRow::ShopSpending2, 9999},           {"shop top", game::GlobalRow::ShopSpending3, 999},
  };
  for (const Piece& p : member) {
    for (const float v : {p.limit, -p.limit, p.limit + 1, -p.limit - 1}) {
      auto g = std::make_unique<Game>();
      game::NewGameState(*g);
      g->MemberStats(7, p.column) = v;
      EXPECT_EQ(game::ValuesInRange(*g), std::abs(v) <= p.limit) << p.what << " piece, column " << p.column << " at " << v;
    }
  }
  for (const Piece& p : global) {
    for (const float v : {p.limit, -p.limit, p.limit + 1, -p.limit - 1}) {
      auto g = std::make_unique<Game>();
      game::NewGameState(*g);
      game::GlobalCell(*g, p.column) = v;
      EXPECT_EQ(game::ValuesInRange(*g), std::abs(v) <= p.limit) << p.what << " piece, row " << p.column << " at " << v;
    }
  }
}

// data/VORLAN-S.txt, the name table the game comes with, read as the game
// reads it: every name in the place the game keeps it.
TEST(ShippedNameTable, EveryNameInItsPlace) {
  std::ifstream file(std::string(VORLANIS_SOURCE_DIR) + "/data/VORLAN-S.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(con::Sjis(line));
  ASSERT_EQ(lines.size(), static_cast<size_t>(game::kNameTableLines)) << "lines of data/VORLAN-S.txt";
  auto g = std::make_unique<Game>();
  game::LineReader reader(std::move(lines));
  game::ReadNameTable(*g, reader);

  ExpectWords("NameSlots", g->NameSlots,
              {"", "酒場　銀の角杯", "ランタン雑貨店", "宿屋　星見の寝床", "白樫の神殿", "ヴォルラン城", "武器", "鎧", "兜",
               "盾", "小手", "靴", "装身具", "道具", ""},
              true);
  ExpectWords("ClassNames", g->ClassNames, {"剣士", "祈祷師", "術士", "斥候", "護法騎士", "術剣士", "影刃", "賢導師"},
              true);
  ExpectWords("SpellNames", g->SpellNames,
              {"",         "ORUNA",    "KESTA",   "TAMIR",    "LUMEA",    "GARDO",    "TACERA",   "KAVIS",
               "TAMIRA",   "NOXEL",    "LUMEADA", "ESKALO",   "VIDERO",   "TAMIRON",  "ORUNAS",   "KESTAR",
               "PURIO",    "EGIDEN",   "ORUNATH", "KESTARO",  "KESTAREM", "REVIKA",   "NEKUDA",   "FULGOS",
               "SANARIS",  "ATROVA",   "HOMIRA",  "FULGORAN", "ANIMAREV", "SANAREM",  "BREKAM",   "NEMUS",
               "CALDA",    "LOKAS",    "VELO",    "DIMMA",    "VELOS",    "CALDAR",   "TONRA",    "DIMMAR",
               "HIEMA",    "CALDAROS", "KLIVEN",  "ERASUM",   "HIEMORA",  "DIMMAREN", "LOKASTA",  "THANOR",
               "EXORA",    "VELORUM",  "WONDAL",  "VARPO",    "TONRAX",   "WONDALIS", "SIGILO",   "HASTRA",
               "TONRAGNA", "AEGIRA",   "TRAMURO", "MEMORA",   "NIHILAR"},
              true);
  ExpectWords("RaceNames", g->RaceNames, {"平原族", "森霊族", "岩窟族", "湖畔族", "小足族"}, true);
  ExpectWords("TrapNames", g->TrapNames,
              {"VENOM PIN", "SPRING DART", "BURST POT", "TOXIC MIST", "SPIKE RAIN", "", "RUNE SNARE", "HEX SEAL",
               "TRIPWIRE", "", "GRABBER", "MANA LEECH", "", "WITHER CURSE", "SOUL HOOK"},
              true);
}

// The first labyrinth's table of 4,001 values, twenty a line of the dump.
TEST(RandomTableDump, TheFirstLabyrinthsFourThousandAndOneValues) {
  auto g = std::make_unique<Game>();
  con::SetRndState(con::kRndInitialState);
  game::FillRandomTable(*g);
  testing_support::TableDump dump("game/tables/random_table.txt", "RandomTable");
  for (int first = 0; first <= 4000; first += 20) {
    std::vector<float> values;
    for (int i = first; i < first + 20 && i <= 4000; ++i) values.push_back(g->RandomTable[i]);
    dump.Add("RandomTable " + std::to_string(first) + " to " + std::to_string(first + values.size() - 1), values);
  }
  EXPECT_TRUE(dump.Matches());
}

// Every item 1 to 10000: its thirteen values, its name and its price, each
// over the 500 items of one kind.
TEST(ItemTableDump, EveryItemsValuesNameAndPrice) {
  auto g = std::make_unique<Game>();
  game::FillNameTables(*g);
  std::ifstream file(std::string(VORLANIS_SOURCE_DIR) + "/data/VORLAN-S.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(con::Sjis(line));
  game::LineReader reader(std::move(lines));
  game::ReadNameTable(*g, reader);

  const char* const kColumns[game::ItemProps::Count] = {
      "ClassCode", "ClassMask 1", "ClassMask 2", "WeaponDice",  "DiceCount",   "Bonus",     "Attribute",
      "Protection", "SlayMarks 1", "SlayMarks 2", "SlayMarks 3", "SpellUse", "MiracleUse"};
  testing_support::TableDump dump("game/tables/items.txt", "Items");
  for (int kind = 0; kind < 20; ++kind) {
    const std::string of = "kind " + std::to_string(kind) + " " + g->ItemWords[kind] + ": ";
    std::vector<std::vector<float>> props(game::ItemProps::Count);
    std::vector<std::string> names;
    std::vector<int32_t> prices;
    for (int n = kind + 1; n <= 10000; n += 20) {
      const game::ItemPropValues p = game::ItemPropsOf(n);
      for (int e = 0; e < game::ItemProps::Count; ++e) props[static_cast<size_t>(e)].push_back(p[e]);
      std::string name = con::ToUtf8(game::ItemNameOf(*g, n));
      for (char& c : name)
        if (c == ' ') c = '_';
      names.push_back(name);
      prices.push_back(game::ItemPrice(n));
    }
    using testing_support::TableDump;
    for (int e = 0; e < game::ItemProps::Count; ++e)
      dump.Add(of + kColumns[e], TableDump::Runs(props[static_cast<size_t>(e)]), names.size());
    dump.Add(of + "name", TableDump::Runs(names), names.size());
    dump.Add(of + "price", TableDump::Runs(prices), names.size());
  }
  EXPECT_TRUE(dump.Matches());
}

// The shop's stock in a new game, the first save the game comes with.
TEST(NewGameStockTableDump, EveryStockElement) {
  auto g = std::make_unique<Game>();
  game::NewGameState(*g);
  testing_support::TableDump dump("game/tables/new_game_stock.txt", "ShopStock of a new game");
  for (int first = 0; first <= 2000; first += 20) {
    std::vector<float> values;
    for (int i = first; i < first + 20 && i <= 2000; ++i) values.push_back(g->ShopStock[i]);
    dump.Add("ShopStock " + std::to_string(first) + " to " + std::to_string(first + values.size() - 1), values);
  }
  EXPECT_TRUE(dump.Matches());
}

}  // namespace
