#include "common/test_folder.h"
#include "game/message_pause.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/mouse.h"

#include "common/grid_text.h"
#include "frontend/front_ends.h"
#include "frontend/frontend_testing.h"

namespace game {
namespace {

TEST(MessageDelay, IsMessageTimeOverTwentyRoundedDown) {
  struct Case { float t; int hundredths; };
  const Case cases[] = {{100, 5},     {777, 38},   {2000, 100}, {6400, 320}, {30002, 1500}, {1, 0},
                        {19, 0},      {20, 1},     {9999, 499}, {10001, 500}, {20000, 1000},
                        // The longest delay is 65535 hundredths: 65535 x 20 = 1310700.
                        {1310680, 65534}, {1310700, 65535}, {1310720, 65535}, {1310740, 65535}};
  for (const auto& c : cases) EXPECT_EQ(MessageDelay(c.t), c.hundredths) << c.t;
}

// What the pause left behind.
struct After {
  int hundredths = -1;  // game time the pause took
  int colour = -1;
  float clicked = -1, x = -1, y = -1;
  std::string row16;
  std::string keyLeft = "?";
  float messageTime = -1;
};

// Runs the pause (TMWAIT unless another is named) at message time t under the
// headless front end with a script.
After Pause(float t, const std::string& script, void (*pause)(Game&) = TMWAIT) {
  After after;
  con::HeadlessRun run;
  run.script = script;
  con::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    g->GameState[GameState::MessageTime] = t;
    con::Color(3);
    const double start = con::Timer();
    pause(*g);
    after.hundredths = static_cast<int>(std::lround((con::Timer() - start) * 100));
    after.colour = con::TextColour();
    after.clicked = g->GameState[GameState::MouseClicked];
    after.x = g->GameState[GameState::MouseX];
    after.y = g->GameState[GameState::MouseY];
    after.row16 = con::GridRow(16);
    after.keyLeft = con::Inkey();
    after.messageTime = g->GameState[GameState::MessageTime];
    return 0;
  });
  return after;
}

TEST(TMWAIT, DelayModeWaitsItsHundredthsAndLeavesTheScreenAlone) {
  for (float t : {0.0f, 19.0f, 20.0f, 777.0f, 9999.0f, 10001.0f}) {
    const After a = Pause(t, "wait 2000\ntype x\n");
    EXPECT_EQ(a.hundredths, MessageDelay(t)) << t;
    EXPECT_EQ(a.colour, 3) << t;
    EXPECT_EQ(a.row16, std::string(80, ' ')) << t;
  }
}

TEST(TMWAIT, AtTenThousandTheNextKeyEndsTheWaitAndIsTaken) {
  const std::string hit = testing_support::OwnFile("hit.txt"), click = testing_support::OwnFile("click.txt");
  const After a = Pause(10000, "wait 30\ngrid " + hit + "\nwait 50\ngrid " + click + "\ntype x\nwait 10\n");
  EXPECT_GE(a.hundredths, 80);
  EXPECT_EQ(a.colour, 6);
  EXPECT_EQ(a.clicked, 0);
  EXPECT_EQ(a.keyLeft, "");
  EXPECT_EQ(a.row16, std::string(80, ' '));
  auto row16 = [](const std::string& grid) {
    size_t at = 0;
    for (int r = 0; r < 16; ++r) at = grid.find('\n', at) + 1;
    return grid.substr(at, grid.find('\n', at) - at);
  };
  const std::string hitGrid = testing_support::ReadWholeFile(hit);
  const std::string clickGrid = testing_support::ReadWholeFile(click);
  EXPECT_EQ(row16(hitGrid), std::string(32, ' ') + "   Hit Any Key");
  EXPECT_EQ(row16(clickGrid), std::string(32, ' ') + "Click Left Button");
}

TEST(TMWAIT, AtTenThousandAClickEndsTheWaitAndStaysRecorded) {
  const After a = Pause(10000, "wait 70\nclick 100 200\nwait 10\n");
  EXPECT_EQ(a.clicked, 1);
  EXPECT_EQ(a.x, 100);
  EXPECT_EQ(a.y, 200);
  EXPECT_EQ(a.colour, 6);
  EXPECT_EQ(a.row16, std::string(80, ' '));
}

