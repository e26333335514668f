// The texts the spell screens draw into the picture, read at their pixels:
// the sheet's cast prompt, its multiplier buttons in rows and in a grid,
// and the school question of the spell reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace cast_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

class CastPicture : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    // A priest on the sheet who knows the heal, a fighter behind.
    MakeCharacter(0, "アリス", 1, 1, 30, 40);
    MakeCharacter(1, "ボブ", 0, 1, 12, 50);
    for (int s = 0; s < 2; ++s) Join(s);
    g.MemberValues(0, MemberValues::Level) = 40;
    Know(0, {1, 3, 4, 7, 17});
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 10505;
    g.GameState[GameState::NoMapSave] = 1;
  }
};

// The heal picked by a click on the list and cast on the fighter by a click:
// up to ten times (the points now bounding it) by rows of large buttons, up
// to a hundred by a grid.
TEST_F(CastPicture, TheSheetsCastTextsStandAtTheirPixels) {
  const std::string toPower = "click 100 260\nclick 60 310\nCAPTURE\ntype 1\n";
  struct Case {
    const char* name;
    float now, most;  // points of each level
    std::string script;  // CAPTURE where the picture is taken
    std::vector<DrawnText> texts;
  };
  const Case cases[] = {
      {"cast_prompt", 20, 20, "CAPTURE\ntype 0\n",
       {{150, 404, "どの呪文を唱えますか ?", 15}, {400, 404, "0"}, {432, 404, "戻る", 13, kButton}}},
      {"cast_power_rows_seven", 7, 20, toPower,
       {{73, 323, "1"},
        {114, 314, "1", 13, kButton, 2, 2},
        {489, 323, "5"},
        {530, 314, "5", 13, kButton, 2, 2},
        {73, 371, "6"},
        {114, 362, "6", 13, kButton, 2, 2},
        {177, 371, "7"},
        {218, 362, "7", 13, kButton, 2, 2}}},
      {"cast_power_rows_ten", 20, 20, toPower,
       {{385, 371, "9"}, {426, 362, "9", 13, kButton, 2, 2}, {489, 371, "A"}, {522, 362, "10", 13, kButton, 2, 2}}},
      {"cast_power_grid", 150, 150, toPower,
       {{28, 292, "1", 13, kButton},
        {316, 292, "9", 13, kButton},
        {348, 292, "10", 13, kButton},
        {600, 292, "17", 13, kButton},
        {24, 316, "18", 13, kButton},
        {492, 412, "99", 13, kButton},
        {524, 412, "100", 13, kButton}}},
  };
  for (const Case& c : cases) {
    Points(0, 0, c.now, c.most);
    ASSERT_TRUE(RunChara("type 1\ntype 1\n" + Captured(c.script, c.name) + "type 0\ntype 0\n")) << c.name;
    EXPECT_TRUE(ShotShows(c.name, c.texts));
  }
}

// Each key stands left of its button.
TEST_F(CastPicture, TheReferencesSchoolQuestionStandsAtItsPixels) {
  ASSERT_TRUE(RunScript(Captured("CAPTURE\ntype 0\n", "spell_schools"), [&] { SPELL(g); }));
  EXPECT_TRUE(ShotShows("spell_schools", {{156, 396, "1"},
                                          {196, 396, "神聖呪文", 13, kButton},
                                          {310, 396, "2"},
                                          {350, 396, "魔法呪文", 13, kButton},
                                          {464, 396, "0"},
                                          {520, 396, "戻る", 13, kButton}}));
}

}  // namespace cast_picture
}  // namespace game::testing
