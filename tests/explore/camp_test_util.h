#pragma once
// Running the camp's screens in the headless console from a test.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/game.h"
#include "game/mouse.h"

namespace game::camp_test {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& p) {
  return testing_support::ReadWholeFile(p);
}

// A folder of its own, for runs that write files and for their captures.
struct TempDir {
  fs::path path;
  TempDir() {
    static int made = 0;
    path = testing_support::OwnFolder() / ("run" + std::to_string(++made));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Runs `body` with the click handler installed, the script's keys and clicks
// arriving as the screens wait, in `dir`; returns whether body came back.
inline bool RunScreen(Game& g, const TempDir& dir, const std::string& script, const std::function<void()>& body) {
  con::HeadlessRun run;
  run.dir = dir.path.string();
  run.script = script;
  run.soundLog = dir / "sound.log";
  bool returned = false;
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    body();
    returned = true;
    return 0;
  });
  return returned;
}

// The number of pixels of colour c in the rectangle.
inline int CountColour(int x1, int y1, int x2, int y2, int c) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += con::Pixels()[y * con::kWidth + x] == c;
  return n;
}

}  // namespace game::camp_test
