// The window's music and sound under SDL's offscreen video driver and its
// dummy sound driver: the scenes' pieces, the sound font and the synthesizer,
// damaged music files, and the close with the sound still busy.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/child_program.h"
#include "common/hang_watch.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/scene_music.h"
#include "frontend/frontend_testing.h"
#include "sound/sound_testing.h"
#include "frontend/window_typist.h"
#include "sound/audio_fakes.h"
#include "sound/sampled_files.h"
#include "sound/short_piece.h"
#include "music/sequencer.h"
#include "music/song.h"

namespace window_sound {

using console_test::CopySceneMusic;
using console_test::SceneMusic;
using console_test::WindowTypist;
using testing_support::ChildRun;
using testing_support::ChildSide;
using testing_support::RunInWindow;
using testing_support::RunProgramInChild;

// Save and quit: the window leaves the screen before the sound shuts down,
// which waits (within a bound) for the render thread, held here as it loads
// the sound font, as when the player quits soon after the start, and for the
// sound device to close.
TEST(WindowSound, TheWindowLeavesTheScreenBeforeTheSoundShutsDown) {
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

TEST(WindowSound, MusicWithoutASoundDeviceIsIgnored) {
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

TEST(WindowSound, MusicAskedForBeforeTheSynthesizerIsReadyPlaysWhenItIs) {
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
TEST(WindowSound, AScenesPieceStartsAgainWhenItEndsAndAStingPlaysOnce) {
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
TEST(WindowSound, AMusicFileThatWillNotPlayLeavesItsSceneSilentAndTheWindowAnswering) {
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
// synthesizer sending without end, or take the machine's memory. The game
// reads each first, and plays none.
TEST(WindowSound, AMusicFileThatWouldStopTheLibrariesLeavesItsSceneSilentAndTheWindowAnswering) {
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
  });
}

// A WAVE or AIFF file whose texts beside the sound a reader that trusts
// them reads past their ends: the kind of a list of three bytes, a name's
// text up to a zero its list lacks, the loops a sampler chunk counts and
// does not hold, and an AIFF name of 2^32 - 1 bytes, whose buffer of that
// length and one more is none. The game reads each first and shows
// libsndfile the file without them: the scene plays its sound, and nothing
// is said.
TEST(WindowSound, AFileWhoseTextsWouldStopTheLibrariesPlaysItsSoundWithoutThem) {
  using console_test::BigEndian;
  constexpr uint32_t kSecond = 44100 * 4;  // of 16-bit stereo
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"a WAVE file of a list of three bytes", "M-CITY.WAV", Wave(2, 44100, std::string("LIST\3\0\0\0INF\0", 12))},
      {"a WAVE file of a name without its end", "M-CITY.WAV",
       Wave(2, 44100, std::string("LIST\x0E\0\0\0INFOINAM\2\0\0\0ab", 22))},
      {"a WAVE file of a sampler of 2^32 - 1 loops holding none", "M-CITY.WAV",
       Wave(2, 44100, "smpl" + std::string("\x24\0\0\0", 4) + std::string(28, '\0') +
                          std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8))},
      {"an AIFF file of a name of 2^32 - 1 bytes", "M-CITY.AIF",
       "FORM" + BigEndian(4 + 26 + 16 + kSecond + 11, 4) + "AIFFCOMM" + BigEndian(18, 4) + BigEndian(2, 2) +
           BigEndian(44100, 4) + BigEndian(16, 2) + std::string("\x40\x0E\xAC\x44", 4) + std::string(6, '\0') + "SSND" +
           BigEndian(8 + kSecond, 4) + std::string(8 + kSecond, '\0') + "NAME\xFF\xFF\xFF\xFF" "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(c.file, std::ios::binary) << c.bytes;
    testing_support::Watchdog watchdog(c.what);
    bool sounded = false;
    std::string said;
    RunInWindow([&] {
      testing_support::StderrCapture err;
      SceneMusic(c.file);
      sounded = TakenUp() && MixesTwice() && con::testing::WindowMusicSounding() == "SCENE";
      con::SendMusicCommand("CLOSE SCENE");
      said = err.Finish();
      return 0;
    });
    EXPECT_TRUE(sounded);
    EXPECT_EQ(said, "");
    std::filesystem::remove(c.file);
  }
}

// A piece found unplayable is not opened again that run, however often its
// scene comes back: its scene stays silent though the file is mended
// meanwhile. The mended file plays from the next start.
TEST(WindowSound, APieceFoundUnplayableIsNotOpenedAgainUntilTheNextStart) {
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
TEST(WindowSound, ASoundFontThatIsNoFileLeavesMidiSilentAndTheCloseAnswers) {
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
TEST(WindowSound, ADamagedSoundFontIsSaidInOneLineOfTheGamesAndTheTownIsSilent) {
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
TEST(WindowSound, FluidSynthsSettingsAreMadeOnTheGamesThread) {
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
TEST(WindowSound, APieceTheRenderThreadCannotPlayIsSaidByTheGamesThread) {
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

// A piece that plays again, asking for 1,024 notes at once at each pass,
// its passes crowded by its tempo map (1 µs a quarter at its start,
// 0xFFFFFF µs a tick later, the notes a tick after that): the synthesizer
// is handed no more notes than the sequencer's bounds allow for the music
// rendered, 256 at once and 5,000 a second, where a MIDI file player sends
// hundreds of thousands a second and keeps a core busy. The piece plays on,
// slower than it asks, and the device mixes on.
TEST(WindowSound, ALoopCrowdedWithNotesHandsTheSynthesizerNoMoreThanTheSequencersBounds) {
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
TEST(WindowSound, AnMp3ThatChangesItsRateLeavesTheGameAnsweringThoughTheStandardErrorTakesNothing) {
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

// A synthesizer that never comes back (held here for good as it is about
// to read the sound font) does not keep the game: the close button ends it
// all the same, the thread left to the process's end.
TEST(WindowSound, TheCloseEndsTheGameThoughTheSynthesizerNeverComesBack) {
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
TEST(WindowSound, TheGameGoesOnWhileTheSoundFontLoads) {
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
TEST(WindowSound, TheSoundFontLoadsOnlyOnceMidiMusicMayPlay) {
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

}  // namespace window_sound
