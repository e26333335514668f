// The guild's texts drawn into the picture, read at their pixels: the
// provisional naming beside creation, the feature choice's lines and
// buttons and the confirmation's, and the deleting question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/picture_text.h"
#include "runtime/cp932.h"
#include "game/features.h"
#include "guild_fixture.h"
#include "sheet/feature_lines.h"

namespace game::guild {
// Named, not anonymous: the folder's files compile together.
namespace guild_picture {

using testing_support::DrawnText;
using testing_support::FeatureLines;
using testing_support::kAnyGround;
using testing_support::PictureNowShows;

class GuildPicture : public game::testing::GuildFixture {};

// A roster with room: the provisional naming is offered in its outline's
// red; with a full roster it is not drawn.
TEST_F(GuildPicture, TheProvisionalNamingStandsAtItsPixels) {
  struct Case {
    const char* name;
    bool full;
    DrawnText label;
  };
  const Case cases[] = {{"guild_menu_room", false, {508, 162, "5  暫定命名", 12, kAnyGround}},
                        {"guild_menu_full", true, {508, 162, "           ", 12, 0}}};
  for (const Case& c : cases) {
    MakeCharacter(0, "KEEP");
    if (c.full) MakeCharacter(19, "LAST");
    EXPECT_FALSE(Run("wait 5\n", Place::GuildMenu)) << c.name;
    EXPECT_TRUE(PictureNowShows(c.name, {c.label}));
  }
}

// With changes left the choice offers its two buttons; with none left the
// lines stand alone.
TEST_F(GuildPicture, TheFeatureChoiceStandsAtItsPixels) {
  struct Case {
    const char* name;
    float changes;
    std::vector<DrawnText> buttons;
  };
  const Case cases[] = {
      {"guild_features_open", 0, {{350, 413, "1    変 更", 13, kAnyGround}, {470, 413, "0    保 留", 13, kAnyGround}}},
      {"guild_features_spent", 3, {{350, 413, "              ", 13, 0}}}};
  for (const Case& c : cases) {
    MakeCharacter(0, "KEEP");
    g.MemberStats(0, MemberStats::FeatureChanges) = c.changes;
    t.TrainSelectedSlot = 0;
    EXPECT_FALSE(Run("wait 5\n", Place::FeatureChoice)) << c.name;
    std::vector<DrawnText> texts = FeatureLines();
    texts.insert(texts.end(), c.buttons.begin(), c.buttons.end());
    EXPECT_TRUE(PictureNowShows(c.name, texts));
  }
}

// Once every group is chosen, the choice asks for a confirmation with
// buttons of its own in the same places.
TEST_F(GuildPicture, TheConfirmationsButtonsStandAtTheirPixels) {
  MakeCharacter(0, "KEEP");
  SetFeatures(g, 0, {2, 0, 0, 0, 0, 0, 0});
  t.TrainSelectedSlot = 0;
  std::string clicks;
  for (int gr = 0; gr < 7; ++gr) clicks += "click 64 " + std::to_string(54 * gr + 27) + "\n";
  EXPECT_FALSE(Run("type 5\ntype 1\n" + clicks + "wait 5\n", Place::ShowChosenCharacter));
  EXPECT_EQ(Cells(23, 10, 22), con::Sjis("これでよろしいですか ?"));
  EXPECT_TRUE(PictureNowShows("guild_features_confirm",
                              {{350, 413, "1    決 定", 13, kAnyGround}, {470, 413, "0    中 止", 13, kAnyGround}}));
}

// The name in the member's colour and the question in white, over the
// cleared bottom rows; the answers inside their boxes.
TEST_F(GuildPicture, TheDeletingQuestionStandsAtItsPixels) {
  MakeCharacter(0, "KEEP");
  t.TrainSelectedSlot = 0;
  EXPECT_FALSE(Run("wait 5\n", Place::DeleteCharacter));
  EXPECT_TRUE(PictureNowShows("guild_delete", {{100, 384, "KEEP", 13, 0},
                                               {270, 384, "本当に削除してもいいですか ?", 15, 0},
                                               {230, 411, "ＹＥＳ", 13, kAnyGround},
                                               {326, 411, "ＮＯ", 13, kAnyGround}}));
}

}  // namespace guild_picture
}  // namespace game::guild
