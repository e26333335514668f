#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>
#include <utility>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "console/console_testing.h"
#include "console/front_end_input.h"
#include "frontend/front_ends.h"
#include "sound/music_command.h"
#include "frontend/script.h"

namespace {

namespace fs = std::filesystem;
using con::HeadlessRun;

struct Arrival {
  int key;
  double at;        // Timer() when read
  size_t waiting;   // keys still in the buffer right after the read
};

// A game that reads keys and then works for half a second without reading.
std::vector<Arrival> ReadSlowly(const std::string& script, int* rc = nullptr, size_t* keysAfterWork = nullptr) {
  std::vector<Arrival> got;
  HeadlessRun run;
  run.script = script;
  int r = con::RunHeadless(run, [&] {
    for (;;) {
      std::string k = con::Inkey();
      if (k.empty()) {
        con::Wait(1);
        continue;
      }
      got.push_back({static_cast<unsigned char>(k[0]), con::Timer(), con::testing::KeysWaiting()});
      con::Wait(50);
      con::DoEvents();
      if (keysAfterWork) *keysAfterWork = std::max(*keysAfterWork, con::testing::KeysWaiting());
    }
    return 9;
  });
  if (rc) *rc = r;
  return got;
}

TEST(Headless, EachKeyWaitsUntilTheGameWantsInput) {
  size_t keysAfterWork = 0;
  std::vector<Arrival> got = ReadSlowly("type abc\n", nullptr, &keysAfterWork);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(keysAfterWork, 0u);  // nothing was typed while the game worked
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].key, "abc"[i]);
    EXPECT_EQ(got[i].waiting, 0u);
  }
  // The next key comes on the first wait after the game read the buffer empty.
  EXPECT_NEAR(got[1].at - got[0].at, 0.51, 1e-9);
  EXPECT_NEAR(got[2].at - got[1].at, 0.51, 1e-9);
}

TEST(Headless, WaitCountsFromTheCommandBefore) {
  std::vector<Arrival> got = ReadSlowly("key 65\nwait 200\nkey 66\nwait 10\nkey 67\n");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NEAR(got[1].at - got[0].at, 2.00, 1e-9);
  // The game worked longer than the script waited: the key comes at once.
  EXPECT_NEAR(got[2].at - got[1].at, 0.51, 1e-9);
}

TEST(Headless, VirtualClockStartsWhereToldAndMovesOnlyWithWaits) {
  std::string before, after, date;
  double timer = -1;
  HeadlessRun run;
  run.clock = "26/03/04 23:59:59";
  con::RunHeadless(run, [&] {
    before = con::Date() + " " + con::Time();
    for (int i = 0; i < 1000; ++i) con::DoEvents();  // no time passes
    con::Wait(150);
    after = con::Date() + " " + con::Time();
    timer = con::Timer();
    return 0;
  });
  EXPECT_EQ(before, "26/03/04 23:59:59");
  EXPECT_EQ(after, "26/03/05 00:00:00");
  EXPECT_DOUBLE_EQ(timer, 0.5);
}

// The clock's seconds and minutes as the game reads them from the time text:
// the digits of their two characters, the seconds the text's last two.
TEST(Headless, TimeTextSecondsAndMinutes) {
  struct Case {
    const char* time;
    int seconds, minutes;
  };
  const Case cases[] = {
      {"12:34:59", 59, 34},
      {"23:07:00", 0, 7},
      {"00:00:07", 7, 0},
      {"12:34", 34, 34},  // five characters: the shortest that has minutes
      {"12:3", 3, 0},     // four: no minutes
      {"12:345", 45, 34}, // the minutes are the fourth and fifth characters only
      {"123", 23, 0},     // only the last two characters count
      {"59", 59, 0},      // two: the text is its own last two
      {"7", 7, 0},        // one: taken whole
      {"", 0, 0},
      {"1:5", 5, 0},      // a character that is no digit is passed over
  };
  for (const Case& c : cases) {
    EXPECT_EQ(con::SecondsOf(c.time), c.seconds) << '"' << c.time << '"';
    EXPECT_EQ(con::MinutesOf(c.time), c.minutes) << '"' << c.time << '"';
  }

  std::vector<int> seconds;
  HeadlessRun run;
  run.clock = "26/03/04 23:47:58";
  con::RunHeadless(run, [&] {
    for (int i = 0; i < 3; ++i) {
      seconds.push_back(con::ClockSeconds());
      con::Wait(100);
    }
    return 0;
  });
  EXPECT_EQ(seconds, (std::vector<int>{58, 59, 0}));
}

