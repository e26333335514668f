#pragma once
// A short piece of music for the synthesizer's and the window's tests.
#include <string>

#include "music/song.h"

namespace console_test {

// A quarter second's note and a quarter's rest at 120 a minute: each pass
// half a second; with the mark, it plays again each time it ends.
inline std::string HalfSecondPiece(bool playsAgain) {
  music::Song song;
  song.playsAgain = playsAgain;
  song.tracks.push_back({{{0, music::Event::Kind::Tempo, 0, 500000, 0}}, 480});
  song.tracks.push_back({{{0, music::Event::Kind::Program, 0, 0, 0},
                          {0, music::Event::Kind::NoteOn, 0, 60, 100},
                          {240, music::Event::Kind::NoteOff, 0, 60, 0}},
                         480});
  return music::WriteSmf(song);
}

// A piece of a loop mark and nothing else: a valid MIDI file of 39 bytes
// that lasts no time.
inline std::string MarkAlone() {
  music::Song song;
  song.playsAgain = true;
  song.tracks.push_back({{}, 0});
  return music::WriteSmf(song);
}

}  // namespace console_test
