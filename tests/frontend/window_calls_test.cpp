// The window's dealings with SDL, seen through SDL calls the tests answer
// themselves (window_fakes.h): its clock, so that pauses, presents and
// breaths are measured on the game's clock, never on the wall's; the
// display and renderers it is offered; the picture it copies and the
// rectangles it draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "frontend/frontend_testing.h"
#include "frontend/window_fakes.h"

namespace {

// What the fake SDL calls are told and have seen.
window_fakes::Fakes& FakeSdl() { return window_fakes::F(); }

// Mesa's LIBGL_ALWAYS_SOFTWARE as `alwaysSoftware` says (nullptr: not set).
int RunWithFakeSdl(const std::function<int()>& game, const char* alwaysSoftware = nullptr) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::unsetenv("SDL_RENDER_DRIVER");
  if (alwaysSoftware)
    ::setenv("LIBGL_ALWAYS_SOFTWARE", alwaysSoftware, 1);
  else
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  return con::RunWindow(1, argv, game);
}

// The window's own events of its opening (shown, moved) dropped, so that
// nothing but the test asks for a new frame.
void DropTheWindowsOpeningEvents() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

// Each sleep the window begins moves the fake clock on by `stepMs` and
// wakes the sleep at once; a key comes at the first sleep that reaches `keyAt`.
class SteppedSleeps {
 public:
  explicit SteppedSleeps(Uint64 stepMs) : step_(stepMs) {
    con::testing::SetWindowSleepHook([this](bool) { Slept(); });
  }
  ~SteppedSleeps() { con::testing::SetWindowSleepHook({}); }
  SteppedSleeps(const SteppedSleeps&) = delete;
  SteppedSleeps& operator=(const SteppedSleeps&) = delete;

  void KeyAt(Uint64 ticks) {
    keyAt_ = ticks;
    typed_ = false;
  }
  void Step(Uint64 stepMs) { step_ = stepMs; }

 private:
  void Slept() {
    FakeSdl().ticks += step_;
    if (!typed_ && FakeSdl().ticks >= keyAt_) {
      typed_ = true;
      con::testing::WindowText("k");
      return;
    }
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  }

  Uint64 step_;
  Uint64 keyAt_ = UINT64_MAX;
  bool typed_ = true;
};

// A frame is presented for a change only, and outside a wait's end no
// sooner than 15 ms after the one before; the first frame after the
// window's own counts as any other.
TEST(WindowClock, AFrameComesForAChangeAndAtMostEveryFifteenMilliseconds) {
  window_fakes::Scope fakes;
  window_fakes::StartClock(1000);
  struct Step {
    const char* what;
    Uint64 at;
    bool draw;
    bool waitEnd;  // a wait's end, which shows a change at once; else a breath
    int frames;    // presented in all after the step
  } steps[] = {
      {"a wait ends with nothing new", 1000, false, true, 1},
      {"a breath at once after a change", 1000, true, false, 1},
      {"a breath 14 ms after the window's frame", 1014, false, false, 1},
      {"a breath 15 ms after it", 1015, false, false, 2},
      {"a breath after it with nothing new", 1100, false, false, 2},
      {"a wait ends 1 ms after a change", 1101, true, true, 3},
  };
  std::vector<int> frames;
  int opening = -1;
  RunWithFakeSdl([&] {
    DropTheWindowsOpeningEvents();
    opening = con::testing::WindowFramesPresented();
    int colour = 0;
    for (const Step& s : steps) {
      FakeSdl().ticks = s.at;
      if (s.draw) con::BoxFill(0, 0, 7, 7, ++colour);
      if (s.waitEnd)
        con::Wait(0);
      else
        con::Breathe();
      frames.push_back(con::testing::WindowFramesPresented());
    }
    return 0;
  });
  EXPECT_EQ(opening, 1);
  ASSERT_EQ(frames.size(), std::size(steps));
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], steps[i].frames) << steps[i].what;
}

// A game polling the keyboard in a loop sleeps a millisecond when 15 have
// passed since its last such breath, and not before.
TEST(WindowClock, APollingLoopBreathesAMillisecondEveryFifteen) {
  window_fakes::Scope fakes;
  window_fakes::StartClock(1000);
  struct Poll {
    Uint64 at;
    std::vector<Uint32> delays;  // every breath so far
  } polls[] = {
      {1000, {1}},        // the first poll breathes, the clock then at 1001
      {1015, {1}},        // 14 ms after that breath
      {1016, {1, 1}},     // 15 ms after it
      {1030, {1, 1}},     // 13 ms after the second, which ended at 1017
      {1032, {1, 1, 1}},  // 15 ms after it
  };
  std::vector<std::vector<Uint32>> seen;
  RunWithFakeSdl([&] {
    DropTheWindowsOpeningEvents();
    con::Inkey();  // the first read is no poll yet
    FakeSdl().delays.clear();
    for (const Poll& p : polls) {
      FakeSdl().ticks = p.at;
      con::Inkey();
      seen.push_back(FakeSdl().delays);
    }
    return 0;
  });
  ASSERT_EQ(seen.size(), std::size(polls));
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], polls[i].delays) << "at " << polls[i].at;
}

