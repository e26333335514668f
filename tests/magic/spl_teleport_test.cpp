// The chosen teleport at the edges of its rules: the floors offered by the
// caster's level-7 points, what a far jump costs and who pays, the floor and
// square answers the questions take, and what each step leaves on the screen
// when the action area was full of old text.
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/png_pixels.h"
#include "magic/spl_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace teleport {

constexpr char kTeleportRefused[] = R"(













xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooooooooボブ は VARPO を唱えたoooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooo移動できません            oooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
)";
constexpr char kTeleportFloor[] = R"(













xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooooooooボブ は VARPO を唱えたoooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooooo地下何階に移動しますか ?                                  o
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooInput  0 - 29 ooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx 同じ階での移動は .（ピリオド）を入力xxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxx現在は地下 5 階にいますxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
)";
constexpr char kTeleportNorthTyped[] = R"(













xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooooooooボブ は VARPO を唱えたoooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooo         北にいくつの地点へ移動しますか ?                            o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxx                                                                      x
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxx                                                            xxxxxxxxxxy
)";
constexpr char kTeleportNorthPeriod[] = R"(













xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooooooooボブ は VARPO を唱えたoooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooo         北にいくつの地点へ移動しますか ?                            o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxxx                                                                     x
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxx                                                  xxxxxxxxxxxxy
)";
constexpr char kTeleportEast[] = R"(













xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooooooooボブ は VARPO を唱えたoooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooo               東にいくつの地点へ移動しますか ?                      o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxxx                                                                     x
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxx                                                  xxxxxxxxxxxxy
)";
constexpr char kTeleportMoved[] = R"(













xxxxxxxxx                                                                      x
ooooooooo                                                                      o
xxxxxxxxx                                                                      x
oooooooooo               東にいくつの地点へ移動しますか ?                      o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxxx                                                                     x
oooooooooo                                                                     o
xxxxxxxxx                                                                      x
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxx                                                            xxxxxxxxxxy
)";
constexpr char kTeleportThrownUp[] = R"(













xxxxxxxxx                                                                      x
ooooooooo                                                                      o
xxxxxxxxx                                                                      x
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
)";

