// The game in the window as the program runs it, under SDL's offscreen video
// driver and its dummy sound device: the sound font is loaded only where MIDI
// music will be played, and then before the music is asked for; and the game
// plays under a stack limit far below what it reaches.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/child_program.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "frontend/frontend_testing.h"
#include "sound/sound_testing.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/scene_music.h"
#include "game/tables.h"
#include "main/main.h"
#include "program/program.h"
#include "settings/sound_settings.h"

namespace {

namespace fs = std::filesystem;

// Counts the sound font's loads while it lives.
class LoadCount {
 public:
  LoadCount() {
    con::testing::SetSoundFontLoadHook([this] { ++loads_; });
  }
  ~LoadCount() { con::testing::SetSoundFontLoadHook({}); }
  int Loads() const { return loads_; }

 private:
  std::atomic<int> loads_{0};
};

int RunInWindow(const std::function<int()>& game, const std::function<bool()>& midiFirst = {}) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  return con::RunWindow(1, argv, game, midiFirst);
}

// Game waits until `done` holds; false when a minute of waits passes first.
template <class Done>
bool WindowWaitsFor(Done done) {
  for (int i = 0; i < 6000 && !done(); ++i) con::Wait(1);
  return done();
}

// The game folder the build lays out, in a folder of the case's own, made
// the current folder while the case runs.
class CaseFolder {
 public:
  explicit CaseFolder(const std::string& name) : old_(fs::current_path()), dir_(old_ / name) {
    fs::create_directories(dir_);
    fs::copy(fs::path(VORLANIS_BUILD_DIR) / "game", dir_, fs::copy_options::recursive);
    fs::current_path(dir_);
  }
  ~CaseFolder() { fs::current_path(old_); }

 private:
  fs::path old_, dir_;
};

void RemoveMusic() {
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind("M-", 0) == 0) fs::remove(e.path());
}

