// The window's synthesizer: a piece that plays again goes on from its end
// into its beginning with no gap beyond its own rests; one without the mark
// plays once; a damaged sound font is refused in the game's words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sound/midi_synth.h"
#include "music/music_files.h"
#include "sound/music_render.h"
#include "sound/short_piece.h"

namespace {

// The frames where the sound rises loud out of a tenth of a second without
// anything as loud (the echo of the note before stays under it).
std::vector<int> SynthOnsets(const std::vector<int16_t>& stereo) {
  std::vector<int> onsets;
  int lastAbove = -con::kMusicRate;
  for (int f = 0; f < static_cast<int>(stereo.size() / 2); ++f) {
    const int a = std::abs(stereo[2 * static_cast<size_t>(f)]);
    if (a > 1000 && f - lastAbove > con::kMusicRate / 10) onsets.push_back(f);
    if (a > 1000) lastAbove = f;
  }
  return onsets;
}

std::unique_ptr<con::detail::MidiSynth> LoadSynth() {
  std::string why;
  return con::detail::MidiSynth::Load(con::detail::SoundFontPath(), con::kMusicRate, why);
}

std::shared_ptr<const music::Song> SongOf(const std::string& smf) { return music::CheckMidi(smf).song; }

TEST(MidiSynth, APieceThatPlaysAgainStartsAgainAtItsEndAndOneWithoutTheMarkPlaysOnce) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  std::unique_ptr<con::detail::MidiSynth> synth = LoadSynth();
  ASSERT_TRUE(synth);
  for (bool again : {true, false}) {
    SCOPED_TRACE(again ? "plays again" : "once");
    const std::shared_ptr<const music::Song> song = SongOf(console_test::HalfSecondPiece(again));
    ASSERT_TRUE(song);
    EXPECT_EQ(song->playsAgain, again);
    synth->Play(song, song->playsAgain);
    std::vector<int16_t> stereo(static_cast<size_t>(con::kMusicRate) * 3 * 2, 0);
    synth->MixInto(stereo.data(), con::kMusicRate * 3, 2);
    const std::vector<int> onsets = SynthOnsets(stereo);
    if (!again) {
      EXPECT_EQ(onsets.size(), 1u);
      EXPECT_FALSE(synth->Playing());
      continue;
    }
    EXPECT_TRUE(synth->Playing());
    ASSERT_EQ(onsets.size(), 6u);
    // Each pass starts half a second after the one before, give or take the
    // synthesizer's own steps of a few milliseconds.
    for (size_t i = 1; i < onsets.size(); ++i)
      EXPECT_NEAR(onsets[i] - onsets[i - 1], con::kMusicRate / 2, con::kMusicRate / 200) << i;
  }
}

// A piece that says it plays again but lasts no time is silence played
// once: started anew at every block, it would send its beginning for ever.
TEST(MidiSynth, APieceThatLastsNoTimeIsSilenceAndTheNextPlays) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  std::unique_ptr<con::detail::MidiSynth> synth = LoadSynth();
  ASSERT_TRUE(synth);
  synth->Play(SongOf(console_test::MarkAlone()), true);
  std::vector<int16_t> stereo(static_cast<size_t>(con::kMusicRate) * 3 * 2, 0);
  for (int at = 0; at < con::kMusicRate * 3; at += 2048)
    synth->MixInto(stereo.data() + 2 * at, std::min(2048, con::kMusicRate * 3 - at), 2);
  EXPECT_FALSE(synth->Playing());
  EXPECT_EQ(std::count(stereo.begin(), stereo.end(), 0), static_cast<std::ptrdiff_t>(stereo.size()));
  // The next piece plays, and plays again, as ever.
  synth->Play(SongOf(console_test::HalfSecondPiece(true)), true);
  std::vector<int16_t> more(static_cast<size_t>(con::kMusicRate) * 2 * 2, 0);
  synth->MixInto(more.data(), con::kMusicRate * 2, 2);
  EXPECT_TRUE(synth->Playing());
  EXPECT_EQ(SynthOnsets(more).size(), 4u);
}

