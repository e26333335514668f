// The entrance screen under the headless front end: its pictures, and
// pictures that will not load, which are skipped while the screen waits on;
// and in the window, how long it sleeps between pictures.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/hang_watch.h"
#include "common/unloadable_pictures.h"
#include "frontend/bitmap_fakes.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "frontend/frontend_testing.h"
#include "frontend/window_fakes.h"
#include "explore/entrance.h"
#include "explore/walk_fixture.h"

namespace game {
namespace {

class EntranceRun : public testing::WalkFixture {
 protected:
  WalkState w;
};

// A 2 x 2 bitmap of one colour (24 bits a pixel, rows padded to 4 bytes).
void WriteBitmap(const std::string& name, uint8_t r, uint8_t gr, uint8_t b) {
  auto le = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string bmp = "BM";
  le(bmp, 54 + 16, 4);
  le(bmp, 0, 4);
  le(bmp, 54, 4);
  le(bmp, 40, 4);
  le(bmp, 2, 4);
  le(bmp, 2, 4);
  le(bmp, 1, 2);
  le(bmp, 24, 2);
  le(bmp, 0, 4);
  le(bmp, 16, 4);
  le(bmp, 2835, 4);
  le(bmp, 2835, 4);
  le(bmp, 0, 4);
  le(bmp, 0, 4);
  for (int row = 0; row < 2; ++row) {
    for (int px = 0; px < 2; ++px) {
      bmp.push_back(static_cast<char>(b));
      bmp.push_back(static_cast<char>(gr));
      bmp.push_back(static_cast<char>(r));
    }
    bmp.append(2, '\0');
  }
  std::ofstream(name, std::ios::binary) << bmp;
}

TEST_F(EntranceRun, PicturesFillTheFourPlacesAndANewDescentCountsTheAdventure) {
  Member(0);
  for (int n = 1; n <= 50; ++n) WriteBitmap(EntrancePictureName(n), 255, 0, 0);
  g.GameState[GameState::MonsterPicturesOff] = 0;
  g.GameValues[GameValues::AdventureCount] = 7;
  g.ResumeFlag = 0;
  // The window closes while the screen waits: the four places stand filled.
  Run("wait 300\n", [&] { EnterLabyrinth(g, w, false); });
  for (int x : {0, 95, 97, 192, 446, 541, 543, 638}) {
    EXPECT_EQ(con::Pixels()[48 * con::kWidth + x], 5) << "red at x " << x;
    EXPECT_EQ(con::Pixels()[96 * con::kWidth + x], 0) << "below the picture at x " << x;
  }
  EXPECT_EQ(con::Pixels()[48 * con::kWidth + 96], 0) << "the gap between the first two";
  EXPECT_EQ(g.GameValues[GameValues::AdventureCount], 7) << "counted only once a mode is chosen";
  Run("type 0\n", [&] { EnterLabyrinth(g, w, false); });
  EXPECT_EQ(g.GameState[GameState::MonsterPicturesOff], 0);
  EXPECT_EQ(g.GameValues[GameValues::AdventureCount], 8);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 1);
  const float seed = g.LabyrinthFlags[LabyrinthFlags::ShopSeed];
  EXPECT_GE(seed, 1);
  EXPECT_LE(seed, 1000);
}

TEST_F(EntranceRun, APictureThatWillNotLoadIsSkippedAndPicturesStayOn) {
  Member(0);
  for (const auto& c : testing_support::UnloadablePictures()) {
    for (int n = 1; n <= 50; ++n) testing_support::PutPicture(EntrancePictureName(n), c);
    testing_support::Watchdog watchdog(std::string("the entrance with every picture ") + c.what);
    g.GameState[GameState::MonsterPicturesOff] = 0;
    g.GameValues[GameValues::AdventureCount] = 99999999;
    Run("wait 200\ntype 9\ntype x\ntype p\n", [&] { EnterLabyrinth(g, w, false); });
    EXPECT_EQ(g.GameState[GameState::MonsterPicturesOff], 0) << c.what;
    EXPECT_EQ(con::Pixels()[48 * con::kWidth + 48], 0) << c.what << ": nothing drawn";
    EXPECT_EQ(g.GameState[GameState::ExpertMode], 0) << "Expert mode waits for floor 21";
    EXPECT_EQ(g.GameValues[GameValues::AdventureCount], 99999999) << "held at the limit";
  }
}

// The expert's descent: the mode is kept, the walk starts with its step
// made and the first member current. The stir before it draws the
// adventures so far MOD 23, plus two: 24 at 22 adventures, 2 at 23; the
// wandering shop's seed is the draw right after it. Both descents start
// from the generator's first state, and the seed is what tells where the
// stir ended: the draws after it are not the stir's (the floor's build
// draws the shop's square again while it stands on the party's row or
// column, from the random table the fixture filled wherever earlier tests
// left the generator).
TEST_F(EntranceRun, TheExpertDescentAndItsStir) {
  Member(0);
  g.GameState[GameState::MonsterPicturesOff] = 1;
  g.PartyState[PartyState::DeepestFloor] = 21;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(21);
  const struct {
    float adventures;
    int stir;
  } cases[] = {{22, 24}, {23, 2}};
  float seeds[2] = {};
  for (const auto& c : cases) {
    con::SetRndState(con::kRndInitialState);
    for (int i = 0; i < c.stir; ++i) con::Rnd();
    const float seed = static_cast<float>(con::Int(static_cast<con::Ext>(con::Rnd()) * 1000) + 1);
    seeds[&c - cases] = seed;
    g.GameValues[GameValues::AdventureCount] = c.adventures;
    g.ResumeFlag = 0;
    w = WalkState{};
    con::SetRndState(con::kRndInitialState);
    Run("type 9\n", [&] { EnterLabyrinth(g, w, false); });
    EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::ShopSeed], seed) << c.adventures << " adventures: a stir of " << c.stir;
    EXPECT_EQ(g.GameState[GameState::ExpertMode], 1) << c.adventures;
    EXPECT_EQ(w.StepMade, 1) << c.adventures;
    EXPECT_EQ(g.GameState[GameState::CurrentMember], 1) << c.adventures;
  }
  ASSERT_NE(seeds[0], seeds[1]) << "the two stirs must be told apart";
}

