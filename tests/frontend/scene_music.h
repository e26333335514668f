#pragma once
// The town's scenes' music as the game asks for it, for the tests that play
// it in the window.
#include <filesystem>
#include <string>

#include "console/console.h"

namespace console_test {

inline const char* const kScenes[] = {"CITY", "GUILD", "PUB", "SHOP", "CASTLE", "GOD",
                                      "HOTEL", "DUNGEO", "CAMP", "ENCOUN", "FIGHT", "BOX"};

// The game's music copied into the test's folder, where OPEN finds it.
inline void CopySceneMusic() {
  for (const char* s : kScenes) {
    const std::string name = std::string("M-") + s + ".MID";
    std::filesystem::copy_file(std::filesystem::path(VORLANIS_BUILD_DIR) / "game" / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// A scene's music as the game asks for it.
inline void SceneMusic(const std::string& file) {
  con::SendMusicCommand("OPEN SEQUENCER!" + file + " ALIAS SCENE");
  con::SendMusicCommand("PLAY SCENE");
}

}  // namespace console_test
