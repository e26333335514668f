#include "common/test_folder.h"
#include "game/error_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/mouse.h"

#include "frontend/front_ends.h"
#include "frontend/frontend_testing.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  int attempts = 0;
  Recovery recovery = Recovery::Retry;
  bool returned = false;
  std::string grid;  // the text grid when the step was tried again, or at the close
};

// Runs one main-routine step that fails once with `number` (at file phase
// `phase`), under the headless front end in `dir`, with the script.
Outcome FailOnce(int number, int step, float phase, const std::string& script, const fs::path& dir) {
  Outcome out;
  con::HeadlessRun run;
  run.script = script;
  run.dir = dir.string();
  out.exitCode = con::RunHeadless(run, [&] {
    con::Cls();  // nothing left from an earlier run
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    g->SoundNames[3] = "MIDI1";
    g->GameState[GameState::FilePhase] = phase;
    struct Closed {};
    try {
      out.recovery = RunMainStep(*g, step, [&] {
        if (++out.attempts == 1) throw con::RuntimeError(number);
        out.grid = con::GridUtf8();
      });
      if (out.attempts == 1) out.grid = con::GridUtf8();
    } catch (const con::ProgramEnd&) {
      out.grid = con::GridUtf8();
      throw;
    }
    out.returned = true;
    return 0;
  });
  return out;
}

// Row r of a grid dump.
std::string Row(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}

class ErrorHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("handler-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ErrorHandler, DiskTroubleIsReportedAndTheStepRunAgainAfterAKeyOrClick) {
  struct Case { int number; const char* message; const char* answer; };
  const Case cases[] = {
      {60, "ＤＩＳＫがセットされてません", "type a"},
      {72, "ＤＩＳＫがセットされてません", "click 5 5"},
      {67, "ＤＩＳＫにスペースがないです", "type a"},
      {73, "ＤＩＳＫが書き込み禁止です　", "click 600 400"},
  };
  for (const auto& c : cases) {
    const Outcome o = FailOnce(c.number, MainStep::TownSave, 1, std::string("wait 60\n") + c.answer + "\n", dir_);
    EXPECT_TRUE(o.returned) << c.number;
    EXPECT_EQ(o.attempts, 2) << c.number;
    EXPECT_EQ(o.recovery, Recovery::Done) << c.number;
    EXPECT_EQ(Row(o.grid, 23).substr(22), c.message) << c.number;
    EXPECT_EQ(Row(o.grid, 14), std::string(33, ' ') + "準備ができたら") << c.number;
    EXPECT_NE(Row(o.grid, 15).find("Click Left Button"), std::string::npos) << c.number;
  }
}

TEST_F(ErrorHandler, MissingStartUpFileIsLookedForAgainWithinASecond) {
  const Outcome o = FailOnce(63, MainStep::NameTable, 0, "wait 500\n", dir_);
  EXPECT_TRUE(o.returned);
  EXPECT_EQ(o.attempts, 2);
  // 26 bytes from column 57: the last character wraps to the next row.
  EXPECT_EQ(Row(o.grid, 20).substr(57), "シナリオデ―タがありま");
  EXPECT_EQ(Row(o.grid, 21), "せん");
}

TEST_F(ErrorHandler, SaveFileEndingEarlyGoesOnToItsChecksAndNothingElseDoes) {
  const Outcome save = FailOnce(54, MainStep::SaveFileRead, 0, "", dir_);
  EXPECT_TRUE(save.returned);
  EXPECT_EQ(save.attempts, 1);
  EXPECT_EQ(save.recovery, Recovery::CheckSaveFile);

  const Outcome names = FailOnce(54, MainStep::NameTable, 0, "wait 10\ntype a\n", dir_);
  EXPECT_FALSE(names.returned);
  EXPECT_EQ(names.exitCode, 0);
  EXPECT_EQ(Row(names.grid, 23), "");  // the end cleared the window
}