// A sound font that is damaged is one short reason of the game's, the
// library's first complaint in it; nothing reaches the terminal.
TEST(MidiSynth, ADamagedSoundFontIsRefusedWithItsReasonAndNothingPrinted) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  std::ifstream in(font, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string hugeSamples = whole;
  const size_t smpl = hugeSamples.find("smpl");
  ASSERT_NE(smpl, std::string::npos);
  for (int i = 0; i < 4; ++i) hugeSamples[smpl + 4 + i] = '\xFF';
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"cut inside its preset data", whole.substr(0, whole.rfind("pdta") + 64)},
      {"a sample chunk of 4 GiB", hugeSamples},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::filesystem::temp_directory_path() / "vorlanis-damaged.sf2";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    ::testing::internal::CaptureStderr();
    std::string why;
    const bool loaded = con::detail::MidiSynth::Load(path, con::kMusicRate, why) != nullptr;
    const std::string printed = ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(why.rfind("not a sound font FluidSynth can read", 0), 0u) << why;
    EXPECT_EQ(printed, "");
  }
}

// The render thread is handed the settings the game's thread made: none
// made there (FluidSynth could not start) is said so, and the synthesizer is
// not made with settings of the render thread's own, which would ask SDL for
// its devices off the game's thread.
TEST(MidiSynth, WithoutTheGamesSettingsTheSynthesizerCannotStart) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  std::string why;
  EXPECT_EQ(con::detail::MidiSynth::Load(font, con::kMusicRate, why, nullptr), nullptr);
  EXPECT_EQ(why, "FluidSynth cannot start");
}

// Reading the sound font leaves no helper thread of FluidSynth's behind to
// spin or wait: the thread that loads reads alone.
TEST(MidiSynth, LoadingTheSoundFontLeavesNoHelperThreads) {
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  auto threads = [] {
    std::set<std::string> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ids.insert(task.path().filename());
    return ids;
  };
  // A thread started and ended first: a runtime that starts a thread of its
  // own with a program's first (ThreadSanitizer's) has it counted before.
  std::thread([] {}).join();
  const std::set<std::string> before = threads();
  bool loaded = false;
  pid_t loaderId = 0;
  std::thread loader([&] {
    loaderId = ::gettid();
    loaded = LoadSynth() != nullptr;
  });
  loader.join();
  EXPECT_TRUE(loaded);
  // The loader itself may still be listed for a moment after its join.
  std::set<std::string> after = threads();
  after.erase(std::to_string(loaderId));
  std::vector<std::string> started;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(started));
  EXPECT_EQ(started, std::vector<std::string>{});
}

// A chord of `notes` sustained organ notes held on the fifteen melodic
// channels (the drums' channel, 9, left out), struck at once and held for
// four seconds.
std::shared_ptr<const music::Song> HeldChord(int notes) {
  music::Song song;
  song.tracks.push_back({{{0, music::Event::Kind::Tempo, 0, 500000, 0}}, 480});
  std::vector<music::Track> channels;
  for (uint8_t ch = 0; ch < 16; ++ch)
    if (ch != 9) channels.push_back({{{0, music::Event::Kind::Program, ch, 19, 0}}, 480 * 8});
  for (int n = 0; n < notes; ++n) {
    music::Track& t = channels[static_cast<size_t>(n) % channels.size()];
    const uint8_t ch = t.events.front().channel;
    t.events.push_back({0, music::Event::Kind::NoteOn, ch, static_cast<uint32_t>(36 + n / channels.size()), 100});
  }
  for (music::Track& t : channels) {
    const size_t struck = t.events.size();
    for (size_t i = 1; i < struck; ++i)
      t.events.push_back({480 * 8, music::Event::Kind::NoteOff, t.events[i].channel, t.events[i].value, 0});
    song.tracks.push_back(std::move(t));
  }
  return SongOf(music::WriteSmf(song));
}

