#include "sound/piece_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "runtime/errors.h"
#include "console/files.h"
#include "sound/music_command.h"
#include "sound/sampled_piece.h"
#include "music/music_files.h"

namespace con::detail {
namespace {

OpenedPiece Refused(std::string why) {
  OpenedPiece piece;
  piece.why = std::move(why);
  return piece;
}

// A MIDI piece read whole, within the reader's bound on a file's size, and
// read by the game's own reader.
OpenedPiece ReadMidi(std::FILE* file) {
  struct stat st;
  if (::fstat(::fileno(file), &st) != 0) return Refused("cannot be read whole");
  if (static_cast<uint64_t>(st.st_size) > music::kMostSmfBytes) return Refused("larger than any piece of music");
  std::string bytes;
  try {
    bytes.resize(static_cast<size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    return Refused("more than the memory left can hold");
  }
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return Refused("cannot be read whole");
  music::MidiPiece read = music::CheckMidi(bytes);
  if (!read.song) return Refused(std::move(read.why));
  OpenedPiece piece;
  piece.song = std::move(read.song);
  return piece;
}

}  // namespace

OpenedPiece::OpenedPiece() = default;
OpenedPiece::OpenedPiece(OpenedPiece&&) = default;
OpenedPiece& OpenedPiece::operator=(OpenedPiece&&) = default;
OpenedPiece::~OpenedPiece() = default;

OpenedPiece OpenPieceFile(const std::string& path, int rate, int channels) {
  std::FILE* file = nullptr;
  errno = 0;
  try {
    file = OpenToRead(path);
  } catch (const RuntimeError& e) {
    return Refused(WhyNotOpened(e, errno));
  }
  char head[4] = {};
  const bool midi = ::pread(::fileno(file), head, sizeof head, 0) == sizeof head && std::memcmp(head, "MThd", 4) == 0;
  if (midi) {
    OpenedPiece piece = ReadMidi(file);
    std::fclose(file);
    return piece;
  }
  std::fclose(file);
  // A file named as MIDI that is none is no piece; a WAVE, AIFF or MP3 is
  // told by its bytes, and must be of the kind its name says.
  if (NamedAs(path, "MID")) return Refused("not a Standard MIDI File");
  OpenedPiece piece;
  piece.sampled = SampledPiece::Open(path, rate, channels, piece.why);
  return piece;
}

}  // namespace con::detail
