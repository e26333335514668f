#pragma once
// A piece of music as Standard MIDI File events: what the score compiler
// makes, what the SMF writer stores and what the reader gives back.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace music {

struct Event {
  enum class Kind : uint8_t { NoteOff, NoteOn, Program, Volume, Tempo };
  uint32_t tick = 0;
  Kind kind = Kind::NoteOn;
  uint8_t channel = 0;   // 0 to 15; 0 for a tempo
  uint32_t value = 0;    // the note, program, volume, or microseconds a quarter
  uint8_t velocity = 0;  // of a note
};

struct Track {
  std::vector<Event> events;  // in time order
  uint32_t end = 0;           // the tick of the end-of-track
};

// Track 0 holds the tempo changes; each channel that plays has a track of
// its own after it.
struct Song {
  uint16_t division = 480;  // ticks a quarter note
  // Plays again from its beginning each time it ends: the marker
  // kPlaysAgainMarker first in the tempo track.
  bool playsAgain = false;
  std::vector<Track> tracks;
};

// The text of the marker meta event that says a song plays again, the
// usual mark of a loop's start, here always at tick 0.
inline constexpr std::string_view kPlaysAgainMarker = "loopStart";

// A file that is not a Standard MIDI File we can read.
class SmfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Format 1, the song's division, running status where the status repeats;
// a note off of velocity 0 goes as a note on of velocity 0.
std::string WriteSmf(const Song& song);
// Formats 0 and 1 with a tick division; keeps notes, program changes,
// channel volume, tempo and the mark of a song that plays again, skips every
// other event; throws SmfError.
Song ReadSmf(std::string_view bytes);
// How long the song plays, to its last end-of-track, at its tempo changes.
double LengthSeconds(const Song& song);
// One line an event: "track tick what channel values", then "track end tick".
std::string Dump(const Song& song);

}  // namespace music
