// The headless runner at its edges: a script's line ends and characters of
// every UTF-8 length, a run that ends in a fault, and a program argument
// given without its value.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/test_folder.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/frontend.h"
#include "console/script.h"
#include "console/testing.h"

namespace headless_mutant_pins {

using con::detail::ParseScript;
using con::detail::ScriptError;

TEST(ScriptEdges, LineEndsAndTrailingBlanksAreNotPartOfTheCommand) {
  const auto s = ParseScript("key Enter\r\nkey Esc  \nkey Tab\t\n", "/");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].key, 13);
  EXPECT_EQ(s[1].key, 27);
  EXPECT_EQ(s[2].key, 9);
}

TEST(ScriptEdges, EachCharacterIsTakenByItsUtf8Length) {
  // Two bytes in UTF-8 (a sign code page 932 has), three, and a one-byte one after.
  const auto s = ParseScript("type ×あa\n", "/");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].chars, (std::vector<std::string>{con::Sjis("×"), con::Sjis("あ"), "a"}));
}

TEST(ScriptEdges, AFourByteCharacterIsRefusedAsOneCodePage932Lacks) {
  try {
    ParseScript("type \xF0\x9F\x98\x80\n", "/");
    ADD_FAILURE() << "parsed";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("a character without a CP932 form"), std::string::npos) << e.what();
  }
}

// A byte that cannot begin a UTF-8 character (a lone continuation byte, the
// lowest of them included, or a lead byte of five and more) is no character.
TEST(ScriptEdges, AByteThatCannotBeginACharacterIsNotUtf8) {
  for (const char* text : {"\x80", "a\x80", "\xBF", "\xF8"}) {
    try {
      ParseScript(std::string("type ") + text + "\n", "/");
      ADD_FAILURE() << "parsed " << text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(": not UTF-8:"), std::string::npos) << e.what();
    }
  }
}

TEST(HeadlessEnd, AFaultEndsTheRunWithItsCode) {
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
    con::testing::HeadlessRun run;
    run.script = c.script;
    run.soundLog = c.soundLog;
    run.dir = c.dir;
    const int rc = con::testing::RunHeadless(run, [&] {
      if (c.thrown == 1) throw con::RuntimeError(con::err::Overflow);
      if (c.thrown == 2) throw std::runtime_error("out of sorts");
      return 0;
    });
    EXPECT_EQ(rc, c.code) << c.what;
  }
}

TEST(HeadlessEnd, AnOptionWithoutItsValueIsAWrongCall) {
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
TEST(HeadlessEnd, AClickComesAtTheSecondCheckOfALoopWaitingForIt) {
  con::testing::HeadlessRun run;
  run.script = "click 10 12\n";
  int checks = 0;
  std::vector<std::pair<int, int>> clicks;
  con::testing::RunHeadless(run, [&] {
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
TEST(HeadlessEnd, EachCheckOfAWaitingLoopIsAHundredth) {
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
    con::testing::HeadlessRun run;
    run.script = c.script;
    double start = -1, end = -1;
    con::testing::RunHeadless(run, [&] {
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
TEST(HeadlessEnd, AWaitOfNoTimeIsNoPause) {
  con::testing::HeadlessRun run;
  const std::string grid = testing_support::OwnFile("pause.txt");
  run.script = "pause grid " + grid + "\n";
  con::testing::RunHeadless(run, [] {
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
TEST(HeadlessEnd, ABusyLoopStopsTheRunAtTheCheckAfterTwentyMillion) {
  con::testing::HeadlessRun run;
  long checks = 0;
  const int rc = con::testing::RunHeadless(run, [&] {
    for (;;) {
      ++checks;
      con::DoEvents();
    }
    return 0;
  });
  EXPECT_EQ(checks, 20'000'001);
  EXPECT_EQ(rc, 3);
}

}  // namespace headless_mutant_pins
