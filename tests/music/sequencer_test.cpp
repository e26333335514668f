// The game's sequencer: when each event goes to the synthesizer, and how
// much a block and a second may send.
#include "music/sequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using music::Event;
using music::Sequencer;
using music::Song;
using music::Track;

// The whole milliseconds at the start of block `b` of 64 frames at 44,100
// frames a second, as the synthesizer's clock counts them.
int64_t MsecOf(int64_t block) { return static_cast<int64_t>(1000.0 * static_cast<double>(block * 64) / 44100); }

// Plays the song for `blocks` blocks: for each event sent, its block.
struct Played {
  std::vector<int64_t> blockOf;  // in the order sent
  std::vector<uint32_t> values;
  std::vector<int> perBlock;
  bool ended = false;
};
Played Play(const Song& song, bool again, int64_t blocks) {
  Sequencer sequencer(std::make_shared<const Song>(song), again);
  Played p;
  for (int64_t b = 0; b < blocks; ++b) {
    int n = 0;
    const bool more = sequencer.Block(MsecOf(b), [&](const Event& e, const Track&) {
      p.blockOf.push_back(b);
      p.values.push_back(e.value);
      ++n;
    });
    p.perBlock.push_back(n);
    if (!more) {
      p.ended = true;
      break;
    }
  }
  return p;
}

Event Note(uint32_t tick, uint32_t key) { return {tick, Event::Kind::NoteOn, 0, key, 100}; }
Event Tempo(uint32_t tick, uint32_t us) { return {tick, Event::Kind::Tempo, 0, us, 0}; }

// The clock of a player driven by its synthesizer: whole milliseconds at
// each block's start, the tick rounded from them at the float's precision
// of its milliseconds a tick, a tempo change counting from the block it is
// met in. At 480 ticks a quarter and 500,000 µs a quarter, tick 480 is at
// 500 ms: block 344 starts at 499 ms, 479.5 ticks cut to 479; block 345 at
// 500 ms.
TEST(Sequencer, EachEventGoesAtTheBlockThePlayersClockReachesIt) {
  Song song;
  song.division = 480;
  song.tracks.push_back({{Tempo(0, 500000)}, 0});
  song.tracks.push_back({{Note(0, 60), Note(1, 61), Note(480, 62), Note(481, 63)}, 481});
  const Played p = Play(song, false, 1000);
  // Tick 1 is 1.04 ms: reached when 1 ms rounds to it (0.96 ticks + 0.5).
  EXPECT_EQ(p.blockOf, (std::vector<int64_t>{0, 1, 345, 346}));
  EXPECT_TRUE(p.ended);
  // A tempo met mid-piece counts from the block it is met in, not from its
  // tick: at 1 µs a quarter every later tick is reached at once.
  Song fast = song;
  fast.tracks[0].events.push_back(Tempo(100, 1));
  const Played q = Play(fast, false, 1000);
  ASSERT_EQ(q.blockOf.size(), 4u);
  EXPECT_EQ(q.blockOf[2], q.blockOf[3]);
  EXPECT_EQ(q.blockOf[2], 73);  // the block after tick 100's, at 104.17 ms
}

// A piece with the mark starts anew within the block its last track ends
// in, so the loop has no gap beyond the block; one that lasts no time
// plays once.
TEST(Sequencer, APieceThatPlaysAgainStartsAnewInTheBlockItEnds) {
  Song song;
  song.division = 480;
  song.tracks.push_back({{Note(0, 60)}, 480});
  const Played p = Play(song, true, 1100);
  EXPECT_FALSE(p.ended);
  ASSERT_GE(p.blockOf.size(), 3u);
  EXPECT_EQ(p.blockOf[0], 0);
  EXPECT_EQ(p.blockOf[1], 345);  // tick 480 reached: the end, and tick 0 again
  Song nothing;
  nothing.tracks.push_back({{}, 0});
  const Played q = Play(nothing, true, 10);
  EXPECT_TRUE(q.ended);
  EXPECT_EQ(q.perBlock.size(), 1u);
}

// What a block and a second may send, stated as the numbers they are: 256
// events a block, and 5,000 a second over time, whatever the tempo map.
// The rest waits, in order: nothing is dropped.
TEST(Sequencer, ABlockSendsAtMost256EventsAndASecondAtMost5000) {
  EXPECT_EQ(music::kMostEventsABlock, 256);
  EXPECT_EQ(music::kMostEventsASecond, 5000);
  // A loop of 1,024 notes crowded into a tick at a tempo of 1 µs a quarter,
  // then 0xFFFFFF µs: the pass as a player would play it, a block or two.
  Song song;
  song.division = 480;
  song.tracks.push_back({{Tempo(0, 1), Tempo(1, 0xFFFFFF)}, 3});
  Track notes;
  for (uint32_t k = 0; k < 1024; ++k) notes.events.push_back(Note(2, k % 128));
  notes.end = 3;
  song.tracks.push_back(notes);
  const int64_t fiveSeconds = 5 * 44100 / 64;
  const Played p = Play(song, true, fiveSeconds);
  int most = 0;
  for (int n : p.perBlock) most = std::max(most, n);
  EXPECT_LE(most, 256);
  // 256 at once to begin with, then 5,000 a second.
  EXPECT_LE(p.blockOf.size(), 256u + 5 * 5000u);
  EXPECT_GE(p.blockOf.size(), 5 * 5000u - 256u);
  // In order: the notes of a pass, then the next pass's.
  for (size_t i = 0; i < p.values.size(); ++i) ASSERT_EQ(p.values[i], i % 1024 % 128) << i;
}

// A block's 256 events at the bound and one past, a system message weighing
// one event for each three of its bytes: what is due beyond them goes in the
// next block (1 ms on, 5 events' worth). A message heavier than a block goes
// alone in one, never held for good.
TEST(Sequencer, ABlockSends256EventsWorthAndTheNextTakesTheRest) {
  auto notes = [](uint32_t n) {
    Track t;
    for (uint32_t k = 0; k < n; ++k) t.events.push_back(Note(0, k % 128));
    return t;
  };
  // A system message of `bytes` at tick 0, then a note.
  auto message = [](size_t bytes) {
    Track t;
    t.sysex.push_back(std::string(bytes, '\x01'));
    t.events.push_back({0, Event::Kind::SysEx, 0, 0, 0xF0});
    t.events.push_back(Note(0, 60));
    return t;
  };
  struct Case {
    const char* what;
    Track track;
    std::vector<int> perBlock;
  };
  const Case cases[] = {
      {"256 notes at once", notes(256), {256}},
      {"257 notes at once", notes(257), {256, 1}},
      {"a message of 762 bytes (255 events) and a note", message(762), {2}},
      {"a message of 765 bytes (256 events) and a note", message(765), {1, 1}},
      {"a message of 30,000 bytes and a note", message(30000), {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Song song;
    song.tracks.push_back(c.track);
    const Played p = Play(song, false, 10);
    EXPECT_EQ(p.perBlock, c.perBlock);
    EXPECT_TRUE(p.ended);
  }
}

}  // namespace
