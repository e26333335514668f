// The window front end under SDL's offscreen video driver: no display and no
// sound device needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/frontend.h"
#include "console/input_internal.h"
#include "console/testing.h"
#include "game/headless_run.h"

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

const char* const kScenes[] = {"CITY", "GUILD", "PUB", "SHOP", "CASTLE", "GOD",
                               "HOTEL", "DUNGEO", "CAMP", "ENCOUN", "FIGHT", "BOX"};

// The game's music copied into the test's folder, where OPEN finds it.
void CopySceneMusic() {
  for (const char* s : kScenes) {
    const std::string name = std::string("M-") + s + ".MID";
    std::filesystem::copy_file(std::filesystem::path(VORLANIS_BUILD_DIR) / "game" / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// Waits up to ten seconds of game waits for the sounding piece to become `alias`.
bool SoundsWithin(const std::string& alias) {
  for (int i = 0; i < 200; ++i) {
    if (con::testing::WindowMusicSounding() == alias) return true;
    con::Wait(5);
  }
  return con::testing::WindowMusicSounding() == alias;
}

TEST(Window, MusicAskedForBeforeTheSynthesizerIsReadyPlaysWhenItIs) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  CopySceneMusic();
  std::string before, played, refused, closed, again;
  RunInWindow([&] {
    con::SendMusicCommand("OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1");
    con::SendMusicCommand("PLAY MIDI1");
    // Nothing is loaded before the game first waits, its screen drawn.
    before = con::testing::WindowMusicSounding();
    played = SoundsWithin("MIDI1") ? "MIDI1" : con::testing::WindowMusicSounding();
    con::SendMusicCommand("OPEN SEQUENCER!M-GUILD.MID ALIAS MIDI1");  // the alias is taken: refused
    con::SendMusicCommand("PLAY MIDI2");                              // never opened: refused
    con::Wait(20);
    refused = con::testing::WindowMusicSounding();
    con::SendMusicCommand("CLOSE MIDI1");
    closed = SoundsWithin("") ? "" : con::testing::WindowMusicSounding();
    con::SendMusicCommand("OPEN SEQUENCER!M-FIGHT.MID ALIAS MIDI2");
    con::SendMusicCommand("PLAY MIDI2");
    again = SoundsWithin("MIDI2") ? "MIDI2" : con::testing::WindowMusicSounding();
    return 0;
  });
  EXPECT_EQ(before, "");
  EXPECT_EQ(played, "MIDI1");
  EXPECT_EQ(refused, "MIDI1");
  EXPECT_EQ(closed, "");
  EXPECT_EQ(again, "MIDI2");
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

// Started from ssh or a text console the game says why it cannot show
// itself and ends, rather than waiting for keys on a screen nobody sees.
TEST(Window, WithoutADisplayTheGameSaysSoAndEnds) {
  NoDesktop env;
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

// A display that does not answer leaves SDL only its invisible drivers,
// which serve no player.
TEST(Window, ADisplayThatDoesNotAnswerIsNoDisplay) {
  NoDesktop env;
  ::setenv("DISPLAY", ":4711", 1);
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

// The game program itself, in a game folder as ./play.sh lays it out: it
// ends at once with exit status 1 and the play log is not begun.
TEST(Window, TheGameWithoutADisplayWritesNoPlayLog) {
  ASSERT_TRUE(game::test::HeadlessGame::Available()) << "build/game/ holds no game data";
  game::test::HeadlessGame game;
  const auto err = game.Work() / "err.txt";
  const std::string command = "cd '" + game.Dir().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 '" +
                              (std::filesystem::path(VORLANIS_BUILD_DIR) / "vorlanis").string() + "' 2> '" +
                              err.string() + "' < /dev/null";
  const double start = WallSeconds();
  const int status = std::system(command.c_str());
  const double took = WallSeconds() - start;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_LT(took, 10.0);
  ExpectNoDisplayMessage(game::test::HeadlessGame::ReadFile(err));
  EXPECT_FALSE(std::filesystem::exists(game.Dir() / "RECORD.DAT"));
  EXPECT_TRUE(std::filesystem::exists(game.Dir() / "VOR95-U.DAT")) << "the game would have started here";
}

}  // namespace
