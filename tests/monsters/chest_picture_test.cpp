// The chest's lists drawn into the picture, read at their pixels: who
// handles the chest, the traps to name and the items to use on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "monsters/chest_use_item.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace chest_picture {

using testing_support::DrawnText;
using testing_support::GridAndShot;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

class ChestPicture : public testing::ChestFixture {
 protected:
  void SetUp() override {
    ChestFixture::SetUp();
    Member(0, "ANNA", 3, 1, 60, 60);
    Member(1, "BORIS", 0, 1, 60, 60);
  }
};

// Each key stands left of its box.
const std::vector<DrawnText> kWho = {{240, 138, "1"}, {264, 138, "ANNA", 13, kButton},  {240, 168, "2"},
                                     {264, 168, "BORIS", 13, kButton}, {412, 142, "0"}, {436, 142, "戻る", 13, kButton}};

TEST_F(ChestPicture, WhoHandlesItAndTheTrapsToNameStandAtTheirPixels) {
  RunStep(GridAndShot("chest_who") + "type 1\n" + GridAndShot("chest_traps") + "type 0\n", 1, ChestDisarmByName);
  EXPECT_TRUE(ShotShows("chest_who", kWho));
  // Two columns of six, the last three keys also "/", "*" and "-".
  EXPECT_TRUE(ShotShows("chest_traps", {{215, 120, "1"},
                                        {239, 120, "VENOM PIN", 13, kButton},
                                        {215, 270, "6"},
                                        {239, 270, "RUNE SNARE", 13, kButton},
                                        {369, 120, "7"},
                                        {393, 120, "HEX SEAL", 13, kButton},
                                        {369, 270, "C"},
                                        {393, 270, "SOUL HOOK", 13, kButton},
                                        {504, 210, "(/)"},
                                        {504, 240, "(*)"},
                                        {504, 270, "(-)"}}));
}

// Rows by slot: the known staff in slot 1, the unknown item in slot 3.
TEST_F(ChestPicture, TheItemsToUseStandAtTheirPixels) {
  g.MemberStats(0, MemberStats::ItemSlots) = 1;
  g.MemberStats(0, MemberStats::StatSlot) = 100;
  g.MemberStats(0, MemberStats::ItemSlots + 2) = 2;
  RunStep("type 1\n" + GridAndShot("chest_items") + "type 0\ntype 0\n", 1, ChestUseItem);
  EXPECT_TRUE(ShotShows("chest_items", {{220, 136, "1"},
                                        {240, 136, "STAFF", 13, kButton},
                                        {220, 182, "3"},
                                        {240, 182, "DAGGER ?", 13, kButton}}));
}

}  // namespace chest_picture
}  // namespace game