// The music setting of the save the game comes with, its line before the
// music path's (not scrambled, outside the check sums).
void SetSavedMusicState(int state) {
  const std::string bytes = testing_support::ReadWholeFile("VOR95-U.DAT");
  std::vector<std::string> lines;
  for (size_t from = 0, at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  ASSERT_EQ(lines.size(), 5766u);
  lines[5764] = " " + std::to_string(state) + " ";
  std::ofstream out("VOR95-U.DAT", std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
  out << '\x1a';
}

// A start, the town and save and quit, with the program's own choice of
// whether the sound font loads before the window opens. Where it does, the
// load has begun before the game's first step, and so before the town asks
// for its music; where it does not, nothing loads up to the program's end.
TEST(WindowMusic, TheSoundFontLoadsOnlyWhereTheTownWillPlayMidiMusic) {
  ASSERT_TRUE(fs::exists(fs::path(VORLANIS_BUILD_DIR) / "game" / "VOR95-U.DAT")) << "build/game/ holds no game data";
  struct Case {
    const char* name;
    int musicState;
    bool midiThere, waveThere;
    bool loads;
  };
  const Case cases[] = {
      {"on-midi", 0, true, false, true},       // the game as it comes
      {"off", 2, true, false, false},          // switched off in the sound settings
      {"off-hidden", 1, true, false, false},   // off, with the option hidden
      {"on-wave-only", 0, false, true, false},  // the town takes the WAVE set instead
      {"on-no-music", 0, false, false, false},  // the town finds none and switches music off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseFolder folder(c.name);
    SetSavedMusicState(c.musicState);
    if (!c.midiThere) RemoveMusic();
    if (c.waveThere) std::ofstream("M-CITY.WAV", std::ios::binary) << "RIFF";
    LoadCount count;
    bool loadingBeforeTheGame = false;
    const int rc = RunInWindow(
        [&] {
          if (c.loads) loadingBeforeTheGame = WindowWaitsFor([&] { return count.Loads() > 0; });
          // Save and quit in the town, then the notice's key.
          con::testing::WindowText("9");
          con::testing::WindowText("0");
          return game::GameMain();
        },
        game::StartsWithMidiMusic);
    EXPECT_EQ(rc, 0);
    EXPECT_NE(testing_support::ReadWholeFile("RECORD.DAT").find(con::Sjis("地下")), std::string::npos)
        << "the game was saved";
    EXPECT_EQ(loadingBeforeTheGame, c.loads);
    EXPECT_EQ(count.Loads(), c.loads ? 1 : 0);
  }
}

// Music turned on in the MIDI format in the sound settings loads the sound
// font as the settings are left, before the scene plays its music again; a
// WAVE set chosen there does not.
TEST(WindowMusic, MidiChosenInTheSoundSettingsLoadsTheSoundFont) {
  struct Case {
    const char* name;
    int musicState, musicType;
    const char* keys;
    bool loads;
  };
  const Case cases[] = {
      {"set-M-switches-music-on", 2, 0, "m", true},
      {"midi-after-wave", 0, 1, "&0", true},
      {"wave-after-midi-off", 2, 0, "$0", false},
      {"switched-off", 0, 0, "#", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestFolder folder;
    folder.Enter(std::string("vorlanis-sound-") + c.name + "-");
    std::ofstream("M-CITY.MID", std::ios::binary) << "MThd";
    std::ofstream("M-CITY.WAV", std::ios::binary) << "RIFF";
    auto owner = std::make_unique<game::Game>();
    game::Game& g = *owner;
    game::FillNameTables(g);
    g.MusicPath[2] = "M";
    g.GameState[game::GameState::MusicState] = static_cast<float>(c.musicState);
    g.GameState[game::GameState::MusicType] = static_cast<float>(c.musicType);
    LoadCount count;
    bool midiOn = false;
    RunInWindow([&] {
      game::InstallMouseClickHandler(g);
      for (const char* k = c.keys; *k; ++k) con::testing::WindowText(std::string(1, *k));
      game::WAVC(g);
      midiOn = g.GameState[game::GameState::MusicState] == 0 && g.GameState[game::GameState::MusicType] == 0;
      // A close before the load began would need none: the window stays
      // until it has.
      if (c.loads) WindowWaitsFor([&] { return count.Loads() > 0; });
      return 0;
    });
    folder.Leave();
    EXPECT_EQ(midiOn, c.loads) << "the settings as left";
    EXPECT_EQ(count.Loads(), c.loads ? 1 : 0);
  }
}

// Under a stack limit far below the deepest the game reaches (a shell's
// `ulimit -s 64`), the program in the window plays as ever: a start, which
// reads the save, the town, and save and quit, with nothing said and code 0.
// A fresh copy of the test program plays it, its limit set before it
// starts, as the system reads it then for the program's stack and its
// threads'; in the game folder made here, whose path is its part.
TEST(WindowGame, PlaysUnderAStackLimitFarBelowWhatItReaches) {
  ASSERT_TRUE(fs::exists(fs::path(VORLANIS_BUILD_DIR) / "game" / "VOR95-U.DAT")) << "build/game/ holds no game data";
  if (const char* folder = testing_support::CopysPart()) {
    fs::current_path(folder);
    const int rc = con::RunProgram([] {
      return RunInWindow(
          [] {
            con::testing::WindowText("9");
            con::testing::WindowText("0");
            return game::GameMain();
          },
          game::StartsWithMidiMusic);
    });
    testing_support::EndCopy(10 + rc);
  }
  CaseFolder folder("small-stack");
  testing_support::CopyStart start{fs::current_path().string(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}};
  start.stackBytes = 64 * 1024;
  const testing_support::CopyEnd run = testing_support::RunFreshCopy(start);
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 10) << run.status << "\n" << run.said;
  EXPECT_EQ(run.said, "");
  EXPECT_NE(testing_support::ReadWholeFile("RECORD.DAT").find(con::Sjis("地下")), std::string::npos)
      << "the game was saved";
}

}  // namespace