// A pause lasts its hundredths; a wait that is no wait for input lasts one;
// a wait for input lasts until input comes or its most, and counts the
// whole hundredths it took, at least one and at most its most.
TEST(WindowClock, PausesAndWaitsLastTheirHundredthsOnTheGamesClock) {
  enum Kind { kPause, kIdle, kInput };
  struct Case {
    const char* what;
    Kind kind;
    int hundredths;      // the pause's length, or the wait's most (0: none)
    Uint64 stepMs;       // how far the clock moves at each sleep
    Uint64 keyAfterMs;   // when a key comes, after the wait began
    int passes;          // the wait's answer
    Uint64 ms;           // how long it took
    const char* key;     // read after it
  } cases[] = {
      {"a pause of three hundredths", kPause, 3, 1, 1000, 0, 30, ""},
      {"a pause with a key in it", kPause, 3, 1, 5, 0, 30, "k"},
      {"a wait after drawing", kIdle, 0, 1, 1000, 1, 10, ""},
      {"a wait for input of one hundredth at most, overslept", kInput, 1, 25, 1000, 1, 25, ""},
      {"a wait for input of three hundredths at most", kInput, 3, 1, 1000, 3, 30, ""},
      {"a wait for input ended by a key within its first hundredth", kInput, 0, 1, 5, 1, 5, "k"},
      {"a wait for input ended by a key after 2.7 hundredths", kInput, 0, 1, 27, 2, 27, "k"},
  };
  struct Seen {
    int passes = -1;
    Uint64 ms = 0;
    std::string key;
  };
  std::vector<Seen> seen;
  window_fakes::Scope fakes;
  window_fakes::StartClock(1000);
  RunWithFakeSdl([&] {
    DropTheWindowsOpeningEvents();
    SteppedSleeps sleeps(1);
    int colour = 0;
    for (const Case& c : cases) {
      // Drawn, so the last row's key is no longer just taken; drawn again
      // after the empty read, so the wait is no wait for input.
      con::BoxFill(0, 0, 7, 7, ++colour);
      con::Inkey();
      if (c.kind != kInput) con::BoxFill(0, 0, 7, 7, ++colour);
      sleeps.Step(c.stepMs);
      const Uint64 start = FakeSdl().ticks;
      sleeps.KeyAt(start + c.keyAfterMs);
      Seen s;
      if (c.kind == kPause) {
        con::Wait(c.hundredths);
        s.passes = 0;
      } else {
        s.passes = con::WaitForInput(c.hundredths);
      }
      s.ms = FakeSdl().ticks - start;
      s.key = con::Inkey();
      seen.push_back(s);
    }
    return 0;
  });
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].passes, cases[i].passes) << cases[i].what;
    EXPECT_EQ(seen[i].ms, cases[i].ms) << cases[i].what;
    EXPECT_EQ(seen[i].key, cases[i].key) << cases[i].what;
  }
}

// The timer is the system clock's time of day, its hundredths cut (not
// rounded) from the milliseconds of the second.
TEST(WindowClock, TheTimersHundredthsAreTheSystemClocks) {
  // A second that is no multiple of 1001, so a remainder by 1001 would not
  // give its milliseconds back.
  constexpr time_t kSecond = 1700000123;
  std::tm tm{};
  localtime_r(&kSecond, &tm);
  const double wholeSeconds = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
  const struct {
    long nanoseconds;
    int hundredths;
  } cases[] = {{0, 0}, {9999999, 0}, {370000000, 37}, {379999999, 37}, {999999999, 99}};
  for (const auto& c : cases) {
    window_fakes::Scope fakes;
    window_fakes::StartClocks(1000, kSecond, c.nanoseconds);
    double timer = -1;
    RunWithFakeSdl([&] {
      timer = con::Timer();
      return 0;
    });
    EXPECT_DOUBLE_EQ(timer, wholeSeconds + c.hundredths / 100.0) << c.nanoseconds;
  }
}

