// The crosses over the monsters that cannot act, drawn into the group's
// picture, read at their pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "common/picture_text.h"
#include "common/test_folder.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "monsters/chest_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace group_marks_picture {

using testing_support::kAnyGround;
using testing_support::PictureNowShows;

// Group 1 (its corner at 537, 104) of three, two asleep: the second and
// third cells crossed, twice magnified, over a white picture.
TEST(GroupMarksPicture, TheCrossesStandOverTheirCells) {
  namespace fs = std::filesystem;
  const fs::path dir = testing_support::OwnFolder() / "group_marks_run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  testing::WriteBitmap(dir / "AVOR.BMP", 8, 8, 255, 255, 255);  // the species of monster id 59
  auto p = std::make_unique<testing::FightParty>();
  p->Group(1, 3, 5, 59);
  p->g.GroupUnidentified[1] = 0;
  p->g.MonsterState(1, 0, MonsterState::Status) = 1;
  p->g.MonsterState(1, 2, MonsterState::Status) = 2;
  con::HeadlessRun run;
  run.dir = dir.string();
  con::RunHeadless(run, [&] {
    con::Cls();
    p->f.FightGroupIndex = 1;
    ShowGroupPicture(p->g, p->f);
    EXPECT_TRUE(PictureNowShows("group_marks", {{593, 110, "×", 5, kAnyGround, 2, 2},
                                                {545, 158, "×", 5, kAnyGround, 2, 2},
                                                {545, 110, "  ", 5, 15}}));
    return 0;
  });
}

}  // namespace group_marks_picture
}  // namespace game
