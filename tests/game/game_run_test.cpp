// The game run whole through the headless front end, in a fresh copy of the
// game folder: title, town, saving and quitting, the play log, bad data,
// missing and short start-up files, the town's music.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/cp932.h"
#include "console/console_testing.h"
#include "frontend/front_ends.h"
#include "main/main.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/save_file.h"
#include "game/headless_run.h"
#include "game/save_holding.h"
#include "common/test_folder.h"
#include "common/town_save.h"
#include "explore/strong_party.h"

namespace game {
namespace {

using test::FileHolding;
using test::HeadlessGame;
using test::Place;
using test::TownSave;

// The play log's lines (CP932), split at CR LF; `tail` gets what follows the last one.
std::vector<std::string> LogLines(const std::string& bytes, std::string* tail) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  *tail = bytes.substr(from);
  return lines;
}

// Row r of a grid dump.
std::string RunRow(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}

// "開始　yy/mm/dd　hh:mm:ss" with the clock's date; the time only by its form
// when `time` is empty.
void ExpectStamp(const std::string& line, const char* kind, const std::string& date, const std::string& time) {
  const std::string& gap = con::Sjis("　");
  ASSERT_EQ(gap, "\x81\x40");
  ASSERT_EQ(line.size(), 24u) << con::ToUtf8(line);
  EXPECT_EQ(line.substr(0, 4), con::Sjis(kind));
  EXPECT_EQ(line.substr(4, 2), gap);
  EXPECT_EQ(line.substr(6, 8), date);
  EXPECT_EQ(line.substr(14, 2), gap);
  if (time.empty()) {
    // Any clock time: HH:MM:SS.
    const std::string t = line.substr(16);
    const std::string shape = "29:59:59";
    bool ok = t.size() == shape.size();
    for (size_t i = 0; ok && i < t.size(); ++i)
      ok = shape[i] == ':' ? t[i] == ':' : (t[i] >= '0' && t[i] <= shape[i]);
    EXPECT_TRUE(ok) << line;
  } else {
    EXPECT_EQ(line.substr(16), time);
  }
}

TEST(GameRun, SaveAndQuitThenQuitWithoutSavingAppendToThePlayLog) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  const std::string newGameSave = game.Read("VOR95-U.DAT");

  // First run: the town, choice 9, the notice screen's close button.
  EXPECT_EQ(game.Run("grid @/town.txt\nshot @/town.png\ntype 9\ngrid @/notice.txt\nclick 300 410\n"), 0)
      << game.Output();
  const std::string town = game.Capture("town.txt");
  EXPECT_NE(town.find("6         冒険者ギルド"), std::string::npos) << town;
  EXPECT_NE(town.find("9   ＳＡＶＥしてプログラムを終了する"), std::string::npos) << town;
  EXPECT_NE(game.Capture("notice.txt").find("（この画面は地下１００階に到達するまで表示されます）"), std::string::npos);
  const std::string saved = game.Read("VOR95-U.DAT");
  EXPECT_NE(saved, newGameSave) << "choice 9 wrote no save";

  // Second run loads that save and quits without saving.
  EXPECT_EQ(game.Run("grid @/town2.txt\ntype #\n", "26/12/13 08:00:00"), 0) << game.Output();
  EXPECT_NE(game.Capture("town2.txt").find("冒険者ギルド"), std::string::npos) << game.Capture("town2.txt");
  EXPECT_EQ(game.Read("VOR95-U.DAT"), saved) << "\"#\" must not save";

  std::string tail;
  const auto lines = LogLines(game.Read("RECORD.DAT"), &tail);
  EXPECT_EQ(tail, "\x1a");
  ASSERT_EQ(lines.size(), 5u);
  ExpectStamp(lines[0], "開始", "26/12/12", "10:00:00");
  EXPECT_EQ(lines[1], con::Sjis("地下 0 階"));
  ExpectStamp(lines[2], "終了", "26/12/12", "");
  ExpectStamp(lines[3], "開始", "26/12/13", "08:00:00");
  ExpectStamp(lines[4], "終了", "26/12/13", "");
}

