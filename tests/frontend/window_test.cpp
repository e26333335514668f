// The window front end under SDL's offscreen video driver: no display and no
// sound device needed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/child_program.h"
#include "common/hang_watch.h"
#include "common/library_writers.h"
#include "common/test_folder.h"
#include "console/backend.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "frontend/front_ends.h"
#include "program/program.h"
#include "frontend/scene_music.h"
#include "console/console_testing.h"
#include "console/front_end_input.h"
#include "runtime/random.h"
#include "frontend/software_gl.h"
#include "frontend/frontend_testing.h"
#include "frontend/window_fakes.h"
#include "game/headless_run.h"
#include "game/file_retry.h"
#include "game/mouse.h"
#include "magic/spells.h"
#include "frontend/window_typist.h"

namespace {

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

using console_test::CopySceneMusic;
using console_test::SceneMusic;
using console_test::TypedStep;
using console_test::WindowTypist;
using testing_support::ChildRun;
using testing_support::ChildSide;
using testing_support::LibraryCounts;
using testing_support::RunInWindow;
using testing_support::RunProgramInChild;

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

// The OpenGL drivers that draw on the processor, by the names they give,
// beside those of graphics cards (one built with LLVM among them).
TEST(WindowRenderer, SoftwareOpenGlsAreMesasProcessorDriversAndNoOther) {
  const struct {
    const char* name;
    bool software;
  } kCases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"virgl", false},
      {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(con::detail::SoftwareOpenGl(c.name), c.software) << c.name;
}

// The window goes to SDL's software renderer without building another
// first where SDL's OpenGL could only be one on the processor: under X11,
// Wayland or the offscreen driver, with no device to render on or Mesa told
// to draw in software (its switch read as Mesa reads it). A renderer the
// player names, and any other video driver, stay SDL's.
TEST(WindowRenderer, SoftwareComesFirstWhereTheOpenGlCouldOnlyBeOnTheProcessor) {
  const struct {
    const char* driver;
    const char* named;
    const char* alwaysSoftware;
    bool device;
    bool atOnce;
  } kCases[] = {
      {"x11", "", "", false, true},
      {"wayland", "", "", false, true},
      {"offscreen", "", "", false, true},
      {"x11", "", "", true, false},
      {"wayland", "", "", true, false},
      {"x11", "", "1", true, true},
      {"x11", "", "TRUE", true, true},
      {"wayland", "", "yes", true, true},
      {"x11", "", "Y", true, true},
      {"x11", "", "0", true, false},
      {"x11", "", "false", true, false},
      {"x11", "", "2", true, false},
      {"x11", "", "yess", true, false},
      {"x11", "opengl", "", false, false},
      {"x11", "opengles2", "1", false, false},
      {"x11", "software", "", false, false},
      {"kmsdrm", "", "", false, false},
      {"dummy", "", "1", false, false},
      {"", "", "", false, false},
  };
  for (const auto& c : kCases) {
    con::detail::GlPlatform platform;
    platform.videoDriver = c.driver;
    platform.namedRenderer = c.named;
    platform.alwaysSoftware = c.alwaysSoftware;
    platform.renderDevice = c.device;
    EXPECT_EQ(con::detail::SoftwareAtOnce(platform), c.atOnce)
        << c.driver << " named " << c.named << " LIBGL_ALWAYS_SOFTWARE " << c.alwaysSoftware << " device " << c.device;
  }
}

// Every colour, lines a pixel wide at many slopes, a frame and text plain
// and doubled: what the renderer scales into the window.
void DrawMixedScreen() {
  con::Cls();
  for (int c = 0; c < 16; ++c) con::BoxFill(c * 40, 0, c * 40 + 39, 30, c);
  for (int x = 0; x < 640; x += 37) con::Line(320, 220, x, 431, 15);
  con::Box(10, 40, 629, 200, 14);
  con::DrawText(24, 60, con::Sjis("バージョンアップのお知らせは"), 15, 2, 2);
  con::Locate(2, 9);
  con::Color(7);
  con::Print(con::Sjis("（ページの案内はゲームの README にあります） ALDO 250/250"));
}

// The OpenGL libraries and drivers in the process's memory, by file name.
std::set<std::string> OpenGlLoaded() {
  std::set<std::string> found;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const std::string file = line.substr(line.find_last_of(' ') + 1);
    for (const char* gl : {"/libGL", "/libEGL", "_dri.so", "/libgallium"})
      if (file.find(gl) != std::string::npos) found.insert(file);
  }
  return found;
}