class Teleport : public SplFloorFixture {
 protected:
  // Level-7 mage points of roster slot s.
  float& Most7(int s) { return g.MemberStats(s, MemberStats::MagePointsMax + 6); }
  float& Now7(int s) { return g.MemberStats(s, MemberStats::MagePoints + 6); }
  // Old text over the whole action area, so that every cell a step leaves
  // or clears shows.
  static void FillActionArea() {
    testing_support::MarkRows(13, 23, 'o', 'x');
    con::Locate(79, 23);
    con::Print("y");
  }
  // Line `row` of a captured grid, without its trailing blanks.
  static std::string Line(const std::string& grid, int row) {
    size_t at = 0;
    for (int r = 0; r < row && at != std::string::npos; ++r) at = grid.find('\n', at) + 1;
    const std::string line = grid.substr(at, grid.find('\n', at) - at);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
};

// The floors the question offers, by the caster's level-7 points: up to 9 at
// most, a thousand floors either way; from 10, a thousand for each point
// left and one more, at most ten thousand below 100 points and thirty
// thousand from 100; an item's cast takes its own multiplier instead. The
// line under it names the cost of the far jump from a deepest floor of 1002.
TEST_F(Teleport, TheFloorsOfferedByTheLevel7Points) {
  struct Case {
    float floor, deepest, most, now, item, n;
    const char* input;
    const char* below;  // row 21
  };
  const char* kPerThousand = "                   １０００階につき１ＭＰを消費します";
  const char* kWithin = "                   一回の移動距離は１０００階以内です";
  const Case cases[] = {
      {5, 10000, 8, 5, 0, 1, "Input  0 - 1005", kWithin},
      {5, 10000, 9, 5, 0, 1, "Input  0 - 1005", kWithin},
      {5, 10000, 10, 5, 0, 1, "Input  0 - 6005", kPerThousand},
      {3000, 5000, 5, 5, 0, 1, "Input  2000 - 4000", kWithin},
      {5, 30000, 99, 50, 0, 1, "Input  0 - 10005", kPerThousand},
      {5, 30000, 100, 50, 0, 1, "Input  0 - 29999", kPerThousand},
      // A deepest floor past the last (a save's) offers no floor beyond 30000,
      // and the thousands are counted from the party's floor whatever it is.
      {1, 40000, 100, 50, 0, 1, "Input  0 - 30000", kPerThousand},
      {35000, 40000, 100, 50, 0, 1, "Input  5000 - 30000", kPerThousand},
      {5000, 10000, 50, 1, 0, 1, "Input  3000 - 7000", kWithin},
      {5, 30000, 50, 0, 1, 3, "Input  0 - 3005", ""},
      {5, 30000, 50, 2, 1, 3, "Input  0 - 3005", ""},
      {5, 1001, 50, 5, 0, 1, "Input  0 - 1000", ""},
      {5, 1002, 50, 5, 0, 1, "Input  0 - 1001", kPerThousand},
      {5, 1003, 50, 5, 0, 1, "Input  0 - 1002", kPerThousand},
      {5, 1002, 11, 2, 0, 1, "Input  0 - 1001", kPerThousand},
      {5, 1002, 10, 2, 0, 1, "Input  0 - 1001", kPerThousand},
      {5, 1002, 9, 2, 0, 1, "Input  0 - 1001", kWithin},
      {5, 1002, 50, 1, 0, 1, "Input  0 - 1001", kWithin},
      {5, 1002, 50, 0, 0, 1, "Input  0 - 1001", kWithin},
  };
  TempDir dir("range");
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    g.PartyState[PartyState::DeepestFloor] = c.deepest;
    g.GameState[GameState::ItemCast] = c.item;
    Most7(1) = c.most;
    Now7(1) = c.now;
    con::Cls();
    const std::string name = "range.txt";
    RunScript(testing_support::GridAndShot(name), [&] { Cast(51, 100, c.n); });
    const std::string grid = testing_support::GridText(name);
    SCOPED_TRACE(std::to_string(c.floor) + " " + std::to_string(c.deepest) + " " + std::to_string(c.most) + " " +
                 std::to_string(c.now) + " " + std::to_string(c.item));
    EXPECT_EQ(Line(grid, 18), std::string("                           ") + c.input);
    EXPECT_EQ(Line(grid, 21), c.below);
  }
}

// A jump of more than 1000 floors costs a cast more for each thousand beyond
// the first, charged to the caster, who is named the member now; the
// caster's own multiplier record is cleared as the cast ends and no other
// party row is touched. The identify spell's word ends from floor 1000 on.
TEST_F(Teleport, AFarJumpIsPaidPerThousandBeyondTheFirst) {
  MakeCharacter(3, "ドナ", 2, 1, 10, 60);
  struct Case {
    int caster;
    float chosen;
    float now7;        // the caster's level-7 points after (10 before)
    float member;      // GameState CurrentMember after (7 before)
    float row0, row1;  // the multipliers of party rows 0 and 1 after (77 before)
    bool identifyKept;
  };
  const Case cases[] = {
      {1, 999, 10, 7, 77, 0, true},  {1, 1000, 10, 7, 77, 0, false}, {1, 1005, 10, 7, 77, 0, false},
      {1, 1006, 9, 1, 77, 0, false}, {1, 2006, 8, 1, 77, 0, false},  {0, 1006, 9, 0, 0, 77, false},
      {3, 1006, 9, 3, 77, 77, false},
  };
  TempDir dir("far");
  for (const Case& c : cases) {
    EnterFloor(5);
    g.PartyState[PartyState::DeepestFloor] = 30000;
    g.PartyState[PartyState::Position] = 10507;
    g.PartyState[PartyState::IdentifySpell] = 3005;
    g.GameState[GameState::CurrentMember] = 7;
    g.PartyCombat(0, PartyCombat::Multiplier) = 77;
    g.PartyCombat(1, PartyCombat::Multiplier) = 77;
    Most7(c.caster) = 50;
    Now7(c.caster) = 10;
    const std::string chosen = std::to_string(static_cast<int>(c.chosen));
    SCOPED_TRACE(std::to_string(c.caster) + " to " + chosen);
    EXPECT_TRUE(RunScript("type " + chosen + "\nkey Enter\ntype 1\ntype 1\n",
                          [&] { Cast(51, static_cast<float>(c.caster * 100)); }));
    EXPECT_EQ(g.PartyState[PartyState::Floor], c.chosen);
    EXPECT_EQ(g.PartyState[PartyState::Position], 10101);
    EXPECT_EQ(Now7(c.caster), c.now7);
    EXPECT_EQ(g.GameState[GameState::CurrentMember], c.member);
    EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), c.row0);
    EXPECT_EQ(g.PartyCombat(1, PartyCombat::Multiplier), c.row1);
    EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], c.identifyKept ? 3005 : 0);
  }
}