TEST(GameRun, AFolderUnderTheSaveTemporaryNameDoesNotKeepChoiceNineFromSaving) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  const std::string before = game.Read("VOR95-U.DAT");
  const auto folder = game.Dir() / "VOR95-U.DAT.new";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "inside.txt", std::ios::binary) << "not ours";
  EXPECT_EQ(game.Run("type 9\nclick 300 410\n"), 0) << game.Output();
  const std::string saved = game.Read("VOR95-U.DAT");
  EXPECT_NE(saved, before) << "choice 9 wrote no save";
  EXPECT_EQ(game.Read("VOR95-U.DAT.new/inside.txt"), "not ours") << "the folder is left as it was";
  for (const auto& e : std::filesystem::directory_iterator(game.Dir()))
    EXPECT_EQ(e.path().filename().string().rfind("VOR95-U.DAT.new.", 0), std::string::npos)
        << e.path() << ": a temporary file left behind";
  // The new save loads.
  EXPECT_EQ(game.Run("grid @/town.txt\ntype #\n", "26/12/13 08:00:00"), 0) << game.Output();
  EXPECT_NE(game.Capture("town.txt").find("冒険者ギルド"), std::string::npos) << game.Capture("town.txt");
}

TEST(GameRun, TheBreakKeyEndsTheRunWithItsEndLineAsQuittingWithoutSavingDoes) {
  REQUIRE_GAME_FOLDER();
  // Once the break's message is up, every way out of it ends as the break
  // does: a key, or closing the window.
  for (const char* way : {"type x", "close"}) {
    HeadlessGame game;
    const std::string before = game.Read("VOR95-U.DAT");
    EXPECT_EQ(game.Run(std::string("grid @/town.txt\nkey Ctrl+C\nwait 20\ngrid @/break.txt\n") + way + "\n",
                       "26/12/14 07:00:00"),
              0)
        << way << game.Output();
    EXPECT_NE(game.Capture("break.txt").find("中断しました"), std::string::npos) << way << game.Capture("break.txt");
    EXPECT_EQ(game.Read("VOR95-U.DAT"), before) << way << ": the break saves nothing";
    std::string tail;
    const auto lines = LogLines(game.Read("RECORD.DAT"), &tail);
    EXPECT_EQ(tail, "\x1a") << way;
    ASSERT_EQ(lines.size(), 2u) << way;
    ExpectStamp(lines[0], "開始", "26/12/14", "07:00:00");
    ExpectStamp(lines[1], "終了", "26/12/14", "");
  }
}

TEST(GameRun, TheNoticeScreenClosesOnAKey) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  EXPECT_EQ(game.Run("type 9\ngrid @/notice.txt\nclick 20 20\nkey Enter\n"), 0) << game.Output();
  EXPECT_NE(game.Capture("notice.txt").find("（この画面は地下１００階に到達するまで表示されます）"), std::string::npos);
  std::string tail;
  EXPECT_EQ(LogLines(game.Read("RECORD.DAT"), &tail).size(), 3u) << "start, floor and end lines";
}

TEST(GameRun, ASaveValueTheNextSaveCouldNotWriteBackShowsTheBadDataScreen) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  TownSave save;
  save.Character(0, {"PRIEST", 1, 2, 5, 20, 20}).Party({0});
  const auto lines = FileHolding(save.g(), {Place::Member, 0, MemberStats::PriestPointsMax}, -909523136, 5000);
  game.Write("VOR95-U.DAT", FileBytes(lines));
  EXPECT_EQ(game.Run("grid @/bad.txt\nkey Enter\n"), 0) << game.Output();
  const std::string grid = game.Capture("bad.txt");
  EXPECT_EQ(RunRow(grid, 5), std::string(28, ' ') + "   ＤＡＴＡが違います") << grid;
  EXPECT_EQ(RunRow(grid, 7), std::string(32, ' ') + "Error Type  12") << grid;
  EXPECT_EQ(game.Read("VOR95-U.DAT"), FileBytes(lines)) << "bad data must stay as it was";
}

