// The game's two programs carry none of the tests' seams: the hooks the
// tests set and the readings they take (con::testing) live in the folders'
// testing libraries, which only the test program and the benchmarks link.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

TEST(ShippedPrograms, CarryNoSeamOfTheTests) {
  for (const char* program : {"vorlanis", "vorlanis-headless"}) {
    const std::string command = std::string(VORLANIS_NM) + " -C '" + VORLANIS_BUILD_DIR + "/" + program + "'";
    FILE* nm = ::popen(command.c_str(), "r");
    ASSERT_NE(nm, nullptr) << command;
    std::string listing;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, nm)) > 0;) listing.append(buf, n);
    EXPECT_EQ(::pclose(nm), 0) << command;
    std::istringstream lines(listing);
    std::string seams;
    size_t symbols = 0;
    for (std::string line; std::getline(lines, line); ++symbols)
      if (line.find("con::testing::") != std::string::npos) seams += line + "\n";
    EXPECT_GT(symbols, 1000u) << program << ": nm lists next to nothing";
    EXPECT_EQ(seams, "") << program << " carries the tests' seams";
  }
}

}  // namespace