// The answers the floor question and the square chooser take: a floor reads
// from the line's first five characters; "." only above the deepest floor;
// 0 north or east, J for 19; a click takes a button's area to its edges
// (the upper row down to y 382, the lower to 428) and nothing beside it.
TEST_F(Teleport, TheAnswersTheQuestionsTake) {
  struct Case {
    float floor, deepest;
    const char* script;
    float after, position;
  };
  const Case cases[] = {
      {5, 30000, "type \"   +.5\"\nkey Enter\ntype 12\nkey Enter\ntype 1\ntype 1\n", 12, 10101},
      {5, 30000, "type 100006\nkey Enter\ntype 1\ntype 1\n", 10000, 10101},
      {5, 5, "type .\nkey Enter\ntype 3\nkey Enter\ntype 1\ntype 1\n", 3, 10101},
      {5, 30, "type .\nkey Enter\ntype 0\ntype j\n", 5, 11900},
      {5, 30, "type .\nkey Enter\ntype 5\ntype 0\n", 5, 10005},
      {5, 30, "type .\nkey Enter\nclick 631 350\nclick 19 429\nclick 586 336\nclick 19 383\n", 5, 11009},
      {5, 30, "type .\nkey Enter\nclick 630 382\nclick 64 383\nclick 63 428\n", 5, 11009},
  };
  TempDir dir("answers");
  for (const Case& c : cases) {
    EnterFloor(c.floor);
    g.PartyState[PartyState::DeepestFloor] = c.deepest;
    g.PartyState[PartyState::Position] = 10507;
    Most7(1) = 100;
    Now7(1) = 50;
    SCOPED_TRACE(c.script);
    EXPECT_TRUE(RunScript(c.script, [&] { Cast(51, 100); }));
    EXPECT_EQ(g.PartyState[PartyState::Floor], c.after);
    EXPECT_EQ(g.PartyState[PartyState::Position], c.position);
  }
}

// Where the chosen teleport may start: a bonus floor of any number refuses
// it; the expert mode wants the stairs, whatever the hundreds of the square.
TEST_F(Teleport, WhereTheChosenTeleportMayStart) {
  struct Case {
    float bonus, expert, square;
    bool refused;
  };
  const Case cases[] = {
      {1, 0, 0, true}, {0, 0, 0, false}, {0, 1, 0, true}, {0, 1, 107, false}, {0, 1, 208, false}, {0, 1, 106, true},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::BonusFloor] = c.bonus;
    g.GameState[GameState::ExpertMode] = c.expert;
    g.FloorMap(5, 7, 0) = c.square;
    g.PartyState[PartyState::DeepestFloor] = 30;
    g.GameState[GameState::SpellCode] = 0;
    // Refused, the cast ends at once; else it waits for the floor.
    EXPECT_EQ(RunScript("", [&] { Cast(51, 100); }), c.refused) << c.bonus << " " << c.expert << " " << c.square;
    EXPECT_EQ(g.PartyState[PartyState::Position], 10507);
  }
}

