// The test program's entry point: GoogleTest's own options, and
//   --file=FOLDER/NAME_test.cpp
// which runs the tests written in that one file (ctest runs the program once
// a file that way, tests/CMakeLists.txt). A file that holds no test fails, so
// that a ctest entry never passes having run nothing. A failure is printed
// with its game text readable (common/readable_failures.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/readable_failures.h"
#include "frontend/front_ends.h"
#include "frontend/sdl_screen.h"
#include "program/program.h"

namespace {

// Whether `path` is `file` or ends in "/" + `file`.
bool NamesFile(const std::string& path, const std::string& file) {
  if (path.size() < file.size() || path.compare(path.size() - file.size(), file.size(), file) != 0) return false;
  return path.size() == file.size() || path[path.size() - file.size() - 1] == '/';
}

// The filter naming each test of `file`, or "" when it has none.
std::string FilterOfFile(const std::string& file) {
  std::string filter;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (!NamesFile(test.file(), file)) continue;
      // The tests that open the window run one process each, on their own.
      if (std::strncmp(test.test_suite_name(), "Window", 6) == 0) continue;
      if (!filter.empty()) filter += ':';
      filter += std::string(test.test_suite_name()) + "." + test.name();
    }
  }
  return filter;
}

}  // namespace

int main(int argc, char** argv) {
  // As the game's programs do, for the copies of this one that start the
  // outlet.
  con::OpenStandardDescriptors();
  ::testing::InitGoogleTest(&argc, argv);
  // The tests draw text with no front end in charge, as the front ends do.
  con::UseSdlScreen();
  const std::string option = "--file=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], option.c_str(), option.size()) != 0) {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
    if (GTEST_FLAG_GET(filter) != "*") {
      std::fprintf(stderr, "--file and --gtest_filter do not go together\n");
      return 2;
    }
    const std::string file = argv[i] + option.size();
    const std::string filter = FilterOfFile(file);
    if (filter.empty()) {
      std::fprintf(stderr, "no test is written in %s\n", file.c_str());
      return 1;
    }
    GTEST_FLAG_SET(filter, filter);
  }
  testing_support::InstallReadableFailures();
  return RUN_ALL_TESTS();
}
