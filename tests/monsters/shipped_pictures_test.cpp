// The pictures that come with the game, as the build lays them out in
// build/game/: every one loads and shows something in its own colours, and
// the entrance and the fight show them where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/fight_fixture.h"
#include "combat/fight_turns.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "explore/entrance.h"
#include "explore/walk_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The build folder is compiled in, so the pictures are found from whatever folder a test runs in.
const fs::path kGameDir = fs::path(VORLANIS_BUILD_DIR) / "game";

// Fifty entrance pictures and one more, 51 names in all.
std::vector<std::string> ShippedNames() {
  std::vector<std::string> names;
  for (int n = 1; n <= 50; ++n) names.push_back(EntrancePictureName(n));
  names.push_back("VORLAN-T.BMP");
  return names;
}

// A rectangle of pixels, row after row.
std::vector<uint32_t> Cut(const uint32_t* px, int x, int y, int w, int h) {
  // The rows are con::kWidth pixels apart whatever the width of the cut, so px must be a whole
  // screen of that width. Nothing is clipped: the caller keeps the rectangle inside.
  std::vector<uint32_t> out;
  for (int r = y; r < y + h; ++r) out.insert(out.end(), px + r * con::kWidth + x, px + r * con::kWidth + x + w);
  return out;
}

// What a picture file looks like drawn into a 96 x 96 square.
std::vector<uint32_t> DrawnSquare(const fs::path& file) {
  // This wipes the screen and draws over it. The corners are inclusive, so 0 to 95 makes 96
  // pixels, and the result is a copy that outlasts later drawing.
  con::Cls();
  con::LoadPicture(file.string());
  con::DrawPicture(0, 0, 95, 95);
  con::FreePicture();
  return Cut(con::PixelsRgb(), 0, 0, 96, 96);
}

// Of the 45,000 pixels more than 4,500 must be lit and at least one must stay black. The colours
// are gathered over all the pictures, so the 500 is asked of the whole set and not of a single
// one.
TEST(ShippedPictures, EveryOneLoadsAndShowsItsCreatureInItsOwnColours) {
  std::set<uint32_t> own;
  for (const std::string& name : ShippedNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(kGameDir / name));
    con::Cls();
    ASSERT_NO_THROW(con::LoadPicture((kGameDir / name).string()));
    con::DrawPicture(0, 0, 249, 179);
    con::FreePicture();
    const std::vector<uint32_t> px = Cut(con::PixelsRgb(), 0, 0, 250, 180);
    const auto lit = std::count_if(px.begin(), px.end(), [](uint32_t c) { return c != 0; });
    EXPECT_GT(lit, 250 * 180 / 10) << "something stands in the picture";
    EXPECT_LT(lit, 250 * 180) << "on black";
    own.insert(px.begin(), px.end());
  }
  for (int k = 0; k < 16; ++k) own.erase(con::PaletteRgb(k));
  EXPECT_GT(own.size(), 500u) << "shaded in colours beyond the 16 drawing colours";
}

using ShippedEntrance = testing::WalkFixture;

TEST_F(ShippedEntrance, TheFirstDescentShowsFourPicturesAndKeepsMonsterPicturesOn) {
  std::vector<std::vector<uint32_t>> looks;
  // The looks are taken first, because each one clears the screen. They are drawn at the same 96 x
  // 96 as in the entrance, since a picture scaled to another size would not match pixel for pixel.
  for (int n = 1; n <= 50; ++n) looks.push_back(DrawnSquare(kGameDir / EntrancePictureName(n)));
  for (const std::string& name : ShippedNames()) fs::copy_file(kGameDir / name, name);
  Member(0);
  g.GameState[GameState::MonsterPicturesOff] = 0;
  g.ResumeFlag = 0;
  const fs::path shot = fs::current_path() / "entrance.png";
  WalkState walk;
  Run("wait 300\nshot " + shot.string() + "\ntype 0\n", [&] { EnterLabyrinth(g, walk, false); });
  EXPECT_EQ(g.GameState[GameState::MonsterPicturesOff], 0);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 1) << "the descent went on";
  int w = 0, h = 0;
  std::vector<uint32_t> png;
  ASSERT_TRUE(testing_support::ReadPngRgb(shot.string(), w, h, png));
  // Cut steps from row to row by con::kWidth, so a shot of another width must stop the test here.
  ASSERT_EQ(w, con::kWidth);
  // Which pictures appear is left open: each square has to equal one of the fifty. The squares
  // stand in pairs with one free column between, as 0 to 95 and then 97.
  for (int x : {0, 97, 446, 543}) {
    const std::vector<uint32_t> square = Cut(png.data(), x, 0, 96, 96);
    EXPECT_NE(std::find(looks.begin(), looks.end(), square), looks.end()) << "one of the 50 pictures at x " << x;
  }
}

TEST(ShippedFight, AGroupWithoutItsOwnPictureShowsItsSpeciesInTheCorner) {
  const fs::path dir = testing_support::OwnFolder() / "shipped_fight_run";
  // copy_file refuses to overwrite, so whatever an earlier run left must go first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const std::string& name : ShippedNames()) fs::copy_file(kGameDir / name, dir / name);
  // Monster id 59 is species 9 (THIEF): 3CVOR.BMP is not shipped, AVOR.BMP is.
  const std::vector<uint32_t> thief = DrawnSquare(dir / "AVOR.BMP");
  auto p = std::make_unique<testing::FightParty>();
  p->Group(1, 1, 5, 59);
  p->g.GroupUnidentified[1] = 0;
  const fs::path shot = dir / "fight.png";
  con::HeadlessRun run;
  run.dir = dir.string();
  con::RunHeadless(run, [&] {
    con::Cls();
    p->f.FightGroupIndex = 1;
    ShowGroupPicture(p->g, p->f);
    con::SavePng(shot.string());
    return 0;
  });
  int w = 0, h = 0;
  std::vector<uint32_t> png;
  ASSERT_TRUE(testing_support::ReadPngRgb(shot.string(), w, h, png));
  ASSERT_EQ(w, con::kWidth);
  // The corner covers x 537 to 632 and y 104 to 199. Comparing inside EXPECT_TRUE keeps 9,216
  // pixel values out of a failure message.
  EXPECT_TRUE(Cut(png.data(), 537, 104, 96, 96) == thief) << "group 2's corner shows the species picture";
  // Row 103 is the one just above the corner, and x 580 lies within its width.
  EXPECT_EQ(png[103 * con::kWidth + 580], 0u) << "nothing above the corner";
}

}  // namespace
}  // namespace game
