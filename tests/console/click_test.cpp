#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/console_testing.h"
#include "console/front_end_input.h"
#include "frontend/front_ends.h"

namespace {

using con::HeadlessRun;

struct Clicks {
  std::vector<std::pair<int, int>> got;
  void Install() {
    con::SetClickHandler([this](int x, int y) {
      got.emplace_back(x, y);
      // The event has switched itself off before the handler runs.
      EXPECT_FALSE(con::testing::ClickEventOn());
    });
  }
};

// A menu as the game writes them: event on, then keys and waits until a key
// or a click comes.
std::string MenuWait(Clicks& c) {
  size_t before = c.got.size();
  con::ClickEvent(true);
  for (;;) {
    std::string k = con::Inkey();
    if (!k.empty()) return k;
    if (c.got.size() != before) return "click";
    con::Wait(1);
  }
}

TEST(Click, DeliveredOnceAndSwitchesTheEventOff) {
  Clicks c;
  std::vector<std::string> steps;
  HeadlessRun run;
  run.script = "click 10 20\nclick 30 40\nkey Enter\n";
  con::RunHeadless(run, [&] {
    c.Install();
    steps.push_back(MenuWait(c));
    // The event is off now: the next click goes nowhere, the key comes.
    for (;;) {
      std::string k = con::Inkey();
      if (!k.empty()) {
        steps.push_back(k);
        break;
      }
      con::Wait(1);
    }
    return 0;
  });
  EXPECT_EQ(c.got, (std::vector<std::pair<int, int>>{{10, 20}}));
  EXPECT_EQ(steps, (std::vector<std::string>{"click", "\r"}));
}

TEST(Click, OnlyWhileTheEventIsOn) {
  Clicks c;
  std::vector<std::string> steps;
  HeadlessRun run;
  run.script = "click 1 1\ntype a\nclick 5 6\n";
  con::RunHeadless(run, [&] {
    c.Install();
    con::ClickEvent(false);
    for (;;) {
      std::string k = con::Inkey();
      if (!k.empty()) {
        steps.push_back(k);
        break;
      }
      con::Wait(1);
    }
    steps.push_back(MenuWait(c));
    return 0;
  });
  EXPECT_EQ(c.got, (std::vector<std::pair<int, int>>{{5, 6}}));
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "click"}));
}

TEST(Click, SwitchingTheEventOffDropsARecordedClick) {
  con::detail::ResetInput();
  int calls = 0;
  con::SetClickHandler([&](int, int) { ++calls; });
  con::ClickEvent(true);
  con::detail::PressLeft(3, 4);
  con::ClickEvent(false);
  con::ClickEvent(true);
  con::detail::PressLeft(7, 8);
  con::detail::PressLeft(9, 9);  // the first one counts until it is handed over
  int x = 0, y = 0;
  con::SetClickHandler([&](int cx, int cy) {
    ++calls;
    x = cx;
    y = cy;
  });
  con::DoEvents();
  con::DoEvents();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  con::detail::ResetInput();
}

// A screen that waits for a click alone checks messages without reading keys.
TEST(Click, ReachesAScreenThatWaitsForAClickAlone) {
  Clicks c;
  HeadlessRun run;
  run.script = "key Enter\nwait 30\nclick 300 400\n";
  int rc = con::RunHeadless(run, [&] {
    c.Install();
    while (con::Inkey().empty()) con::Wait(1);
    con::ClickEvent(true);
    while (c.got.empty()) con::DoEvents();
    return 4;
  });
  EXPECT_EQ(rc, 4);
  EXPECT_EQ(c.got, (std::vector<std::pair<int, int>>{{300, 400}}));
}

}  // namespace

namespace {

// After a key, a run of message pauses with the click event still on: the
// next click waits for the menu that asks for it.
TEST(Click, WaitsOutMessagePauses) {
  int clicked = 0;
  bool seenByNextMenu = false;
  HeadlessRun run;
  run.script = "type 1\nclick 50 50\n";
  con::RunHeadless(run, [&] {
    con::SetClickHandler([&](int, int) { clicked = 1; });
    con::ClickEvent(true);
    while (con::Inkey().empty()) con::Wait(1);
    for (int i = 0; i < 3; ++i) con::Wait(40);
    clicked = 0;  // the next menu starts afresh
    con::ClickEvent(true);
    for (;;) {
      if (!con::Inkey().empty()) break;
      if (clicked) {
        seenByNextMenu = true;
        break;
      }
      con::Wait(1);
    }
    return 0;
  });
  EXPECT_TRUE(seenByNextMenu);
}

}  // namespace
