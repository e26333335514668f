// The magic's fixed tables, whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/tables.h"
#include "magic/spl_fixture.h"
#include "labyrinth/floor_map.h"
#include "magic/spl_map.h"

namespace game::magic {
std::string SpellEffectText(const Game& g, int s);
std::string MiracleLabel(const Game& g, int code);
}

namespace game {
namespace {

// The spell list's text for every effect type of each school (spell 1 stands
// for the priest's, spell 31 for the mage's), "" for a type it does not
// describe; the priest's armour-class type marks the fight only for a spell
// of one die.
TEST(SpellEffectTable, EveryTypeOfEachSchool) {
  const char* const priest[19] = {
      "",
      "ＨＰの回復(街でも使用可能)",
      "状態の回復(街でも使用可能)",
      "味方のＡＣを下げる",
      "味方の能力値を増す(一回の戦闘)",
      "",
      "敵にダメージを与える(戦闘中)",
      "",
      "敵を麻痺させる(戦闘中)",
      "敵を死亡させる(戦闘中)",
      "敵の呪文能力を無くす(戦闘中)",
      "",
      "敵の呪文抵抗力を減す(戦闘中)",
      "敵の正体を知る",
      "街にテレポートで戻る",
      "奇跡を起こす(使用するとレベル低下)",
      "迷宮内を明るくする",
      "罠の種類を判別する(非戦闘時)",
      "",
  };
  const char* const mage[20] = {
      "",
      "火炎でダメージを与える(戦闘中)",
      "吹雪でダメージを与える(戦闘中)",
      "爆発・電撃でダメージ(戦闘中)",
      "",
      "敵を確実に消滅させる(戦闘中)",
      "敵を死亡させる(戦闘中)",
      "敵の状態を変える(戦闘中)",
      "敵の特殊能力を無くす(戦闘中)",
      "敵のＡＣを増加させる(戦闘中)",
      "味方のＡＣを減少する(戦闘中)",
      "味方の能力値を増す(一回の戦闘)",
      "味方の武器の力を増す(戦闘中)",
      "敵の呪文から守る(戦闘中)",
      "テレポートする",
      "奇跡を起こす(使用するとレベル低下)",
      "",
      "位置を確認する(非戦闘時)",
      "宝箱の罠を解除する(非戦闘時)",
      "壁を抜ける(非戦闘時・使用するとレベル低下)",
  };
  auto g = std::make_unique<Game>();
  FillRuleTables(*g);
  g->SpellTable(1, SpellTable::Count) = 2;
  for (int type = 0; type <= 19; ++type) {
    g->SpellTable(1, SpellTable::Effect) = static_cast<float>(type);
    EXPECT_EQ(con::ToUtf8(magic::SpellEffectText(*g, 1)), type < 19 ? priest[type] : "") << "priest type " << type;
    g->SpellTable(31, SpellTable::Effect) = static_cast<float>(type);
    EXPECT_EQ(con::ToUtf8(magic::SpellEffectText(*g, 31)), mage[type]) << "mage type " << type;
  }
  g->SpellTable(1, SpellTable::Effect) = 3;
  g->SpellTable(1, SpellTable::Count) = 1;
  EXPECT_EQ(con::ToUtf8(magic::SpellEffectText(*g, 1)), "味方のＡＣを下げる(戦闘中)") << "priest type 3 of one die";
  EXPECT_EQ(con::ToUtf8(magic::SpellEffectText(*g, 59)), "移動時にＭキーで５回ＭＡＰ表示(非戦闘時)") << "spell 59";
}

// The miracle menu's label of every code: the ten of its own, a stat's or a
// class's name with its words, the two skill classes, and the first label
// for a cell holding 0.
TEST(MiracleLabelTable, EveryCode) {
  auto g = std::make_unique<Game>();
  FillNameTables(*g);
  for (int c = 0; c < 8; ++c) g->ClassNames[c] = con::Sjis("CLASS") + std::to_string(c);
  const char* const own[11] = {"モンスターをすべて消滅させる", "モンスターをすべて消滅させる",
                               "生存者のＡＣを５０低下させる", "生存者の状態を正常に戻す",
                               "生存者のＨＰをもとに戻す",     "生存者の呪文使用可能量を戻す",
                               "モンスターの呪文を打ち消す",   "死者を一人生き返らせる",
                               "テレポートで上の階へ脱出する", "全員を街に戻す",
                               "一人のＨＰ上限を上昇させる"};
  for (int code = 0; code <= 10; ++code)
    EXPECT_EQ(con::ToUtf8(magic::MiracleLabel(*g, code)), own[code]) << "miracle code " << code;
  const char* const stats[8] = {"体力", "健康", "知識", "信仰", "敏捷", "器用", "幸運", "魅力"};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(con::ToUtf8(magic::MiracleLabel(*g, 11 + k)), std::string(stats[k]) + "度を増加させる")
        << "miracle code " << 11 + k;
    EXPECT_EQ(con::ToUtf8(magic::MiracleLabel(*g, 19 + k)), "CLASS" + std::to_string(k) + "になる")
        << "miracle code " << 19 + k;
  }
  EXPECT_EQ(con::ToUtf8(magic::MiracleLabel(*g, 34)), "スキル１つのクラスになる");
  EXPECT_EQ(con::ToUtf8(magic::MiracleLabel(*g, 35)), "スキル２つのクラスになる");
}

}  // namespace
}  // namespace game

namespace game::testing {
namespace {

using MapDetailTable = SplFixture;

// Every square code the map's detail marks, with its mark and colour, on a
// floor whose traps the party has bought: square x of row 0 holds code x of
// the list; the stairs up after them are not marked.
TEST_F(MapDetailTable, EveryMarkedSquareCode) {
  struct Mark { int code; const char* mark; int colour; };
  const Mark marks[] = {
      {6, "?", 6},  {3, "!", 6},  {42, "?", 2}, {10, "!", 2}, {20, "!", 2}, {21, "!", 2},
      {44, "?", 4}, {5, "!", 4},  {9, "!", 5},  {4, "?", 5},  {17, "!", 1}, {45, "?", 1},
      {1, "#", 3},  {41, "?", 3}, {40, "!", 3}, {43, "!", 7}, {14, "?", 7}, {47, "%", 3},
      {7, " ", 0},
  };
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) g.FloorMap(x, y, FloorLayer::Square) = 0;
  for (int x = 0; x < 19; ++x) g.FloorMap(x, 0, FloorLayer::Square) = static_cast<float>(marks[x].code);
  g.GameState[GameState::TrapRevealFloor] = g.PartyState[PartyState::Floor];
  g.GameState[GameState::MemoryUses] = 6;
  SplCast k;
  ASSERT_TRUE(RunScript("type y\n", [&] { EXPECT_TRUE(MapDetailView(g, k)); }));
  for (int x = 0; x < 19; ++x) {
    EXPECT_EQ(con::GridRow(21).substr(static_cast<size_t>(2 * x + 3), 1), marks[x].mark)
        << "the mark of square code " << marks[x].code;
    if (marks[x].colour != 0) {
      EXPECT_EQ(con::GridColour(2 * x + 3, 21), marks[x].colour) << "the colour of square code " << marks[x].code;
    }
  }
}

}  // namespace
}  // namespace game::testing
