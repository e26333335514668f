#include "game/play_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/cp932.h"

namespace game {
namespace {

TEST(PlayLog, FloorLineHoldsTheDeepestFloorAsText) {
  EXPECT_EQ(FloorLine(23), "\x92\x6e\x89\xba 23 \x8a\x4b");  // 地下 23 階: 10 bytes
  EXPECT_EQ(FloorLine(0), con::Sjis("地下 0 階"));
  EXPECT_EQ(FloorLine(30000), con::Sjis("地下 30000 階"));
}

TEST(PlayLog, AppendsKeepOneEndMarkAtTheVeryEnd) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "vorlanis-log-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  AppendPlayLog({"A"});
  AppendPlayLog({"B", "C"});
  fs::current_path(before);
  std::ifstream in(dir / kPlayLogFile, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, "A\r\nB\r\nC\r\n\x1a");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
