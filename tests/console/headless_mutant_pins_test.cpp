// The headless runner at its edges: a script's line ends and characters of
// every UTF-8 length, a run that ends in a fault, and a program argument
// given without its value.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

TEST(HeadlessEnd, AFaultEndsTheRunWithItsCode) {
  struct Case {
    const char* what;
    std::string script;
    std::string soundLog;
    int thrown;  // 0: nothing, 1: the game's runtime error, 2: another exception
    int code;
  };
  const Case cases[] = {
      {"a clean end", "", "", 0, 0},
      {"a faulty script", "jump\n", "", 0, 2},
      {"a sound log that cannot be written", "", "no/such/folder/sound.log", 0, 2},
      {"the game's own error", "", "", 1, 1},
      {"any other exception", "", "", 2, 1},
  };
  for (const Case& c : cases) {
    con::testing::HeadlessRun run;
    run.script = c.script;
    run.soundLog = c.soundLog;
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

}  // namespace headless_mutant_pins
