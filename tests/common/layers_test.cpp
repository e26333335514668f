// The folders of src/ stay in the layers that src/layers.txt lists: no file
// includes a header of a folder above its own or beside it on its layer, and
// every folder has its layer. The build links the folders' libraries in the
// same order, so a wrong include would show there only as a link error far
// from its cause; here it is named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Folder name -> its layer, the lowest 0; from a file of lines of folder
// names, the lowest layer first, with # comments.
std::map<std::string, int> ReadLayers(const fs::path& file) {
  std::map<std::string, int> layer;
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string folder;
    while (words >> folder) layer[folder] = n;
    ++n;
  }
  return layer;
}

// The folder a quoted include names ("game/game.h" -> "game"), or "" for an
// include of the file's own folder without one, or not an include at all.
std::string IncludedFolder(const std::string& line) {
  const std::string directive = "#include \"";
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line.compare(start, directive.size(), directive) != 0) return "";
  const size_t from = start + directive.size();
  const size_t slash = line.find('/', from);
  const size_t quote = line.find('"', from);
  if (slash == std::string::npos || slash > quote) return "";
  return line.substr(from, slash - from);
}

// Every include under `root` that breaks the layers, and every folder of
// `root` the layers do not list, one line each.
std::vector<std::string> LayerFaults(const fs::path& root, const std::map<std::string, int>& layer) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory() && !layer.count(entry.path().filename().string())) {
      faults.push_back(entry.path().filename().string() + "/ has no layer");
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const fs::path relative = fs::relative(entry.path(), root);
    const std::string own = relative.begin()->string();
    if (!layer.count(own)) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string folder = IncludedFolder(line);
      if (folder.empty() || folder == own) continue;
      const std::string where = relative.string() + ":" + std::to_string(number) + ": " + line;
      const auto to = layer.find(folder);
      if (to == layer.end()) {
        faults.push_back(where + " (" + folder + "/ has no layer)");
      } else if (to->second > layer.at(own)) {
        faults.push_back(where + " (" + folder + "/ is above " + own + "/)");
      } else if (to->second == layer.at(own)) {
        faults.push_back(where + " (" + folder + "/ is beside " + own + "/)");
      }
    }
  }
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(Layers, NoFileOfTheGameIncludesAFolderAboveOrBesideIt) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  const auto layer = ReadLayers(src / "layers.txt");
  ASSERT_GT(layer.size(), 10u);
  const std::vector<std::string> faults = LayerFaults(src, layer);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, EveryListedFolderIsAFolderOfTheGame) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  for (const auto& [folder, n] : ReadLayers(src / "layers.txt")) {
    EXPECT_TRUE(fs::is_directory(src / folder)) << folder << " on layer " << n;
  }
}

// A small tree with three layers, "low", "mid side" and "high", and one file
// per case: an include of each kind from mid/, and from low/ upward.
TEST(Layers, AnIncludeUpwardSidewaysOrOfAnUnlistedFolderIsNamed) {
  const fs::path root = testing_support::OwnFolder() / "tree";
  fs::create_directories(root);
  std::ofstream(root / "layers.txt") << "# lowest first\nlow\nmid side\n\nhigh\n";
  struct Case {
    const char* file;
    const char* line;
    bool fault;
  } const cases[] = {
      {"mid/own.cpp", "#include \"mid/own.h\"", false},
      {"mid/below.cpp", "#include \"low/x.h\"", false},
      {"mid/system.cpp", "#include <vector>", false},
      {"mid/plain.cpp", "#include \"own.h\"", false},
      {"mid/comment.cpp", "// #include \"high/x.h\" is not an include", false},
      {"mid/above.cpp", "#include \"high/x.h\"", true},
      {"mid/indented.cpp", "  #include \"high/x.h\"", true},
      {"mid/beside.h", "#include \"side/x.h\"", true},
      {"low/upward.h", "#include \"mid/own.h\"", true},
      {"high/unlisted.cpp", "#include \"other/x.h\"", true},
  };
  for (const char* folder : {"low", "mid", "side", "high"}) fs::create_directories(root / folder);
  for (const Case& c : cases) std::ofstream(root / c.file) << "#pragma once\n" << c.line << "\n";
  const std::vector<std::string> faults = LayerFaults(root, ReadLayers(root / "layers.txt"));
  for (const Case& c : cases) {
    bool named = false;
    for (const std::string& f : faults) named = named || f.rfind(std::string(c.file) + ":2: ", 0) == 0;
    EXPECT_EQ(named, c.fault) << c.file << "\n" << Lines(faults);
  }

  // A folder that the list forgets is named even when nothing includes it.
  fs::create_directories(root / "forgotten");
  const std::vector<std::string> more = LayerFaults(root, ReadLayers(root / "layers.txt"));
  EXPECT_EQ(more.size(), faults.size() + 1) << Lines(more);
}

}  // namespace
