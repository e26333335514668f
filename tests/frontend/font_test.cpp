// The text font's file, as the front end finds and reads it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "common/test_folder.h"
#include "console/front_end_screen.h"
#include "frontend/sdl_screen_internal.h"

namespace {

// The font file is mapped whatever its length and whatever descriptor it
// gets (0 with the standard input closed), and the descriptor is closed.
TEST(FontFile, MapsFromAnyDescriptorAndAnyLengthAndClosesIt) {
  const std::string path = testing_support::OwnFile("one_byte.ttf");
  std::ofstream(path, std::ios::binary) << "x";
  for (const bool stdinClosed : {false, true}) {
    const int saved = ::dup(0);
    ASSERT_GE(saved, 0);
    if (stdinClosed) ::close(0);
    std::string mapped;
    try {
      const con::detail::FontBytes bytes = con::detail::MapFontFile(path);
      mapped.assign(bytes.data.get(), bytes.size());
    } catch (const std::exception&) {
    }
    const bool zeroOpen = ::fcntl(0, F_GETFD) != -1;
    ::dup2(saved, 0);
    ::close(saved);
    EXPECT_EQ(mapped, "x") << stdinClosed;
    if (stdinClosed) {
      EXPECT_FALSE(zeroOpen) << "the font's descriptor is closed";
    }
  }
}

}  // namespace
