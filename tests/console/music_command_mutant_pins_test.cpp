// The device in front of a music file at its shortest: one character before
// the "!" is a device, none is part of the name.
#include <gtest/gtest.h>

#include "console/music.h"

namespace {

TEST(MusicDevice, OneCharacterIsADeviceAndNoneIsNot) {
  struct Case {
    const char* text;
    const char* file;
  };
  const Case cases[] = {{"OPEN A!X.MID ALIAS M", "X.MID"}, {"OPEN !X.MID ALIAS M", "!X.MID"}};
  for (const Case& c : cases) EXPECT_EQ(con::detail::ParseMusicCommand(c.text).file, c.file) << c.text;
}

}  // namespace