// A message that must be read waits for a key at any message time, as
// TMWAIT does at kMessageTimeUntilKey, and the player's setting stays.
TEST(ForcedWait, WaitsForAKeyWhateverTheMessageTimeAndKeepsIt) {
  for (float t : {0.0f, 777.0f, 10000.0f}) {
    const After a = Pause(t, "wait 300\ntype x\nwait 10\n", ForcedWait);
    EXPECT_GE(a.hundredths, 300) << t;
    EXPECT_EQ(a.colour, 6) << t;
    EXPECT_EQ(a.keyLeft, "") << t;
    EXPECT_EQ(a.messageTime, t) << t;
  }
}

// Row 16 of the pause at message time 10000, read at each of `times`
// (hundredths from its start), without its blanks.
std::vector<std::string> PromptAt(const std::vector<int>& times) {
  std::string script;
  int now = 0;
  for (size_t i = 0; i < times.size(); ++i) {
    script += "wait " + std::to_string(times[i] - now) + "\ngrid " +
              testing_support::OwnFile("prompt" + std::to_string(i) + ".txt") + "\n";
    now = times[i];
  }
  con::HeadlessRun run;
  run.script = script + "type x\n";
  con::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    g->GameState[GameState::MessageTime] = 10000;
    TMWAIT(*g);
    return 0;
  });
  std::vector<std::string> rows;
  for (size_t i = 0; i < times.size(); ++i) {
    const std::string grid = testing_support::ReadWholeFile(testing_support::OwnFile("prompt" + std::to_string(i) + ".txt"));
    size_t at = 0;
    for (int r = 0; r < 16; ++r) at = grid.find('\n', at) + 1;
    std::string row = grid.substr(at, grid.find('\n', at) - at);
    row.erase(0, row.find_first_not_of(' '));
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  return rows;
}

// The prompt is printed at the pass that ends the hundredth it is due in, and
// a grid read at a hundredth sees the passes before it: "Hit Any Key" is seen
// from 2, the other from 52, "Hit Any Key" again from 103 and the other from
// 153.
TEST(BlinkingPrompt, ComesBackEvery101Hundredths) {
  const std::string hit = "Hit Any Key", click = "Click Left Button";
  const std::vector<int> times = {1, 2, 51, 52, 102, 103, 152, 153};
  const std::vector<std::string> expected = {"", hit, hit, click, click, hit, hit, click};
  EXPECT_EQ(PromptAt(times), expected);
}

// In the window the wait sleeps until the prompt is due to change: it wakes
// first at once to show "Hit Any Key", then half a second on to show the
// other; the key is typed as the third prompt's sleep begins.
TEST(WindowBlinkingPrompt, WakesForEachChangeOfThePrompt) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  std::vector<std::string> shown;
  int sleeps = 0;
  bool typed = false;
  auto g = std::make_unique<Game>();
  con::RunWindow(1, argv, [&] {
    InstallMouseClickHandler(*g);
    g->GameState[GameState::MessageTime] = 10000;
    con::testing::SetWindowSleepHook([&](bool forInput) {
      if (!forInput || typed) return;
      const std::string prompt = con::GridRow(16).substr(32, 17);
      if (shown.empty() || shown.back() != prompt) shown.push_back(prompt);
      // A prompt that never changes gives up after a few sleeps.
      if (++sleeps == 8 || shown.size() == 3) {
        typed = true;
        con::testing::WindowText("k");
      }
    });
    TMWAIT(*g);
    con::testing::SetWindowSleepHook({});
    return 0;
  });
  // Where the wait's first pass (the window's first frame drawn) takes more
  // than the hundredth, "Hit Any Key" is due before the first sleep: the
  // blank is never seen asleep, and the third prompt is "Hit Any Key" again.
  const std::string blank(17, ' '), hit(kHitAnyKey), click(kClickLeftButton);
  const std::vector<std::string> expected =
      !shown.empty() && shown.front() == blank ? std::vector{blank, hit, click} : std::vector{hit, click, hit};
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace game
