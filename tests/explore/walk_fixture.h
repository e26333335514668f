#pragma once
// A party in the labyrinth, in a folder of its own (floor-group files and
// saves land there), for running the walk's routines under the headless
// front end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "console/files.h"
#include "frontend/front_ends.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/random_table.h"
#include "game/tables.h"
#include "labyrinth/calc.h"
#include "labyrinth/flread.h"

namespace game::testing {

class WalkFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;

  void SetUp() override {
    folder_.Enter("vorlanis-walk-");
    NewGame();
  }
  // Sets a new game up as each test starts it: no party, on floor 1 of a
  // labyrinth not yet built, with the message time at 0 and no music.
  void NewGame() {
    con::Cls();
    FillNameTables(g);
    FillRandomTable(g);
    g.GameState[GameState::MessageTime] = 0;
    g.GameState[GameState::MusicState] = 1;
    g.GameState[GameState::NoMapSave] = 1;
    g.PartyState[PartyState::DeepestFloor] = 1;
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(1);
    g.PartyState[PartyState::Floor] = 1;
    g.CurrentFloor = 1;
  }
  void TearDown() override {
    // A script that stops mid-screen may leave the game's file open: the
    // next test of the same process must find none.
    con::FileCloseAll();
    folder_.Leave();
  }

  // Roster slot s joins the party as the next member.
  void Member(int s, float condition = 1, double hp = 30, double gold = 0) {
    g.MemberNames[s] = "M" + std::to_string(s);
    g.MemberStats(s, MemberStats::Condition) = condition;
    g.MemberValues(s, MemberValues::Level) = 3;
    g.MemberValues(s, MemberValues::HP) = hp;
    g.MemberValues(s, MemberValues::MaxHP) = 40;
    g.MemberValues(s, MemberValues::Gold) = gold;
    const int n = static_cast<int>(g.PartyState[PartyState::Count]) + 1;
    g.PartyState[PartyState::Count] = static_cast<float>(n);
    g.PartyState[n] = static_cast<float>(s + 1);
  }

  // Builds the party's floor as the labyrinth entry does.
  void BuildFloor(float floor) {
    g.PartyState[PartyState::Floor] = floor;
    g.CurrentFloor = floor;
    g.GameState[GameState::LeftFloor] = 0;
    FLREAD(g);
  }

  // Member 1 with `gold`, on floor `floor` (the deepest reached), at the
  // wandering shop's teleport down (service 4), spells free to work.
  void AtTheTeleportDown(float floor, double gold) {
    Member(0, 1, 30, gold);
    g.MemberStats(0, MemberStats::ClassCode) = 100;  // an alignment, as every save that loads holds
    g.PartyState[PartyState::DeepestFloor] = floor;
    g.GameState[GameState::DeepestCheck] = DeepestCheckOf(floor);
    BuildFloor(floor);
    g.GameState[GameState::ShopService] = 4;
    g.PartyState[PartyState::Position] = 20305;
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 0;
  }

  // The first square of the floor with square code `code`.
  bool FindSquare(int code, int& x, int& y) const {
    for (x = 0; x < 20; ++x)
      for (y = 0; y < 20; ++y)
        if (static_cast<int>(g.FloorMap(x, y, 0)) % 100 == code) return true;
    return false;
  }

  // Puts the party where the way ahead is open (or, with `open` false, a
  // wall), so that a step is made (or refused).
  void FaceWay(bool open = true) {
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y)
        for (int facing = 0; facing < 4; ++facing) {
          g.PartyState[PartyState::Position] = WithFacing(static_cast<float>(100 * x + y), facing);
          const int kind = CalcCell(g, 0);
          if (open ? kind == WallKind::Open : kind == WallKind::Wall) return;
        }
    FAIL() << "no such way on the floor";
  }

  // Runs `body` under the headless front end with the script.
  template <typename F>
  void Run(const std::string& script, F&& body) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      body();
      return 0;
    });
  }

 private:
  testing_support::TestFolder folder_;
};

}  // namespace game::testing