TEST(Headless, DefaultClockIsFixed) {
  std::string now;
  con::RunHeadless({}, [&] {
    now = con::Date() + " " + con::Time();
    return 0;
  });
  EXPECT_EQ(now, "26/01/01 12:00:00");
}

TEST(Headless, EndOfScriptClosesTheWindowAtTheNextRead) {
  int reads = 0;
  bool returned = false;
  HeadlessRun run;
  run.script = "key 1\n";
  int rc = con::RunHeadless(run, [&] {
    for (;;) {
      if (!con::Inkey().empty()) ++reads;
      con::Wait(1);
    }
    returned = true;
    return 5;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(returned);
}

TEST(Headless, CloseCommandEndsTheProgram) {
  int reads = 0;
  HeadlessRun run;
  run.script = "key 1\nclose\nkey 2\n";
  con::RunHeadless(run, [&] {
    for (;;) {
      if (!con::Inkey().empty()) ++reads;
      con::DoEvents();
    }
    return 5;
  });
  EXPECT_EQ(reads, 1);
}

TEST(Headless, GameThatStopsWantingInputFails) {
  testing::internal::CaptureStderr();
  int rc = con::RunHeadless({}, [] {
    for (;;) con::Wait(100);  // never reads a key
    return 0;
  });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(rc, 0);
  EXPECT_NE(err.find("10 minutes"), std::string::npos) << err;
}

TEST(Headless, ScriptKeyMeetingAClickOnlyScreenFails) {
  testing::internal::CaptureStderr();
  HeadlessRun run;
  run.script = "type a\ntype b\n";
  int rc = con::RunHeadless(run, [] {
    while (con::Inkey().empty()) con::Wait(1);
    con::SetClickHandler([](int, int) {});
    con::ClickEvent(true);
    for (;;) con::DoEvents();  // waits for a click, reads no key
    return 0;
  });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(rc, 0);
  EXPECT_NE(err.find("script line 2"), std::string::npos) << err;
}

TEST(Headless, BreakWaitsForAKeyAndEnds) {
  // Any key ends the wait, a character or the byte 0, and the run with it:
  // nothing of the script after that key runs.
  for (const char* key : {"type x", "key 0"}) {
    SCOPED_TRACE(key);
    const fs::path late = testing_support::OwnFile("late.txt");
    std::vector<std::string> keys;
    bool returned = false;
    HeadlessRun run;
    run.script = std::string("key 49\nkey Ctrl+C\nwait 300\n") + key + "\ngrid " + late.string() + "\n";
    int rc = con::RunHeadless(run, [&] {
      for (;;) {
        std::string k = con::Inkey();
        if (!k.empty()) keys.push_back(k);
        con::Wait(1);
      }
      returned = true;
      return 5;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(returned);
    EXPECT_EQ(keys, std::vector<std::string>{"1"});  // the key after the break went to it
    EXPECT_FALSE(fs::exists(late));
  }
}

// Ten minutes of game time without wanting input is the most a run lets
// pass; a hundredth more ends it as a stall (exit code 3).
TEST(Headless, TenMinutesWithoutWantingInputIsTheMost) {
  for (const auto& [hundredths, rc] : {std::pair{60000, 0}, {60001, 3}}) {
    SCOPED_TRACE(hundredths);
    HeadlessRun run;
    testing::internal::CaptureStderr();
    const int got = con::RunHeadless(run, [h = hundredths] {
      con::Wait(h);
      return 0;
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, rc);
    EXPECT_EQ(err.find("10 minutes") != std::string::npos, rc == 3) << err;
  }
}

// A message shown for a while and drawn over before the next wait for input
// is captured as its pause begins; a capture for a pause that never comes
// (the game waits for input instead) stalls the run.
TEST(Headless, APauseCaptureTakesTheScreenAsThePauseBegins) {
  const std::string paused = testing_support::OwnFile("paused.txt"), waiting = testing_support::OwnFile("waiting.txt");
  HeadlessRun run;
  run.script = "type a\npause grid " + paused + "\npause shot " + testing_support::OwnFile("paused.png") +
               "\ngrid " + waiting + "\ntype b\n";
  std::string second;
  int rc = con::RunHeadless(run, [&] {
    con::Cls();
    while (con::Inkey().empty()) con::Wait(1);
    con::Locate(3, 2);
    con::Print("refused");
    con::Wait(50);
    con::Locate(3, 2);
    con::Print("prompt ");
    while ((second = con::Inkey()).empty()) con::Wait(1);
    return 4;
  });
  EXPECT_EQ(rc, 4);
  EXPECT_EQ(second, "b");
  auto row2 = [](const std::string& grid) {
    std::istringstream in(grid);
    std::string line;
    for (int r = 0; r <= 2; ++r) std::getline(in, line);
    return line;
  };
  EXPECT_EQ(row2(testing_support::ReadWholeFile(paused)), "   refused");
  EXPECT_EQ(row2(testing_support::ReadWholeFile(waiting)), "   prompt");
  EXPECT_TRUE(fs::exists(testing_support::OwnFile("paused.png")));

  testing::internal::CaptureStderr();
  run.script = "pause grid " + paused + "\ntype b\n";
  rc = con::RunHeadless(run, [] {
    for (;;) {
      con::Inkey();
      con::Wait(1);
    }
    return 0;
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 3);
  EXPECT_NE(err.find("script line 1"), std::string::npos) << err;
}

TEST(Headless, SoundLogRecordsEveryCommand) {
  fs::path log = testing_support::OwnFile("sound.log");
  HeadlessRun run;
  run.soundLog = log.string();
  con::RunHeadless(run, [] {
    con::SendMusicCommand(con::Sjis("OPEN 音楽\\A-CITY.MID ALIAS CITY"));
    con::SendMusicCommand("PLAY CITY");
    con::SendMusicCommand("CLOSE CITY");
    con::SendMusicCommand("nonsense");
    return 0;
  });
  EXPECT_EQ(testing_support::ReadWholeFile(log), "OPEN 音楽\\A-CITY.MID ALIAS CITY\nPLAY CITY\nCLOSE CITY\nnonsense\n");
  fs::remove(log);
}

TEST(Headless, ProgramOptions) {
  fs::path dir = testing_support::OwnFolder() / "opts";
  fs::create_directories(dir / "run");
  std::ofstream(dir / "s.txt") << "# a comment\n\nwait 5\nkey 81\n";
  std::string cwd, time;
  int key = 0;
  std::string d = dir.string();
  std::vector<std::string> args = {"vorlanis-headless", "--dir", d + "/run", "--script", d + "/s.txt",
                                   "--clock",           "01/02/03 04:05:06"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  fs::path start = fs::current_path();
  int rc = con::RunHeadless(static_cast<int>(argv.size()), argv.data(), [&] {
    cwd = fs::current_path().string();
    time = con::Date() + " " + con::Time();
    for (;;) {
      std::string k = con::Inkey();
      if (!k.empty()) {
        key = static_cast<unsigned char>(k[0]);
        return 6;
      }
      con::Wait(1);
    }
  });
  EXPECT_EQ(rc, 6);
  EXPECT_EQ(cwd, fs::canonical(dir / "run").string());
  EXPECT_EQ(time, "01/02/03 04:05:06");
  EXPECT_EQ(key, 81);
  EXPECT_EQ(fs::current_path(), start);  // back where it started

  testing::internal::CaptureStderr();
  std::vector<std::string> bad = {"vorlanis-headless", "--clock", "26/13/01 00:00:00"};
  std::vector<char*> badv;
  for (auto& a : bad) badv.push_back(a.data());
  EXPECT_EQ(con::RunHeadless(static_cast<int>(badv.size()), badv.data(), [] { return 0; }), 2);
  testing::internal::GetCapturedStderr();
  fs::remove_all(dir);
}

// The clock's fields each at both ends of their ranges and one past; a
// date the calendar lacks is refused too.
TEST(Headless, TheClockTakesEachFieldWithinItsRange) {
  struct Case {
    const char* clock;
    bool taken;
  };
  const Case cases[] = {
      {"00/01/01 00:00:00", true},  {"99/12/31 23:59:59", true},  {"24/02/29 12:30:30", true},
      {"-1/01/01 00:00:00", false}, {"100/01/01 00:00:00", false}, {"26/00/01 00:00:00", false},
      {"26/01/00 00:00:00", false}, {"26/01/32 00:00:00", false},  {"26/02/29 00:00:00", false},
      {"26/01/01 -1:00:00", false}, {"26/01/01 24:00:00", false},  {"26/01/01 10:-1:00", false},
      {"26/01/01 10:60:00", false}, {"26/01/01 10:00:-1", false},  {"26/01/01 10:00:60", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    std::vector<std::string> args = {"vorlanis-headless", "--clock", c.clock};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string shown;
    testing::internal::CaptureStderr();
    const int rc = con::RunHeadless(static_cast<int>(argv.size()), argv.data(), [&] {
      shown = con::Date() + " " + con::Time();
      return 0;
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, c.taken ? 0 : 2);
    EXPECT_EQ(shown, c.taken ? c.clock : "");
  }
}

TEST(Script, Parses) {
  using K = con::detail::ScriptCommand::Kind;
  auto s = con::detail::ParseScript(
      "  # comment\r\ntype #1 あ\nkey ctrl+c\nkey DELETE\nkey 255\nclick 3 4\nwait 7\nshot a.png\ngrid /t/g.txt\nclose\n",
      "/base");
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[0].kind, K::Type);
  EXPECT_EQ(s[0].line, 2);
  EXPECT_EQ(s[0].chars, (std::vector<std::string>{"#", "1", " ", con::Sjis("あ")}));
  EXPECT_EQ(s[1].key, con::detail::kBreakKey);
  EXPECT_EQ(s[2].key, con::detail::kKeyDelete);
  EXPECT_EQ(s[3].key, 255);
  EXPECT_EQ(s[4].kind, K::Click);
  EXPECT_EQ(s[4].x, 3);
  EXPECT_EQ(s[4].y, 4);
  EXPECT_EQ(s[5].hundredths, 7);
  EXPECT_EQ(s[6].path, "/base/a.png");
  EXPECT_EQ(s[7].path, "/t/g.txt");
  EXPECT_EQ(s[8].kind, K::Close);
  EXPECT_EQ(con::detail::ParseScript("wait 0\n", "/").at(0).hundredths, 0) << "no wait at all";
}

TEST(Script, RefusesFaultyLinesNamingThem) {
  const char* bad[] = {"jump", "key 256", "key Space", "click 1", "wait -1", "shot", "type", "close now", "type ☃",
                       "pause", "pause type a", "pause grid"};
  for (const char* line : bad) {
    try {
      con::detail::ParseScript(std::string("key 1\n") + line + "\n", "/");
      ADD_FAILURE() << line;
    } catch (const con::detail::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

TEST(Music, CommandsTakenApart) {
  using V = con::detail::MusicCommand::Verb;
  struct {
    const char* text;
    V verb;
    const char* file;
    const char* alias;
  } cases[] = {
      {"OPEN C:\\MUSIC\\A-CITY.MID ALIAS city", V::Open, "C:\\MUSIC\\A-CITY.MID", "CITY"},
      {"open my music/b.wav alias Fight", V::Open, "my music/b.wav", "FIGHT"},
      // The device named in front of the file with "!" is not part of its name.
      {"OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1", V::Open, "M-CITY.MID", "MIDI1"},
      {"OPEN sequencer!E:\\RPGBGM\\M-FIGHT.MID ALIAS MIDI1", V::Open, "E:\\RPGBGM\\M-FIGHT.MID", "MIDI1"},
      {"PLAY city", V::Play, "", "CITY"},
      {" close  CITY ", V::Close, "", "CITY"},
      {"OPEN x.mid", V::None, "", ""},
      {"OPEN  ALIAS x", V::None, "", ""},
      {"PLAY", V::None, "", ""},
      {"STOP city", V::None, "", ""},
  };
  for (const auto& c : cases) {
    auto m = con::detail::ParseMusicCommand(c.text);
    EXPECT_EQ(m.verb, c.verb) << c.text;
    if (m.verb == V::None) continue;
    EXPECT_EQ(m.file, c.file) << c.text;
    EXPECT_EQ(m.alias, c.alias) << c.text;
  }
}

// The mixer opens a piece by the path the text files are opened by: its
// folder and its name each found whatever their case.
TEST(Music, FileNamesFoundWhateverTheirCase) {
  fs::path dir = testing_support::OwnFolder() / "music";
  fs::create_directories(dir / "bgm");
  std::ofstream(dir / "a-city.mid") << "x";
  std::ofstream(dir / "bgm" / "b-city.mid") << "x";
  EXPECT_EQ(con::FoundPath(dir.string() + "\\A-CITY.MID"), (dir / "a-city.mid").string());
  EXPECT_EQ(con::FoundPath(dir.string() + "\\BGM\\B-CITY.MID"), (dir / "bgm" / "b-city.mid").string());
  EXPECT_EQ(con::FoundPath(dir.string() + "/none.mid"), dir.string() + "/none.mid");
  fs::remove_all(dir);
  // A drive and a folder are taken from the game folder, as every file name is.
  EXPECT_EQ(con::FoundPath("E:\\RPGBGM\\M-CITY.MID"), "RPGBGM/M-CITY.MID");
  EXPECT_EQ(con::FoundPath("M-CITY.MID"), "M-CITY.MID");
}

// The headless runner at its edges: a script's line ends and characters of
// every UTF-8 length, a run that ends in a fault, and a program argument
// given without its value.

using con::detail::ParseScript;
using con::detail::ScriptError;

TEST(Script, LineEndsAndTrailingBlanksAreNotPartOfTheCommand) {
  const auto s = ParseScript("key Enter\r\nkey Esc  \nkey Tab\t\n", "/");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].key, 13);
  EXPECT_EQ(s[1].key, 27);
  EXPECT_EQ(s[2].key, 9);
}

TEST(Script, EachCharacterIsTakenByItsUtf8Length) {
  // Two bytes in UTF-8 (a sign code page 932 has), three, and a one-byte one after.
  const auto s = ParseScript("type ×あa\n", "/");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].chars, (std::vector<std::string>{con::Sjis("×"), con::Sjis("あ"), "a"}));
}

TEST(Script, AFourByteCharacterIsRefusedAsOneCodePage932Lacks) {
  try {
    ParseScript("type \xF0\x9F\x98\x80\n", "/");
    ADD_FAILURE() << "parsed";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("a character without a CP932 form"), std::string::npos) << e.what();
  }
}

// A byte that cannot begin a UTF-8 character (a lone continuation byte, the
// lowest of them included, or a lead byte of five and more) is no character.
TEST(Script, AByteThatCannotBeginACharacterIsNotUtf8) {
  for (const char* text : {"\x80", "a\x80", "\xBF", "\xF8"}) {
    try {
      ParseScript(std::string("type ") + text + "\n", "/");
      ADD_FAILURE() << "parsed " << text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(": not UTF-8:"), std::string::npos) << e.what();
    }
  }
}

TEST(Headless, AFaultEndsTheRunWithItsCode) {
  struct Case {
    const char* what;
    std::string script;
    std::string soundLog;
    std::string dir;
    int thrown;  // 0: nothing, 1: the game's runtime error, 2: another exception
    int code;
  };
  const Case cases[] = {
      {"a clean end", "", "", "", 0, 0},
      {"a faulty script", "jump\n", "", "", 0, 2},
      {"a sound log that cannot be written", "", "no/such/folder/sound.log", "", 0, 2},
      {"a folder that cannot be entered", "", "", "no/such/folder", 0, 2},
      {"the game's own error", "", "", "", 1, 1},
      {"any other exception", "", "", "", 2, 1},
  };
  for (const Case& c : cases) {
    con::HeadlessRun run;
    run.script = c.script;
    run.soundLog = c.soundLog;
    run.dir = c.dir;
    const int rc = con::RunHeadless(run, [&] {
      if (c.thrown == 1) throw con::RuntimeError(con::err::Overflow);
      if (c.thrown == 2) throw std::runtime_error("out of sorts");
      return 0;
    });
    EXPECT_EQ(rc, c.code) << c.what;
  }
}

TEST(Headless, AnOptionWithoutItsValueIsAWrongCall) {
  char program[] = "vorlanis-headless", option[] = "--clock";
  char* argv[] = {program, option, nullptr};
  bool ran = false;
  EXPECT_EQ(con::RunHeadless(2, argv, [&] {
              ran = true;
              return 0;
            }),
            2);
  EXPECT_FALSE(ran);
}

// A loop that checks for events while it waits for a click is handed the
// script's click at its second check: one check alone may be a loop that
// never waits.
TEST(Headless, AClickComesAtTheSecondCheckOfALoopWaitingForIt) {
  con::HeadlessRun run;
  run.script = "click 10 12\n";
  int checks = 0;
  std::vector<std::pair<int, int>> clicks;
  con::RunHeadless(run, [&] {
    con::SetClickHandler([&](int x, int y) { clicks.emplace_back(x, y); });
    con::ClickEvent(true);
    while (clicks.empty() && checks < 100) {
      con::DoEvents();
      ++checks;
    }
    return 0;
  });
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{10, 12}}));
}

// While the script's next event is not due yet, is a key where the game
// waits for a click, or is a capture for the next pause, each check of a
// waiting loop lets one hundredth go by.
TEST(Headless, EachCheckOfAWaitingLoopIsAHundredth) {
  struct Case {
    const char* what;
    std::string script;
    double seconds;  // the run's clock after 40 checks
  };
  const Case cases[] = {
      {"an event not due yet", "wait 100\nclick 1 1\n", 0.39},
      {"a key where a click is awaited", "key 13\n", 0.39},
      {"a capture for the next pause", "pause grid " + testing_support::OwnFile("later.txt") + "\n", 0.39},
  };
  for (const Case& c : cases) {
    con::HeadlessRun run;
    run.script = c.script;
    double start = -1, end = -1;
    con::RunHeadless(run, [&] {
      con::SetClickHandler([](int, int) {});
      con::ClickEvent(true);
      start = con::Timer();
      for (int i = 0; i < 40; ++i) con::DoEvents();
      end = con::Timer();
      return 0;
    });
    EXPECT_NEAR(end - start, c.seconds, 0.001) << c.what;
  }
}

// A wait of no time is no pause: a capture meant for the next pause is
// taken at the first wait that lets time go by.
TEST(Headless, AWaitOfNoTimeIsNoPause) {
  con::HeadlessRun run;
  const std::string grid = testing_support::OwnFile("pause.txt");
  run.script = "pause grid " + grid + "\n";
  con::RunHeadless(run, [] {
    con::Cls();
    con::Print("A");
    con::Wait(0);
    con::Print("B");
    con::Wait(1);
    return 0;
  });
  const std::string text = testing_support::ReadWholeFile(grid);
  EXPECT_EQ(text.substr(0, text.find('\n')), "AB");
}

// A loop that checks messages without ever waiting or wanting input is taken
// for a hang after twenty million checks in a row, and not one check sooner:
// the run stops at the next one.
TEST(Headless, ABusyLoopStopsTheRunAtTheCheckAfterTwentyMillion) {
  con::HeadlessRun run;
  long checks = 0;
  const int rc = con::RunHeadless(run, [&] {
    for (;;) {
      ++checks;
      con::DoEvents();
    }
    return 0;
  });
  EXPECT_EQ(checks, 20'000'001);
  EXPECT_EQ(rc, 3);
}

// The device in front of a music file at its shortest: one character before
// the "!" is a device, none is part of the name.
TEST(Music, OneCharacterIsADeviceAndNoneIsNot) {
  struct Case {
    const char* text;
    const char* file;
  };
  const Case cases[] = {{"OPEN A!X.MID ALIAS M", "X.MID"}, {"OPEN !X.MID ALIAS M", "!X.MID"}};
  for (const Case& c : cases) EXPECT_EQ(con::detail::ParseMusicCommand(c.text).file, c.file) << c.text;
}

}  // namespace
