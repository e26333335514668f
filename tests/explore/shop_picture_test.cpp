// The mystery shop's questions, prices and button labels, which it draws
// into the picture: each screen read at its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "explore/shop_party.h"
#include "explore/walk_fixture.h"
#include "game/packed.h"
#include "game/startup_data.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace shop_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

// The answer row under a question: YES (in its box while it is offered),
// NO, and the gather button of a party of more than one.
std::vector<DrawnText> AnswerRow(bool yesBox) {
  return {{214, 220, "ＹＥＳ", 13, yesBox ? kButton : 0},
          {294, 220, "ＮＯ", 13, kButton},
          {352, 220, "金を集める", 13, kButton}};
}

std::vector<DrawnText> With(std::vector<DrawnText> texts, const std::vector<DrawnText>& more) {
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

// BERYL has spent priest points of levels 1 and 3.
class ShopPicture : public testing::ShopParty {
 protected:
  WalkState w;
  void SetUp() override {
    ShopParty::SetUp();
    g.MemberStats(1, 52) = 9;
    g.MemberStats(1, 44) = 9;
    g.MemberStats(1, 54) = 9;
    g.MemberStats(1, 46) = 2;
  }
};

// Each service's question on floor 256: the prices are 50, 100, 200 and 10
// gold a floor; a YES the buyer cannot pay for stands without its box.
TEST_F(ShopPicture, EachQuestionStandsAtItsPixels) {
  struct Case {
    const char* name;
    float service;
    bool sealed;
    std::string script;  // CAPTURE where the picture is taken
    std::vector<DrawnText> texts;
  };
  const Case cases[] = {
      {"shop_who",
       1,
       false,
       "CAPTURE\n",
       {{208, 154, "ミステリーショップがあります"},
        {217, 226, "1", 13, kButton, 2, 1},
        {255, 226, "2", 13, kButton, 2, 1},
        {398, 190, "無視", 13, kButton},
        {228, 190, "だれが入りますか ?", 15}}},
      {"shop_gold", 1, false, "type 1\nCAPTURE\n",
       With({{204, 154, "金を経験値に１:１で交換します"}, {260, 188, "交換しますか ?", 15}}, AnswerRow(true))},
      {"shop_gold_amount", 1, false, "type 1\ntype y\nCAPTURE\n", {{236, 154, "いくら交換しますか ?", 15}}},
      {"shop_traps", 3, false, "type 1\nCAPTURE\n",
       With({{204, 154, "この階の罠の位置を表示します"},
             {220, 188, "料金 12800"},
             {160, 280, "（一度ＳＡＶＥしないと有効になりません）"}},
            AnswerRow(false))},
      {"shop_teleport", 4, false, "type 2\nCAPTURE\n",
       With({{204, 154, "１つ下の階へテレポートします"}, {220, 284, "（強制ＳＡＶＥされます）"}, {220, 188, "料金 25600"}},
            AnswerRow(true))},
      {"shop_bonus", 6, false, "type 2\nCAPTURE\n",
       With({{204, 154, "異次元の迷宮に挑戦しますか ?"},
             {112, 264, "トラップはほとんど存在しませんが、モンスターは強力です"},
             {112, 284, "ＴＥＬＥＰＯＲＴ等の一部の呪文は使用が制限されます"},
             {112, 304, "ボーナスダンジョン内ではセーブすることはできません"},
             {220, 188, "料金 51200"}},
            AnswerRow(true))},
      {"shop_seal", 1, true, "type 1\nCAPTURE\n",
       With({{204, 154, "呪文無効化を解除します"}, {220, 188, "料金 2560"}}, AnswerRow(true))},
      {"shop_recovery_well", 5, false, "type 1\nCAPTURE\n",
       {{376, 220, "戻る", 13, kButton},
        {240, 144, "ALDO"},
        {240, 170, "どちらにしますか ?", 15},
        {207, 220, "状態回復"},
        {279, 220, "ＭＰ回復"}}},
      {"shop_recovery_ill", 5, false, "type 2\nCAPTURE\n",
       {{376, 220, "戻る", 13, kButton},
        {240, 144, "BERYL"},
        {240, 170, "どちらにしますか ?", 15},
        {207, 220, "状態回復", 13, kButton},
        {279, 220, "ＭＰ回復", 13, kButton}}},
      {"shop_condition", 5, false, "type 2\ntype 1\nCAPTURE\n",
       With({{248, 188, "料金 900"}, {208, 154, "状態を正常に回復させますか ?", 15}}, AnswerRow(true))},
      {"shop_schools", 5, false, "type 2\ntype 2\nCAPTURE\n",
       {{378, 220, "戻る", 13, kButton},
        {207, 220, "神聖呪文", 13, kButton},
        {279, 220, "魔法呪文"},
        {216, 154, "どのＭＰを回復させますか ?", 15}}},
      {"shop_levels", 5, false, "type 2\ntype 2\ntype 1\nCAPTURE\n",
       {{360, 224, "金を集める", 13, kAnyGround},
        {293, 192, "3", 13, kButton},
        {383, 192, "戻る", 13, kButton},
        {208, 154, "どのレベルを回復させますか ?", 15}}},
      {"shop_level_points", 5, false, "type 2\ntype 2\ntype 1\ntype 3\nCAPTURE\n",
       {{208, 148, "ＭＰをいくら回復させますか ?", 15}, {224, 206, "Input 0 - 7"}, {224, 230, "1ＭＰにつき 3000です"}}},
      // The leave label starts left of its box.
      {"shop_items", 2, false, "type 2\nCAPTURE\n",
       {{540, 12, "金を集める", 13, kButton},
        {120, 0, "アイテムを売っています"},
        {152, 24, "どれを買いますか ?", 15},
        {406, 12, "0"},
        {438, 12, "買わない", 13, kButton}}},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::ShopService] = c.service;
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.sealed ? 1 : 0;
    Run(Captured(c.script, c.name), [&] { MysteryShop(g, w); });
    EXPECT_TRUE(ShotShows(c.name, c.texts));
  }
}

}  // namespace shop_picture
}  // namespace game