TEST(GameRun, BrokenSaveCheckShowsItsErrorTypeAndAKeyEnds) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  // Line 1739 carries the second check sum: one more fails check 7.
  std::string save = game.Read("VOR95-U.DAT");
  size_t at = 0;
  for (int line = 1; line < 1739; ++line) at = save.find("\r\n", at) + 2;
  const size_t end = save.find("\r\n", at);
  save.replace(at, end - at, " " + std::to_string(std::stoi(save.substr(at, end - at)) + 1));
  game.Write("VOR95-U.DAT", save);

  EXPECT_EQ(game.Run("grid @/bad.txt\nshot @/bad.png\nwait 3\ngrid @/first.txt\nwait 50\ngrid @/second.txt\n"
                     "key Enter\n"),
            0)
      << game.Output();
  const std::string grid = game.Capture("bad.txt");
  EXPECT_EQ(RunRow(grid, 5), std::string(28, ' ') + "   ＤＡＴＡが違います") << grid;
  EXPECT_EQ(RunRow(grid, 7), std::string(32, ' ') + "Error Type  7") << grid;
  // "Click Left Button" first, then "   Hit Any Key   " over it.
  EXPECT_EQ(RunRow(game.Capture("first.txt"), 10), std::string(32, ' ') + "Click Left Button");
  EXPECT_EQ(RunRow(game.Capture("second.txt"), 10), std::string(35, ' ') + "Hit Any Key");
  EXPECT_EQ(game.Read("VOR95-U.DAT"), save) << "bad data must stay as it was";
  std::string tail;
  EXPECT_EQ(LogLines(game.Read("RECORD.DAT"), &tail).size(), 1u) << "only the start line";
}

TEST(GameRun, MissingNameTableIsWaitedForWithoutEndingTheRun) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  std::filesystem::remove(game.Dir() / "VORLAN-S.DAT");
  EXPECT_EQ(game.Run("grid @/missing.txt\nshot @/title.png\nwait 500\ngrid @/still.txt\nclose\n"), 0)
      << game.Output();
  for (const char* capture : {"missing.txt", "still.txt"}) {
    const std::string grid = game.Capture(capture);
    EXPECT_NE(grid.find("シナリオデ―タがあり"), std::string::npos) << grid;
  }
  EXPECT_EQ(con::Sjis("―"), "\x81\x5c");
}

TEST(GameRun, ShortNameTableIsReportedByItsName) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  std::string names = game.Read("VORLAN-S.DAT");
  size_t at = 0;
  for (int line = 0; line < 50; ++line) at = names.find("\r\n", at) + 2;
  game.Write("VORLAN-S.DAT", names.substr(0, at));
  EXPECT_EQ(game.Run("grid @/short.txt\nkey Enter\n"), 0) << game.Output();
  const std::string grid = game.Capture("short.txt");
  // In a row of its own, clear of the title below.
  EXPECT_EQ(RunRow(grid, 12), std::string(22, ' ') + "VORLAN-S.DAT が途中で終わっています") << grid;
  EXPECT_EQ(grid.find("ＤＡＴＡが違います"), std::string::npos) << grid;
}

