// The miracle's effect choice and its revival chooser, the map's choice of
// floor and the teleport's square chooser, drawn into the picture, read at
// their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "game/random_table.h"
#include "labyrinth/flread.h"
#include "magic/spells.h"
#include "magic/spl_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace miracle_map_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ShotShows;

class MiracleMapPicture : public SplFixture {};

// A spell of three effects lists them in order: each number left of its
// button, the effect's name inside it.
TEST_F(MiracleMapPicture, TheMiraclesChoicesStandAtTheirPixels) {
  g.GameState[GameState::NoMapSave] = 1;
  g.GameState[GameState::MiracleSpell] = 53;
  g.SpellTable(53, SpellTable::Power) = 3;
  ASSERT_TRUE(RunScript(Captured("CAPTURE\ntype 1\n", "miracle_effects"), [&] { MRCH(g); }));
  EXPECT_TRUE(ShotShows("miracle_effects", {{162, 291, " 1", 13, 0},
                                            {200, 291, "モンスターをすべて消滅させる", 13, kAnyGround},
                                            {162, 327, " 2", 13, 0},
                                            {200, 327, "生存者のＡＣを５０低下させる", 13, kAnyGround},
                                            {162, 363, " 3", 13, 0},
                                            {200, 363, "生存者の状態を正常に戻す", 13, kAnyGround}}));

  // Two of the dead to choose from: the way back stands over its button.
  MakeCharacter(3, "ドナ", 3, 1, 0, 20, 25000);
  MakeCharacter(4, "エド", 3, 1, 0, 20, 25000);
  Join(3);
  Join(4);
  g.GameState[GameState::CellOrMiracle] = 7;
  g.GameState[GameState::CasterTarget] = 201;
  g.GameState[GameState::SpellCode] = 53;
  ASSERT_TRUE(RunScript(Captured("CAPTURE\ntype 0\n", "miracle_revival"), [&] { WorkMiracle(g, 0); }));
  EXPECT_TRUE(ShotShows("miracle_revival", {{464, 126, "0   戻る", 13, kAnyGround}}));
}

// Below the depth that offers other floors, the map asks which: each key
// inside its box, the cost below the second.
TEST_F(MiracleMapPicture, TheMapsFloorChoiceStandsAtItsPixels) {
  TempDir dir("floorchoice");
  con::SetRndState(con::kRndInitialState);
  FillRandomTable(g);
  g.PartyState[PartyState::Floor] = 15;
  g.GameState[GameState::LeftFloor] = 0;
  FLREAD(g);
  g.PartyState[PartyState::DeepestFloor] = 100;
  g.GameState[GameState::MemoryUses] = 6;
  g.GameState[GameState::MapRequest] = 2;
  ASSERT_TRUE(RunScript(Captured("CAPTURE\ntype 0\ntype n\n", "map_floor_choice"), [&] { SPL(g); }));
  EXPECT_TRUE(ShotShows("map_floor_choice", {{203, 330, "0  この階", 13, kAnyGround},
                                             {315, 330, "1  別の階", 13, kAnyGround},
                                             {331, 364, "２回分消費します", 13, 0}}));
}

// The teleport's square chooser: twenty buttons of 63 pixels, the first row
// keyed by digits, the second by letters, each key left of its button and
// the number large inside (a large number's blank overlaps the key beside
// it, so the second row is read from its digits).
TEST_F(MiracleMapPicture, TheTeleportsSquareChooserStandsAtItsPixels) {
  TempDir dir("squarechooser");
  g.GameState[GameState::NoMapSave] = 1;
  con::SetRndState(con::kRndInitialState);
  FillRandomTable(g);
  g.PartyState[PartyState::Floor] = 5;
  g.GameState[GameState::LeftFloor] = 0;
  FLREAD(g);
  g.PartyState[PartyState::DeepestFloor] = 30;
  ASSERT_TRUE(RunScript(Captured("type 12\nkey Enter\nCAPTURE\ntype 3\ntype b\n", "teleport_squares"),
                        [&] { Cast(51, 100); }));
  EXPECT_TRUE(ShotShows("teleport_squares", {{0, 349, " 0", 13, 0},
                                             {17, 340, " 0", 13, kAnyGround, 2, 2},
                                             {567, 349, " 9", 13, kAnyGround},
                                             {584, 340, " 9", 13, kAnyGround, 2, 2},
                                             {8, 397, "A", 13, 0},
                                             {25, 388, "10", 13, kAnyGround, 2, 2},
                                             {575, 397, "J", 13, kAnyGround},
                                             {592, 388, "19", 13, kAnyGround, 2, 2}}));
}

}  // namespace miracle_map_picture
}  // namespace game::testing