// The window's tests run apart: SDL's drivers keep state in the process.
class WindowEntrance : public EntranceRun {};

// Once the four places are filled, the window sleeps until the clock's
// second turns and the next picture is due, or a key comes: from .00 a
// whole second, from .99 a hundredth. The time of day stands still, so the
// first sleep after the fill is that of the clock's own reading.
TEST_F(WindowEntrance, AfterTheFillTheWindowSleepsUntilTheSecondTurns) {
  constexpr time_t kSecond = 1800000000;
  constexpr int64_t kFillWaits = 3;  // a hundredth after each of the first three pictures
  const struct {
    int hundredths;  // of the clock's second as the fill ends
    int64_t sleep;   // the wait that follows, in hundredths
  } cases[] = {{0, 100}, {37, 63}, {50, 50}, {99, 1}};
  Member(0);
  g.GameState[GameState::MonsterPicturesOff] = 0;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  for (const auto& c : cases) {
    window_fakes::Scope fakes;
    window_fakes::StartClocks(1000, kSecond, c.hundredths * 10000000L);
    // Each sleep lasts a hundredth of the game's clock and wakes at once;
    // the window closes once the wait after the fill is over.
    int64_t passes = -1;
    con::testing::SetWindowSleepHook([&](bool) {
      window_fakes::F().ticks += 10;
      if (con::testing::WindowIdlePasses() > kFillWaits) {
        if (passes < 0) passes = con::testing::WindowIdlePasses();
        con::testing::WindowCloseButton();
        return;
      }
      SDL_Event e{};
      e.type = SDL_USEREVENT;
      SDL_PushEvent(&e);
    });
    w = WalkState{};
    con::RunWindow(1, argv, [&] {
      InstallMouseClickHandler(g);
      EnterLabyrinth(g, w, false);
      return 0;
    });
    con::testing::SetWindowSleepHook({});
    EXPECT_EQ(passes - kFillWaits, c.sleep) << "at ." << c.hundredths;
  }
}

