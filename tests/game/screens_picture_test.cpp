// The title, the closing notice and the member choice, drawn into the
// picture, read at their pixels: each text's place, colour and magnification.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/picture_text.h"
#include "frontend/front_ends.h"
#include "game/end.h"
#include "game/member_menu.h"
#include "game/title.h"
#include "game/upkeep.h"
#include "party_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace screens_picture {

using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::PictureNowShows;

constexpr int kDim = 5;

class ScreensPicture : public testing::PartyFixture {
 protected:
  // Draws on a fresh console and reads the picture as it then stands.
  void Reads(const std::string& name, const std::function<void()>& draw, const std::vector<DrawnText>& texts) {
    con::RunHeadless({}, [&] {
      draw();
      EXPECT_TRUE(PictureNowShows(name, texts));
      return 0;
    });
  }
};

// The title's lines hang from the loading step's height (step 11: 198) over
// its ground, the lines below the picture's foot cut off.
TEST_F(ScreensPicture, TheTitleAndTheClosingNoticeStandAtTheirPixels) {
  constexpr int kTitleGround = 10, kNoticeGround = 12;
  Reads("title_step_11", [&] { LoadStep(g, 11); },
        {{150, 180, "DUNGEON of VORLANIS", 15, kTitleGround, 2, 2},
         {490, 198, "Ver.５.５", 11, kTitleGround},
         {222, 216, "for  Windows 95 以降", 13, kTitleGround},
         {560, 234, "by  Zeph.", 7, kTitleGround}});
  // The lowest step that still shows the third line; the fourth is below.
  Reads("title_step_22", [&] { LoadStep(g, 22); },
        {{150, 378, "DUNGEON of VORLANIS", 15, kTitleGround, 2, 2},
         {490, 396, "Ver.５.５", 11, kTitleGround},
         {222, 414, "for  Windows 95 以降", 13, kTitleGround}});
  Reads("closing_notice", [] { DrawNoticeScreen(); },
        {{128, 24, "バグに関する情報  および", 15, kNoticeGround, 2, 2},
         {96, 92, "バージョンアップのお知らせは", 15, kNoticeGround, 2, 2},
         {96, 164, "ルミナスゲーム工房の", 15, kNoticeGround, 2, 2},
         {96, 236, "ホームページをご覧ください", 15, kNoticeGround, 2, 2},
         {296, 404, "閉じる", 13, kAnyGround}});
}

// Four members in two columns of three from the panel's top (300), the
// marked one dimmed; the seventh button shares the gold, or resumes after a
// camp, and is absent from the walk's sheet.
TEST_F(ScreensPicture, TheMemberMenuStandsAtItsPixels) {
  const char* names[] = {"ALDO", "BERT", "CARA", "DUNE"};
  for (int s = 0; s < 4; ++s) {
    MakeCharacter(s, names[s], s, 1, 5, 5);
    Join(s);
  }
  g.GameState[GameState::PanelPos] = 300;
  g.GameState[GameState::MarkedMember] = 2;
  const std::vector<DrawnText> members = {{106, 306, " 1    ALDO", 13, kAnyGround},
                                          {106, 354, " 2    BERT", kDim, kAnyGround},
                                          {106, 402, " 3    CARA", 13, kAnyGround},
                                          {310, 306, " 4    DUNE", 13, kAnyGround},
                                          {526, 381, "0   戻る", 13, kAnyGround}};
  struct Case {
    const char* name;
    float chooserExtra, fromWalk;
    const char* seventh;  // "": no seventh button
  };
  const Case cases[] = {{"member_menu_share", 0, 0, "7 金を分配"},
                        {"member_menu_resume", 1, 2, "7 行動再開"},
                        {"member_menu_walk", 0, 1, ""}};
  for (const Case& c : cases) {
    g.GameState[GameState::ChooserExtra] = c.chooserExtra;
    g.GameState[GameState::CharaFromWalk] = c.fromWalk;
    std::vector<DrawnText> texts = members;
    // Without the button, its place stays black.
    texts.push_back(*c.seventh ? DrawnText{526, 316, c.seventh, 13, kAnyGround} : DrawnText{526, 316, "          ", 13});
    Reads(c.name, [&] { DrawMemberMenu(g); }, texts);
  }
}

// The party's rows after the upkeep: the dead member goes last, and his
// hit-point bar gives way to a cross in its cell.
TEST_F(ScreensPicture, TheDeadMembersCrossStandsAtItsPixels) {
  MakeCharacter(0, "BERT", 0, 1, 0, 5, 20000);
  MakeCharacter(1, "ALDO", 0, 1, 5, 5);
  Join(0);
  Join(1);
  Reads("upkeep_rows", [&] { CCHEC2(g); }, {{3, 341, "×", 3, 0}, {3, 323, "  ", 3, 11}});
}

}  // namespace screens_picture
}  // namespace game
