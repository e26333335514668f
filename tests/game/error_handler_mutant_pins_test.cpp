// The error handler's edges: the music formats whose stop is sent, and the
// missing start-up file looked for again after exactly a second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "console/frontend.h"
#include "console/testing.h"
#include "game/error_handler.h"
#include "game/mouse.h"

namespace game {
namespace {

namespace fs = std::filesystem;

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
    con::testing::HeadlessRun run;
    run.script = "wait 10\ntype a\n";
    run.dir = Dir().string();
    run.soundLog = log.string();
    con::testing::RunHeadless(run, [&] {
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
  con::testing::HeadlessRun run;
  run.script = "wait 500\n";
  run.dir = Dir().string();
  con::testing::RunHeadless(run, [&] {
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
  con::testing::HeadlessRun run;
  run.script = "wait 10\ngrid " + grid + "\ntype x\n";
  run.dir = Dir().string();
  con::testing::RunHeadless(run, [&] {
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
  con::testing::HeadlessRun run;
  run.script = "wait 10\nclick 5 5\nwait 500\n";
  run.dir = Dir().string();
  con::testing::RunHeadless(run, [&] {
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
