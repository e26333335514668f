// Lays out the data that comes with the game: the name-table file, converted
// from its readable UTF-8 source to CP932, and the first save file of a new
// game, written by the game's own writer.
//
//   vorlanis-newgame <names.txt> <game folder>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/safe_file.h"
#include "game/game.h"
#include "game/new_game.h"
#include "game/save_file.h"
#include "game/startup_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <names.txt> <game folder>\n", argv[0]);
    return 2;
  }
  const std::string source = argv[1];
  const std::string folder = argv[2];
  try {
    std::ifstream file(source, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "%s: cannot read\n", source.c_str());
      return 1;
    }
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);) {
      // The file is opened as binary and getline splits at the line feed alone, so the carriage
      // return of a CRLF source would otherwise become part of the name.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      names.push_back(line);
    }
    // An empty line counts as a name here, while the line feed that ends the last line adds none.
    if (names.size() != static_cast<size_t>(game::kNameTableLines)) {
      std::fprintf(stderr, "%s: %zu lines, want %d\n", source.c_str(), names.size(), game::kNameTableLines);
      return 1;
    }
    std::vector<std::string> converted;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& sjis = con::Sjis(names[i]);
      // A question mark that the source line does not hold itself stands for a character the
      // conversion could not express.
      if (sjis.find('?') != std::string::npos && names[i].find('?') == std::string::npos) {
        std::fprintf(stderr, "%s:%zu: a character code page 932 lacks\n", source.c_str(), i + 1);
        return 1;
      }
      converted.push_back(sjis);
    }
    for (size_t i = 13; i < 21; ++i) {
      if (converted[i].size() > 8) {
        std::fprintf(stderr, "%s:%zu: a class name longer than 8 bytes\n", source.c_str(), i + 1);
        return 1;
      }
    }
    // Nothing is written until every line has passed, so a bad source leaves the folder as it was.
    con::ReplaceFileSafely(folder + "/" + game::kNameTableFileName, game::FileBytes(converted));

    auto g = std::make_unique<game::Game>();
    game::NewGameState(*g);
    game::SaveGame(*g, folder + "/" + game::kSaveFileName);
  } catch (const con::RuntimeError& e) {
    std::fprintf(stderr, "vorlanis-newgame: %s\n", e.what());
    return 1;
  }
  return 0;
}
