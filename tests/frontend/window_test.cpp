// The window front end under SDL's offscreen video driver: no display and no
// sound device needed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/hang_watch.h"
#include "common/test_folder.h"
#include "console/backend.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "frontend/front_ends.h"
#include "console/front_end_input.h"
#include "runtime/random.h"
#include "frontend/software_gl.h"
#include "frontend/testing.h"
#include "sound/audio_fakes.h"
#include "frontend/window_fakes.h"
#include "game/headless_run.h"
#include "game/file_retry.h"
#include "game/mouse.h"
#include "magic/spells.h"
#include "sound/sampled_files.h"
#include "sound/short_piece.h"
#include "music/sequencer.h"
#include "music/song.h"
#include "frontend/window_typist.h"

namespace {

int RunInWindow(const std::function<int()>& game) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  return con::RunWindow(1, argv, game);
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

using console_test::TypedStep;
using console_test::WindowTypist;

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

// Save and quit: the window leaves the screen before the sound shuts down,
// which waits (within a bound) for the render thread, held here as it loads
// the sound font, as when the player quits soon after the start, and for the
// sound device to close.
TEST(Window, TheWindowLeavesTheScreenBeforeTheSoundShutsDown) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  con::testing::SetSoundFontLoadHook([released] { released.wait(); });
  std::vector<bool> onScreenAtShutdown;
  con::testing::SetSoundShutdownHook([&] {
    onScreenAtShutdown.push_back(con::testing::WindowOnScreen());
    if (onScreenAtShutdown.size() == 1) release.set_value();
  });
  bool onScreenWhilePlaying = false;
  RunInWindow([&] {
    con::ExpectMidiMusic();
    con::Wait(1);
    onScreenWhilePlaying = con::testing::WindowOnScreen();
    return 0;
  });
  con::testing::SetSoundShutdownHook({});
  con::testing::SetSoundFontLoadHook({});
  EXPECT_TRUE(onScreenWhilePlaying);
  ASSERT_FALSE(onScreenAtShutdown.empty());
  EXPECT_FALSE(onScreenAtShutdown.front());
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

// Game waits until `done` holds; false when ten minutes of waits pass first
// (a guard against a hang, not a time the test expects).
template <class Done>
bool WindowWaitsFor(Done done) {
  for (int i = 0; i < 12000 && !done(); ++i) con::Wait(5);
  return done();
}

// Game waits until the sounding piece becomes `alias`.
bool SoundsWithin(const std::string& alias) {
  return WindowWaitsFor([&] { return con::testing::WindowMusicSounding() == alias; });
}

TEST(Window, MusicAskedForBeforeTheSynthesizerIsReadyPlaysWhenItIs) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  CopySceneMusic();
  // The sound font's load is held until the piece has been looked at.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  con::testing::SetSoundFontLoadHook([released] { released.wait(); });
  std::string before, played, refused, closed, again;
  RunInWindow([&] {
    con::SendMusicCommand("OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1");
    con::SendMusicCommand("PLAY MIDI1");
    // The sound font is still loading: nothing sounds yet.
    before = con::testing::WindowMusicSounding();
    release.set_value();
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
  con::testing::SetSoundFontLoadHook({});
  EXPECT_EQ(before, "");
  EXPECT_EQ(played, "MIDI1");
  EXPECT_EQ(refused, "MIDI1");
  EXPECT_EQ(closed, "");
  EXPECT_EQ(again, "MIDI2");
}

// A scene's piece sounds until its scene closes it: it starts again each
// time it ends. A sting without the mark plays once.
TEST(Window, AScenesPieceStartsAgainWhenItEndsAndAStingPlaysOnce) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  for (bool again : {true, false}) {
    std::ofstream(again ? "SCENE.MID" : "STING.MID", std::ios::binary) << console_test::HalfSecondPiece(again);
  }
  bool sceneBegan = false, sceneWent = false, stingBegan = false, stingEnded = false;
  std::string sceneAfterThreePasses;
  RunInWindow([&] {
    con::SendMusicCommand("OPEN SCENE.MID ALIAS MIDI1");
    con::SendMusicCommand("PLAY MIDI1");
    sceneBegan = WindowWaitsFor([] { return con::testing::WindowMusicSounding() == "MIDI1"; });
    // Past three of its ends, without a moment's silence between.
    sceneWent = WindowWaitsFor([] {
      return con::testing::WindowMusicSounding() != "MIDI1" || con::testing::WindowMusicSoundingSeconds() >= 1.6;
    });
    sceneAfterThreePasses = con::testing::WindowMusicSounding();
    con::SendMusicCommand("CLOSE MIDI1");
    con::SendMusicCommand("OPEN STING.MID ALIAS MIDI2");
    con::SendMusicCommand("PLAY MIDI2");
    stingBegan = WindowWaitsFor([] { return con::testing::WindowMusicSounding() == "MIDI2"; });
    stingEnded = WindowWaitsFor([] { return con::testing::WindowMusicSounding().empty(); });
    return 0;
  });
  EXPECT_TRUE(sceneBegan);
  EXPECT_TRUE(sceneWent);
  EXPECT_EQ(sceneAfterThreePasses, "MIDI1");
  EXPECT_TRUE(stingBegan);
  EXPECT_TRUE(stingEnded);
}

// Game waits until the audio thread has mixed twice more: once at least
// with everything asked for before in place.
bool MixesTwice() {
  const int64_t from = con::testing::WindowSoundPasses();
  return WindowWaitsFor([from] { return con::testing::WindowSoundPasses() >= from + 2; });
}

// Game waits until the render thread has taken up the piece asked for last
// and rendered from it, sounding or silent: what it found in the file is
// there to be said by then.
bool TakenUp() {
  return WindowWaitsFor([] { return con::testing::WindowMusicRenderedFrames() > 0; });
}

// A scene's music as the game asks for it.
void SceneMusic(const std::string& file) {
  con::SendMusicCommand("OPEN SEQUENCER!" + file + " ALIAS SCENE");
  con::SendMusicCommand("PLAY SCENE");
}

// An MP3 file of one frame, of silence, and nothing after it that the
// decoder can take for the next: it gives up on the file as it opens it.
std::string OneFrameMp3() { return console_test::SilentMp3Frames(1, false) + std::string(2000, '\0'); }

// A WAVE file of 16-bit samples whose header says `channels` and `rate`,
// with a second of silence at 44,100 frames a second, stereo; `before` the
// chunks in front of its format.
std::string Wave(int channels, uint32_t rate, const std::string& before = "") {
  return console_test::PcmWave(channels, rate, 16, std::string(44100 * 4, '\0'), before);
}

// A piece that plays again, of one tick, every note of it at once.
std::string OneTickOfNotes(int notes) {
  music::Song song;
  song.playsAgain = true;
  music::Track track;
  track.events.assign(static_cast<size_t>(notes), {0, music::Event::Kind::NoteOn, 0, 60, 100});
  track.end = 1;
  song.tracks.push_back(track);
  return music::WriteSmf(song);
}

// A town piece put in its place by `put`, as a scene of the window: the
// file named `file`, and whether a line names it.
struct TownPiece {
  const char* what;
  const char* file;
  std::function<void()> put;
  bool named;
};

// Plays each town piece between two of the guild's as the window plays
// them, through the real libraries: the scene is silent, the beep answers,
// the next scene's piece plays, the close button ends the game at once, and
// the file is named in one line at most. The first visit says all there is
// to say, the libraries' own words included: when the scene comes back the
// file is not read again, and nothing more is said.
void ExpectEachSilentAndTheWindowAnswering(const std::vector<TownPiece>& cases) {
  CopySceneMusic();
  for (const TownPiece& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(c.file);
    c.put();
    testing_support::Watchdog watchdog(std::string("a town piece ") + c.what);
    std::optional<testing_support::StderrCapture> later;
    std::string firstSaid;
    bool guildPlayed = false, townMixed = false, townSilent = false, guildAgain = false, townAgainMixed = false;
    bool after = false;
    const int rc = RunInWindow([&] {
      // The guild's piece first: the sound device is open, the synthesizer in.
      SceneMusic("M-GUILD.MID");
      guildPlayed = SoundsWithin("SCENE");
      con::SendMusicCommand("CLOSE SCENE");
      {
        testing_support::StderrCapture first;
        SceneMusic(c.file);
        townMixed = TakenUp() && MixesTwice();
        townSilent = con::testing::WindowMusicSounding().empty();
        con::Beep();
        con::SendMusicCommand("CLOSE SCENE");
        firstSaid = first.Finish();
      }
      later.emplace();
      SceneMusic("M-GUILD.MID");
      guildAgain = SoundsWithin("SCENE");
      con::SendMusicCommand("CLOSE SCENE");
      SceneMusic(c.file);
      townAgainMixed = MixesTwice();
      con::testing::WindowCloseButton();
      con::Inkey();
      after = true;
      return 3;
    });
    const std::string laterSaid = later ? later->Finish() : "(the game never came back to the town)";
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(after) << "the close button ends the game at its next read";
    EXPECT_TRUE(guildPlayed);
    EXPECT_TRUE(townMixed);
    EXPECT_TRUE(townSilent);
    EXPECT_TRUE(guildAgain) << "the next scene's piece plays";
    EXPECT_TRUE(townAgainMixed);
    size_t lines = 0;
    for (size_t at = firstSaid.find(c.file); at != std::string::npos; at = firstSaid.find(c.file, at + 1)) ++lines;
    EXPECT_EQ(lines, c.named ? 1u : 0u) << firstSaid;
    EXPECT_LT(firstSaid.size(), 1000u) << firstSaid;
    EXPECT_EQ(laterSaid, "");
  }
}

// Writes `b` into `file` when called.
std::function<void()> Put(const char* file, std::string b) {
  return [file, b] { std::ofstream(file, std::ios::binary) << b; };
}

// What a full disk, a damaged copy or a player's mistake leaves in a scene's
// place: a file that is not there whole, or no file.
TEST(Window, AMusicFileThatWillNotPlayLeavesItsSceneSilentAndTheWindowAnswering) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  const std::string city = testing_support::ReadWholeFile(std::filesystem::path(VORLANIS_BUILD_DIR) / "game" / "M-CITY.MID");
  ASSERT_GT(city.size(), 1000u);
  std::string zeroed = city;
  std::fill_n(zeroed.begin(), 512, '\0');
  ExpectEachSilentAndTheWindowAnswering({
      {"its first 512 bytes zeroed", "M-CITY.MID", Put("M-CITY.MID", zeroed), true},
      {"empty", "M-CITY.MID", Put("M-CITY.MID", ""), true},
      {"cut to 3 bytes", "M-CITY.MID", Put("M-CITY.MID", "MTh"), true},
      {"cut short after its loop mark", "M-CITY.MID", Put("M-CITY.MID", city.substr(0, 1000)), true},
      {"a folder", "M-CITY.MID", [] { std::filesystem::create_directory("M-CITY.MID"); }, true},
      {"a FIFO", "M-CITY.MID", [] { ASSERT_EQ(::mkfifo("M-CITY.MID", 0600), 0); }, true},
      {"a loop mark and no notes", "M-CITY.MID", Put("M-CITY.MID", console_test::MarkAlone()), false},
      {"an MP3 of one frame", "M-CITY.MP3", Put("M-CITY.MP3", OneFrameMp3()), true},
      {"a WAVE file of noise", "M-CITY.WAV", Put("M-CITY.WAV", std::string(20000, '\x5A')), true},
      {"a WAVE file named as MIDI", "M-CITY.MID", Put("M-CITY.MID", Wave(2, 44100)), true},
  });
}