// In the window as headless, every picture a folder or a FIFO: each is
// skipped without a wait, the places stay empty, and the close button ends
// the game once the four places have been tried.
TEST_F(WindowEntrance, PicturesThatAreNoFilesAreSkippedAndTheWindowAnswers) {
  Member(0);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  for (const auto& c : testing_support::UnloadablePictures()) {
    if (c.kind != testing_support::UnloadablePicture::Kind::Folder &&
        c.kind != testing_support::UnloadablePicture::Kind::Fifo)
      continue;
    SCOPED_TRACE(c.what);
    for (int n = 1; n <= 50; ++n) testing_support::PutPicture(EntrancePictureName(n), c);
    g.GameState[GameState::MonsterPicturesOff] = 0;
    testing_support::Watchdog watchdog(std::string("the entrance in the window with every picture ") + c.what);
    con::testing::SetWindowSleepHook([](bool) {
      if (con::testing::WindowIdlePasses() > 3) con::testing::WindowCloseButton();
    });
    w = WalkState{};
    bool returned = false;
    const int rc = con::RunWindow(1, argv, [&] {
      InstallMouseClickHandler(g);
      EnterLabyrinth(g, w, false);
      returned = true;
      return 3;
    });
    con::testing::SetWindowSleepHook({});
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(returned) << "closed at the entrance";
    EXPECT_EQ(g.GameState[GameState::MonsterPicturesOff], 0);
    EXPECT_EQ(con::Pixels()[48 * con::kWidth + 48], 0) << "nothing drawn";
  }
}

// A player's own entrance pictures as large as a header allows, under every
// name: none reaches SDL's loader (none is decoded), so each key is answered
// within a frame; one of the window's size still loads in each place.
TEST_F(WindowEntrance, PicturesLargerThanTheWindowAreNotReadAndTheWindowAnswers) {
  // A bitmap header of 8 bits a pixel with two colours, `bytes` of pixels
  // after it; 24 bits and no colours when `rgb`.
  auto header = [](int32_t width, int32_t height, bool rgb, uint32_t compression, uint32_t bytes) {
    std::string s = "BM";
    auto le = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const uint32_t offset = rgb ? 54 : 62;
    le(offset + bytes, 4), le(0, 4), le(offset, 4), le(40, 4);
    le(static_cast<uint32_t>(width), 4), le(static_cast<uint32_t>(height), 4), le(1, 2), le(rgb ? 24 : 8, 2);
    le(compression, 4), le(bytes, 4), le(0, 4), le(0, 4), le(rgb ? 0 : 2, 4), le(0, 4);
    if (!rgb) le(0xFFFFFF, 4), le(0, 4);
    return s;
  };
  std::string runs;  // 37 KB of runs of 255, a row's end after every 16
  for (int i = 0; runs.size() < 37000; ++i) runs += i % 17 == 16 ? std::string("\0\0", 2) : std::string("\xFF\x01", 2);
  runs += std::string("\0\1", 2);
  const struct {
    const char* what;
    std::string head;
    uintmax_t size;  // the file's, its pixels left as a hole where longer
    bool loads;  // in each place tried: four at least
  } cases[] = {
      {"4096 x 4096, 64 MB", header(4096, 4096, true, 0, 4096 * 4096 * 3), 54 + 4096ull * 4096 * 3, false},
      {"4096 x 4096 of runs from 37 KB", header(4096, 4096, false, 1, 37002) + runs, 62 + runs.size(), false},
      {"641 x 432", header(641, 432, true, 0, 1924 * 432), 54 + 1924ull * 432, false},
      {"640 x 432", header(640, 432, true, 0, 640 * 3 * 432), 54 + 640ull * 3 * 432, true},
  };
  Member(0);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string first = EntrancePictureName(1);
    std::filesystem::remove(first);
    std::ofstream(first, std::ios::binary) << c.head;
    std::filesystem::resize_file(first, c.size);
    for (int n = 2; n <= 50; ++n) {
      std::filesystem::remove(EntrancePictureName(n));
      std::filesystem::create_hard_link(first, EntrancePictureName(n));
    }
    g.GameState[GameState::MonsterPicturesOff] = 0;
    bitmap_fakes::PassBitmaps pass;
    testing_support::Watchdog watchdog(std::string("the entrance in the window with every picture ") + c.what);
    con::testing::SetWindowSleepHook([](bool) {
      if (con::testing::WindowIdlePasses() > 3) con::testing::WindowCloseButton();
    });
    w = WalkState{};
    const int rc = con::RunWindow(1, argv, [&] {
      InstallMouseClickHandler(g);
      EnterLabyrinth(g, w, false);
      return 3;
    });
    con::testing::SetWindowSleepHook({});
    EXPECT_EQ(rc, 0);
    if (c.loads)
      EXPECT_GE(pass.reached(), 4) << "pictures that reached SDL's loader";
    else
      EXPECT_EQ(pass.reached(), 0) << "pictures that reached SDL's loader";
    EXPECT_EQ(g.GameState[GameState::MonsterPicturesOff], 0);
  }
  for (int n = 1; n <= 50; ++n) std::filesystem::remove(EntrancePictureName(n));
}

}  // namespace
}  // namespace game
