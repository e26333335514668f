// The sheet's features view and its list of things to wear, drawn into the
// picture, read at their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "feature_lines.h"
#include "sheet_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace features_equip_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::FeatureLines;
using testing_support::kAnyGround;
using testing_support::ShotShows;

class FeaturesEquipPicture : public SheetFixture {};

// A fighter with two plain weapons: each is listed over its row's button,
// one row of 24 pixels per item.
TEST_F(FeaturesEquipPicture, TheFeaturesAndTheEquipListStandAtTheirPixels) {
  MakeCharacter(0, "ALEK", 0, 1, 10, 10);
  Join(0);
  const float weapon = static_cast<float>(
      FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g) && !g.ItemProps[1] && !g.ItemProps[2]; }));
  PutItem(0, 1, weapon, true, true);
  PutItem(0, 2, weapon, true, false);
  struct Case {
    const char* name;
    std::string script;  // CAPTURE where the picture is taken
    std::vector<DrawnText> texts;
  };
  const Case cases[] = {
      {"sheet_features", "type 9\nCAPTURE\ntype x\n", FeatureLines()},
      {"sheet_equip_weapons", "type 4\nCAPTURE\ntype 0\ntype 0\ntype 0\ntype 0\n",
       {{150, 234, " 1   STAFF", 13, kAnyGround}, {150, 258, " 2   STAFF", 13, kAnyGround}}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(RunChara("type 1\n" + Captured(c.script, c.name) + "type 0\ntype 0\n")) << c.name;
    EXPECT_TRUE(ShotShows(c.name, c.texts));
  }
}

}  // namespace features_equip_picture
}  // namespace game::testing
