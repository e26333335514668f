// CONTRIBUTING's layer table is the map a newcomer reads, and src/layers.txt
// the one the build and the layers test hold the game to: a folder added to
// the one and not the other passes every other test. Here each folder of
// layers.txt must stand in the table at its layer, and the table must list
// no other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Folder -> its layer, the lowest 1: each line not blank and no comment is
// a layer, its folders apart by blanks.
std::map<std::string, int> LayersFile(const fs::path& file) {
  std::map<std::string, int> layers;
  std::ifstream in(file);
  std::string line;
  int layer = 0;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    ++layer;
    std::istringstream words(line);
    std::string folder;
    while (words >> folder) layers[folder] = layer;
  }
  return layers;
}

// Folder -> its layer, from the rows of the table headed "| layer | folder |"
// in `heading`'s section: "| 3 | `console/`, `program/` | ...".
std::map<std::string, int> LayerTable(const fs::path& file, const std::string& heading) {
  std::map<std::string, int> layers;
  std::ifstream in(file);
  std::string line;
  bool inside = false, table = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inside = line == heading;
    if (!inside) continue;
    if (line.rfind("| layer | folder |", 0) == 0) {
      table = true;
      continue;
    }
    if (!table) continue;
    if (line.rfind("|", 0) != 0) break;
    if (line.rfind("|---", 0) == 0) continue;
    std::istringstream cells(line.substr(1));
    std::string number, folders;
    std::getline(cells, number, '|');
    std::getline(cells, folders, '|');
    const int layer = std::atoi(number.c_str());
    for (size_t at = folders.find('`'); at != std::string::npos; at = folders.find('`', at)) {
      const size_t end = folders.find('`', at + 1);
      if (end == std::string::npos) break;
      std::string folder = folders.substr(at + 1, end - at - 1);
      if (!folder.empty() && folder.back() == '/') folder.pop_back();
      layers[folder] = layer;
      at = end + 1;
    }
  }
  return layers;
}

TEST(LayerTable, ContributingListsEveryFolderOfLayersTxtInItsLayerAndNoOther) {
  const fs::path tree = VORLANIS_SOURCE_DIR;
  const std::map<std::string, int> file = LayersFile(tree / "src/layers.txt");
  const std::map<std::string, int> table = LayerTable(tree / "CONTRIBUTING.md", "## Finding your way");
  ASSERT_FALSE(file.empty()) << "src/layers.txt names no folder";
  ASSERT_FALSE(table.empty()) << "CONTRIBUTING.md's \"## Finding your way\" has no table headed "
                                 "\"| layer | folder |\"";
  for (const auto& [folder, layer] : file) {
    const auto row = table.find(folder);
    if (row == table.end())
      ADD_FAILURE() << "CONTRIBUTING.md's layer table lacks " << folder << "/, which src/layers.txt puts in layer "
                    << layer;
    else if (row->second != layer)
      ADD_FAILURE() << "CONTRIBUTING.md's layer table puts " << folder << "/ in layer " << row->second
                    << ", src/layers.txt in layer " << layer;
  }
  for (const auto& [folder, layer] : table)
    EXPECT_TRUE(file.count(folder)) << "CONTRIBUTING.md's layer table lists " << folder << "/ in layer " << layer
                                    << ", which src/layers.txt does not name";
}

}  // namespace