// A music file whole and of its kind whose content would stop a library
// that took it as it is: loop a MIDI file's reader for ever or keep a
// synthesizer sending without end, have a reader run past a chunk's end, or
// take the machine's memory. The game reads each first, and plays none.
TEST(Window, AMusicFileThatWouldStopTheLibrariesLeavesItsSceneSilentAndTheWindowAnswering) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  ExpectEachSilentAndTheWindowAnswering({
      // A chunk whose length reads as -4 after the header: a reader that
      // adds it reads the same chunk for ever.
      {"a chunk of length -4", "M-CITY.MID",
       Put("M-CITY.MID", "MThd" + std::string("\0\0\0\6\0\1\0\1\0\x60", 10) + "XXXX\xFF\xFF\xFF\xFC"), true},
      {"a WAVE file of no channels", "M-CITY.WAV", Put("M-CITY.WAV", Wave(0, 44100)), true},
      {"one tick of 200,000 notes played again", "M-CITY.MID", Put("M-CITY.MID", OneTickOfNotes(200000)), true},
      {"a MIDI file larger than memory", "M-CITY.MID",
       [] {
         std::ofstream("M-CITY.MID", std::ios::binary) << "MThd";
         std::filesystem::resize_file("M-CITY.MID", uintmax_t{64} << 30);
       },
       true},
      {"a WAVE file of 1 Hz", "M-CITY.WAV", Put("M-CITY.WAV", Wave(2, 1)), true},
      {"a WAVE file of 0 Hz", "M-CITY.WAV", Put("M-CITY.WAV", Wave(2, 0)), true},
      // Chunks a reader that trusts them reads past their ends: the kind
      // of a list of three bytes, a name's text up to a zero its list
      // lacks, the loops a sampler chunk counts and does not hold, and an
      // AIFF name of 2^32 - 1 bytes, whose buffer of that length and one
      // more is none.
      {"a WAVE file of a list of three bytes", "M-CITY.WAV",
       Put("M-CITY.WAV", Wave(2, 44100, std::string("LIST\3\0\0\0INF\0", 12))), true},
      {"a WAVE file of a name without its end", "M-CITY.WAV",
       Put("M-CITY.WAV", Wave(2, 44100, std::string("LIST\x0E\0\0\0INFOINAM\2\0\0\0ab", 22))), true},
      {"a WAVE file of a sampler of 2^32 - 1 loops holding none", "M-CITY.WAV",
       Put("M-CITY.WAV", Wave(2, 44100, "smpl" + std::string("\x24\0\0\0", 4) + std::string(28, '\0') +
                                            std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8))),
       true},
      {"an AIFF file of a name of 2^32 - 1 bytes", "M-CITY.AIF",
       Put("M-CITY.AIF", std::string("FORM\0\0\0\x49" "AIFFCOMM\0\0\0\x12\0\2\0\0\0\4\0\x10\x40\x0E\xAC\x44", 32) +
                             std::string(6, '\0') + std::string("SSND\0\0\0\x18", 8) + std::string(24, '\0') +
                             "NAME\xFF\xFF\xFF\xFF" "abc"),
       true},
  });
}

