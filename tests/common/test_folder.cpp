// Puts every test into a folder of its own for as long as it runs, so that
// nothing a test writes by a plain file name lands in the build folder.
#include "common/test_folder.h"

namespace testing_support {
namespace {

TestFolder& Current() {
  static TestFolder folder;
  return folder;
}

class OwnFolderPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Current().Enter("vorlanis-test-"); }
  void OnTestEnd(const ::testing::TestInfo&) override { Current().Leave(); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnFolderPerTest);
  return true;
}();

}  // namespace

const std::filesystem::path& OwnFolder() { return Current().path(); }

void LeaveOwnFolder() { Current().Leave(); }

}  // namespace testing_support
