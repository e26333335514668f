#pragma once
// A scene's piece as the render thread takes it up: its file opened by the
// one opener (a folder, a FIFO or a device in its place is no file), told
// MIDI or sampled by its bytes and its name, and read by the game's own
// readers; a MIDI piece whole (it is small), a sampled one readied to
// stream. Internal to sound/.
#include <memory>
#include <string>

#include "music/song.h"

namespace con::detail {

class SampledPiece;

struct OpenedPiece {
  std::shared_ptr<const music::Song> song;  // a MIDI piece
  std::unique_ptr<SampledPiece> sampled;    // or a WAVE, AIFF or MP3 piece
  // Neither: why it will not be played, "" when there is simply no file
  // (a scene that a set lacks is silent).
  std::string why;
  OpenedPiece();
  OpenedPiece(OpenedPiece&&);
  OpenedPiece& operator=(OpenedPiece&&);
  ~OpenedPiece();
};

// `rate` and `channels` are the sound device's.
OpenedPiece OpenPieceFile(const std::string& path, int rate, int channels);

}  // namespace con::detail
