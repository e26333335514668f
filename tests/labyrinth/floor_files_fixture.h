#pragma once
// Tests of the floor-group files run in a fresh folder of their own, with a
// retry prompt that records what it was asked and can mend the fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "console/files.h"
#include "console/console_testing.h"
#include "labyrinth/floor_file_retry.h"
#include "labyrinth/floor_test_util.h"

class FloorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Enter("vorlanis-floorfiles-");
    game::SetFloorFileRetryPrompt([this](game::Game& g, int error, bool mayGoOn) {
      prompts.push_back(error);
      offers.push_back(mayGoOn);
      if (prompts.size() >= 5) {
        ADD_FAILURE() << "the retry never succeeds";
        return true;
      }
      if (mend) mend(g);
      return goOn;
    });
  }
  void TearDown() override {
    game::SetFloorFileRetryPrompt(nullptr);
    con::testing::FailWritesAfter(-1);
    con::FileCloseAll();
    folder_.Leave();
  }
  static std::string Bytes(const std::string& name) {
    return testing_support::ReadWholeFile(name);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }
  // The lines of a file without their CR LF (the end mark dropped).
  static std::vector<std::string> Lines(const std::string& name) {
    std::string bytes = Bytes(name);
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
      lines.push_back(bytes.substr(start, at - start));
    return lines;
  }
  static std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out + "\x1A";
  }

  std::vector<int> prompts;
  std::vector<bool> offers;  // whether each prompt offered to go on
  bool goOn = false;         // the answer to such an offer
  std::function<void(game::Game&)> mend;

 private:
  testing_support::TestFolder folder_;
};
