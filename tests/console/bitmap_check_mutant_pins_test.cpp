// The game's own look at a bitmap's header, before SDL is given the file:
// with SDL's loader taking whatever it is handed, what the game refuses shows
// as a file that never reached it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "common/test_folder.h"
#include "console/bitmap_fakes.h"
#include "console/console.h"
#include "console/errors.h"

namespace bitmap_check_pins {

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}

// A 16 x 16 picture of 8 bits a pixel with the 40-byte header and `data`
// bytes after it: a plain one would need 256.
std::string Bitmap(uint32_t compression, uint32_t offset, int data) {
  std::string s = "BM";
  Put32(s, 54 + data);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, 16);
  Put32(s, 16);
  s += std::string("\x01\x00\x08\x00", 4);  // planes, bits
  Put32(s, compression);
  for (int i = 0; i < 5; ++i) Put32(s, 0);
  s.append(static_cast<size_t>(data), '\x01');
  return s;
}

// Which of the loader's outcomes the game gives: 0 loaded, else its error.
int LoadOutcome(const std::string& bytes, int& reached) {
  const std::string file = testing_support::OwnFile("check.bmp");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  bitmap_fakes::PassBitmaps pass;
  int error = 0;
  try {
    con::LoadPicture(file);
  } catch (const con::RuntimeError& e) {
    error = e.number;
  }
  reached = pass.reached();
  con::FreePicture();
  return error;
}

// Only the uncompressed forms (none, bit fields, alpha bit fields) promise
// all their rows; a run-length or embedded picture may hold fewer bytes.
TEST(BitmapCheck, OnlyTheUncompressedFormsMustHoldEveryRow) {
  const struct {
    uint32_t compression;
    bool plain;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}, {5, false}, {6, true}, {7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("compression " + std::to_string(c.compression));
    int reached = -1;
    EXPECT_EQ(LoadOutcome(Bitmap(c.compression, 54, 10), reached), c.plain ? 75 : 0);
    EXPECT_EQ(reached, c.plain ? 0 : 1);
  }
}

// The pixels may start at the file's very end (a run-length picture with
// nothing after its header), never past it.
TEST(BitmapCheck, ThePixelsStartAtTheFilesEndAtMost) {
  const struct {
    uint32_t offset;
    int error;
  } cases[] = {{63, 0}, {64, 0}, {65, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset));
    int reached = -1;
    EXPECT_EQ(LoadOutcome(Bitmap(1, c.offset, 10), reached), c.error);
    EXPECT_EQ(reached, c.error ? 0 : 1);
  }
}

}  // namespace bitmap_check_pins
