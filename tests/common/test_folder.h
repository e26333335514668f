#pragma once
// A folder of its own for the running test, made the current folder: files
// the game writes (saves, floor-group files, logs) land there, apart from the
// tests running beside it. Call Enter in SetUp and Leave in TearDown.
//
// Every test already starts in a folder of its own (test_folder.cpp enters
// one around each test), so a test run leaves the build folder as the build
// made it. OwnFile names a file there that the test writes and reads back;
// ScreenFile names a picture taken for people to look at, which is kept in
// build/screens/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace testing_support {

class TestFolder {
 public:
  void Enter(const std::string& prefix) {
    old_ = std::filesystem::current_path();
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test)
      if (c == '/') c = '-';  // a parameterised test's name
    dir_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void Leave() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_, dir_;
};

// The running test's own folder (the one it started in).
const std::filesystem::path& OwnFolder();

// The running test's folder taken away now, for a process that ends inside
// its test (std::_Exit in a copy of the program started to run one test),
// which never reaches the test's end.
void LeaveOwnFolder();

// A file of the running test's own folder, as a full path.
inline std::string OwnFile(const std::string& name) { return (OwnFolder() / name).string(); }

// The whole of a file as bytes; "" when there is none. The room for it is
// had at once where the file's size is known (a file of /proc tells none):
// grown a character at a time, a megabyte moved and faulted in anew at
// each doubling.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  if (!unknown) bytes.reserve(static_cast<size_t>(size));
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) bytes.append(buf, static_cast<size_t>(in.gcount()));
  return bytes;
}

// build/screens/NAME: where the pictures that the tests take for looking at go.
// Many tests read their picture back from there, so a tool that runs one test
// in several processes at once (the mutant finder) gives each its own folder
// in VORLANIS_SCREENS. ctest runs the test files side by side, so a name
// belongs to one test file only: another file's shot of the same name can
// land while a test reads its own back.
inline std::string ScreenFile(const std::string& name) {
  const char* own = std::getenv("VORLANIS_SCREENS");
  const std::filesystem::path dir =
      own != nullptr && *own != '\0' ? std::filesystem::path(own) : std::filesystem::path(VORLANIS_BUILD_DIR) / "screens";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

}  // namespace testing_support