struct RenderedFrame {
  std::string renderer;
  std::set<std::string> gl;  // the OpenGL the process had loaded by then
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
};

// The mixed screen as the window shows it, drawn by the renderer that
// SDL_RENDER_DRIVER names (nullptr: the window's own choice).
RenderedFrame RenderWith(const char* renderer) {
  if (renderer)
    ::setenv("SDL_RENDER_DRIVER", renderer, 1);
  else
    ::unsetenv("SDL_RENDER_DRIVER");
  RenderedFrame out;
  RunInWindow([&] {
    DrawMixedScreen();
    con::Wait(1);
    out.renderer = con::testing::WindowRenderer();
    out.gl = OpenGlLoaded();
    if (!con::testing::WindowFrame(out.rgb, out.width, out.height)) out.rgb.clear();
    return 0;
  });
  ::unsetenv("SDL_RENDER_DRIVER");
  return out;
}

// Where SDL would draw with an OpenGL that runs on the processor, the window
// draws with SDL's software renderer, and its frame is the OpenGL's pixels.
// A renderer named in SDL_RENDER_DRIVER stays. (The window is left at its
// size: an OpenGL of the offscreen driver keeps its first size.)
TEST(Window, TheSoftwareRendererTakesOverASoftwareOpenGlWithItsPixels) {
  const RenderedFrame opengl = RenderWith("opengl");
  if (opengl.renderer.rfind("opengl:", 0) != 0) GTEST_SKIP() << "no OpenGL here (" << opengl.renderer << ")";
  const RenderedFrame picked = RenderWith(nullptr);
  EXPECT_EQ(picked.renderer, con::detail::SoftwareOpenGl(opengl.renderer) ? "software" : opengl.renderer);
  ASSERT_FALSE(opengl.rgb.empty());
  ASSERT_EQ(picked.width, opengl.width);
  ASSERT_EQ(picked.height, opengl.height);
  size_t differ = 0;
  for (size_t p = 0; p < opengl.rgb.size(); ++p) differ += opengl.rgb[p] != picked.rgb[p];
  EXPECT_EQ(differ, 0u);
}

// A start on a machine with no device to render on loads no OpenGL at all,
// for the renderer or for the window's surface, and draws the picture. The
// same look finds the OpenGL that a renderer named in SDL_RENDER_DRIVER
// loads, where there is one.
TEST(Window, WithoutADeviceToRenderOnNoOpenGlIsLoaded) {
  window_fakes::Scope fakes;
  window_fakes::F().devices = std::vector<std::string>{"/dev/null"};
  ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
  const RenderedFrame plain = RenderWith(nullptr);
  EXPECT_EQ(plain.renderer, "software");
  EXPECT_EQ(plain.gl, std::set<std::string>{});
  ASSERT_FALSE(plain.rgb.empty());
  // Within the box of colour 1, at (45, 5) of the picture.
  EXPECT_EQ(plain.rgb[static_cast<size_t>(5 * plain.height / 432) * plain.width + 45 * plain.width / 640],
            con::PaletteRgb(1));
  const RenderedFrame named = RenderWith("opengl");
  if (named.renderer.rfind("opengl:", 0) != 0) GTEST_SKIP() << "no OpenGL here (" << named.renderer << ")";
  EXPECT_NE(named.gl, std::set<std::string>{});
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
    // The break waits for a key; one comes when it does.
    WindowTypist typist("q", 0);
    con::Wait(1);
    after = true;
    return 3;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(after);
}

