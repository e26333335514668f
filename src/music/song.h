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
  // The score compiler makes the first five; the others come only from
  // other writers' files, kept so that a piece written anew sounds as read.
  enum class Kind : uint8_t {
    NoteOff, NoteOn, Program, Volume, Tempo,
    Controller,       // value: the controller (never 7, the volume); velocity: its setting
    KeyPressure,      // value: the note; velocity: the pressure
    ChannelPressure,  // value: the pressure
    PitchBend,        // value: 0 to 16383
    SysEx,            // value: the index of its bytes in the track's sysex; velocity: 0xF0 or 0xF7
  };
  uint32_t tick = 0;
  Kind kind = Kind::NoteOn;
  uint8_t channel = 0;   // 0 to 15; 0 for a tempo
  uint32_t value = 0;    // the note, program, volume, or microseconds a quarter
  uint8_t velocity = 0;  // of a note
};

struct Track {
  std::vector<Event> events;  // in time order
  uint32_t end = 0;           // the tick of the end-of-track
  std::vector<std::string> sysex = {};  // the bytes of its system exclusive events, as stored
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

// What a file may hold to be read, far above any piece of music: a file
// beyond them is no music (a synthesizer given one would read, loop or send
// without end).
inline constexpr size_t kMostSmfBytes = size_t{1} << 20;
inline constexpr uint32_t kMostTracks = 128;
inline constexpr uint32_t kMostEvents = 131072;   // in one pass of the piece
inline constexpr uint32_t kMostAtOnce = 4096;     // at one tick
// Format 1, the song's division, running status where the status repeats;
// a note off of velocity 0 goes as a note on of velocity 0.
std::string WriteSmf(const Song& song);
// Formats 0 and 1 with a tick division, within the bounds above; keeps
// every channel message, the system exclusive messages, tempo and the mark
// of a song that plays again (a "loopStart" marker as the first event of
// the first track), skips the other meta events and chunks; throws
// SmfError. What it keeps is all a synthesizer plays: the song written
// anew sounds as the file does.
Song ReadSmf(std::string_view bytes);
// How long the song plays, to its last end-of-track, at its tempo changes.
double LengthSeconds(const Song& song);
// One line an event: "track tick what channel values", then "track end tick".
std::string Dump(const Song& song);

}  // namespace music
