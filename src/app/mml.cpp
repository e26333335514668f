// Compiles a score of ours to a Standard MIDI File, or shows the events of
// a MIDI file and how long it plays.
//
//   vorlanis-mml <score.mml> <out.MID>
//   vorlanis-mml --dump <file.MID>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "console/safe_file.h"
#include "music/mml.h"
#include "music/song.h"

namespace {

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <score.mml> <out.MID>\n       %s --dump <file.MID>\n", argv[0], argv[0]);
    return 2;
  }
  const std::string first = argv[1], second = argv[2];
  const std::string& source = first == "--dump" ? second : first;
  std::string bytes;
  if (!ReadAll(source, bytes)) {
    std::fprintf(stderr, "%s: cannot read\n", source.c_str());
    return 1;
  }
  try {
    if (first == "--dump") {
      const music::Song song = music::ReadSmf(bytes);
      std::fputs(music::Dump(song).c_str(), stdout);
      std::printf("%.2f seconds\n", music::LengthSeconds(song));
      return 0;
    }
    con::ReplaceFileSafely(second, music::WriteSmf(music::CompileMml(bytes)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", source.c_str(), e.what());
    return 1;
  }
  return 0;
}
