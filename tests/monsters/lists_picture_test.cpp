// The bestiary's page buttons and the chest's caster choice, drawn into the
// picture, read at their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "monsters/bestiary.h"
#include "monsters/chest.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace lists_picture {

using testing_support::Captured;
using testing_support::kAnyGround;
using testing_support::ShotShows;

class ListsPicture : public testing::ChestFixture {};

// A full page offers the next and the way back, each label across its
// button; the last page only the way back, large.
TEST_F(ListsPicture, TheBestiarysButtonsStandAtTheirPixels) {
  for (int id = 0; id < 41; ++id) MarkMonsterDefeated(g, id);
  con::HeadlessRun run;
  run.script = Captured("CAPTURE\n", "bestiary_full_page") + "type 1\n" + Captured("CAPTURE\n", "bestiary_last_page") +
               "type 0\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    g.GameState[GameState::MonsterPicturesOff] = 1;
    KIROKU(g);
    return 0;
  });
  EXPECT_TRUE(ShotShows("bestiary_full_page",
                        {{156, 401, "1   次を見る    (N)", 13, kAnyGround}, {360, 401, "0     戻る      (E)", 13, kAnyGround}}));
  EXPECT_TRUE(ShotShows("bestiary_last_page", {{296, 392, "戻る", 13, kAnyGround, 2, 2}}));
}

// The identify spell asks who casts it: one who knows it and has its points
// stands lit, the other dimmed, each number left of the name's box.
TEST_F(ListsPicture, TheChestsCasterChoiceStandsAtItsPixels) {
  Member(0, "ANNA", 1, 1, 60, 60);
  Member(1, "BORIS", 0, 1, 60, 60);
  SetSpellKnown(g, 0, 7, true);
  g.MemberStats(0, MemberStats::PriestPoints + 1) = 3;
  RunStep(Captured("CAPTURE\ntype 0\n", "chest_caster"), 1, ChestIdentifySpell);
  EXPECT_TRUE(ShotShows("chest_caster", {{232, 138, " 1  ANNA", 13, kAnyGround},
                                         {232, 168, " 2  BORIS", 5, kAnyGround},
                                         {412, 142, "0  戻る", 13, kAnyGround}}));
}

}  // namespace lists_picture
}  // namespace game