// The voices the synthesizer sounds at once: FluidSynth's own 256, so that
// a dense piece of a player's sounds as the library has always played it.
// A chord that asks for exactly that many sounds whole; one note more takes
// the place of an old one, and the count stays at the bound.
TEST(MidiSynth, TheSynthesizerSoundsUpTo256VoicesAndANoteMoreTakesAnOldOnesPlace) {
  constexpr int kAll = 256;
  EXPECT_EQ(con::detail::kMostVoices, kAll);
  const std::string font = con::detail::SoundFontPath();
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  // The voices that sound a tenth of a second into a chord of `notes`: by
  // then every note is struck, whatever the sequencer's bound on the events
  // of a block.
  auto voicesOf = [](int notes) {
    std::unique_ptr<con::detail::MidiSynth> synth = LoadSynth();
    if (!synth) return -1;
    synth->Play(HeldChord(notes), false);
    std::vector<int16_t> out(2 * 1024, 0);
    for (int i = 0; i < con::kMusicRate / 10 / 1024; ++i) synth->MixInto(out.data(), 1024, 2);
    return synth->SoundingVoices();
  };
  const int each = voicesOf(1);  // a note's, with this sound font
  ASSERT_GT(each, 0);
  ASSERT_EQ(kAll % each, 0) << each << " voices a note";
  const int filling = kAll / each;
  ASSERT_LE(filling + 1, 15 * 60) << "more notes than the chord holds";
  struct Case {
    int notes, voices;
  };
  const Case cases[] = {{filling - 1, kAll - each}, {filling, kAll}, {filling + 1, kAll}};
  for (const Case& c : cases) EXPECT_EQ(voicesOf(c.notes), c.voices) << c.notes << " notes";
}

// The synthesizer's mixing at its edges: full scale holds on both sides, a
// block of one frame still sounds, a mono device hears both sides at half
// each.

using con::detail::MidiSynth;

std::unique_ptr<MidiSynth> Playing(const std::string& piece) {
  std::unique_ptr<MidiSynth> synth = LoadSynth();
  if (synth) synth->Play(SongOf(piece), false);
  return synth;
}

class SynthEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(con::detail::SoundFontPath())) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  }
  const std::string piece_ = console_test::HalfSecondPiece(false);
  static constexpr int kFrames = 8192;
};

TEST_F(SynthEdges, MixingIntoFullScaleSaturatesOnItsOwnSide) {
  for (int16_t full : {int16_t{32767}, int16_t{-32768}}) {
    SCOPED_TRACE(full);
    std::unique_ptr<MidiSynth> synth = Playing(piece_);
    ASSERT_TRUE(synth);
    std::vector<int16_t> out(2 * kFrames, full);
    synth->MixInto(out.data(), kFrames, 2);
    int moved = 0;
    for (int16_t s : out) {
      EXPECT_EQ(s > 0, full > 0) << s;
      if (::testing::Test::HasFailure()) return;
      moved += s != full;
    }
    EXPECT_GT(moved, 0);  // the note did sound
  }
}

TEST_F(SynthEdges, OneFrameAtATimeSoundsAsOneBlock) {
  std::unique_ptr<MidiSynth> whole = Playing(piece_), steps = Playing(piece_);
  ASSERT_TRUE(whole && steps);
  std::vector<int16_t> a(2 * kFrames, 0), b(2 * kFrames, 0);
  whole->MixInto(a.data(), kFrames, 2);
  for (int f = 0; f < kFrames; ++f) steps->MixInto(b.data() + 2 * f, 1, 2);
  EXPECT_NE(a, std::vector<int16_t>(2 * kFrames, 0));
  EXPECT_TRUE(a == b);
}

TEST_F(SynthEdges, AMonoDeviceHearsTheMeanOfBothSides) {
  std::unique_ptr<MidiSynth> stereo = Playing(piece_), mono = Playing(piece_);
  ASSERT_TRUE(stereo && mono);
  std::vector<int16_t> two(2 * kFrames, 0), one(kFrames, 0);
  stereo->MixInto(two.data(), kFrames, 2);
  mono->MixInto(one.data(), kFrames, 1);
  int sounding = 0;
  for (int f = 0; f < kFrames; ++f) {
    // Each side was rounded on its own before the mean was taken.
    const int mean = (two[2 * f] + two[2 * f + 1]) / 2;
    EXPECT_EQ(one[f], mean) << "frame " << f;
    if (::testing::Test::HasFailure()) return;
    sounding += one[f] != 0;
  }
  EXPECT_GT(sounding, 0);
}

// A piece played once stops playing at the block where its clock reaches
// the piece's last tick, not a block after.
TEST_F(SynthEdges, APiecePlayedOnceStopsAtItsLastTick) {
  std::unique_ptr<MidiSynth> synth = Playing(piece_);
  ASSERT_TRUE(synth);
  std::vector<int16_t> out(2 * 64, 0);
  int blocks = 0;
  do {
    synth->MixInto(out.data(), 64, 2);
    ++blocks;
  } while (synth->Playing() && blocks < 3 * con::kMusicRate / 64);
  EXPECT_EQ(blocks, 346);
}

}  // namespace