// A piece found unplayable is not opened again that run, however often its
// scene comes back: its scene stays silent though the file is mended
// meanwhile. The mended file plays from the next start.
TEST(Window, APieceFoundUnplayableIsNotOpenedAgainUntilTheNextStart) {
  std::ofstream("M-CITY.WAV", std::ios::binary) << std::string(20000, '\x5A');
  testing_support::Watchdog watchdog("a piece found unplayable, then mended");
  bool firstTaken = false, firstSilent = false, againTaken = false, againSilent = false;
  RunInWindow([&] {
    SceneMusic("M-CITY.WAV");
    firstTaken = TakenUp();
    firstSilent = con::testing::WindowMusicSounding().empty();
    con::SendMusicCommand("CLOSE SCENE");
    std::ofstream("M-CITY.WAV", std::ios::binary | std::ios::trunc) << Wave(2, 44100);
    SceneMusic("M-CITY.WAV");
    // Taken up had it been asked for: it would sound by now.
    againTaken = TakenUp();
    againSilent = con::testing::WindowMusicSounding().empty();
    return 0;
  });
  bool nextStart = false;
  RunInWindow([&] {
    SceneMusic("M-CITY.WAV");
    nextStart = SoundsWithin("SCENE");
    return 0;
  });
  EXPECT_TRUE(firstTaken);
  EXPECT_TRUE(firstSilent);
  EXPECT_TRUE(againTaken);
  EXPECT_TRUE(againSilent);
  EXPECT_TRUE(nextStart);
}

