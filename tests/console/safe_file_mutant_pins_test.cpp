// A file written whole is readable by all and writable by its owner only,
// whichever temporary name it was written under.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/test_folder.h"
#include "console/safe_file.h"

namespace safe_file_mutant_pins {

namespace fs = std::filesystem;
using testing_support::OwnFile;

TEST(SafeFileMode, TheWrittenFileIsReadableByAllAndWritableByItsOwner) {
  const mode_t before = ::umask(022);
  struct Case {
    const char* what;
    bool nameTaken;  // a folder holds the usual temporary name
  };
  for (const Case c : {Case{"the usual temporary name", false}, Case{"a fresh temporary name", true}}) {
    const std::string path = OwnFile(c.nameTaken ? "taken.dat" : "plain.dat");
    if (c.nameTaken) fs::create_directories(path + ".new");
    ASSERT_TRUE(con::ReplaceFileSafely(path, "bytes")) << c.what;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << c.what;
    EXPECT_EQ(st.st_mode & 07777, 0644u) << c.what;
    EXPECT_EQ(testing_support::ReadWholeFile(path), "bytes") << c.what;
  }
  ::umask(before);
}

}  // namespace safe_file_mutant_pins
