// ./play.sh laying out the player's game folder, run from a copy of the
// script beside stand-ins for what it calls (the package check, CMake, the
// game itself), over a build folder of the test's making.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/test_folder.h"

namespace play_script {

namespace fs = std::filesystem;
using testing_support::OwnFile;
using testing_support::ReadWholeFile;

void WriteExecutable(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, fs::perms::owner_all);
}

// Runs the copy's play.sh under `limit` (a shell's ulimit line, or "") with
// the stand-ins first on the path; its exit code.
int RunPlay(const fs::path& tree, const std::string& limit) {
  const std::string command = "cd '" + tree.string() + "' && PATH='" + (tree / "bin").string() + "':\"$PATH\" " +
                              "bash -c '" + limit + " exec ./play.sh' > '" + OwnFile("play.out") + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A copy that a full disk cuts short leaves no file by the data file's name
// (nor the part copied), and the next run copies it whole; a file the player
// already has stays as it is.
TEST(PlayScript, ADataFileIsCopiedWholeOrNotAtAll) {
  const fs::path tree = OwnFile("tree");
  fs::create_directories(tree);
  fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "play.sh", tree / "play.sh");
  WriteExecutable(tree / "scripts" / "deps.sh", "#!/bin/sh\nexit 0\n");
  WriteExecutable(tree / "bin" / "cmake", "#!/bin/sh\nexit 0\n");
  WriteExecutable(tree / "build" / "vorlanis", "#!/bin/sh\nexit 0\n");
  fs::create_directories(tree / "build" / "game");
  std::string music;
  for (int i = 0; i < 64 * 1024; ++i) music += static_cast<char>(i * 7 + i / 251);
  std::ofstream(tree / "build" / "game" / "M-CITY.MID", std::ios::binary) << music;
  std::ofstream(tree / "build" / "game" / "VOR95-U.DAT", std::ios::binary) << "a new game";
  fs::create_directories(tree / "game");
  std::ofstream(tree / "game" / "VOR95-U.DAT", std::ios::binary) << "the player's game";

  // 16 KiB is all a file may take: the copy of the music is cut short.
  EXPECT_NE(RunPlay(tree, "ulimit -f 16;"), 0) << ReadWholeFile(OwnFile("play.out"));
  EXPECT_FALSE(fs::exists(tree / "game" / "M-CITY.MID")) << "a cut copy under the file's own name";
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(tree / "game")) files += e.path().filename() != "VOR95-U.DAT";
  EXPECT_EQ(files, 0u) << "what was copied of it is left in the game folder";

  EXPECT_EQ(RunPlay(tree, ""), 0) << ReadWholeFile(OwnFile("play.out"));
  EXPECT_TRUE(ReadWholeFile(tree / "game" / "M-CITY.MID") == music) << "the next run copies it whole";
  EXPECT_EQ(ReadWholeFile(tree / "game" / "VOR95-U.DAT"), "the player's game");
}

}  // namespace play_script