TEST_F(ErrorHandler, UnexpectedErrorsStopWithTheirNumbersAndTheSaveIsNeverDeleted) {
  std::ofstream(dir_ / "VOR95-U.DAT") << "save";
  struct Case { int number; int step; float phase; const char* shown; };  // grid rows end at their last mark
  const Case cases[] = {
      {64, MainStep::TownSave, 1, " 64  22"},
      {63, MainStep::TownSave, 1, " 63  22"},  // missing only counts at start-up
      {9, MainStep::Screen + 3, 1, " 9  103"},
      {54, MainStep::EndGameLog, 1, " 54  23"},
      {75, MainStep::Screen + 3, 1, " 75  103"},  // words only for a step with a file of its own
  };
  for (const auto& c : cases) {
    const Outcome o = FailOnce(c.number, c.step, c.phase, "wait 300\nclose\n", dir_);
    EXPECT_FALSE(o.returned) << c.number;
    EXPECT_EQ(o.attempts, 1) << c.number;
    EXPECT_EQ(Row(o.grid, 15).substr(60), c.shown) << c.number;
    EXPECT_EQ(o.exitCode, kErrorExitCode) << "closed after the stop: " << c.number;
  }
  EXPECT_TRUE(fs::exists(dir_ / "VOR95-U.DAT"));
}

// A start-up file or the play log that cannot be used at all (a folder in
// its place, a file-size limit) is named in words, not by a number, and the
// step is run again once the player is ready.
TEST_F(ErrorHandler, AStartUpFileOrThePlayLogThatCannotBeUsedIsNamedAndTriedAgain) {
  struct Case { int step; int row; const char* words; };
  const Case cases[] = {
      {MainStep::PlayLogStart, 23, "RECORD.DAT に書き込めませんでした（前のままです）"},
      {MainStep::NameTable, 12, "VORLAN-S.DAT を開けませんでした"},  // clear of the title
      {MainStep::SaveFileRead, 12, "VOR95-U.DAT を開けませんでした"},
  };
  for (const auto& c : cases) {
    const Outcome o = FailOnce(75, c.step, 0, "wait 60\ntype a\n", dir_);
    EXPECT_TRUE(o.returned) << c.step;
    EXPECT_EQ(o.attempts, 2) << c.step;
    EXPECT_EQ(o.recovery, Recovery::Done) << c.step;
    EXPECT_EQ(Row(o.grid, c.row).substr(22), c.words) << c.step;
    EXPECT_EQ(Row(o.grid, 14), std::string(33, ' ') + "準備ができたら") << c.step;
    EXPECT_EQ(Row(o.grid, 15).find(" 75 "), std::string::npos) << Row(o.grid, 15);
  }
}

// The stop of the music is sent whether or not anything plays, even at
// start-up before the sound names are filled.
TEST_F(ErrorHandler, StopsTheMusicOfTheCurrentFormat) {
  struct Case { int number; int step; const char* alias; const char* sent; };
  const Case cases[] = {
      {60, MainStep::TownSave, "WAVE1", "CLOSE WAVE1\n"},
      {63, MainStep::NameTable, "", "CLOSE \n"},
      {54, MainStep::SaveFileRead, "", "CLOSE \n"},
  };
  for (const auto& c : cases) {
    const fs::path log = dir_ / "sound.log";
    con::HeadlessRun run;
    run.script = "wait 10\ntype a\n";
    run.dir = dir_.string();
    run.soundLog = log.string();
    con::RunHeadless(run, [&] {
      auto g = std::make_unique<Game>();
      InstallMouseClickHandler(*g);
      g->GameState[GameState::MusicType] = 1;
      g->SoundNames[4] = c.alias;
      int attempts = 0;
      RunMainStep(*g, c.step, [&] {
        if (++attempts == 1) throw con::RuntimeError(c.number);
      });
      return 0;
    });
    EXPECT_EQ(testing_support::ReadWholeFile(log), c.sent) << c.number;
  }
}

class ErrorHandlerEdges : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Enter("vorlanis-handler-"); }
  void TearDown() override { folder_.Leave(); }
  fs::path Dir() const { return folder_.path(); }

 private:
  testing_support::TestFolder folder_;
};