// Started with its standard error closed (as a launcher's `2>&-` leaves it),
// the game opens nothing of its own where the standard error is written: a
// damaged town piece says its line into /dev/null, and the game answers its
// keys and ends as asked.
TEST(Window, AGameStartedWithItsStandardErrorClosedPlaysAndAnswers) {
  ChildSide([](std::string& found) {
    CopySceneMusic();
    const std::string city = testing_support::ReadWholeFile("M-CITY.MID");
    std::ofstream("M-CITY.MID", std::ios::binary) << city.substr(0, 1000);
    struct stat two {};
    found = ::fstat(2, &two) == 0 && S_ISFIFO(two.st_mode) ? "2 was the outlet's" : "2 was a file of the game's";
    SceneMusic("M-CITY.MID");
    con::Wait(2);
    const bool typed = con::testing::WindowText("k");
    con::Wait(1);
    found += ", " + std::string(typed && con::Inkey() == "k" ? "the key was read" : "no key was read");
    con::testing::WindowCloseButton();
    con::Inkey();
    return 3;
  });
  testing_support::Watchdog watchdog("a game started with its standard error closed");
  const ChildRun run = RunProgramInChild([] {}, true);
  EXPECT_EQ(run.found, "2 was the outlet's, the key was read; the window returned 0");
  EXPECT_EQ(run.exit, 0);
}

// SIGTERM (kill(1), a session that ends) is SDL's while the window is open,
// which makes it a quit: the game ends as by the window's close, with its
// code, and not by the signal.
TEST(Window, ASigtermEndsTheGameAsTheWindowsClose) {
  ChildSide([](std::string& found) {
    found = "signalled";
    ::kill(::getpid(), SIGTERM);
    for (;;) con::Wait(1);
    return 3;
  });
  testing_support::Watchdog watchdog("a SIGTERM to the window");
  const ChildRun run = RunProgramInChild([] {});
  EXPECT_EQ(run.found, "signalled; the window returned 0");
  EXPECT_EQ(run.exit, 0);
}