// A name-table line at its part's limit is shown whole (the pub's name
// centred on its row beside the waiting list's heading, the town menu's
// label before the right column's); a longer one is refused at the start by
// its line, in words, and the game ends at the player's key as for a table
// that ends early.
TEST(GameRun, ANameLongerThanItsPlaceIsRefusedByItsLine) {
  REQUIRE_GAME_FOLDER();
  struct Case {
    int line;
    size_t bytes;
    int limit;  // 0: the table loads
  };
  const Case cases[] = {
      {1, 28, 0}, {1, 29, 28}, {1, 302, 28}, {22, 9, 8}, {98, 100000, 12},
  };
  for (const Case& c : cases) {
    HeadlessGame game;
    TownSave save;
    save.Character(0, {"VALE", 1, 0, 1, 20, 20}).Party({});
    save.WriteTo(game);
    std::string names = game.Read("VORLAN-S.DAT");
    size_t at = 0;
    for (int line = 1; line < c.line; ++line) at = names.find("\r\n", at) + 2;
    std::string name = std::string(c.bytes % 2, 'P');
    while (name.size() < c.bytes) name += con::Sjis("酒");
    names.replace(at, names.find("\r\n", at) - at, name);
    game.Write("VORLAN-S.DAT", names);
    const std::string shot = "long-name-" + std::to_string(c.line) + "-" + std::to_string(c.bytes) + ".png";
    const std::string save0 = game.Read("VOR95-U.DAT");
    const std::string trace = std::to_string(c.line) + " at " + std::to_string(c.bytes);
    if (c.limit == 0) {
      EXPECT_EQ(game.Run("grid @/town.txt\nshot @/town.png\ntype 1\ngrid @/pub.txt\nshot @/pub.png\nclose\n"), 0)
          << game.Output();
      std::filesystem::copy_file(game.Work() / "pub.png", testing_support::ScreenFile(shot),
                                 std::filesystem::copy_options::overwrite_existing);
      std::filesystem::copy_file(game.Work() / "town.png", testing_support::ScreenFile("town-" + shot),
                                 std::filesystem::copy_options::overwrite_existing);
      const std::string town = game.Capture("town.txt"), pub = game.Capture("pub.txt");
      EXPECT_EQ(RunRow(town, 6), "  1      " + con::ToUtf8(name) + std::string(3, ' ') + "6         冒険者ギルド")
          << town;
      EXPECT_EQ(RunRow(town, 7), "") << town;
      EXPECT_EQ(RunRow(pub, 0), "   待機中のキャラクター   " + con::ToUtf8(name)) << pub;
      EXPECT_EQ(RunRow(pub, 1).substr(0, 2), "  ") << pub;
      continue;
    }
    EXPECT_EQ(game.Run("grid @/refused.txt\nshot @/refused.png\nkey Enter\ntype 1\n"), 0) << game.Output() << trace;
    std::filesystem::copy_file(game.Work() / "refused.png", testing_support::ScreenFile(shot),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string grid = game.Capture("refused.txt");
    EXPECT_EQ(RunRow(grid, 12), std::string(22, ' ') + "VORLAN-S.DAT の " + std::to_string(c.line) +
                                    " 行目が " + std::to_string(c.limit) + " バイトを超えています")
        << grid;
    EXPECT_EQ(RunRow(grid, 15), "") << "no error number: " << grid;
    EXPECT_EQ(game.Read("VOR95-U.DAT"), save0) << trace;
  }
}

// A start-up file or the play log that the game cannot use (a folder in its
// place; for the play log a FIFO, a file past a file-size limit, a link that
// leads nowhere or one round in a loop) is named in words over the title,
// never shown as a number nor taken for missing data, and waited for.
TEST(GameRun, AStartUpFileThatCannotBeUsedIsNamedAndWaitedFor) {
  REQUIRE_GAME_FOLDER();
  enum class Kind { Folder, SizeLimit, Fifo, LinkToNowhere, LinkLoop };
  struct Case { const char* file; Kind kind; const char* what; int row; const char* words; };
  const char* const unwritten = "RECORD.DAT に書き込めませんでした（前のままです）";
  const Case cases[] = {
      {"RECORD.DAT", Kind::Folder, "a folder", 23, unwritten},
      {"RECORD.DAT", Kind::SizeLimit, "past a size limit", 23, unwritten},
      {"RECORD.DAT", Kind::Fifo, "a FIFO", 23, unwritten},
      {"RECORD.DAT", Kind::LinkToNowhere, "a link into a folder that is not there", 23, unwritten},
      {"RECORD.DAT", Kind::LinkLoop, "a link to itself", 23, unwritten},
      {"VORLAN-S.DAT", Kind::Folder, "a folder", 12, "VORLAN-S.DAT を開けませんでした"},
      {"VOR95-U.DAT", Kind::Folder, "a folder", 12, "VOR95-U.DAT を開けませんでした"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.what);
    HeadlessGame game;
    const std::filesystem::path file = game.Dir() / c.file;
    std::filesystem::remove(file);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limit = saved;
    switch (c.kind) {
      case Kind::Folder: std::filesystem::create_directory(file); break;
      case Kind::SizeLimit:
        game.Write(c.file, std::string(5000, 'x') + "\r\n");
        limit.rlim_cur = 4096;  // room for the captures, none for the log
        break;
      case Kind::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
      case Kind::LinkToNowhere: std::filesystem::create_symlink("gone/RECORD.DAT", file); break;
      case Kind::LinkLoop: std::filesystem::create_symlink(c.file, file); break;
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // A picture to look at, where no limit cuts it short.
    const std::string shot = c.kind == Kind::Folder
                                 ? "shot " + testing_support::ScreenFile(std::string("startup_file_") + c.file + ".png") + "\n"
                                 : "";
    const int code = game.Run("wait 100\ngrid @/told.txt\n" + shot + "key Enter\nwait 100\ngrid @/again.txt\nclose\n");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_EQ(code, 0) << game.Output();
    for (const char* capture : {"told.txt", "again.txt"}) {
      const std::string grid = game.Capture(capture);
      EXPECT_EQ(RunRow(grid, c.row), std::string(22, ' ') + c.words) << grid;
      EXPECT_NE(grid.find("準備ができたら"), std::string::npos) << grid;
      EXPECT_EQ(grid.find("シナリオデ"), std::string::npos) << grid;
      EXPECT_EQ(grid.find(" 75 "), std::string::npos) << grid;
    }
  }
}

TEST(GameRun, TownMusicFallsBackBetweenMidiAndWaveAndStaysSilentWithoutFiles) {
  REQUIRE_GAME_FOLDER();
  struct Case {
    std::vector<std::string> files;
    std::string log;
  };
  const Case cases[] = {
      {{"M-CITY.MID", "M-CITY.WAV"},
       "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
       "OPEN SEQUENCER!M-GUILD.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
       "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"},
      {{"M-CITY.WAV"},
       "OPEN M-CITY.WAV ALIAS WAVE1\nPLAY WAVE1\nCLOSE WAVE1\n"
       "OPEN M-GUILD.WAV ALIAS WAVE1\nPLAY WAVE1\nCLOSE WAVE1\n"
       "OPEN M-CITY.WAV ALIAS WAVE1\nPLAY WAVE1\nCLOSE WAVE1\n"},
  };
  for (const auto& c : cases) {
    HeadlessGame game;
    game.RemoveMusic();
    for (const auto& f : c.files) game.Write(f, "");
    EXPECT_EQ(game.Run("type 6\ntype 0\ntype #\n"), 0) << game.Output();
    EXPECT_EQ(game.SoundLog(), c.log);
  }
  // A refused choice stops the town music too, and the menu waits without it.
  HeadlessGame refused;
  refused.RemoveMusic();
  refused.Write("M-CITY.MID", "");
  EXPECT_EQ(refused.Run("type 1\ntype #\n"), 0) << refused.Output();
  EXPECT_EQ(refused.SoundLog(), "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\nCLOSE MIDI1\n");

  HeadlessGame silent;
  silent.RemoveMusic();
  EXPECT_EQ(silent.Run("type 6\ntype 0\ntype #\n"), 0) << silent.Output();
  const std::string log = silent.SoundLog();
  EXPECT_EQ(log.find("OPEN"), std::string::npos) << log;
  EXPECT_EQ(log.find("PLAY"), std::string::npos) << log;
}

// The strong party in town with music on, under a music path of `length`
// bytes (two folders and the set character "M") that holds the game's music:
// the town's file is looked for under it, and so is the encounter's, which
// is 2 bytes longer, both whether music is on or not.
TEST(GameRun, AMusicPathOfAnyLengthASaveHoldsPlaysOnThroughTheTownAndAFight) {
  REQUIRE_GAME_FOLDER();
  struct Case {
    size_t length;
    bool cityMusic, encounterMusic;
  };
  const Case cases[] = {
      {249, true, true},    // "-ENCOUN.MID" makes 260 bytes
      {250, true, false},   // 261: no encounter music, as without its file
      {251, true, false},   // "-CITY.MID" makes 260 bytes
      {252, false, false},  // 261: the town finds no music and switches it off
      {260, false, false},  // the longest path a save may hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    HeadlessGame game;
    const size_t first = (c.length - 3) / 2;
    const std::string a(first, 'A'), b(c.length - 3 - first, 'B');
    const std::filesystem::path folder = game.Dir() / a / b;
    std::filesystem::create_directories(folder);
    for (const auto& e : std::filesystem::directory_iterator(game.Dir()))
      if (e.path().filename().string().rfind("M-", 0) == 0) std::filesystem::copy(e.path(), folder / e.path().filename());
    auto g = test::StrongParty();
    g->MusicPath[2] = a + "\\" + b + "\\M";
    ASSERT_EQ(g->MusicPath[2].size(), c.length);
    test::WriteStrongSave(game, *g);

    // Into the labyrinth and the first step on floor 1, where RAT waits.
    EXPECT_EQ(game.Run("type 7\ntype 0\nclick 500 415\ntype n\ntype 8\ngrid @/fight.txt\nclose\n"), 0)
        << game.Output();
    const std::string fight = game.Capture("fight.txt");
    EXPECT_NE(fight.find("ALDO は どうしますか ?"), std::string::npos) << fight;
    const std::string log = game.SoundLog();
    const std::string open = "OPEN SEQUENCER!" + g->MusicPath[2];
    EXPECT_EQ(log.find(open + "-CITY.MID ALIAS MIDI1\n") != std::string::npos, c.cityMusic) << log;
    EXPECT_EQ(log.find(open + "-ENCOUN.MID ALIAS MIDI1\n") != std::string::npos, c.encounterMusic) << log;
    if (!c.cityMusic) {
      EXPECT_EQ(log.find("OPEN"), std::string::npos) << log;
    }
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(GameRun, FullDiskWhileSavingKeepsThePreviousSaveAndWaitsForThePlayer) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  const std::string before = game.Read("VOR95-U.DAT");
  con::testing::FailWritesAfter(100);
  con::HeadlessRun run;
  run.dir = game.Dir().string();
  run.script = "type 9\nwait 50\ngrid " + (game.Work() / "full.txt").string() + "\nclose\n";
  EXPECT_EQ(con::RunHeadless(run, GameMain), 0);
  con::testing::FailWritesAfter(-1);

  const std::string grid = game.Capture("full.txt");
  EXPECT_NE(grid.find("ＤＩＳＫにスペースがないです"), std::string::npos) << grid;
  EXPECT_NE(grid.find("準備ができたら"), std::string::npos) << grid;
  EXPECT_EQ(game.Read("VOR95-U.DAT"), before);
  std::string tail;
  EXPECT_EQ(LogLines(game.Read("RECORD.DAT"), &tail).size(), 1u) << "no end line: the game did not end";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// One character, in the party.
std::unique_ptr<Game> PartyOfOne() {
  auto g = std::make_unique<Game>();
  NewGameState(*g);
  g->MemberNames[0] = "TESTER";
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->MemberStats(0, MemberStats::ClassCode) = MakeClassCode(0, 1, 0);
  g->MemberValues(0, MemberValues::Level) = 5;
  g->MemberValues(0, MemberValues::HP) = 30;
  g->MemberValues(0, MemberValues::MaxHP) = 42;
  g->PartyState[PartyState::Count] = 1;
  g->PartyState[PartyState::Members] = 1;
  return g;
}

// The save of `g`, written by the game's own writer.
void WriteSave(const HeadlessGame& game, Game& g) { SaveGame(g, (game.Dir() / "VOR95-U.DAT").string()); }
void WriteSaveWithParty(const HeadlessGame& game) { WriteSave(game, *PartyOfOne()); }
// The lines the writer makes of `g`, written without its check that they
// load again.
void WriteUncheckedSave(const HeadlessGame& game, Game& g) {
  game.Write("VOR95-U.DAT", FileBytes(SaveScramble(g, PackSaveValues(g))));
}

// Saves that pass the check sums but hold what no game writes end on the
// bad-data screen with their type, never halted or stopped.
TEST(GameRun, OutOfRangeSaveShowsTheBadDataScreen) {
  REQUIRE_GAME_FOLDER();
  struct Case {
    const char* what;
    void (*fault)(Game&);
    const char* row7;
  };
  const Case cases[] = {
      {"position 52525 on floor 3",
       [](Game& g) {
         g.PartyState[PartyState::Floor] = 3;
         g.PartyState[PartyState::Position] = 52525;
       },
       "Error Type  12"},
      {"empty party with a stale member", [](Game& g) { g.PartyState[PartyState::Count] = 0; }, "Error Type  12"},
  };
  for (const auto& c : cases) {
    HeadlessGame game;
    auto g = PartyOfOne();
    c.fault(*g);
    WriteUncheckedSave(game, *g);
    EXPECT_EQ(game.Run("grid @/bad.txt\nkey Enter\n"), 0) << c.what << game.Output();
    const std::string grid = game.Capture("bad.txt");
    EXPECT_EQ(RunRow(grid, 5), std::string(28, ' ') + "   ＤＡＴＡが違います") << c.what << grid;
    EXPECT_EQ(RunRow(grid, 7), std::string(32, ' ') + c.row7) << c.what << grid;
  }
  // A number beyond a single's range in the file has a type of its own.
  HeadlessGame game;
  std::string save = game.Read("VOR95-U.DAT");
  size_t at = 0;
  for (int line = 1; line < 30; ++line) at = save.find("\r\n", at) + 2;
  save.replace(at, save.find("\r\n", at) - at, " 1E+140 ");
  game.Write("VOR95-U.DAT", save);
  EXPECT_EQ(game.Run("grid @/huge.txt\nkey Enter\n"), 0) << game.Output();
  EXPECT_EQ(RunRow(game.Capture("huge.txt"), 7), std::string(32, ' ') + "Error Type  13") << game.Capture("huge.txt");
}

TEST(GameRun, TownWithAPartyShowsItAndEntersTheFacilitiesWithTheirMusic) {
  REQUIRE_GAME_FOLDER();
  HeadlessGame game;
  WriteSaveWithParty(game);
  game.Write("M-CITY.MID", "");
  EXPECT_EQ(game.Run("grid @/party.txt\nshot @/party.png\ntype 2\ntype 0\ntype 6\ntype 0\ntype #\n"), 0)
      << game.Output();
  const std::string town = game.Capture("party.txt");
  EXPECT_NE(town.find("   TESTER"), std::string::npos) << town;
  EXPECT_NE(town.find("30 / 42"), std::string::npos) << town;
  EXPECT_NE(town.find("        5"), std::string::npos) << town;
  EXPECT_EQ(game.SoundLog(),
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-SHOP.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-GUILD.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n"
            "OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n");
}

}  // namespace
}  // namespace game