// A sound font named by the player that is no file to read (a FIFO, which
// FluidSynth's loaders would wait on for good) leaves MIDI silent, said in
// one line; the beep answers and the close ends the game at once.
TEST(Window, ASoundFontThatIsNoFileLeavesMidiSilentAndTheCloseAnswers) {
  CopySceneMusic();
  ASSERT_EQ(::mkfifo("FONT.sf2", 0600), 0);
  const std::string font = (std::filesystem::current_path() / "FONT.sf2").string();
  ::setenv("SDL_SOUNDFONTS", font.c_str(), 1);
  testing_support::Watchdog watchdog("a FIFO as the sound font");
  std::optional<testing_support::StderrCapture> err;
  bool mixed = false, silent = false, after = false;
  const int rc = RunInWindow([&] {
    err.emplace();
    con::Beep();
    SceneMusic("M-GUILD.MID");
    mixed = MixesTwice();
    silent = con::testing::WindowMusicSounding().empty();
    con::Beep();
    con::SendMusicCommand("CLOSE SCENE");
    SceneMusic("M-CITY.MID");
    con::testing::WindowCloseButton();
    con::Inkey();
    after = true;
    return 3;
  });
  ::unsetenv("SDL_SOUNDFONTS");
  const std::string said = err ? err->Finish() : "(the game never began)";
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(after) << "the close button ends the game at its next read";
  EXPECT_TRUE(mixed);
  EXPECT_TRUE(silent);
  EXPECT_EQ(said, "vorlanis: " + font + ": not a sound font that can be read: MIDI music is silent\n");
}

