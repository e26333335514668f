// The group pictures' layouts and marks, and what happens when a picture
// cannot be loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/error_handler.h"
#include "turn_fixture.h"

namespace game {
namespace {

using testing::FightParty;

// For a cell without a cross the last three numbers are not compared, so they are written as 0.
struct Expect { int x, y, size; bool marked; int mx, my, mag; };

// A wrong number of cells ends the check at once, before the loop could index past the end of the
// shorter list; k in a failure is the cell's index.
void Check(const std::vector<PictureCell>& cells, const std::vector<Expect>& want) {
  ASSERT_EQ(cells.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    const PictureCell& c = cells[k];
    const Expect& w = want[k];
    EXPECT_EQ(c.x, w.x) << k;
    EXPECT_EQ(c.y, w.y) << k;
    EXPECT_EQ(c.size, w.size) << k;
    EXPECT_EQ(c.marked, w.marked) << k;
    if (w.marked) {
      EXPECT_EQ(c.markX, w.mx) << k;
      EXPECT_EQ(c.markY, w.my) << k;
      EXPECT_EQ(c.magnification, w.mag) << k;
    }
  }
}

// The able monsters take the first cells and the crosses the rest: with one able of three, cells 2
// and 3 are marked. In a cell of 48 the cross stands 8 right and 6 down, at twice the size.
TEST(GroupPictureCells, ThreeStandingOneAble) {
  Check(GroupPictureCells(3, 1, false, 0, 0),
        {{0, 0, 48, false, 0, 0, 0}, {48, 0, 48, true, 56, 6, 2}, {0, 48, 48, true, 8, 54, 2}});
}

// Six fill one cell of 64 and five of 32 around it. The cross is 8 in and 8 down, three times
// magnified in the large cell, but the lower middle cell has it only 6 in: x + 38 in a cell that
// starts at x + 32.
TEST(GroupPictureCells, SixStandingNoneAbleAtGroupOnesCorner) {
  const int x = 537, y = 104;
  Check(GroupPictureCells(6, 0, false, x, y),
        {{x, y, 64, true, x + 8, y + 8, 3},
         {x + 64, y, 32, true, x + 72, y + 8, 1},
         {x + 64, y + 32, 32, true, x + 72, y + 40, 1},
         {x, y + 64, 32, true, x + 8, y + 72, 1},
         {x + 32, y + 64, 32, true, x + 38, y + 72, 1},
         {x + 64, y + 64, 32, true, x + 72, y + 72, 1}});
}

// Nine stand in rows of three, 32 apart; with seven able, only the cells of index 7 and 8 are
// crossed.
TEST(GroupPictureCells, FiveLeavesTheLowerRightCornerAndNineFillTheGrid) {
  EXPECT_EQ(GroupPictureCells(5, 5, false, 0, 0).size(), 5u);
  const auto nine = GroupPictureCells(9, 7, false, 0, 0);
  ASSERT_EQ(nine.size(), 9u);
  const int xs[] = {0, 32, 64, 0, 32, 64, 0, 32, 64};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(nine[static_cast<size_t>(k)].x, xs[k]);
    EXPECT_EQ(nine[static_cast<size_t>(k)].y, 32 * (k / 3));
    EXPECT_EQ(nine[static_cast<size_t>(k)].marked, k >= 7);
  }
}

// One picture of 96 stands for the whole group, so it is crossed only when nobody can act: two
// able of nine leave it clear. The cross lies 16 right and 13 down of the corner, 5 + 16 = 21 and
// 210 + 13 = 223. A single monster gets this layout without asking.
TEST(GroupPictureCells, OnePictureWhenAskedOrForOneMonster) {
  Check(GroupPictureCells(9, 2, true, 5, 210), {{5, 210, 96, false, 0, 0, 0}});
  Check(GroupPictureCells(9, 0, true, 5, 210), {{5, 210, 96, true, 21, 223, 4}});
  Check(GroupPictureCells(1, 0, false, 5, 104), {{5, 104, 96, true, 21, 117, 4}});
}

TEST(ShowGroupPicture, MissingPicturesLeaveTheAreaAndTheStateAtZero) {
  auto p = std::make_unique<FightParty>();
  p->Group(2, 3, 5, 29999);  // no picture file of either name in the test folder
  p->g.GroupUnidentified[2] = 0;
  con::ClearGraphics();
  // An unchanged version shows that the failed load drew nothing.
  const auto before = con::ScreenVersion();
  p->f.FightGroupIndex = 2;
  ShowGroupPicture(p->g, p->f);
  EXPECT_EQ(p->f.FightPictureState, 0);
  EXPECT_EQ(con::ScreenVersion(), before);
  // A group with nobody standing, a duel, or the guardian fight: nothing, state untouched.
  p->f.FightPictureState = 7;
  // The 7 is a marker, since an attempt to load would leave 0 as above. Each condition is set
  // alone and taken back before the next, so each must stop the drawing by itself.
  p->g.GameState[GameState::MadMember] = 1;
  ShowGroupPicture(p->g, p->f);
  EXPECT_EQ(p->f.FightPictureState, 7);
  p->g.GameState[GameState::MadMember] = 0;
  p->g.GameState[GameState::GuardianFight] = 1;
  ShowGroupPicture(p->g, p->f);
  EXPECT_EQ(p->f.FightPictureState, 7);
  p->g.GameState[GameState::GuardianFight] = 0;
  p->g.GroupAlive[2] = 0;
  ShowGroupPicture(p->g, p->f);
  EXPECT_EQ(p->f.FightPictureState, 7);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// As outside a fight: the numbers at (60, 15), the game halted until the
// window is closed, and then a failure status.
TEST(FightErrorHandler, StopsAsTheMainHandlerDoesAndEndsWithAFailureStatus) {
  struct Case { con::RuntimeError error; const char* shown; };
  // The error given no second number is expected to show 24 in its place.
  const Case cases[] = {{con::RuntimeError(6, 120), " 6  120"}, {con::RuntimeError(9), " 9  24"}};
  for (const Case& c : cases) {
    auto p = std::make_unique<FightParty>();
    std::string row;
    con::HeadlessRun run;
    // The handler halts until the window closes, so without the close the run would not reach its
    // end.
    run.script = "wait 100\nclose\n";
    const int exitCode = con::RunHeadless(run, [&] {
      con::Cls();
      try {
        FightErrorHandler(p->g, p->f, c.error);
      } catch (const con::ProgramEnd&) {
        // The row is read while the numbers still stand on the screen; the exception then goes on,
        // because the exit status comes from it and not from the 0 below.
        row = con::GridRow(15);
        throw;
      }
      return 0;
    });
    EXPECT_EQ(exitCode, kErrorExitCode) << c.shown;
    EXPECT_EQ(row.substr(60, std::string(c.shown).size()), c.shown);
  }
}

}  // namespace
}  // namespace game

