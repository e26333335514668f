// The pause's limits: the longest delay, and the blinking prompt's period of
// 101 hundredths (counter 0 to 100), which a change of its wrap by one
// hundredth shifts at the second turn of the prompt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "console/frontend.h"
#include "console/testing.h"
#include "game/message_pause.h"
#include "game/mouse.h"

namespace game {
namespace {

TEST(MessageDelayLimit, TheLongestDelayIs65535Hundredths) {
  struct Case {
    float t;
    int hundredths;
  };
  // 65535 x 20 = 1310700.
  const Case cases[] = {{1310680, 65534}, {1310700, 65535}, {1310720, 65535}, {1310740, 65535}};
  for (const Case& c : cases) EXPECT_EQ(MessageDelay(c.t), c.hundredths) << c.t;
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
  con::testing::HeadlessRun run;
  run.script = script + "type x\n";
  con::testing::RunHeadless(run, [&] {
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
  const std::vector<std::string> expected = {std::string(17, ' '), std::string(kHitAnyKey),
                                             std::string(kClickLeftButton)};
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace game
