// The window front end under SDL's offscreen video driver: no display and no
// sound device needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <thread>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/frontend.h"
#include "console/input_internal.h"
#include "console/testing.h"

namespace {

int RunInWindow(const std::function<int()>& game) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  return con::RunWindow(1, argv, game);
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

TEST(Window, StartsAndShowsTheFrame) {
  int frames = 0;
  bool read = false;
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  int rc = RunInWindow([&] {
    con::Cls();
    con::BoxFill(0, 0, 639, 431, 12);
    con::Wait(1);
    frames = con::testing::WindowFramesPresented();
    read = con::testing::WindowFrame(rgb, w, h);
    return 7;
  });
  EXPECT_EQ(rc, 7);
  EXPECT_GE(frames, 1);
  ASSERT_TRUE(read);
  ASSERT_GE(w, 640);
  ASSERT_GE(h, 432);
  // The middle of the window shows the middle of the picture.
  EXPECT_EQ(rgb[static_cast<size_t>(h / 2) * w + w / 2], con::PaletteRgb(con::Pixels()[216 * 640 + 320]));
}

TEST(Window, OpensAtTheTopLeftCorner) {
  int x = -1, y = -1;
  bool open = false;
  RunInWindow([&] {
    open = con::testing::WindowPosition(x, y);
    return 0;
  });
  ASSERT_TRUE(open);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(Window, PictureKeepsItsAspectInAResizedWindow) {
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  RunInWindow([&] {
    con::testing::WindowResize(1280, 1000);
    con::Wait(2);
    con::testing::WindowFrame(rgb, w, h);
    return 0;
  });
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 1000);
  // 2x: 1280 x 864, with black bars of 68 rows above and below.
  EXPECT_EQ(rgb[10 * 1280 + 640], 0u);
  EXPECT_EQ(rgb[990 * 1280 + 640], 0u);
}

TEST(Window, ClicksMapBackToThePicture) {
  std::vector<std::pair<int, int>> got;
  RunInWindow([&] {
    con::SetClickHandler([&](int x, int y) { got.emplace_back(x, y); });
    con::testing::WindowResize(1280, 1000);
    con::Wait(2);
    con::ClickEvent(true);
    con::testing::WindowLeftPress(640, 68 + 101);  // picture (320, 50)
    con::Wait(1);
    con::ClickEvent(true);
    con::testing::WindowLeftPress(640, 20);  // on the bar above: nothing
    con::Wait(1);
    return 0;
  });
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{320, 50}}));
}

TEST(Window, KeysAndTextReachTheBuffer) {
  std::vector<int> got;
  RunInWindow([&] {
    con::testing::WindowKey("Right");
    con::testing::WindowKey("Enter");
    con::testing::WindowText("aあ");
    con::testing::WindowKey("Home");  // not a character: Inkey skips it
    con::Wait(1);
    for (std::string k; !(k = con::Inkey()).empty();) got.push_back(static_cast<unsigned char>(k[0]));
    return 0;
  });
  const std::string a = con::Sjis("あ");
  EXPECT_EQ(got, (std::vector<int>{28, 13, 'a', static_cast<unsigned char>(a[0]), static_cast<unsigned char>(a[1])}));
}

TEST(Window, ClosingEndsTheProgramAtTheNextRead) {
  bool after = false;
  int rc = RunInWindow([&] {
    con::testing::WindowCloseButton();
    con::Inkey();
    after = true;
    return 3;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(after);
}

TEST(Window, CtrlCBreaksAfterAKey) {
  bool after = false;
  int rc = RunInWindow([&] {
    con::testing::WindowKey("Ctrl+C");
    con::testing::WindowText("z");  // typed before the break asks: thrown away
    // The break waits for a key; one comes a little later.
    std::thread typist([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      con::testing::WindowText("q");
    });
    struct Join {
      std::thread& t;
      ~Join() { t.join(); }
    } join{typist};
    con::Wait(1);
    after = true;
    return 3;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(after);
}

TEST(Window, MusicWithoutASoundDeviceIsIgnored) {
  int rc = RunInWindow([] {
    con::SendMusicCommand("OPEN no-such-file.mid ALIAS X");
    con::SendMusicCommand("PLAY X");
    con::SendMusicCommand("CLOSE X");
    con::SendMusicCommand("PLAY NOTHING");
    con::Beep();
    return 2;
  });
  EXPECT_EQ(rc, 2);
}

// A wait right after a key was taken, nothing drawn since, only closes the
// loop that read it: no sleep. Once something is drawn, a wait is a pause
// and keeps its length.
TEST(Window, AWaitClosingAnInputLoopDoesNotSleepAndAPauseKeepsItsLength) {
  double closing = -1, pause = -1;
  std::string first, second;
  RunInWindow([&] {
    con::testing::WindowText("a");
    con::Wait(1);
    first = con::Inkey();
    double w0 = WallSeconds();
    con::Wait(50);
    closing = WallSeconds() - w0;
    con::testing::WindowText("b");
    con::Wait(1);
    second = con::Inkey();
    con::Print("b");
    w0 = WallSeconds();
    con::Wait(30);
    pause = WallSeconds() - w0;
    return 0;
  });
  EXPECT_EQ(first, "a");
  EXPECT_EQ(second, "b");
  EXPECT_LT(closing, 0.2);
  EXPECT_GE(pause, 0.29);
}

// A wait for input (the buffer read empty, nothing drawn since) ends when a
// key comes; a message pause with a key typed during it runs to its end.
TEST(Window, AWaitForInputEndsWhenAKeyComesAndAMessagePauseDoesNot) {
  double forInput = -1, pause = -1;
  std::string key;
  RunInWindow([&] {
    for (bool message : {false, true}) {
      con::Inkey();
      if (message) con::Print("message");
      std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        con::testing::WindowText("k");
      });
      const double w0 = WallSeconds();
      con::Wait(message ? 40 : 100);
      (message ? pause : forInput) = WallSeconds() - w0;
      typist.join();
      if (!message) key = con::Inkey();
    }
    return 0;
  });
  EXPECT_GE(forInput, 0.09);
  EXPECT_LT(forInput, 0.6);
  EXPECT_EQ(key, "k");
  EXPECT_GE(pause, 0.39);
}

// Long work that breathes takes the window's keys into the buffer, handing
// nothing over, so a stop key waits for the check after the work.
TEST(Window, LongWorkThatBreathesKeepsTheKeysForLater) {
  size_t waiting = 0;
  std::string key;
  RunInWindow([&] {
    con::testing::WindowText("0");
    con::Breathe();
    waiting = con::detail::KeysWaiting();
    key = con::Inkey();
    return 0;
  });
  EXPECT_EQ(waiting, 1u);
  EXPECT_EQ(key, "0");
}

// A menu polling every hundredth of a second must leave the processor idle.
TEST(Window, IdleMenuDoesNotSpin) {
  double cpu = 0, wall = 0;
  RunInWindow([&] {
    con::Wait(5);
    double c0 = CpuSeconds(), w0 = WallSeconds();
    for (int i = 0; i < 100; ++i) {
      if (!con::Inkey().empty()) break;
      con::Wait(1);
    }
    cpu = CpuSeconds() - c0;
    wall = WallSeconds() - w0;
    return 0;
  });
  EXPECT_GE(wall, 0.99);
  std::printf("idle menu: %.4f s of processor in %.3f s\n", cpu, wall);
  EXPECT_LT(cpu / wall, 0.05) << "cpu " << cpu << " s in " << wall << " s";
}

}  // namespace