#include <filesystem>
#include <fstream>

#include "frontend/front_ends.h"

namespace game {
namespace {

// A white 24-bit bitmap of 8 x 8 pixels.
void WriteWhiteBitmap(const std::filesystem::path& file) {
  // Everything starts at 255, which makes the pixels white; rows of 24 bytes need no padding, and
  // the file is 54 + 192 = 246 bytes.
  std::vector<uint8_t> b(54 + 8 * 24, 255);
  auto put32 = [&](size_t at, uint32_t v) {
    for (size_t k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  // The header must be cleared before its fields are set, as those not written below have to be
  // zero.
  for (size_t k = 0; k < 54; ++k) b[k] = 0;
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 8);
  put32(22, 8);
  b[26] = 1;
  b[28] = 24;
  put32(34, 8 * 24);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Both corners are included, so x to x + 47 is 48 pixels. The screen is one byte a pixel, 640 to a
// row, and colour is compared with that byte.
int CountColour(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t* px = con::Pixels();
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += px[y * 640 + x] == colour;
  return n;
}

TEST(ShowGroupPicture, AMissingOwnPictureFallsBackToTheSpeciesAndCrossesThoseWhoCannotAct) {
  namespace fs = std::filesystem;
  const fs::path dir = testing_support::OwnFolder() / "group_picture_run";
  // The fallback depends on 3CVOR.BMP being absent, so nothing may be left from an earlier run.
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteWhiteBitmap(dir / "AVOR.BMP");  // the species of monster id 59; its own 3CVOR.BMP is missing
  auto p = std::make_unique<FightParty>();
  p->Group(1, 3, 5, 59);
  p->g.GroupUnidentified[1] = 0;
  // The first and third monsters are out, yet cells 2 and 3 get the crosses: the cells follow the
  // number able to act, not the monsters' places.
  p->g.MonsterState(1, 0, MonsterState::Status) = 1;  // asleep: two of three cannot act
  p->g.MonsterState(1, 2, MonsterState::Status) = 2;
  con::HeadlessRun run;
  run.script = "shot " + testing_support::ScreenFile("group1.png") + "\n";
  run.dir = dir.string();
  con::RunHeadless(run, [&] {
    con::Cls();
    p->f.FightGroupIndex = 1;
    ShowGroupPicture(p->g, p->f);
    EXPECT_EQ(p->f.FightPictureState, 0);
    const int x = 537, y = 104;
    // A cell has 48 x 48 = 2304 pixels, so more than 2000 means it is nearly all white.
    EXPECT_GT(CountColour(x, y, x + 47, y + 47, 15), 2000) << "cell 1 drawn white";
    EXPECT_EQ(CountColour(x, y, x + 47, y + 47, 5), 0) << "cell 1 is not crossed";
    EXPECT_GT(CountColour(x + 48, y, x + 95, y + 47, 5), 20) << "cell 2 crossed in red";
    EXPECT_GT(CountColour(x, y + 48, x + 47, y + 95, 5), 20) << "cell 3 crossed in red";
    EXPECT_EQ(CountColour(x + 48, y + 48, x + 95, y + 95, 15), 0) << "no fourth cell";
    con::SavePng(testing_support::ScreenFile("group1.png"));
    return 0;
  });
}

// An identified group shows its own picture, an unknown one the species
// picture; a layout word whose last digit is 1 asks for one picture.
TEST(ShowGroupPicture, TheOwnPictureForAKnownGroupAndOnePictureWhenAsked) {
  namespace fs = std::filesystem;
  const fs::path dir = testing_support::OwnFolder() / "group_picture_own";
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteWhiteBitmap(dir / "3CVOR.BMP");  // monster id 59's own picture; its species picture is missing
  struct Case {
    float unidentified, layout;
    bool drawn, fourthCell;
  };
  // A known group draws three cells and leaves the lower right empty. An unknown one draws
  // nothing, as it does not fall back to its own picture. Layout 11 ends in 1, so one picture of
  // 96 covers the fourth cell too.
  const Case cases[] = {{0, 0, true, false}, {1, 0, false, false}, {0, 11, true, true}};
  for (const Case& c : cases) {
    auto p = std::make_unique<FightParty>();
    p->Group(1, 3, 5, 59);
    p->g.GroupUnidentified[1] = c.unidentified;
    p->g.PartyState[PartyState::PictureLayout] = c.layout;
    con::HeadlessRun run;
    run.dir = dir.string();
    con::RunHeadless(run, [&] {
      con::Cls();
      p->f.FightGroupIndex = 1;
      ShowGroupPicture(p->g, p->f);
      const int x = 537, y = 104;
      EXPECT_EQ(CountColour(x, y, x + 47, y + 47, 15) > 2000, c.drawn) << c.unidentified << " " << c.layout;
      EXPECT_EQ(CountColour(x + 48, y + 48, x + 95, y + 95, 15) > 2000, c.fourthCell)
          << c.unidentified << " " << c.layout;
      return 0;
    });
  }
}


// The message time changed in a fight redraws every group's picture unless
// the pictures are off.
TEST(FightMessageTime, RedrawsEveryGroupUnlessThePicturesAreOff) {
  struct Case {
    float off;
    float lastGroup;
  };
  // The redraw leaves the index at the last group, 3. The 9 set beforehand is no group's number,
  // so finding it again shows that no redraw took place.
  for (const Case c : {Case{0, 3}, Case{1, 9}}) {
    auto p = std::make_unique<FightParty>();
    p->Join(0, "ALICE");
    p->g.GameState[GameState::MonsterPicturesOff] = c.off;
    p->f.FightGroupIndex = 9;
    RunStep(*p, "type 1\n", [&] { ChangeFightMessageTime(p->g, p->f); });
    // The answer 1 sets the time to 100 whether or not the pictures are on.
    EXPECT_EQ(p->g.GameState[GameState::MessageTime], 100) << c.off;
    EXPECT_EQ(p->f.FightGroupIndex, c.lastGroup) << c.off;
  }
}

// The group pictures are drawn again in every corner unless they are off.
TEST(FightMessageTime, TheRedrawGoesThroughEveryGroup) {
  struct Case {
    float off;
    float lastGroup;
  };
  // No group is set up here: the index must pass through all four corners even so.
  for (const Case c : {Case{0, 3}, Case{1, 9}}) {
    FightParty p;
    p.g.GameState[GameState::MonsterPicturesOff] = c.off;
    p.f.FightGroupIndex = 9;
    fight::RedrawGroupPictures(p.g, p.f);
    EXPECT_EQ(p.f.FightGroupIndex, c.lastGroup) << c.off;
  }
}


// Writes a cell as its corner and size, then for a crossed one the cross's corner and
// magnification: "48,48 48 x56,54*2; ".
std::string Layout(const std::vector<PictureCell>& cells) {
  std::string s;
  for (const PictureCell& c : cells) {
    s += std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.size);
    if (c.marked) s += " x" + std::to_string(c.markX) + "," + std::to_string(c.markY) + "*" + std::to_string(c.magnification);
    s += "; ";
  }
  return s;
}

TEST(GroupPictureCells, AtTheEdgesOfEachLayout) {
  struct Case {
    int n;
    const char* layout;
  };
  // Two are able in each case, so the first two cells carry no cross. Four is the last count in
  // cells of 48, five brings the large cell, and seven starts the grid of 32; ten gives the same
  // nine cells as a full grid.
  const Case cases[] = {
      {4, "0,0 48; 48,0 48; 0,48 48 x8,54*2; 48,48 48 x56,54*2; "},
      {5, "0,0 64; 64,0 32; 64,32 32 x72,40*1; 0,64 32 x8,72*1; 32,64 32 x38,72*1; "},
      {7, "0,0 32; 32,0 32; 64,0 32 x72,8*1; 0,32 32 x8,40*1; 32,32 32 x40,40*1; 64,32 32 x72,40*1; "
          "0,64 32 x8,72*1; "},
      {10, "0,0 32; 32,0 32; 64,0 32 x72,8*1; 0,32 32 x8,40*1; 32,32 32 x40,40*1; 64,32 32 x72,40*1; "
           "0,64 32 x8,72*1; 32,64 32 x40,72*1; 64,64 32 x72,72*1; "},
  };
  for (const Case& c : cases) EXPECT_EQ(Layout(GroupPictureCells(c.n, 2, false, 0, 0)), c.layout) << c.n;
}

}  // namespace
}  // namespace game
