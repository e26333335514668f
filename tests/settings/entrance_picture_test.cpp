// The labyrinth's entrance screen, drawn into the picture, read at its
// pixels: the click zones' letters, the buttons' labels, and from floor 21
// the expert mode's button and its note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/picture_text.h"
#include "console/console.h"
#include "settings/help_screens.h"
#include "settings/settings_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace entrance_picture {

using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::PictureNowShows;

using EntrancePicture = testing::SettingsFixture;

// Labels over their buttons and the black beside them.
DrawnText Label(int x, int y, const char* text, int colour = 13) { return {x, y, text, colour, kAnyGround}; }
// A click zone's letter in the diagram, double width.
DrawnText Letter(int x, int y, const char* text) { return {x, y, text, 11, kAnyGround, 2, 1}; }

TEST_F(EntrancePicture, EachTextStandsAtItsPixels) {
  const std::vector<DrawnText> common = {Letter(512, 315, "G"), Letter(512, 343, "L"), Letter(512, 373, "Z"),
                                         Letter(556, 315, "F"), Letter(556, 373, "B"), Letter(600, 315, "P"),
                                         Letter(600, 343, "R"), Letter(600, 373, "M"),
                                         Label(50, 216, "1  表示時間変更  (C)")};
  struct Case {
    const char* name;
    float deepest;
    std::vector<DrawnText> texts;
  };
  const Case cases[] = {
      {"entrance_normal", 20, {Label(232, 216, "0    ＰＬＡＹ開始    (P)")}},
      {"entrance_expert",
       21,
       {Label(232, 216, "0"),
        Label(400, 216, "(P)"),
        Label(272, 208, "ＰＬＡＹ開始"),
        Label(278, 224, "Normal Mode"),
        Label(456, 216, "9"),
        Label(592, 216, "(E)"),
        Label(480, 208, "ＰＬＡＹ開始"),
        Label(486, 224, "Expert Mode"),
        {428, 120, "Ｅｘｐｅｒｔ Ｍｏｄｅ は", 7},
        {412, 140, "迷宮内ではＳＡＶＥできません", 7},
        {412, 160, "移動呪文は階段位置でのみ作動", 7},
        {412, 180, "比較的強力なモンスターが出現", 7}}},
  };
  for (const Case& c : cases) {
    con::Cls();
    g.PartyState[PartyState::DeepestFloor] = c.deepest;
    HYOJI7(g);
    std::vector<DrawnText> texts = common;
    texts.insert(texts.end(), c.texts.begin(), c.texts.end());
    EXPECT_TRUE(PictureNowShows(c.name, texts));
  }
}

}  // namespace entrance_picture
}  // namespace game
