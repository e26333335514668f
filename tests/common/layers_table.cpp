/*
 * Parses the layers test's two rule files and answers lookups on the result. The folder-to-layer
 * map is read first, because parsing the may-use table needs it to fill in ranges of folders.
 * Lookups then find the library behind a header name and check a folder or single file against its
 * users.
 */
#include "common/layers_table.h"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace layers {

namespace {

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

MayUse ReadMayUse(const fs::path& file, const std::map<std::string, int>& layer) {
  MayUse table;
  std::map<std::string, std::vector<std::string>> groups;
  auto folders = [&](const std::string& field) {
    std::vector<std::string> all;
    const std::vector<std::string> words = WordsOf(field);
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      // The left end is the last folder gathered, and the next pass adds the right end, so only
      // layers strictly between are added here. With low on 0, mid and side on 1 and high on 2,
      // "low .. high" gives low, mid, side, high. If either end has no layer, ".." stays in the
      // list as a plain word.
      if (w == ".." && !all.empty() && i + 1 < words.size() && layer.count(all.back()) && layer.count(words[i + 1])) {
        const int from = layer.at(all.back()), to = layer.at(words[i + 1]);
        for (const auto& [folder, n] : layer)
          if (n > from && n < to) all.push_back(folder);
        continue;
      }
      const auto group = groups.find(w);
      if (group == groups.end()) all.push_back(w);
      else all.insert(all.end(), group->second.begin(), group->second.end());
    }
    return all;
  };
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '|');) {
      const size_t from = f.find_first_not_of(' '), to = f.find_last_not_of(' ');
      fields.push_back(from == std::string::npos ? "" : f.substr(from, to - from + 1));
    }
    // getline yields no empty field after a closing bar, so it is added here: "library | x | x.h
    // |" counts four fields, not three.
    if (!line.empty() && line.back() == '|') fields.emplace_back();
    if (fields[0] == "group" && fields.size() == 3) {
      // Expanded at once, so a group can build only on groups from earlier lines.
      groups[fields[1]] = folders(fields[2]);
    } else if (fields[0] == "include" && fields.size() == 5) {
      table.includes.push_back({folders(fields[1]), folders(fields[2]), WordsOf(fields[3]), fields[4]});
    } else if (fields[0] == "library" && fields.size() == 4) {
      auto same = std::find_if(table.libraries.begin(), table.libraries.end(),
                               [&](const LibraryRule& l) { return l.name == fields[1]; });
      // Later lines of the same name add to this entry, so the first one fixes its place in
      // LibraryOf's search.
      if (same == table.libraries.end()) same = table.libraries.insert(table.libraries.end(), {fields[1], {}, {}});
      for (const std::string& h : WordsOf(fields[2])) same->headers.push_back(h);
      for (const std::string& u : WordsOf(fields[3]))
        if (std::find(same->users.begin(), same->users.end(), u) == same->users.end()) same->users.push_back(u);
    } else if (fields[0] == "names" && fields.size() == 4) {
      table.names.push_back({folders(fields[1]), WordsOf(fields[2]), fields[3]});
    } else {
      // A known kind with the wrong number of fields lands here too.
      table.unread.push_back(line);
    }
  }
  return table;
}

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
    // Blank and comment lines are skipped above and take no layer number.
    ++n;
  }
  return layer;
}

// Built during static initialization, so another file's static initializer must not call
// GameMayUse, as it might run first.
const fs::path kMayUseFile = fs::path(VORLANIS_SOURCE_DIR) / "tests/common/may_use.txt";

const MayUse& GameMayUse() {
  static const MayUse table = ReadMayUse(kMayUseFile, ReadLayers(fs::path(VORLANIS_SOURCE_DIR) / "src/layers.txt"));
  return table;
}
bool Among(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}


// Where patterns overlap, the earlier library wins. The result points into `table`, so it lasts
// only while the table's libraries stay unchanged.
const LibraryRule* LibraryOf(const MayUse& table, const std::string& name) {
  for (const LibraryRule& l : table.libraries)
    for (const std::string& pattern : l.headers)
      if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return &l;
  return nullptr;
}

bool MayUseLibrary(const LibraryRule& library, const std::string& folder, const std::string& alone) {
  return Among(library.users, "*") || Among(library.users, folder) || Among(library.users, alone);
}


}  // namespace layers
