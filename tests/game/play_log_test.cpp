#include "game/play_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/test_folder.h"
#include "console/cp932.h"

namespace game {
namespace {

TEST(PlayLog, FloorLineHoldsTheDeepestFloorAsText) {
  EXPECT_EQ(FloorLine(23), "\x92\x6e\x89\xba 23 \x8a\x4b");  // 地下 23 階: 10 bytes
  EXPECT_EQ(FloorLine(0), con::Sjis("地下 0 階"));
  EXPECT_EQ(FloorLine(30000), con::Sjis("地下 30000 階"));
}

TEST(PlayLog, AppendsKeepOneEndMarkAtTheVeryEnd) {
  AppendPlayLog({"A"});
  AppendPlayLog({"B", "C"});
  EXPECT_EQ(testing_support::ReadWholeFile(testing_support::OwnFile(kPlayLogFile)), "A\r\nB\r\nC\r\n\x1a");
}

}  // namespace
}  // namespace game
