#pragma once
// A game with its tables filled and a roster built by hand, and a way to run
// the training ground from any of its places under the headless front end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "game/features.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/screen_text.h"
#include "game/tables.h"
#include "guild/train.h"

namespace game::testing {

class GuildFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;
  guild::TrainLocals t;

  void SetUp() override {
    con::Cls();
    FillNameTables(g);
    FillRuleTables(g);
    const char* classes[] = {"剣士", "祈祷師", "術士", "斥候", "護法騎士", "術剣士", "影刃", "賢導師"};
    const char* races[] = {"平原族", "森霊族", "岩窟族", "湖畔族", "小足族"};
    for (int c = 0; c < 8; ++c) g.ClassNames[c] = con::Sjis(classes[c]);
    for (int r = 0; r < 5; ++r) g.RaceNames[r] = con::Sjis(races[r]);
    for (int s = 0; s < 20; ++s) SetDefaultFeatures(g, s);
  }

  // A character in slot s: class, alignment, race and the race's base stats.
  void MakeCharacter(int s, const std::string& nameUtf8, int cls = 0, int alignment = 2, int race = 0) {
    g.MemberNames[s] = con::Sjis(nameUtf8);
    g.MemberStats(s, MemberStats::Condition) = 1;
    g.MemberStats(s, MemberStats::ClassCode) = static_cast<float>(cls + 100 * alignment + 1000 * race);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = g.RaceStats(race, k);
    g.MemberValues(s, MemberValues::Level) = 1;
  }
  void Join(int s) {
    const int n = static_cast<int>(g.PartyState[PartyState::Count]) + 1;
    g.PartyState[n] = static_cast<float>(s + 1);
    g.PartyState[PartyState::Count] = static_cast<float>(n);
  }

  // Runs the guild from `from` with the script; true when the guild was left
  // by its own "0" (false: the script ran out first).
  bool Run(const std::string& script, guild::Place from = guild::Place::GuildMenu) {
    bool left = false;
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      guild::RunTrain(g, t, from);
      left = true;
      return 0;
    });
    return left;
  }

  // Runs the guild from `from` over a full grid, the script after it.
  void RunOverLetters(const std::string& script, guild::Place from) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      for (int r = 0; r < 23; ++r) PrintAt(0, r, std::string(80, static_cast<char>('a' + r)));
      PrintAt(0, 23, std::string(79, 'x'));
      guild::RunTrain(g, t, from);
      return 0;
    });
  }

  static std::string S(const char* utf8) { return con::Sjis(utf8); }
  static std::string Cells(int row, int col, int len) { return con::GridRow(row).substr(col, len); }
  static int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }
  static void Screenshot(const std::string& name) { con::SavePng(testing_support::ScreenFile(name + ".png")); }
};

}  // namespace game::testing
