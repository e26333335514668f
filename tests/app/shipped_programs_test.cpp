// The game's two programs carry none of the tests' seams: the hooks the
// tests set and the readings they take (con::testing) live in the folders'
// testing libraries, which only the test program and the benchmarks link.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/compiler_includes.h"

namespace {

TEST(ShippedPrograms, CarryNoSeamOfTheTests) {
  for (const char* program : {"vorlanis", "vorlanis-headless"}) {
    const std::string command = std::string(VORLANIS_NM) + " -C '" + VORLANIS_BUILD_DIR + "/" + program + "'";
    std::string seams, failure;
    size_t symbols = 0;
    const bool listed = testing_support::RunCommand(
        command,
        [&](std::string_view line) {
          ++symbols;
          if (line.find("con::testing::") != std::string_view::npos) seams.append(line).append("\n");
        },
        failure);
    EXPECT_TRUE(listed) << failure;
    EXPECT_GT(symbols, 1000u) << program << ": nm lists next to nothing";
    EXPECT_EQ(seams, "") << program << " carries the tests' seams";
  }
}

}  // namespace
