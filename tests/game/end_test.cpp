#include "game/end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/failing_folder.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"

namespace game {
namespace {

TEST(EndGame, NoticeOnlyAfterASavedGameOfTheFirstLabyrinthBelowFloor100) {
  struct Case { float deepest, quitWithoutSave, labyrinth; bool notice; };
  const Case cases[] = {{99, 0, 0, true}, {100, 0, 0, false}, {0, 0, 0, true},
                        {99, 1, 0, false}, {99, 0, 1, false}};
  for (const auto& c : cases) {
    auto g = std::make_unique<Game>();
    g->PartyState[PartyState::DeepestFloor] = c.deepest;
    g->GameState[GameState::QuitWithoutSave] = c.quitWithoutSave;
    g->MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = c.labyrinth;
    EXPECT_EQ(ShowsNotice(*g), c.notice) << c.deepest << " " << c.quitWithoutSave << " " << c.labyrinth;
  }
}

TEST(EndGame, CloseButtonTakesItsBoxAndEverythingBelow) {
  EXPECT_TRUE(ChoiceOfClick(NoticeClose(), 270, 393) == 1);
  EXPECT_TRUE(ChoiceOfClick(NoticeClose(), 370, 431) == 1);
  EXPECT_FALSE(ChoiceOfClick(NoticeClose(), 269, 400) == 1);
  EXPECT_FALSE(ChoiceOfClick(NoticeClose(), 371, 400) == 1);
  EXPECT_FALSE(ChoiceOfClick(NoticeClose(), 300, 392) == 1);
}

// A click on the notice's close button ends the game there: a key typed
// after it is never asked for.
TEST(EndGame, AClickOnTheCloseButtonClosesTheNotice) {
  con::HeadlessRun run;
  run.script = "click 300 400\nkey Enter\n";
  int handed = 0;
  run.onInput = [&](bool given, int) {
    if (given) ++handed;
  };
  con::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    EndGame(*g);
    return 0;
  });
  EXPECT_EQ(handed, 1);
}

// The play log's end lines on a folder that cannot take them (a folder in
// the log's place, a file-size limit the log is already past), at the end of
// a game and at the end the break makes: the log is named in words, stays as
// it was, and the game ends all the same once the player has read it.
TEST(EndGame, EndLinesThatCannotBeWrittenAreNamedAndTheGameStillEnds) {
  using testing_support::Fault;
  enum class Ender { Game, Break };
  struct Case { Ender ender; Fault fault; };
  const Case cases[] = {{Ender::Game, Fault::FolderInPlace},
                        {Ender::Game, Fault::SizeLimit},
                        {Ender::Break, Fault::FolderInPlace},
                        {Ender::Break, Fault::SizeLimit}};
  const std::string log(300, 'x');  // longer than the size limit lets a file grow
  for (const Case& c : cases) {
    const bool atBreak = c.ender == Ender::Break;
    SCOPED_TRACE(std::string(atBreak ? "the break, " : "the game's end, ") + testing_support::FaultName(c.fault));
    const std::filesystem::path dir = testing_support::OwnFolder() / "end_lines";
    std::filesystem::remove_all(dir);
    std::string told;
    int code = -1;
    {
      testing_support::FailingFolder folder(dir, c.fault);
      std::ofstream(dir / "RECORD.DAT", std::ios::binary) << log;
      con::HeadlessRun run;
      run.dir = dir.string();
      run.script = "key Enter\n";
      // The screen as the key that reads it is handed over.
      run.onInput = [&](bool handed, int) {
        if (handed) told = con::GridUtf8();
      };
      folder.Break("RECORD.DAT");
      code = con::RunHeadless(run, [&] {
        auto g = std::make_unique<Game>();
        InstallMouseClickHandler(*g);
        g->GameState[GameState::QuitWithoutSave] = 1;  // no notice after the end
        g->PlayLogRunOpen = true;
        if (atBreak) {
          EndAfterBreak(*g);
          return 0;
        }
        EndGame(*g);
      });
      folder.Heal();
    }
    EXPECT_EQ(code, 0);
    const size_t at = told.find("RECORD.DAT に書き込めませんでした（前のままです）");
    EXPECT_NE(at, std::string::npos) << told;
    EXPECT_EQ(told.find(" 75 "), std::string::npos) << told;
    if (c.fault == Fault::FolderInPlace) {
      EXPECT_TRUE(std::filesystem::is_directory(dir / "RECORD.DAT"));
    } else {
      EXPECT_EQ(testing_support::ReadWholeFile(dir / "RECORD.DAT"), log);
    }
  }
}

}  // namespace
}  // namespace game
