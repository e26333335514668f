#pragma once
// Runs build/vorlanis-headless in a fresh copy of build/game/ with a script,
// for tests of whole screens and files.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "game/game.h"
#include "game/save_file.h"

namespace game::test {

namespace fs = std::filesystem;

inline fs::path GameFolder() { return fs::path(VORLANIS_BUILD_DIR) / "game"; }

class HeadlessGame {
 public:
  // A fresh copy of build/game/ in a folder of its own.
  HeadlessGame() {
    std::string pattern = (fs::temp_directory_path() / "vorlanis-game-XXXXXX").string();
    work_ = mkdtemp(pattern.data());
    dir_ = work_ / "game";
    fs::create_directories(dir_);
    if (fs::exists(GameFolder())) fs::copy(GameFolder(), dir_, fs::copy_options::recursive);
  }
  ~HeadlessGame() {
    std::error_code ec;
    if (std::getenv("VORLANIS_KEEP_TEST_DIRS") == nullptr) fs::remove_all(work_, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Whether build/game/ holds the data a run needs.
  static bool Available() {
    return fs::exists(GameFolder() / "VOR95-U.DAT") && fs::exists(GameFolder() / "VORLAN-S.DAT");
  }

  // Runs the script (one command a line; "@" in it stands for the work
  // folder, where captures go), after `limit` (a shell's ulimit line, or
  // ""); returns the exit code.
  int Run(std::string script, const std::string& clock = "26/12/12 10:00:00", const std::string& limit = "") {
    for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, work_.string());
    const fs::path scriptFile = work_ / "script.txt";
    std::ofstream(scriptFile, std::ios::binary) << script;
    fs::remove(work_ / "sound.log");
    const std::string command = limit + "'" + (fs::path(VORLANIS_BUILD_DIR) / "vorlanis-headless").string() +
                                "' --dir '" + dir_.string() + "' --script '" + scriptFile.string() +
                                "' --clock '" + clock + "' --sound-log '" + (work_ / "sound.log").string() +
                                "' > '" + (work_ / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const fs::path& Dir() const { return dir_; }
  const fs::path& Work() const { return work_; }
  static std::string ReadFile(const fs::path& p) {
    return testing_support::ReadWholeFile(p);
  }
  std::string Read(const std::string& name) const { return ReadFile(dir_ / name); }
  std::string Capture(const std::string& name) const { return ReadFile(work_ / name); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Takes away the music the game comes with ("M-CITY.MID", ...), for runs
  // that lay out music files of their own or none.
  void RemoveMusic() const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("M-", 0) == 0) fs::remove(e.path());
  }
  // The music command strings of the last run ("" when nothing was sent).
  std::string SoundLog() const { return Capture("sound.log"); }
  std::string Output() const { return Capture("out.txt"); }

 private:
  fs::path work_;
  fs::path dir_;
};

// The save file the game left in its folder, read back by the game's own
// loader; `status` gets the loader's answer (0: every check passed).
inline std::unique_ptr<Game> LoadSavedGame(const HeadlessGame& game, int* status = nullptr) {
  auto back = std::make_unique<Game>();
  const std::string bytes = game.Read("VOR95-U.DAT");
  std::vector<std::string> lines;
  for (size_t from = 0, at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  LineReader in(lines);
  const int answer = LoadSaveFile(*back, in);
  if (status) *status = answer;
  return back;
}

}  // namespace game::test

// The build lays out build/game/; without it there is nothing to run.
#define REQUIRE_GAME_FOLDER() ASSERT_TRUE(::game::test::HeadlessGame::Available()) << "build/game/ holds no game data"