// Four library threads write the standard error, a file, a write(2) for
// each line and no signal blocked, as the window closes and the outlet
// stops: none of their writes ends the game (a SIGPIPE would, the outlet
// hooking it as an ending signal), which ends with the window's code, as
// the program does at the return of its main, in fifty closes; and every
// line they wrote whole is in the file, once.
TEST(Window, LibrariesWritingAsTheWindowClosesLeaveTheQuitItsCode) {
  // Enough that they still write as the outlet stops; few enough that each
  // is remembered and finds room.
  constexpr int kLines = 240;
  const char* countsFile = std::getenv("VORLANIS_TEST_LIBRARY_COUNTS");
  if (testing_support::CopysPart() != nullptr) {
    const int fd = ::open(countsFile, O_RDWR | O_CLOEXEC);
    void* at = ::mmap(nullptr, sizeof(LibraryCounts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (fd < 0 || at == MAP_FAILED) testing_support::EndCopy(90);
    auto& counts = *static_cast<LibraryCounts*>(at);
    const int rc = con::RunProgram([&] {
      const int windowRc = RunInWindow([] {
        con::testing::WindowCloseButton();
        con::Inkey();
        return 3;
      });
      testing_support::StartLibraryThreads(counts, kLines);
      return windowRc;
    });
    testing_support::LeaveOwnFolder();
    std::exit(rc);
  }
  constexpr int kCloses = 50;
  // Closes side by side, each a copy of its own that shares nothing with
  // the others: a copy's start and end take far longer than its close.
  constexpr int kSideBySide = 4;
  std::atomic<int> next{0}, signalled{0};
  const auto closeAfterClose = [&] {
    for (int close; (close = next.fetch_add(1)) < kCloses;) {
      const std::string where = "close " + std::to_string(close);
      testing_support::Watchdog watchdog(where + " of the window with libraries writing");
      const std::string counts = testing_support::OwnFile("library-counts-" + std::to_string(close));
      const int fd = ::open(counts.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0) << where;
      ASSERT_EQ(::ftruncate(fd, sizeof(LibraryCounts)), 0) << where;
      void* at = ::mmap(nullptr, sizeof(LibraryCounts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      ::close(fd);
      ASSERT_NE(at, MAP_FAILED) << where;
      testing_support::CopyStart start;
      start.part = "close";
      start.environment = {"VORLANIS_TEST_LIBRARY_COUNTS=" + counts};
      start.error = testing_support::CopyStream::Kept;
      const testing_support::CopyEnd end = testing_support::RunFreshCopy(start);
      signalled += WIFSIGNALED(end.status);
      EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0)
          << where << ": "
          << (WIFSIGNALED(end.status) ? std::string("ended by SIG") + sigabbrev_np(WTERMSIG(end.status))
                                      : "status " + std::to_string(end.status));
      EXPECT_EQ(testing_support::LibraryLinesAmiss(end.said, *static_cast<LibraryCounts*>(at)), "") << where;
      ::munmap(at, sizeof(LibraryCounts));
    }
  };
  std::vector<std::thread> lanes;
  for (int lane = 0; lane < kSideBySide; ++lane) lanes.emplace_back(closeAfterClose);
  for (std::thread& lane : lanes) lane.join();
  std::printf("%d of %d closes ended by a signal\n", signalled.load(), kCloses);
  std::fflush(stdout);
}

// A wait right after a key was taken, nothing drawn since, only closes the
// loop that read it: no sleep. Once something is drawn, a wait is a pause
// and keeps its length.
TEST(Window, AWaitClosingAnInputLoopDoesNotSleepAndAPauseKeepsItsLength) {
  int64_t closingSleeps = -1;
  double pause = -1;
  std::string first, second;
  RunInWindow([&] {
    con::testing::WindowText("a");
    con::Wait(1);
    first = con::Inkey();
    const int64_t before = con::testing::WindowSleeps();
    con::Wait(50);
    closingSleeps = con::testing::WindowSleeps() - before;
    con::testing::WindowText("b");
    con::Wait(1);
    second = con::Inkey();
    con::Print("b");
    const double w0 = WallSeconds();
    con::Wait(30);
    pause = WallSeconds() - w0;
    return 0;
  });
  EXPECT_EQ(first, "a");
  EXPECT_EQ(second, "b");
  EXPECT_EQ(closingSleeps, 0);
  EXPECT_GE(pause, 0.29);  // a sleep never ends early, however busy the machine
}

// A wait for input (the buffer read empty, nothing drawn since) ends when a
// key comes: it sleeps, and the key wakes it for good. A message pause
// with a key typed during it runs to its end.
TEST(Window, AWaitForInputEndsWhenAKeyComesAndAMessagePauseDoesNot) {
  int64_t forInputSleeps = -1;
  double pause = -1;
  std::string key;
  RunInWindow([&] {
    for (bool message : {false, true}) {
      con::Inkey();
      if (message) con::Print("message");
      WindowTypist typist({{"k", "", !message, 0}});
      const double w0 = WallSeconds();
      const int64_t before = con::testing::WindowSleeps();
      con::Wait(message ? 40 : 6000);
      if (message) pause = WallSeconds() - w0;
      else forInputSleeps = con::testing::WindowSleeps() - before;
      if (!message) key = con::Inkey();
    }
    return 0;
  });
  // A key may come as two events (the key, then its text), each waking the
  // wait once; polling would have slept some 6,000 times in the minute.
  EXPECT_LE(forInputSleeps, 3);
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
    waiting = con::testing::KeysWaiting();
    key = con::Inkey();
    return 0;
  });
  EXPECT_EQ(waiting, 1u);
  EXPECT_EQ(key, "0");
}

// A menu polling for a key or click sleeps until one comes, however long
// that takes, instead of waking every hundredth of a second; the passes it
// gives back are the hundredths it slept, so a loop that stirs the
// generator on each pass stirs it as often as before.
TEST(Window, IdleMenuDoesNotSpin) {
  int64_t sleeps = -1;
  double span = 0;
  int passes = 0, loops = 0;
  std::string key;
  RunInWindow([&] {
    con::Wait(5);
    // Half a second after the wait fell asleep.
    WindowTypist typist("k", 500);
    const int64_t before = con::testing::WindowSleeps();
    const double w0 = WallSeconds();
    for (;;) {
      ++loops;
      key = con::Inkey();
      passes += con::WaitForInput();
      if (!key.empty()) break;
    }
    span = WallSeconds() - w0;
    sleeps = con::testing::WindowSleeps() - before;
    return 0;
  });
  EXPECT_EQ(key, "k");
  // One sleep ended by the key, and at most one a second that nothing woke.
  EXPECT_LE(sleeps, 1 + static_cast<int64_t>(span));
  EXPECT_EQ(loops, 2);          // the wait, then the pass that reads the key
  EXPECT_GE(passes, 50 + 1);    // the key came half a second on at the soonest
}

// The generator stirs of the town's wait, one a pass, come all at once
// after the sleep: as many as the hundredths that passed.
TEST(Window, AStirringWaitStirsOnceAHundredthItSlept) {
  int64_t passes = 0;
  uint32_t start = 0, end = 0;
  std::string key;
  auto g = std::make_unique<game::Game>();
  RunInWindow([&] {
    game::InstallMouseClickHandler(*g);
    con::Wait(5);
    start = con::RndState();
    const int64_t before = con::testing::WindowIdlePasses();
    {
      WindowTypist typist("k", 300);
      key = game::KeyOrClick(*g, true);
    }
    passes = con::testing::WindowIdlePasses() - before;
    end = con::RndState();
    return 0;
  });
  EXPECT_EQ(key, "k");
  ASSERT_GE(passes, 30 + 1);
  con::SetRndState(start);
  for (int64_t i = 0; i < passes; ++i) con::Rnd();
  EXPECT_EQ(con::RndState(), end);
}

// A blinking prompt that waits for a key or click sleeps until its text is
// due to change (twice a second) instead of waking every hundredth, and the
// key still ends it.
TEST(Window, ABlinkingPromptSleepsUntilItsTextChanges) {
  struct Case {
    const char* name;
    const char* opening;  // typed at once, "" for none
    const char* keys;     // typed while the prompt blinks; the screen must end on them
    std::function<void(game::Game&)> screen;
  } cases[] = {
      {"the disk prompt", "", "k", [](game::Game& g) { game::FileRetryPrompt(g, 72, "VOR95-U.DAT"); }},
      // The priest school, then both pages and out.
      {"the spell pages", "1", "xx0", [](game::Game& g) { game::SPELL(g); }},
  };
  for (const Case& c : cases) {
    int64_t sleeps = -1;
    double span = 0;
    bool ended = false;
    auto g = std::make_unique<game::Game>();
    RunInWindow([&] {
      game::InstallMouseClickHandler(*g);
      con::Wait(5);
      const int64_t before = con::testing::WindowSleeps();
      const double w0 = WallSeconds();
      {
        // The opening as the screen first waits, the keys 1.2 s after the
        // wait that follows.
        std::vector<TypedStep> steps;
        if (*c.opening) steps.push_back({c.opening, "", true, 0});
        steps.push_back({c.keys, "", true, 1200});
        WindowTypist typist(std::move(steps));
        c.screen(*g);
      }
      span = WallSeconds() - w0;
      sleeps = con::testing::WindowSleeps() - before;
      ended = true;
      return 0;
    });
    EXPECT_TRUE(ended) << c.name;
    // Polling each hundredth would make over a hundred; the prompt changes
    // twice a second, and each key ends a sleep.
    EXPECT_LE(sleeps, 6 + static_cast<int64_t>(3 * span)) << c.name << ": " << span << " s";
  }
}

// A typed line sleeps until a key comes instead of waking every hundredth.
TEST(Window, ATypedLineSleepsUntilAKeyComes) {
  int64_t sleeps = -1;
  double span = 0;
  std::string line;
  RunInWindow([&] {
    con::Wait(5);
    const int64_t before = con::testing::WindowSleeps();
    const double w0 = WallSeconds();
    {
      WindowTypist typist({{"7", "Enter", true, 1200}});
      line = con::LineInput("? ");
    }
    span = WallSeconds() - w0;
    sleeps = con::testing::WindowSleeps() - before;
    return 0;
  });
  EXPECT_EQ(line, "7");
  EXPECT_LE(sleeps, 3 + static_cast<int64_t>(span)) << span << " s";
}

// The break wakes a wait for input at once: the break's own wait then takes
// the next key and ends the run, leaving what was typed behind it. Were the
// break noticed only when a key came, that key would be thrown away with
// the rest and a third key needed. Each key is typed as the game falls
// asleep waiting for one: the break into the loop's wait, two keys into the
// next wait (the break's own), and a third only into a wait after that.
TEST(Window, TheBreakWakesAWaitForInput) {
  size_t left = 0, typed = 0;
  bool byBreak = false;
  RunInWindow([&] {
    WindowTypist typist({{"", "Ctrl+C", true, 0}, {"kz", "", true, 0}, {"q", "", true, 0}});
    struct Probe {
      size_t& left;
      size_t& typed;
      const WindowTypist& typist;
      ~Probe() {
        left = con::testing::KeysWaiting();
        typed = typist.Typed();
      }
    } probe{left, typed, typist};
    try {
      // A run that missed the break ends at the third key.
      for (;;) {
        if (con::Inkey() == "q") return 0;
        con::WaitForInput();
      }
    } catch (const con::ProgramEnd& e) {
      byBreak = e.byBreak;
      throw;
    }
  });
  EXPECT_TRUE(byBreak);
  EXPECT_EQ(typed, 2u) << "the third key is for a run that missed the break";
  EXPECT_EQ(left, 1u) << "the key after the one that ended the break";
}

// The environment of a run without a desktop, put back as it was afterwards.
class NoDesktop {
 public:
  NoDesktop() {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~NoDesktop() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name, value->c_str(), 1);
      else
        ::unsetenv(name);
    }
  }

 private:
  // XDG_RUNTIME_DIR too: without WAYLAND_DISPLAY, SDL still looks for a
  // Wayland desktop's usual socket there.
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