// Formats 0 to 2 have the aliases 3 to 5; a format outside them sends nothing.
TEST_F(ErrorHandlerEdges, TheStopIsSentForTheThreeFormatsOnly) {
  struct Case {
    float format;
    const char* sent;
  };
  const Case cases[] = {{-1, ""}, {0, "CLOSE MIDI1\n"}, {2, "CLOSE CD1\n"}, {3, ""}};
  for (const Case& c : cases) {
    const fs::path log = Dir() / "sound.log";
    fs::remove(log);
    con::HeadlessRun run;
    run.script = "wait 10\ntype a\n";
    run.dir = Dir().string();
    run.soundLog = log.string();
    con::RunHeadless(run, [&] {
      auto g = std::make_unique<Game>();
      InstallMouseClickHandler(*g);
      g->GameState[GameState::MusicType] = c.format;
      const char* const names[] = {"S0", "S1", "S2", "MIDI1", "WAVE1", "CD1", "S6"};
      for (int i = 0; i < 7; ++i) g->SoundNames[i] = names[i];
      int attempts = 0;
      RunMainStep(*g, MainStep::TownSave, [&] {
        if (++attempts == 1) throw con::RuntimeError(60);
      });
      return 0;
    });
    EXPECT_EQ(testing_support::ReadWholeFile(log), c.sent) << c.format;
  }
}

TEST_F(ErrorHandlerEdges, AMissingStartUpFileIsLookedForAgainAfterExactlyASecond) {
  double first = -1, second = -1;
  con::HeadlessRun run;
  run.script = "wait 500\n";
  run.dir = Dir().string();
  con::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    int attempts = 0;
    RunMainStep(*g, MainStep::NameTable, [&] {
      if (++attempts == 1) {
        first = con::Timer();
        throw con::RuntimeError(63);
      }
      second = con::Timer();
    });
    return 0;
  });
  EXPECT_EQ(std::lround((second - first) * 100), 100);
}

// The window's tests run apart: SDL's drivers leave what no leak check can
// trace to a library.
class WindowErrorHandler : public ErrorHandlerEdges {};

// In the window the second is slept whole, as 100 passes of the poll, not
// one more.
TEST_F(WindowErrorHandler, SleepsTheMissingFilesSecondAsAHundredPasses) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  int64_t first = -1, second = -1;
  auto g = std::make_unique<Game>();
  con::RunWindow(1, argv, [&] {
    InstallMouseClickHandler(*g);
    int attempts = 0;
    RunMainStep(*g, MainStep::NameTable, [&] {
      if (++attempts == 1) {
        first = con::testing::WindowIdlePasses();
        throw con::RuntimeError(63);
      }
      second = con::testing::WindowIdlePasses();
    });
    return 0;
  });
  EXPECT_EQ(second - first, 100);
}

// The file that could not be written is named at row 23, and the blinking
// prompt stands at column 32 of row 15 until a key.
TEST_F(ErrorHandlerEdges, AnUnwrittenFilesPromptStandsAtColumn32) {
  const std::string grid = testing_support::OwnFile("unwritten.txt");
  con::HeadlessRun run;
  run.script = "wait 10\ngrid " + grid + "\ntype x\n";
  run.dir = Dir().string();
  con::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    con::Cls();
    ReportUnwrittenFile(*g, "A.DAT", nullptr);
    return 0;
  });
  const std::string text = testing_support::ReadWholeFile(grid);
  size_t at = 0;
  for (int r = 0; r < 15; ++r) at = text.find('\n', at) + 1;
  // The grid's rows end at their last character.
  EXPECT_EQ(text.substr(at, text.find('\n', at) - at), std::string(32, ' ') + "   Hit Any Key") << text;
}

// A click ends the wait for a missing start-up file at once.
TEST_F(ErrorHandlerEdges, AClickLooksForAMissingStartUpFileAtOnce) {
  double first = -1, second = -1;
  con::HeadlessRun run;
  run.script = "wait 10\nclick 5 5\nwait 500\n";
  run.dir = Dir().string();
  con::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    int attempts = 0;
    RunMainStep(*g, MainStep::NameTable, [&] {
      if (++attempts == 1) {
        first = con::Timer();
        throw con::RuntimeError(63);
      }
      second = con::Timer();
    });
    return 0;
  });
  EXPECT_EQ(std::lround((second - first) * 100), 10);
}

}  // namespace
}  // namespace game