// Each step's screen over an action area full of old text: the refusal, the
// floor question, the square questions after a typed floor and after ".",
// the east question, and the screen after a move and after a fight's throw
// two floors up, both within the floor group.
TEST_F(Teleport, WhatEachStepLeavesOfTheActionArea) {
  struct Case {
    const char* name;
    float bonus, code;
    std::vector<drawpin::Window> draws;
    const char* script;  // CAPTURE where the screen is taken; none: at the end
    const char* expected;
  };
  const Case cases[] = {
      {"teleport_refused.txt", 1, 51, {}, "key Enter\nCAPTURE\nkey Enter\n", kTeleportRefused},
      {"teleport_floor.txt", 0, 51, {}, "CAPTURE\ntype 0\nkey Enter\n", kTeleportFloor},
      {"teleport_north_typed.txt", 0, 51, {}, "type 12\nkey Enter\nCAPTURE\ntype 1\ntype 1\n", kTeleportNorthTyped},
      {"teleport_north_period.txt", 0, 51, {}, "type .\nkey Enter\nCAPTURE\ntype 1\ntype 1\n", kTeleportNorthPeriod},
      {"teleport_east.txt", 0, 51, {}, "type .\nkey Enter\ntype 1\nCAPTURE\ntype 2\n", kTeleportEast},
      {"teleport_moved.txt", 0, 51, {}, "type 8\nkey Enter\ntype 1\ntype 1\n", kTeleportMoved},
      {"teleport_thrown_up.txt", 0, 151, {drawpin::Below(0.5L), drawpin::Between(0.2L, 0.3L)}, "", kTeleportThrownUp},
  };
  TempDir dir("screens");
  for (const Case& c : cases) {
    EnterFloor(5);
    g.PartyState[PartyState::DeepestFloor] = 30;
    g.PartyState[PartyState::Position] = 10507;
    g.GameState[GameState::BonusFloor] = c.bonus;
    g.GameState[GameState::MessageTime] = c.bonus > 0 ? 10000 : 0;
    con::Cls();
    FillActionArea();
    if (!c.draws.empty()) drawpin::StateFor(c.draws);
    RunScript(testing_support::Captured(c.script, c.name), [&] { Cast(c.code, 100); });
    if (std::string(c.script).find("CAPTURE") == std::string::npos) {
      EXPECT_TRUE(testing_support::GridNowIs(c.name, c.expected));
    } else {
      EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected));
    }
  }
}

// The square chooser's buttons as drawn: the last, J (19), from (586, 384)
// to (630, 428), white at its sides.
TEST_F(Teleport, TheSquareButtonsStandAtTheirPixels) {
  TempDir dir("chooser");
  EnterFloor(5);
  g.PartyState[PartyState::DeepestFloor] = 30;
  const std::string shot = testing_support::OwnFile("chooser.png");
  EXPECT_TRUE(RunScript("type .\nkey Enter\nshot " + shot + "\ntype 1\ntype 1\n", [&] { Cast(51, 100); }));
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(shot, width, height, rgb));
  con::Cls();
  con::Pset(0, 0, 15);
  const uint32_t white = con::PixelsRgb()[0];
  struct Case {
    int x, y;
    bool edge;
  };
  const Case cases[] = {{586, 386, true}, {585, 386, false}, {630, 386, true}, {631, 386, false},
                        {600, 384, true}, {600, 383, false}, {600, 428, true}, {600, 429, false}};
  for (const Case& c : cases) EXPECT_EQ(rgb[static_cast<size_t>(c.y) * 640 + c.x] == white, c.edge) << c.x << "," << c.y;
}

}  // namespace teleport
}  // namespace game::testing