void ExpectNoDisplayMessage(const std::string& err) {
  for (const char* part : {"DISPLAY", "WAYLAND_DISPLAY", "graphical desktop", "グラフィカルなデスクトップ"})
    EXPECT_NE(err.find(part), std::string::npos) << part << " in\n" << err;
}

// Started from ssh or a text console (no display named), or with a display
// that does not answer (which leaves SDL only its invisible drivers), the
// game says why it cannot show itself and ends, rather than waiting for keys
// on a screen nobody sees.
TEST(Window, WithoutADisplayTheGameSaysSoAndEnds) {
  for (const char* display : {static_cast<const char*>(nullptr), ":4711"}) {
    SCOPED_TRACE(display ? display : "no DISPLAY");
    NoDesktop env;
    if (display) ::setenv("DISPLAY", display, 1);
    bool ran = false;
    char name[] = "vorlanis";
    char* argv[] = {name, nullptr};
    ::testing::internal::CaptureStderr();
    const int rc = con::RunWindow(1, argv, [&] {
      ran = true;
      return 0;
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_FALSE(ran);
    ExpectNoDisplayMessage(err);
  }
}

// The game program itself, in a game folder as ./play.sh lays it out: it
// ends at once with exit status 1 and the play log is not begun.
TEST(Window, TheGameWithoutADisplayWritesNoPlayLog) {
  ASSERT_TRUE(game::test::HeadlessGame::Available()) << "build/game/ holds no game data";
  game::test::HeadlessGame game;
  const auto err = game.Work() / "err.txt";
  // The game would wait for keys forever; the timeout only keeps a fault
  // from holding up the suite.
  const std::string command = "cd '" + game.Dir().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 300 '" +
                              (std::filesystem::path(VORLANIS_BUILD_DIR) / "vorlanis").string() + "' 2> '" +
                              err.string() + "' < /dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  ExpectNoDisplayMessage(game::test::HeadlessGame::ReadFile(err));
  EXPECT_FALSE(std::filesystem::exists(game.Dir() / "RECORD.DAT"));
  EXPECT_TRUE(std::filesystem::exists(game.Dir() / "VOR95-U.DAT")) << "the game would have started here";
}

// A frame read with the typed line's cursor at the top-left cell, with the
// window resized to (width, height) first (0: as it opened).
struct CaretFrame {
  std::vector<uint32_t> rgb, picture;
  int w = 0, h = 0;
};
CaretFrame FrameWithTheCursorAtTheTop(int width, int height, const std::function<void()>& draw) {
  CaretFrame f;
  RunInWindow([&] {
    if (width > 0) con::testing::WindowResize(width, height);
    con::Cls();
    draw();
    con::detail::Current().ShowCaret(0, 0);
    con::Wait(1);
    con::testing::WindowFrame(f.rgb, f.w, f.h);
    f.picture.assign(con::PixelsRgb(), con::PixelsRgb() + con::kWidth * con::kHeight);
    con::detail::Current().ShowCaret(-1, -1);
    return 0;
  });
  return f;
}

// At its first size every pixel of the picture is shown, to the last column
// and row, and the typed line's cursor is a white bar over the two bottom
// rows of its cell.
TEST(Window, TheFirstFrameShowsEveryPixelAndTheCursorUnderItsCell) {
  const CaretFrame f = FrameWithTheCursorAtTheTop(0, 0, [] {
    con::BoxFill(0, 0, 639, 431, 1);
    con::Line(639, 0, 639, 431, 5);
    con::Line(0, 431, 639, 431, 9);
  });
  ASSERT_EQ(f.w, con::kWidth);
  ASSERT_EQ(f.h, con::kHeight);
  ASSERT_EQ(f.picture.size(), f.rgb.size());
  int wrong = 0;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      const size_t i = static_cast<size_t>(y) * f.w + x;
      const bool bar = x < con::kCellW && (y == con::kCellH - 2 || y == con::kCellH - 1);
      const uint32_t want = bar ? 0xFFFFFFu : f.picture[i];
      if (f.rgb[i] != want && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << f.rgb[i];
    }
  EXPECT_EQ(wrong, 0);
}

// A window wider than the picture's shape shows it in the middle; the
// smallest window keeps half the picture's size and a cursor one row high.
TEST(Window, AWideWindowCentresThePictureAndTheSmallestKeepsHalfItsSize) {
  const CaretFrame wide = FrameWithTheCursorAtTheTop(1280, 432, [] { con::BoxFill(0, 0, 639, 431, 1); });
  ASSERT_EQ(wide.w, 1280);
  ASSERT_EQ(wide.h, 432);
  EXPECT_EQ(wide.rgb[200 * 1280 + 319], 0u);
  EXPECT_EQ(wide.rgb[200 * 1280 + 320], con::PaletteRgb(1));
  EXPECT_EQ(wide.rgb[200 * 1280 + 959], con::PaletteRgb(1));
  EXPECT_EQ(wide.rgb[200 * 1280 + 960], 0u);

  const CaretFrame small = FrameWithTheCursorAtTheTop(100, 100, [] {});
  ASSERT_EQ(small.w, con::kWidth / 2);
  ASSERT_EQ(small.h, con::kHeight / 2);
  std::vector<std::pair<int, int>> white;
  for (int y = 0; y < small.h; ++y)
    for (int x = 0; x < small.w; ++x)
      if (small.rgb[static_cast<size_t>(y) * small.w + x] == 0xFFFFFFu) white.emplace_back(x, y);
  const std::vector<std::pair<int, int>> bar = {{0, 8}, {1, 8}, {2, 8}, {3, 8}};
  EXPECT_EQ(white, bar);
}

// Presses on the picture's first and last pixel of each side reach the game,
// those one pixel past them fall on the bars; committed text is taken one
// character by its UTF-8 length; each event the tests send is taken.
TEST(Window, PressesOnThePicturesEdgesAndTextOfEveryLength) {
  struct Press {
    int x, y;
    bool onPicture;
    int px, py;  // where on the picture
  };
  struct Shape {
    int w, h;
    std::vector<Press> presses;
  };
  const Shape shapes[] = {
      {1280, 432, {{320, 10, true, 0, 10}, {319, 10, false, 0, 0}, {959, 10, true, 639, 10}, {960, 10, false, 0, 0}}},
      {640, 864, {{10, 216, true, 10, 0}, {10, 215, false, 0, 0}, {10, 647, true, 10, 431}, {10, 648, false, 0, 0}}},
  };
  std::vector<std::pair<int, int>> got, want;
  std::vector<int> keys;
  std::vector<bool> taken;
  RunInWindow([&] {
    con::SetClickHandler([&](int x, int y) { got.emplace_back(x, y); });
    for (const Shape& s : shapes) {
      con::testing::WindowResize(s.w, s.h);
      con::Wait(2);
      for (const Press& p : s.presses) {
        con::ClickEvent(true);
        taken.push_back(con::testing::WindowLeftPress(p.x, p.y));
        con::Wait(1);
        if (p.onPicture) want.emplace_back(p.px, p.py);
      }
    }
    // Each character followed by a longer one, and a byte that starts none.
    taken.push_back(con::testing::WindowText("\xC3\x97" "\xE3\x81\x82" "\xF0\x9F\x98\x80" "\xC3\x97" "\x80"
                                             "\xE3\x81\x82" "c"));
    taken.push_back(con::testing::WindowKey("Enter"));
    taken.push_back(con::testing::WindowText(std::string(31, 'd')));
    taken.push_back(!con::testing::WindowText(std::string(32, 'e')));  // no room for its end
    con::Wait(1);
    for (std::string k; !(k = con::Inkey()).empty();)
      for (char c : k) keys.push_back(static_cast<unsigned char>(c));
    taken.push_back(con::testing::WindowCloseButton());
    con::Inkey();
    return 0;
  });
  EXPECT_EQ(got, want);
  EXPECT_EQ(taken, std::vector<bool>(taken.size(), true));
  std::string bytes = con::Sjis("×") + con::Sjis("あ") + con::Sjis("\xF0\x9F\x98\x80") + con::Sjis("×") +
                      con::Sjis("\x80") + con::Sjis("あ") + "c\r" + std::string(31, 'd');
  std::vector<int> wantKeys;
  for (char c : bytes) wantKeys.push_back(static_cast<unsigned char>(c));
  EXPECT_EQ(keys, wantKeys);
}

// An error the game does not handle ends the program with exit status 1,
// the game's own runtime errors and any other alike.
TEST(Window, AnUnhandledErrorEndsTheProgramWithOne) {
  EXPECT_EQ(RunInWindow([]() -> int { throw con::RuntimeError(con::err::Overflow); }), 1);
  EXPECT_EQ(RunInWindow([]() -> int { throw std::runtime_error("out of sorts"); }), 1);
}

}  // namespace
