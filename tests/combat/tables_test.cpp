// The fight's fixed tables, whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/bitmap.h"
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "turn_fixture.h"

namespace game {
namespace {

// The scroll indexes whose spells keep power 1 when an item casts them in a
// fight, whatever its grade; every other index casts at 2 to the grade.
TEST(ItemCastPowerTable, EveryScrollIndex) {
  const int kept[] = {1, 5, 6, 10, 12, 16, 18, 20, 22, 23, 30, 31, 39, 40, 43, 45, 46, 48, 49};
  for (int index = 0; index < 50; ++index) {
    bool fixed = false;
    for (int k : kept) fixed = fixed || k == index;
    // A scroll of grade 1 (item numbers 1001 to 2000) with this index.
    const float item = static_cast<float>(1000 + 20 * index + 18);
    EXPECT_EQ(ItemCastMultiplier(item), fixed ? 1 : 2) << "the scroll of index " << index;
  }
}

// Each group's picture at its corner of the fight screen: a group of one
// shows one picture of 96 pixels from there, and nothing left of it or above.
TEST(GroupPictureCornerTable, EachGroupAtItsCorner) {
  namespace fs = std::filesystem;
  const fs::path dir = testing_support::OwnFolder() / "group_corners";
  fs::create_directories(dir);
  // Monster id 59's own picture, all white.
  std::ofstream(dir / "3CVOR.BMP", std::ios::binary) << app::Bitmap24(8, 8, std::vector<uint32_t>(64, 0xFFFFFF));
  const int corners[4][2] = {{5, 104}, {537, 104}, {5, 210}, {537, 210}};
  for (int group = 0; group < 4; ++group) {
    auto p = std::make_unique<testing::FightParty>();
    p->Group(group, 1, 5, 59);
    p->g.GroupUnidentified[group] = 0;
    con::HeadlessRun run;
    run.dir = dir.string();
    con::RunHeadless(run, [&] {
      con::Cls();
      p->f.FightGroupIndex = static_cast<float>(group);
      ShowGroupPicture(p->g, p->f);
      const auto white = [](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
          for (int x = x1; x <= x2; ++x) n += con::Pixels()[y * con::kWidth + x] == 15;
        return n;
      };
      const int x = corners[group][0], y = corners[group][1];
      EXPECT_EQ(white(x, y, x + 95, y + 95), 96 * 96) << "the picture of group " << group;
      EXPECT_EQ(white(x - 1, y - 1, x - 1, y + 95) + white(x, y - 1, x + 95, y - 1), 0)
          << "left of or above the picture of group " << group;
      return 0;
    });
  }
}

}  // namespace
}  // namespace game
