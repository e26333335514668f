// Standard MIDI Files: the bytes the writer gives, the reader taking them
// back, what it refuses, and the playing time at tempo changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/mml.h"
#include "music/song.h"

namespace music {
namespace {

std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

TEST(Smf, FormatOneWithATempoTrackAndRunningStatus) {
  const std::string expected =
      "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0}) +
      "MTrk" + Bytes({0, 0, 0, 12, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x83, 0x60, 0xFF, 0x2F, 0x00}) +
      "MTrk" + Bytes({0, 0, 0, 26,                    //
                      0x00, 0xC1, 0x01,               // the instrument
                      0x00, 0xB1, 0x07, 0x64,         // the volume
                      0x00, 0x91, 0x3C, 0x64,         // a note on
                      0x81, 0x70, 0x3C, 0x00,         // its off, a silent on in the same status
                      0x00, 0x3E, 0x64,               // the next on
                      0x81, 0x70, 0x3E, 0x00,         //
                      0x00, 0xFF, 0x2F, 0x00});       // end-of-track
  const Song song = CompileMml("B t120 @1 v100 l8 c d");
  EXPECT_EQ(WriteSmf(song), expected);
  EXPECT_EQ(Dump(ReadSmf(expected)), Dump(song));
}

// The mark of a song that plays again: a "loopStart" marker first in the
// tempo track, read back as such; a marker elsewhere or with another text
// is no mark.
TEST(Smf, ASongThatPlaysAgainCarriesTheLoopStartMarker) {
  const std::string marked = WriteSmf(CompileMml("A $ t120 c"));
  EXPECT_EQ(marked.substr(22, 13), Bytes({0x00, 0xFF, 0x06, 0x09}) + "loopStart");
  EXPECT_TRUE(ReadSmf(marked).playsAgain);
  EXPECT_FALSE(ReadSmf(WriteSmf(CompileMml("A t120 c"))).playsAgain);
  auto withMarker = [](int delta, const std::string& text) {
    return "MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, 0, 96}) + "MTrk" +
           Bytes({0, 0, 0, static_cast<int>(8 + text.size()), delta, 0xFF, 0x06, static_cast<int>(text.size())}) + text +
           Bytes({0x00, 0xFF, 0x2F, 0x00});
  };
  EXPECT_TRUE(ReadSmf(withMarker(0, "loopStart")).playsAgain);
  EXPECT_FALSE(ReadSmf(withMarker(1, "loopStart")).playsAgain);
  EXPECT_FALSE(ReadSmf(withMarker(0, "loopEnd")).playsAgain);
}

TEST(Smf, ReadsOtherWritersEventsAndSkipsWhatItDoesNotKeep) {
  // Format 0; a track name, an explicit note off, a pitch bend, a sysex and
  // a pan are skipped or kept as they should be.
  const std::string file =
      "MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, 0, 96}) + "MTrk" +
      Bytes({0, 0, 0, 34,                                  //
             0x00, 0xFF, 0x03, 0x02, 'h', 'i',             // a track name
             0x00, 0xF0, 0x02, 0x7E, 0xF7,                 // a sysex
             0x00, 0xB2, 0x0A, 0x40,                       // a pan
             0x00, 0x07, 0x50,                             // the volume, running status
             0x00, 0x92, 0x40, 0x50,                       //
             0x60, 0x82, 0x40, 0x40,                       // an explicit note off
             0x00, 0xE2, 0x00, 0x40,                       // a pitch bend
             0x10, 0xFF, 0x2F, 0x00});
  const char* const kept =
      "0 0 sysex 2 bytes\n0 0 controller 3 10 64\n0 0 volume 3 80\n0 0 on 3 64 80\n0 96 off 3 64\n"
      "0 96 bend 3 8192\n0 112 end\n";
  EXPECT_EQ(Dump(ReadSmf(file)), kept);
  // Written anew, it holds the same: what a synthesizer is given of it.
  const std::string anew = WriteSmf(ReadSmf(file));
  EXPECT_EQ(Dump(ReadSmf(anew)), kept);
  EXPECT_NE(anew.find(Bytes({0xF0, 0x02, 0x7E, 0xF7})), std::string::npos);
}

// Notes on at the given ticks, one track, ending at `end`.
std::string NotesAt(const std::vector<uint32_t>& ticks, uint32_t end, bool playsAgain) {
  Song song;
  song.division = 96;
  song.playsAgain = playsAgain;
  Track track;
  for (uint32_t t : ticks) track.events.push_back({t, Event::Kind::NoteOn, 0, 60, 100});
  track.end = end;
  song.tracks.push_back(track);
  return WriteSmf(song);
}

// One note and, at its tick, one system message of `bytes` bytes after its
// length: a pass of the song weighs its two events and a third of those
// bytes.
std::string SysExOf(size_t bytes, uint32_t end, bool playsAgain) {
  Song song;
  song.division = 96;
  song.playsAgain = playsAgain;
  Track track;
  track.events.push_back({0, Event::Kind::NoteOn, 0, 60, 100});
  track.events.push_back({0, Event::Kind::SysEx, 0, 0, 0xF0});
  track.sysex.push_back(std::string(bytes, '\x7F'));
  track.end = end;
  song.tracks.push_back(track);
  return WriteSmf(song);
}

// So many ticks, each with `each` notes.
std::vector<uint32_t> Spread(uint32_t count, uint32_t each) {
  std::vector<uint32_t> ticks;
  for (uint32_t i = 0; i < count; ++i) ticks.push_back(i / each);
  return ticks;
}

// The bounds on what a file may send a synthesizer, each at its edge and
// one past it, stated as the numbers they are: the size (a mebibyte), the
// tracks, the events of one pass and of one tick. What a piece that plays
// again sends a second is the sequencer's to hold, as it plays.
TEST(Smf, ReadsUpToEachBoundOfWhatAPieceSendsAndRefusesOnePast) {
  auto tracks = [](uint32_t n) {
    Song song;
    song.tracks.assign(n, Track{});
    return WriteSmf(song);
  };
  const std::string small = NotesAt({0}, 96, false);
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
  };
  const Case cases[] = {
      {"a file of 1,048,576 bytes", small + std::string(1048576 - small.size(), '\0'), true},
      {"a byte larger", small + std::string(1048577 - small.size(), '\0'), false},
      {"128 tracks", tracks(128), true},
      {"129 tracks", tracks(129), false},
      {"4,096 events at one tick", NotesAt(Spread(4096, 4096), 1, false), true},
      {"4,097 events at one tick", NotesAt(Spread(4097, 4097), 1, false), false},
      {"131,072 events in a pass", NotesAt(Spread(131072, 64), 131072 / 64, false), true},
      {"131,073 events in a pass", NotesAt(Spread(131073, 64), 131072 / 64 + 1, false), false},
      {"a one-tick pass of 200,000 notes", NotesAt(std::vector<uint32_t>(200000, 0), 1, true), false},
      {"a one-tick pass of 4,096 notes that plays again", NotesAt(Spread(4096, 4096), 1, true), true},
      {"a system message of half a mebibyte in a pass of a tick that plays again", SysExOf(1 << 19, 1, true), true},
      // A chunk whose length reads as -4: a reader that adds it goes back
      // four bytes and reads the same chunk for ever.
      {"a chunk of length -4", "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0, 96}) + "XXXX" + Bytes({0xFF, 0xFF, 0xFF, 0xFC}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.read) {
      EXPECT_NO_THROW(ReadSmf(c.bytes));
    } else {
      EXPECT_THROW(ReadSmf(c.bytes), SmfError);
    }
  }
}

TEST(Smf, RefusesWhatIsNotAWholeFile) {
  const std::string header = "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0});
  const std::string good = WriteSmf(CompileMml("A c"));
  const std::string cases[] = {
      "",
      "RIFF" + good.substr(4),
      good.substr(0, good.size() - 1),                                       // cut short
      header,                                                                // no track
      header + "MTrk" + Bytes({0, 0, 0, 4, 0x00, 0x3C, 0x64, 0x00}),         // data without a status
      header + "MTrk" + Bytes({0, 0, 0, 4, 0x00, 0x90, 0x3C, 0x64}),         // no end-of-track
      header + "MTrk" + Bytes({0, 0, 0, 5, 0x00, 0x90, 0x3C, 0x64, 0x00}),   // ends inside an event
      header + "MTrk" + Bytes({0, 0, 0, 9, 0x00, 0x90, 0x90, 0x64, 0x00, 0xFF, 0x2F, 0x00, 0x00}),
      header + "MTrk" + Bytes({0, 0, 0, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00}),  // a delta of five bytes
      header + "MTrk" + Bytes({0, 0, 0, 200, 0x00, 0xFF, 0x2F, 0x00}),       // a chunk longer than the file
      "MThd" + Bytes({0, 0, 0, 6, 0, 2, 0, 1, 0x01, 0xE0}) + good.substr(14),  // format 2
      "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0xE7, 0x28}) + good.substr(14),  // SMPTE time
      "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0}) + "MTrk" +
          Bytes({0, 0, 0, 11, 0x00, 0xFF, 0x51, 0x03, 0, 0, 0, 0x00, 0xFF, 0x2F, 0x00}),  // tempo 0
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_THROW(ReadSmf(bytes), SmfError);
  }
}

// Each limit of the reader at its edge and one past it: what it reads, or
// why it refuses.
TEST(Smf, ReadsUpToEachLimitAndRefusesOnePast) {
  const std::string header = "MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
  auto track = [&](const std::string& body) {
    const int n = static_cast<int>(body.size());
    return header + "MTrk" + Bytes({0, 0, (n >> 8) & 0xFF, n & 0xFF}) + body;
  };
  // Sixteen empty texts, each after the longest delta, four bytes: 16 *
  // 0x0FFFFFFF ticks, 15 short of the most a tick count holds.
  std::string longest;
  for (int i = 0; i < 16; ++i) longest += Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
  struct Case {
    std::string bytes;
    const char* read;  // the Dump, or "refused: " and the reason
  };
  const Case cases[] = {
      {track(longest + Bytes({0x0F, 0xFF, 0x2F, 0x00})), "0 4294967295 end\n"},
      {track(longest + Bytes({0x10, 0xFF, 0x2F, 0x00})), "refused: a track longer than a tick count holds"},
      // The quietest note on is a note on, not an off.
      {track(Bytes({0x00, 0x90, 0x3C, 0x01, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00})),
       "0 0 on 1 60 1\n0 96 off 1 60\n0 96 end\n"},
      {"MThd" + Bytes({0, 0, 0, 5, 0, 0, 0, 1, 0}) + "MTrk" + Bytes({0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00}),
       "refused: a header shorter than six bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    std::string read;
    try {
      read = Dump(ReadSmf(c.bytes));
    } catch (const SmfError& e) {
      read = std::string("refused: ") + e.what();
    }
    EXPECT_EQ(read, c.read);
  }
}

// Written anew, what was read reads back the same, however long the pauses
// the skipped events added up to: each delta time within its four bytes.
TEST(Smf, WritesAnewWhatItReadsWithPausesOfAnyLength) {
  const std::string header = "MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
  auto track = [&](const std::string& body) {
    const int n = static_cast<int>(body.size());
    return header + "MTrk" + Bytes({0, 0, (n >> 8) & 0xFF, n & 0xFF}) + body;
  };
  const std::string longestText = Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += longestText;
  const std::string cases[] = {
      // Two notes a text apart, each delta the longest.
      track(Bytes({0x00, 0x90, 0x3C, 0x40}) + longestText + Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3E, 0x40}) +
            Bytes({0x00, 0xFF, 0x2F, 0x00})),
      // The end as late as a tick count holds.
      track(sixteen + Bytes({0x0F, 0xFF, 0x2F, 0x00})),
  };
  for (const std::string& file : cases) {
    const std::string read = Dump(ReadSmf(file));
    SCOPED_TRACE(read);
    std::string again;
    try {
      again = Dump(ReadSmf(WriteSmf(ReadSmf(file))));
    } catch (const SmfError& e) {
      again = std::string("refused: ") + e.what();
    }
    EXPECT_EQ(again, read);
  }
}

TEST(Smf, LengthFollowsTheTempoChangesToTheLastEndOfTrack) {
  struct Case {
    const char* score;
    double seconds;
  };
  const Case cases[] = {
      {"A c1", 2.0},                     // 120 a minute unless told
      {"A t60 c1 t120 c1 t240 c1", 4.0 + 2.0 + 1.0},
      {"A t90 c2\nB r1 r1 r4", 60.0 / 90 * 9},  // the longest track, rests too
      {"A t60 c1 t30", 4.0},              // a change at the very end plays nothing
      {"A [c1]255", 510.0},               // long enough that a microsecond a quarter shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    const Song song = ReadSmf(WriteSmf(CompileMml(c.score)));
    EXPECT_NEAR(LengthSeconds(song), c.seconds, 1e-4);  // tempos are whole microseconds
  }
}

}  // namespace
}  // namespace music