// A sound font of the player's that is damaged (a copy cut short) leaves the
// town's MIDI music silent, said in one line of the game's that names the
// font: nothing of FluidSynth's or its loaders' own reaches the terminal,
// and the window answers.
TEST(Window, ADamagedSoundFontIsSaidInOneLineOfTheGamesAndTheTownIsSilent) {
  const std::filesystem::path shipped = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  CopySceneMusic();
  const std::string whole = testing_support::ReadWholeFile(shipped);
  std::ofstream("FONT.sf2", std::ios::binary) << whole.substr(0, whole.size() / 2);
  const std::string font = (std::filesystem::current_path() / "FONT.sf2").string();
  ::setenv("SDL_SOUNDFONTS", font.c_str(), 1);
  testing_support::Watchdog watchdog("a damaged sound font");
  std::atomic<bool> takenUp{false};
  con::testing::SetMusicTakenUpHook([&] { takenUp = true; });
  std::optional<testing_support::StderrCapture> err;
  bool taken = false, silent = false, mixed = false, after = false;
  const int rc = RunInWindow([&] {
    err.emplace();
    // As the town starts: the font is expected, then its piece asked for.
    con::ExpectMidiMusic();
    SceneMusic("M-CITY.MID");
    taken = WindowWaitsFor([&] { return takenUp.load(); });
    silent = con::testing::WindowMusicSounding().empty();
    mixed = MixesTwice();
    con::Beep();
    con::testing::WindowCloseButton();
    con::Inkey();
    after = true;
    return 3;
  });
  con::testing::SetMusicTakenUpHook({});
  ::unsetenv("SDL_SOUNDFONTS");
  const std::string said = err ? err->Finish() : "(the game never began)";
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(after) << "the close button ends the game at its next read";
  EXPECT_TRUE(taken);
  EXPECT_TRUE(silent);
  EXPECT_TRUE(mixed);
  EXPECT_EQ(said.rfind("vorlanis: " + font + ": not a sound font FluidSynth can read", 0), 0u) << said;
  EXPECT_TRUE(said.ends_with(": MIDI music is silent\n")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// FluidSynth's settings are made on the game's thread, the one that opens
// the sound device: making them asks SDL for its audio devices, which from
// another thread races the device's open. So whether the sound font is
// expected from the start or comes with the first MIDI piece, after a WAVE
// piece has opened the device.
TEST(Window, FluidSynthsSettingsAreMadeOnTheGamesThread) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  CopySceneMusic();
  std::ofstream("M-CITY.WAV", std::ios::binary) << Wave(2, 44100);
  struct Case {
    const char* what;
    bool expected;  // the font expected from the start
    bool waveFirst;
  };
  for (const Case c : {Case{"the font expected from the start", true, false},
                       Case{"the font with the first MIDI piece, after a WAVE piece", false, true}}) {
    SCOPED_TRACE(c.what);
    sound_fakes::SynthWatch watch;
    std::thread::id game;
    bool played = false;
    RunInWindow([&] {
      game = std::this_thread::get_id();
      if (c.expected) con::ExpectMidiMusic();
      if (c.waveFirst) {
        con::SendMusicCommand("OPEN M-CITY.WAV ALIAS WAVE1");
        con::SendMusicCommand("PLAY WAVE1");
        MixesTwice();
        con::SendMusicCommand("CLOSE WAVE1");
      }
      SceneMusic("M-GUILD.MID");
      played = SoundsWithin("SCENE");
      return 0;
    });
    EXPECT_TRUE(played);
    const std::vector<std::thread::id> made = watch.Threads();
    EXPECT_FALSE(made.empty());
    for (const std::thread::id& t : made) EXPECT_EQ(t, game) << "made on another thread than the game's";
  }
}

// The render thread writes nothing to the standard error: a piece it finds
// it cannot play is said by the game's thread, at its next pass of the
// window's events. Held right after it took the piece up, the render thread
// has written nothing, and the line comes while it is still held.
TEST(Window, APieceTheRenderThreadCannotPlayIsSaidByTheGamesThread) {
  CopySceneMusic();
  const std::string city = testing_support::ReadWholeFile("M-CITY.MID");
  std::ofstream("M-CITY.MID", std::ios::binary) << city.substr(0, 1000);
  testing_support::Watchdog watchdog("a town piece cut short, with the render thread held");
  std::promise<void> taken, release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> takenUp{0};
  con::testing::SetMusicTakenUpHook([&] {
    if (++takenUp != 1) return;
    taken.set_value();
    released.wait();
  });
  std::string whileTaking, atTheNextPass;
  RunInWindow([&] {
    {
      testing_support::StderrCapture err;
      SceneMusic("M-CITY.MID");
      // No pass of the events until the render thread is held.
      taken.get_future().wait();
      whileTaking = err.Finish();
    }
    {
      testing_support::StderrCapture err;
      con::Wait(1);
      atTheNextPass = err.Finish();
    }
    release.set_value();
    return 0;
  });
  con::testing::SetMusicTakenUpHook({});
  EXPECT_EQ(whileTaking, "");
  EXPECT_EQ(atTheNextPass,
            "vorlanis: M-CITY.MID: not a MIDI file the game can play (a chunk runs past the end of the file): its scene "
            "is silent\n");
}

// What the game in a child process (RunProgramInChild) found, and how the
// child ended: its exit code, or -1.
struct ChildRun {
  std::string found;
  int exit = -1;
};

// Set in a copy of this program started to play the running test's game:
// the number of its end of the link to the test.
const char kChildLink[] = "VORLANIS_TEST_CHILD_LINK";

// The child's side of RunProgramInChild, called at the start of the test: in
// the copy, runs `game` in the window as the program runs it, through
// con::RunProgram (whose outlet stands between the game and the standard
// error), and ends the copy without returning; in the test itself, returns
// at once. `game` writes what it finds into its argument as it goes; the
// copy hands that back once its window has closed, and then waits for the
// test's word before its outlet stops and passes on what it holds.
void ChildSide(const std::function<int(std::string&)>& game) {
  const char* linkName = std::getenv(kChildLink);
  if (linkName == nullptr) return;
  const int link = std::atoi(linkName);
  const int rc = con::RunProgram([&] {
    std::string found;
    const int windowRc = RunInWindow([&] { return game(found); });
    found += "; the window returned " + std::to_string(windowRc);
    char word = 0;
    if (::send(link, found.data(), found.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(found.size()) ||
        ::shutdown(link, SHUT_WR) != 0 || ::recv(link, &word, 1, 0) != 1)
      std::_Exit(98);
    return windowRc;
  });
  testing_support::LeaveOwnFolder();
  std::_Exit(rc);
}

// Starts a fresh copy of this program that runs only the running test, with
// this process's standard error, and plays its ChildSide; `between` runs
// once the copy has handed back what it found, before the copy's outlet
// stops. A copy, not a fork that plays on: the game starts threads, and a
// child of a process with threads (this one has the watchdog's) may do
// nothing of the kind, under the sanitizers least of all, until it runs a
// program anew.
ChildRun RunProgramInChild(const std::function<void()>& between, bool standardErrorClosed = false) {
  int link[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) return {};
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "GTEST_", 6) != 0) env.emplace_back(*e);
  env.push_back(std::string(kChildLink) + "=" + std::to_string(link[1]));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
  char program[] = "vorlanis_tests";
  char* argv[] = {program, filter.data(), nullptr};
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    // A test program ended by its watchdog takes the copy with it. Only
    // calls that are safe between a fork and the start of a program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::fcntl(link[1], F_SETFD, 0);
    // The copy's own report of its test is not the test's.
    if (quiet >= 0) ::dup2(quiet, 1);
    if (standardErrorClosed) ::close(2);
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(127);
  }
  if (quiet >= 0) ::close(quiet);
  ::close(link[1]);
  ChildRun run;
  char buf[256];
  for (ssize_t n; (n = ::recv(link[0], buf, sizeof buf, 0)) != 0;)
    if (n > 0) run.found.append(buf, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  between();
  ::send(link[0], "", 1, MSG_NOSIGNAL);
  ::close(link[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exit = WEXITSTATUS(status);
  return run;
}

// A piece that plays again, asking for 1,024 notes at once at each pass,
// its passes crowded by its tempo map (1 µs a quarter at its start,
// 0xFFFFFF µs a tick later, the notes a tick after that): the synthesizer
// is handed no more notes than the sequencer's bounds allow for the music
// rendered, 256 at once and 5,000 a second, where a MIDI file player sends
// hundreds of thousands a second and keeps a core busy. The piece plays on,
// slower than it asks, and the device mixes on.
TEST(Window, ALoopCrowdedWithNotesHandsTheSynthesizerNoMoreThanTheSequencersBounds) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  music::Song song;
  song.playsAgain = true;
  song.tracks.push_back({{{0, music::Event::Kind::Tempo, 0, 1, 0}, {1, music::Event::Kind::Tempo, 0, 0xFFFFFF, 0}}, 3});
  music::Track notes;
  for (uint32_t k = 0; k < 1024; ++k) notes.events.push_back({2, music::Event::Kind::NoteOn, 0, k % 128, 100});
  notes.end = 3;
  song.tracks.push_back(notes);
  const std::string piece = music::WriteSmf(song);
  std::ofstream("M-CITY.MID", std::ios::binary) << piece;
  testing_support::Watchdog watchdog("a loop crowded with notes");
  sound_fakes::SynthWatch watch;
  bool played = false, mixed = false;
  int64_t handed = 0;
  double rendered = 0;
  RunInWindow([&] {
    SceneMusic("M-CITY.MID");
    played = WindowWaitsFor([] { return con::testing::WindowMusicSoundingSeconds() >= 2; });
    const double counted = con::testing::WindowMusicSoundingSeconds();
    handed = watch.NoteOns();
    // Past the run of blocks under way as the notes were counted.
    WindowWaitsFor([counted] { return con::testing::WindowMusicSoundingSeconds() >= counted + 0.1; });
    rendered = con::testing::WindowMusicSoundingSeconds();
    mixed = MixesTwice();
    return 0;
  });
  EXPECT_TRUE(played);
  EXPECT_TRUE(mixed);
  EXPECT_GE(handed, 1024) << "a pass of the piece at least";
  EXPECT_LE(handed, music::kMostEventsABlock + music::kMostEventsASecond * rendered) << rendered << " s rendered";
}

// A town piece of a player's MP3 set, two frames at 44.1 kHz and then two at
// 48 kHz, played by the program with a standard error that takes nothing (a
// pipe full to the brim that nobody reads, as a pager that stopped or a
// launcher that never reads leaves it): the device's callbacks go on, the
// next scene's piece plays and the close returns. Once the standard error
// takes lines again, the piece's change of form is said in the game's words,
// once, and nothing of libmpg123's.
TEST(Window, AnMp3ThatChangesItsRateLeavesTheGameAnsweringThoughTheStandardErrorTakesNothing) {
  ChildSide([](std::string& found) {
    const std::string city = console_test::SilentMp3Frames(2, false) + console_test::SilentMp3Frames(2, true);
    std::ofstream("3-CITY.MP3", std::ios::binary) << city;
    std::ofstream("3-GUILD.MP3", std::ios::binary) << console_test::SilentMp3Frames(10, false);
    found = "the town's piece of " + std::to_string(city.size()) + " bytes ";
    con::SendMusicCommand("OPEN 3-CITY.MP3 ALIAS MP31");
    con::SendMusicCommand("PLAY MP31");
    // Rendered through a few of its passes: its change of form found.
    const bool began = WindowWaitsFor([] {
      return con::testing::WindowMusicSounding() == "MP31" && con::testing::WindowMusicSoundingSeconds() >= 0.2;
    });
    const bool mixed = MixesTwice();
    con::Beep();
    con::SendMusicCommand("CLOSE MP31");
    con::SendMusicCommand("OPEN 3-GUILD.MP3 ALIAS MP31");
    con::SendMusicCommand("PLAY MP31");
    const bool next = SoundsWithin("MP31");
    found += std::string(began ? "sounded" : "never sounded") + ", the device " + (mixed ? "mixed on" : "stopped mixing") +
             ", the guild's piece " + (next ? "sounded" : "never sounded");
    con::testing::WindowCloseButton();
    con::Inkey();
    found += ", the game went on after the close";
    return 3;
  });
  testing_support::Watchdog watchdog("an MP3 that changes its rate, with the standard error full");
  testing_support::StderrCapture err(testing_support::StderrCapture::Held{});
  const ChildRun run = RunProgramInChild([&err] {
    // The terminal reads again: once it has room, the copy's outlet passes
    // on what it holds as it stops.
    err.Release();
    pollfd room{2, POLLOUT, 0};
    while (::poll(&room, 1, -1) < 0 && errno == EINTR) {
    }
  });
  const std::string said = err.Finish();
  EXPECT_EQ(run.found,
            "the town's piece of 1602 bytes sounded, the device mixed on, the guild's piece sounded; the window "
            "returned 0");
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(said,
            "vorlanis: 3-CITY.MP3: its later frames change their rate or channels, and only its first part plays\n");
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

// A synthesizer that never comes back (held here for good as it is about
// to read the sound font) does not keep the game: the close button ends it
// all the same, the thread left to the process's end.
TEST(Window, TheCloseEndsTheGameThoughTheSynthesizerNeverComesBack) {
  testing_support::Watchdog watchdog("a close with the synthesizer held for good");
  // Never let go, nor destroyed: the thread waits on it until the test
  // program has ended.
  static auto* const never = new std::promise<void>;
  static auto* const held = new std::shared_future<void>(never->get_future().share());
  static std::atomic<bool> loading{false};
  con::testing::SetSoundFontLoadHook([] {
    loading = true;
    held->wait();
  });
  bool loadBegan = false, after = false;
  const int rc = RunInWindow([&] {
    con::ExpectMidiMusic();
    loadBegan = WindowWaitsFor([] { return loading.load(); });
    con::Beep();
    con::testing::WindowCloseButton();
    con::Inkey();
    after = true;
    return 3;
  });
  con::testing::SetSoundFontLoadHook({});
  EXPECT_TRUE(loadBegan);
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(after) << "the close button ends the game at its next read";
}

// The sound font loads on a thread of its own from when the game says MIDI
// music may come: the game draws, asks for its music and answers keys
// meanwhile, and the music comes once the font is in.
TEST(Window, TheGameGoesOnWhileTheSoundFontLoads) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  CopySceneMusic();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> loading{false};
  con::testing::SetSoundFontLoadHook([&] {
    loading = true;
    released.wait();
  });
  bool loadBegan = false, drawn = false, played = false;
  std::string key, soundingMeanwhile;
  RunInWindow([&] {
    // Let go at the end in any case: the close waits for the render thread
    // only so long, and would leave it waiting here on what the test holds.
    struct Release {
      std::promise<void>& p;
      bool done = false;
      void operator()() {
        if (!done) p.set_value();
        done = true;
      }
      ~Release() { (*this)(); }
    } letGo{release};
    con::ExpectMidiMusic();
    loadBegan = WindowWaitsFor([&] { return loading.load(); });
    con::SendMusicCommand("OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1");
    con::SendMusicCommand("PLAY MIDI1");
    con::Cls();
    con::Print(con::Sjis("どこへ行きますか ?"));
    const int frames = con::testing::WindowFramesPresented();
    WindowTypist typist("7", 100);
    do {
      key = con::Inkey();
      con::WaitForInput();
    } while (key.empty());
    drawn = con::testing::WindowFramesPresented() > frames;
    soundingMeanwhile = con::testing::WindowMusicSounding();
    letGo();
    played = SoundsWithin("MIDI1");
    return 0;
  });
  con::testing::SetSoundFontLoadHook({});
  EXPECT_TRUE(loadBegan) << "the load starts when MIDI music is expected";
  EXPECT_TRUE(drawn);
  EXPECT_EQ(key, "7");
  EXPECT_EQ(soundingMeanwhile, "");
  EXPECT_TRUE(played);
}

// A tenth of a second of silence as a WAVE file, 8 kHz mono 16-bit.
std::string SilentWave() { return console_test::PcmWave(1, 8000, 16, std::string(1600, '\0')); }

// With music off, or played from WAVE files, the sound font stays on disk for
// the whole run; once MIDI music may come it loads, once, and the first
// piece asked for plays.
TEST(Window, TheSoundFontLoadsOnlyOnceMidiMusicMayPlay) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  CopySceneMusic();
  std::ofstream("M-CITY.WAV", std::ios::binary) << SilentWave();
  std::atomic<int> loads{0};
  con::testing::SetSoundFontLoadHook([&] { ++loads; });
  RunInWindow([] {
    con::Cls();
    con::Print(con::Sjis("どこへ行きますか ?"));
    con::SendMusicCommand("OPEN M-CITY.WAV ALIAS WAVE1");
    con::SendMusicCommand("PLAY WAVE1");
    TakenUp();
    con::SendMusicCommand("CLOSE WAVE1");
    return 0;
  });
  const int loadsWithoutMidi = loads;
  bool loadBegan = false, played = false, nextPlayed = false;
  RunInWindow([&] {
    con::ExpectMidiMusic();
    loadBegan = WindowWaitsFor([&] { return loads > 0; });
    con::SendMusicCommand("OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1");
    con::SendMusicCommand("PLAY MIDI1");
    played = SoundsWithin("MIDI1");
    // Said again at the next scene: the font already in stays.
    con::ExpectMidiMusic();
    con::SendMusicCommand("CLOSE MIDI1");
    con::SendMusicCommand("OPEN SEQUENCER!M-GUILD.MID ALIAS MIDI2");
    con::SendMusicCommand("PLAY MIDI2");
    nextPlayed = SoundsWithin("MIDI2");
    return 0;
  });
  con::testing::SetSoundFontLoadHook({});
  EXPECT_EQ(loadsWithoutMidi, 0);
  EXPECT_TRUE(loadBegan);
  EXPECT_TRUE(played);
  EXPECT_TRUE(nextPlayed);
  EXPECT_EQ(loads, 1);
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
    waiting = con::detail::KeysWaiting();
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
        left = con::detail::KeysWaiting();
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
