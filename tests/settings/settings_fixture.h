#pragma once
// A game in a folder of its own, for running the settings, help and record
// screens under the headless front end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/tables.h"

namespace game::testing {

class SettingsFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;

  void SetUp() override {
    folder_.Enter("vorlanis-settings-");
    con::Cls();
    con::Color(7);
    FillNameTables(g);
    g.GameState[GameState::MessageTime] = 0;
  }
  void TearDown() override {
    folder_.Leave();
  }

  // Runs `body` under the headless front end with the script, the clock set
  // to `clock` ("YY/MM/DD HH:MM:SS"; empty: the front end's default).
  template <typename F>
  void Run(const std::string& script, F&& body, const std::string& clock = "") {
    con::HeadlessRun run;
    run.script = script;
    run.clock = clock;
    run.soundLog = (folder_.path() / "sound.log").string();
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      body();
      return 0;
    });
  }

  static std::string S(const char* utf8) { return con::Sjis(utf8); }
  static std::string Cells(int row, int col, size_t len) { return con::GridRow(row).substr(col, len); }
  static int Pixel(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }
  // A screenshot to look at.
  static void Shot(const std::string& name) { con::SavePng(testing_support::ScreenFile(name + ".png")); }

  static void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& name) {
    return testing_support::ReadWholeFile(name);
  }
  std::string SoundLog() const { return ReadFile((folder_.path() / "sound.log").string()); }

 private:
  testing_support::TestFolder folder_;
};

}  // namespace game::testing