// The window is twice the picture's size where the desktop's usable area
// holds that and a frame around it (64 more across, 96 more down), else
// the picture's size.
TEST(WindowOpen, TheWindowIsTwiceThePictureWhereTheDesktopHasRoomForIt) {
  const struct {
    int w, h;
    std::pair<int, int> window;
  } cases[] = {
      {1344, 960, {1280, 864}},
      {1343, 960, {640, 432}},
      {1344, 959, {640, 432}},
  };
  for (const auto& c : cases) {
    window_fakes::Scope fakes;
    FakeSdl().display = true;
    FakeSdl().usable = {0, 0, c.w, c.h};
    FakeSdl().record = true;
    const int rc = RunWithFakeSdl([] { return 0; });
    EXPECT_EQ(rc, 0);
    const std::vector<std::pair<int, int>> want = {c.window};
    EXPECT_EQ(FakeSdl().windows, want) << c.w << " x " << c.h;
  }
}

// On a machine with a device to render on, SDL's pick of a renderer stays
// unless it is an OpenGL that draws on the processor; then SDL's software
// renderer is asked for, and SDL's pick again if even that cannot be had. A
// window without its renderer asks for the software one.
TEST(WindowOpen, AnOpenGlOnTheProcessorGivesWayToTheSoftwareRenderer) {
  const struct {
    const char* what;
    const char* renderer;
    const char* gl;
    std::vector<int> failing;
    std::vector<Uint32> asked;
  } cases[] = {
      {"the software renderer", "software", nullptr, {}, {0}},
      {"an OpenGL on a graphics card", "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", {}, {0}},
      {"an OpenGL on the processor", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", {}, {0, SDL_RENDERER_SOFTWARE}},
      {"an OpenGL ES on the processor", "opengles2", "llvmpipe (LLVM 15.0.6, 256 bits)", {}, {0, SDL_RENDERER_SOFTWARE}},
      {"no software renderer to be had", "opengl", "softpipe", {1}, {0, SDL_RENDERER_SOFTWARE, 0}},
      {"no pick at all", "opengl", nullptr, {0}, {0, SDL_RENDERER_SOFTWARE}},
  };
  for (const auto& c : cases) {
    window_fakes::Scope fakes;
    FakeSdl().devices = std::vector<std::string>{"/dev/dri/card0", "/dev/dri/renderD128"};
    FakeSdl().rendererName = c.renderer;
    FakeSdl().glName = c.gl;
    FakeSdl().failRenderers = c.failing;
    FakeSdl().record = true;
    bool ran = false;
    RunWithFakeSdl([&] {
      ran = true;
      return 0;
    });
    EXPECT_TRUE(ran) << c.what;
    // Always the first of SDL's renderers that can serve (index -1).
    std::vector<std::pair<int, Uint32>> asked;
    for (Uint32 flags : c.asked) asked.emplace_back(-1, flags);
    EXPECT_EQ(FakeSdl().renderers, asked) << c.what;
  }
}

// Without a device to render on, or with Mesa told to draw on the processor,
// no OpenGL is built to be dropped: the software renderer is asked for
// first, and SDL's pick only if it cannot be had. A render node or NVIDIA's
// device lets SDL's pick (here an OpenGL on a graphics card) be built.
TEST(WindowOpen, WithoutADeviceToRenderOnTheSoftwareRendererIsAskedForFirst) {
  const struct {
    const char* what;
    std::vector<std::string> devices;
    const char* alwaysSoftware;
    std::vector<int> failing;
    std::vector<Uint32> asked;
  } cases[] = {
      {"no /dev/dri", {"/dev/null"}, nullptr, {}, {SDL_RENDERER_SOFTWARE}},
      {"a display with no render node", {"/dev/dri/card0"}, nullptr, {}, {SDL_RENDERER_SOFTWARE}},
      {"no software renderer to be had", {"/dev/null"}, nullptr, {0}, {SDL_RENDERER_SOFTWARE, 0}},
      {"a render node", {"/dev/dri/card0", "/dev/dri/renderD128"}, nullptr, {}, {0}},
      {"NVIDIA's device", {"/dev/nvidiactl", "/dev/nvidia0"}, nullptr, {}, {0}},
      {"LIBGL_ALWAYS_SOFTWARE=1", {"/dev/dri/renderD128"}, "1", {}, {SDL_RENDERER_SOFTWARE}},
      {"LIBGL_ALWAYS_SOFTWARE=0", {"/dev/dri/renderD128"}, "0", {}, {0}},
  };
  for (const auto& c : cases) {
    window_fakes::Scope fakes;
    FakeSdl().devices = c.devices;
    FakeSdl().rendererName = "opengl";
    FakeSdl().glName = "NVIDIA GeForce GTX 1060/PCIe/SSE2";
    FakeSdl().failRenderers = c.failing;
    FakeSdl().record = true;
    bool ran = false;
    RunWithFakeSdl(
        [&] {
          ran = true;
          return 0;
        },
        c.alwaysSoftware);
    EXPECT_TRUE(ran) << c.what;
    std::vector<std::pair<int, Uint32>> asked;
    for (Uint32 flags : c.asked) asked.emplace_back(-1, flags);
    EXPECT_EQ(FakeSdl().renderers, asked) << c.what;
  }
}

// A program whose window cannot be had ends with one, the game not begun.
TEST(WindowOpen, WithoutSdlOrAWindowOrARendererTheProgramEndsWithOne) {
  const struct {
    const char* what;
    bool failInit, failWindow;
    std::vector<int> failing;
  } cases[] = {
      {"SDL does not start", true, false, {}},
      {"no window", false, true, {}},
      {"no renderer", false, false, {0, 1}},
  };
  for (const auto& c : cases) {
    window_fakes::Scope fakes;
    FakeSdl().failInit = c.failInit;
    FakeSdl().failWindow = c.failWindow;
    FakeSdl().failRenderers = c.failing;
    bool ran = false;
    const int rc = RunWithFakeSdl([&] {
      ran = true;
      return 0;
    });
    EXPECT_EQ(rc, 1) << c.what;
    EXPECT_FALSE(ran) << c.what;
  }
}

// However small the window's drawing area, the picture keeps a pixel each
// way and the typed line's cursor a pixel's width; the picture
// goes over black and the cursor is white, both opaque.
TEST(WindowDraw, TheSmallestAreaKeepsAPixelOfThePictureAndOfTheCursor) {
  using Colour = std::array<int, 4>;
  const struct {
    int w, h;
    bool caret;
    SDL_Rect picture;
    std::vector<SDL_Rect> cursor;
    std::vector<Colour> colours;
  } cases[] = {
      {1, 1, false, {0, 0, 1, 1}, {}, {{0, 0, 0, 255}}},
      {64, 43, true, {0, 0, 64, 43}, {{0, 1, 1, 1}}, {{0, 0, 0, 255}, {255, 255, 255, 255}}},
  };
  const auto text = [](const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
  };
  for (const auto& c : cases) {
    window_fakes::Scope fakes;
    window_fakes::StartClock(1000);
    FakeSdl().outputSize = true;
    FakeSdl().outputW = c.w;
    FakeSdl().outputH = c.h;
    RunWithFakeSdl([&] {
      FakeSdl().record = true;
      con::BoxFill(0, 0, 7, 7, 3);
      if (c.caret) con::detail::Current().ShowCaret(0, 0);
      FakeSdl().ticks += 100;
      con::Breathe();
      FakeSdl().record = false;
      con::detail::Current().ShowCaret(-1, -1);
      return 0;
    });
    const std::string where = std::to_string(c.w) + " x " + std::to_string(c.h);
    ASSERT_EQ(FakeSdl().copies.size(), 1u) << where;
    EXPECT_EQ(text(FakeSdl().copies[0]), text(c.picture)) << where;
    ASSERT_EQ(FakeSdl().fills.size(), c.cursor.size()) << where;
    for (size_t i = 0; i < c.cursor.size(); ++i) EXPECT_EQ(text(FakeSdl().fills[i]), text(c.cursor[i])) << where;
    EXPECT_EQ(FakeSdl().colours, c.colours) << where;
  }
}

// Each row of the picture goes into the window's texture whole, opaque, and
// nothing past its last pixel is written.
TEST(WindowDraw, EachRowOfThePictureIsCopiedWholeAndNoFurther) {
  constexpr uint32_t kUntouched = 0x5A5A5A5Au;
  constexpr int kRow = con::kWidth + 1;  // a pixel of guard after each row
  window_fakes::Scope fakes;
  window_fakes::StartClock(1000);
  std::vector<uint32_t> picture;
  RunWithFakeSdl([&] {
    con::BoxFill(0, 0, 639, 431, 1);
    con::Line(639, 0, 639, 431, 5);
    con::Line(0, 0, 0, 431, 9);
    con::Line(0, 431, 639, 431, 12);
    FakeSdl().pixels.assign(static_cast<size_t>(kRow) * con::kHeight, kUntouched);
    FakeSdl().pitch = kRow * 4;
    FakeSdl().lock = true;
    FakeSdl().ticks += 100;
    con::Breathe();
    FakeSdl().lock = false;
    picture.assign(con::PixelsRgb(), con::PixelsRgb() + con::kWidth * con::kHeight);
    return 0;
  });
  ASSERT_EQ(picture.size(), static_cast<size_t>(con::kWidth) * con::kHeight);
  int wrong = 0;
  for (int y = 0; y < con::kHeight; ++y)
    for (int x = 0; x <= con::kWidth; ++x) {
      const uint32_t got = FakeSdl().pixels[static_cast<size_t>(y) * kRow + x];
      const uint32_t want = x < con::kWidth ? 0xFF000000u | picture[static_cast<size_t>(y) * con::kWidth + x] : kUntouched;
      if (got != want && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
