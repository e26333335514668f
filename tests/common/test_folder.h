#pragma once
// A folder of its own for the running test, made the current folder: files
// the game writes (saves, floor-group files, logs) land there, apart from the
// tests running beside it. Call Enter in SetUp and Leave in TearDown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

class TestFolder {
 public:
  void Enter(const std::string& prefix) {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           (prefix + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

}  // namespace testing_support
