// A scene's piece as the render thread takes it up: told MIDI or sampled by
// its bytes and its name, read within the game's bounds, or refused with
// its reason.
#include "sound/piece_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/hang_watch.h"
#include "common/test_folder.h"
#include "sound/sampled_files.h"
#include "sound/sampled_piece.h"
#include "sound/short_piece.h"

namespace piece_file_test {
namespace {

std::function<void(const std::string&)> Bytes(const std::string& bytes) {
  return [bytes](const std::string& path) { std::ofstream(path, std::ios::binary) << bytes; };
}

TEST(PieceFile, APieceIsToldByItsBytesAndItsNameAndReadWithinTheBounds) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> put;
    bool song, sampled;
    std::string why;
  };
  const std::string wave = console_test::PcmWave(2, 44100, 16, std::string(4000, '\0'));
  const Case cases[] = {
      {"TUNE.MID", Bytes(console_test::HalfSecondPiece(true)), true, false, ""},
      {"TUNE.WAV", Bytes(wave), false, true, ""},
      {"NONE.MID", [](const std::string&) {}, false, false, ""},
      {"FOLDER.MID", [](const std::string& path) { std::filesystem::create_directory(path); }, false, false,
       "not a file that can be read"},
      // Never read whole: it is far larger than any piece the reader takes.
      {"LARGE.MID",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "MThd";
         std::filesystem::resize_file(path, uintmax_t{1} << 30);
       },
       false, false, "larger than any piece of music"},
      {"WAVE.MID", Bytes(wave), false, false, "not a Standard MIDI File"},
  };
  testing_support::Watchdog watchdog("pieces taken up");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = testing_support::OwnFile(c.name);
    c.put(path);
    const con::detail::OpenedPiece piece = con::detail::OpenPieceFile(path, 44100, 2);
    EXPECT_EQ(piece.song != nullptr, c.song);
    EXPECT_EQ(piece.sampled != nullptr, c.sampled);
    EXPECT_EQ(piece.why, c.why);
  }
}

}  // namespace
}  // namespace piece_file_test
