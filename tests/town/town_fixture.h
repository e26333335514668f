#pragma once
// A roster on a cleared screen, with the rule tables, for the castle, temple
// and hotel tests; Run drives a screen through the headless front end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_fixture.h"
#include "game/tables.h"

namespace game::testing {

class TownFixture : public PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    FillRuleTables(g);
    g.NameSlots[3] = "HOTEL";
    g.NameSlots[4] = "TEMPLE";
    g.NameSlots[5] = "CASTLE";
    g.GameState[GameState::MessageTime] = 0;
  }

  // A character of race 0 with every stat at `stat` (item flags none).
  void Member(int s, const std::string& name, int cls, double level, float condition = 1, float stat = 10) {
    MakeCharacter(s, name, cls, 1, 10, 10, condition);
    g.MemberValues(s, MemberValues::Level) = level;
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = stat;
  }

  // Runs `screen` under the headless front end with the script (a capture
  // command "grid NAME" writes NAME.txt in the build folder).
  void Run(const std::string& script, const std::function<void()>& screen) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      screen();
      return 0;
    });
  }
  // A grid the test reads stays in its own folder; a picture is for looking at.
  static std::string Capture(const std::string& name) {
    return name.ends_with(".png") ? testing_support::ScreenFile(name) : testing_support::OwnFile(name);
  }
  static std::string ReadCapture(const std::string& name) {
    return testing_support::ReadWholeFile(Capture(name));
  }
  // Row r of the text grid as UTF-8, without trailing blanks.
  static std::string Line(int r) {
    const std::string grid = con::GridUtf8();
    size_t at = 0;
    for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
    return grid.substr(at, grid.find('\n', at) - at);
  }
};

}  // namespace game::testing
