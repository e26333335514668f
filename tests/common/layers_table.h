#pragma once
// The layers test's rules, as the files that hold them say: src/layers.txt,
// the folders in layers, and tests/common/may_use.txt, which folder may use
// which beyond the layers and which libraries and names each may use (its
// opening comment says how its lines read).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

namespace fs = std::filesystem;

// A rule stricter than the layers: no unit of `from` opens a header of
// `to`, but for the headers named in `but` (file names in that folder).
struct UseRule {
  std::vector<std::string> from;
  std::vector<std::string> to;
  std::vector<std::string> but;
  std::string why;
};

// A library, by the headers it is reached through (their paths under the
// system's folder that holds them, matched by fnmatch), and the folders
// whose units may open them, or single files compiled alone
// ("runtime/cp932.cpp"); "*" is every folder.
struct LibraryRule {
  std::string name;
  std::vector<std::string> headers;
  std::vector<std::string> users;
};

// The names that the objects of `folders` may leave undefined of what no
// unit of the game defines (C's as the object has them, C++'s demangled,
// "std::cerr"; matched by fnmatch).
struct NamesRule {
  std::vector<std::string> folders;
  std::vector<std::string> names;
  std::string why;
};

struct MayUse {
  std::vector<UseRule> includes;
  std::vector<LibraryRule> libraries;
  std::vector<NamesRule> names;
  std::vector<std::string> unread;  // lines of no kind the file knows
};

// tests/common/may_use.txt: its lines' fields, parted by "|", with the
// groups' names replaced by their folders, and "A .. B" by A, B and the
// folders on the layers between theirs in `layer`.
MayUse ReadMayUse(const fs::path& file, const std::map<std::string, int>& layer);

// Folder name -> its layer, the lowest 0; from a file of lines of folder
// names, the lowest layer first, with # comments.
std::map<std::string, int> ReadLayers(const fs::path& file);

extern const fs::path kMayUseFile;

// The game's own table, read once.
const MayUse& GameMayUse();

bool Among(const std::vector<std::string>& list, const std::string& name);

// The library of the first line of `table` that names the header `name`
// (its path under the system's folder that holds it), or none.
const LibraryRule* LibraryOf(const MayUse& table, const std::string& name);

// Whether the units of `folder` may use `library`, or the unit that
// compiles the file `alone` (its path under src/).
bool MayUseLibrary(const LibraryRule& library, const std::string& folder, const std::string& alone);

}  // namespace layers
