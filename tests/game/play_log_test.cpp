#include "game/play_log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/failing_folder.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "game/headless_run.h"
#include "main/main.h"

namespace game {
namespace {

TEST(PlayLog, FloorLineHoldsTheDeepestFloorAsText) {
  EXPECT_EQ(FloorLine(23), "\x92\x6e\x89\xba 23 \x8a\x4b");  // 地下 23 階: 10 bytes
  EXPECT_EQ(FloorLine(0), con::Sjis("地下 0 階"));
  EXPECT_EQ(FloorLine(30000), con::Sjis("地下 30000 階"));
}

TEST(PlayLog, AppendsKeepOneEndMarkAtTheVeryEnd) {
  AppendPlayLog({"A"});
  AppendPlayLog({"B", "C"});
  EXPECT_EQ(testing_support::ReadWholeFile(testing_support::OwnFile(kPlayLogFile)), "A\r\nB\r\nC\r\n\x1a");
}

// A play log line that the disk cuts short, at the start of a game or at its
// end: a file-size limit, or a disk that fills (a tmpfs, where one can be
// mounted), with room for a few bytes of the line.
enum class LogLine { Start, End };
struct CutLogCase {
  const char* name;
  testing_support::Fault fault;
  LogLine line;
};

void PrintTo(const CutLogCase& c, std::ostream* os) { *os << c.name; }

class CutPlayLog : public ::testing::TestWithParam<CutLogCase> {};

// The player is told, while the log stands as it was, and a retry once the
// disk has room writes the line once; a log that cannot be written at all
// (the size limit) at the end is left as it was and the game ends.
TEST_P(CutPlayLog, IsAsItWasWhenSaidSoAndARetryWritesTheLineOnce) {
  using testing_support::Fault;
  REQUIRE_GAME_FOLDER();
  const CutLogCase& c = GetParam();
  const std::filesystem::path dir = testing_support::OwnFolder() / "cut_log";
  std::filesystem::remove_all(dir);
  if (testing_support::IsRealDisk(c.fault)) SKIP_UNLESS_REAL_DISKS();
  testing_support::FailingFolder folder(dir, c.fault);
  for (const auto& e : std::filesystem::directory_iterator(test::GameFolder()))
    if (e.path().extension() != ".BMP") std::filesystem::copy(e.path(), dir / e.path().filename());

  // Whole pages but for room for a few bytes of the line that fails, after
  // the start line where that is the end's.
  const std::string start = con::Sjis("開始　26/12/12　10:00:00") + "\r\n";
  const size_t before = c.line == LogLine::End ? start.size() : 0;
  const size_t room = 5;
  const std::string old = std::string(2 * 4096 - before - room - 3, 'x') + "\r\n\x1a";
  std::ofstream(dir / "RECORD.DAT", std::ios::binary) << old;
  // The log as the failing line finds it.
  const std::string held = c.line == LogLine::End ? old.substr(0, old.size() - 1) + start + "\x1a" : old;

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  if (c.fault == Fault::SizeLimit) {
    rlimit limit = saved;
    limit.rlim_cur = held.size() + room;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  } else {
    folder.Break("RECORD.DAT");
  }
  // The start line fails as the game starts; the end line after "#". The
  // key that answers the message is handed over while the message shows.
  const int told = c.line == LogLine::Start ? 1 : 2;
  con::HeadlessRun run;
  run.dir = dir.string();
  run.clock = "26/12/12 10:00:00";
  run.script = c.line == LogLine::Start ? "key Enter\ntype #\n" : "type #\nkey Enter\n";
  std::string grid, logThen;
  run.onInput = [&](bool handed, int line) {
    if (!handed || line != told) return;
    grid = con::GridUtf8();
    logThen = testing_support::ReadWholeFile(dir / "RECORD.DAT");
    setrlimit(RLIMIT_FSIZE, &saved);
    folder.Heal();
  };
  const int code = con::RunHeadless(run, GameMain);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(code, 0);

  const bool limit = c.fault == Fault::SizeLimit;
  EXPECT_NE(grid.find(limit ? "RECORD.DAT に書き込めませんでした（前のままです）" : "ＤＩＳＫにスペースがないです"),
            std::string::npos)
      << grid;
  EXPECT_TRUE(logThen == held) << "the log was not as it was while the screen said so";
  const std::string log = testing_support::ReadWholeFile(dir / "RECORD.DAT");
  const std::string kept = held.substr(0, held.size() - 1) + (c.line == LogLine::Start ? start : "");
  ASSERT_TRUE(log.substr(0, kept.size()) == kept) << "the log's lines before the failing one changed";
  const std::string rest = log.substr(kept.size());
  if (c.line == LogLine::End && limit) {
    EXPECT_EQ(rest, "\x1a") << "a log past its limit gets no end line";
  } else {
    // One end line, whole: "終了　26/12/12　hh:mm:ss".
    EXPECT_EQ(rest.size(), 27u) << con::ToUtf8(rest);
    EXPECT_EQ(rest.substr(0, 16), con::Sjis("終了　26/12/12　")) << con::ToUtf8(rest);
    EXPECT_EQ(rest.substr(rest.size() - 3), "\r\n\x1a");
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlayLog, CutPlayLog,
    ::testing::Values(CutLogCase{"StartLinePastASizeLimit", testing_support::Fault::SizeLimit, LogLine::Start},
                      CutLogCase{"StartLineOnAFullDisk", testing_support::Fault::FullDisk, LogLine::Start},
                      CutLogCase{"EndLinePastASizeLimit", testing_support::Fault::SizeLimit, LogLine::End},
                      CutLogCase{"EndLineOnAFullDisk", testing_support::Fault::FullDisk, LogLine::End}),
    [](const ::testing::TestParamInfo<CutLogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
