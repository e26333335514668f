#pragma once
// The game's units as the layers test reads them from a build: each unit's
// folder, by where the build put its object, and what the compiler opened
// for it (common/compiler_includes.h), and the places a fault is named at.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/compiler_includes.h"

namespace layers {

namespace fs = std::filesystem;

bool Under(const fs::path& path, const fs::path& folder);

// The header's path under the first of the system's folders that holds it,
// or "" for one in none of them.
std::string SystemName(const fs::path& header);

// A unit of the game: the folder of src/ whose target compiled it ("app"
// for the targets of src/app/; "" for a target of no folder), that target's
// folder in the build, the unit, the files the compiler opened for it, the
// source first, and the include directives of each that is no system
// header (a file of the game, the build's batch), or why it cannot be
// read. The tests' and the benchmarks' units are not the game's.
struct GameUnit {
  std::string folder;
  std::string target;
  testing_support::BuildUnit unit;
  std::vector<fs::path> opened;
  std::vector<std::vector<testing_support::Include>> includes;
  std::string failure;
};

std::vector<GameUnit> GameUnitsOf(const fs::path& buildGiven, const std::map<std::string, int>& layer);

// The units of the build the test program was built in, read once.
const std::vector<GameUnit>& GameUnits();

// A file of the game by its path under src/, any other by its own.
std::string Shown(const fs::path& src, const fs::path& file);

// Where `g` says something of its own: its source's path under src/, or
// for the build's batch of a folder's files, its target.
std::string UnitPlace(const fs::path& src, const GameUnit& g);

// Where a file of the unit `g` includes `file`: "FILE:LINE" of the first
// include directive of the unit's own files that names it, the unit's
// source alone for one its command line forces in; where none names it (a
// macro's name), the unit's place.
std::string WhereIncluded(const fs::path& src, const GameUnit& g, const fs::path& file);

// The folder of the game a path of src/ lies in, or "" for src/ itself.
std::string FolderOf(const fs::path& src, const fs::path& file);

}  // namespace layers
