// The shop's page strip under the stock, drawn into the picture, read at its
// pixels, and the second page read whole from the grid: the strip's forward
// labels are dimmed on a page that is not full, its backward ones on page 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/party_fixture.h"
#include "town/shop.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace shop_pages_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ScreenIs;
using testing_support::ShotShows;

constexpr int kDim = 5;

// The fifteenth item alone, numbered 1 on its page.
constexpr char kSecondPage[] = R"(
                            Page   2                       ＡＣ        能力増
No     名称 　      　　　              ＴＹＰＥ　価格  装備  ダメージ  　  在庫
1 GLOVES                                              50 可 -1                ∞


















             Buyer はどれを買いますか ?                  所持金   0
)";

class ShopPagesPicture : public testing::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    // Fifteen items in stock, each without end: page 1 is full, page 2
    // holds the fifteenth alone.
    // (An element holds five items' digits as 25555 less their value.)
    for (int e = 0; e < 2000; ++e) g.ShopStock[e] = e < 3 ? 25555 - 55555 : 25555;
    MakeCharacter(2, "Buyer", 0, 1, 5, 5);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(2, MemberStats::StatColumn(k)) = 13;
    Join(2);
    shop.FacilityMember = 1;
    g.GameState[GameState::CurrentMember] = 2;
  }
  void Run(const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      RunShop(g, shop, ShopStep::BuyStart);
      return 0;
    });
  }
  ShopVisit shop;
};

// Each label over its button and the black beside it.
std::vector<DrawnText> Strip(int forward, int back) {
  return {{1, 398, "S", forward, kAnyGround},         {1, 414, "*", forward, kAnyGround},
          {17, 405, "早送", forward, kAnyGround},      {69, 398, "N", forward, kAnyGround},
          {69, 414, "+", forward, kAnyGround},        {86, 405, "次ページを見る", forward, kAnyGround},
          {216, 398, "R", back, kAnyGround},          {216, 414, "-", back, kAnyGround},
          {232, 405, "前ページに戻る", back, kAnyGround}, {362, 398, "U", back, kAnyGround},
          {362, 414, "/", back, kAnyGround},          {394, 405, "最初に戻る", back, kAnyGround},
          {507, 405, "0   買い物終了", 13, kAnyGround}};
}

TEST_F(ShopPagesPicture, TheStripStandsAtItsPixelsAndPageTwoWhole) {
  Run(Captured("CAPTURE\ntype 0\ntype 0\n", "shop_page_one"));
  EXPECT_TRUE(ShotShows("shop_page_one", Strip(13, kDim)));
  Run(Captured("type +\nCAPTURE\ntype 0\ntype 0\n", "shop_page_two"));
  EXPECT_TRUE(ShotShows("shop_page_two", Strip(kDim, 13)));
  EXPECT_TRUE(ScreenIs("shop_page_two", kSecondPage));
}

}  // namespace shop_pages_picture
}  // namespace game
