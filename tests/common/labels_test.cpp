// A header whose opening comment calls it internal to its folder ("Internal
// to sound/.") is included by the files of that folder alone: one that
// another folder includes is a face, and its comment says whom it serves.
// The label speaks of the game's own files; a test or a benchmark may
// include any header. The includes are read as the layers test reads them
// (common/include_reader.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/include_reader.h"
#include "common/test_folder.h"

namespace header_labels {

namespace fs = std::filesystem;

// The folder a header's opening comment says it is internal to ("sound" for
// "... Internal to sound/." or "Internal to sound/; ..."), or "" for none.
// The label may break across the comment's lines. One that names more than
// its folder ("Internal to console/ and the front ends") is not held here.
std::string InternalTo(const fs::path& header) {
  std::ifstream in(header);
  std::string line, words;
  while (std::getline(in, line)) {
    if (line.rfind("#pragma", 0) == 0) continue;
    if (line.rfind("//", 0) != 0) break;
    std::istringstream split(line.substr(2));
    for (std::string w; split >> w;) words += w + " ";
  }
  const std::string label = "Internal to ";
  const size_t at = words.find(label);
  if (at == std::string::npos) return "";
  const size_t from = at + label.size();
  const size_t slash = words.find('/', from);
  if (slash == std::string::npos || words.find(' ', from) < slash || words.find_first_of(".;,", slash) != slash + 1)
    return "";
  return words.substr(from, slash - from);
}

// Every include under `root` of a header labelled internal to a folder from
// a file of another folder, one line each: the file and line, the include,
// and the header's folder.
std::vector<std::string> LabelFaults(const fs::path& root) {
  const std::vector<fs::path> files = testing_support::FilesInFolders(root);
  std::map<std::string, std::string> internal;  // "sound/mixer.h" -> "sound"
  for (const fs::path& relative : files) {
    if (relative.extension() != ".h") continue;
    const std::string folder = InternalTo(root / relative);
    if (!folder.empty()) internal[relative.generic_string()] = folder;
  }
  std::vector<std::string> faults;
  for (const fs::path& relative : files) {
    const std::string own = relative.begin()->string();
    for (const auto& [line, text, inc] :
         testing_support::ReadIncludes(testing_support::ReadWholeFile(root / relative))) {
      const auto header = internal.find(testing_support::ReachedHeader(root, relative, inc).generic_string());
      if (header == internal.end() || header->second == own) continue;
      faults.push_back(relative.generic_string() + ":" + std::to_string(line) + ": #" + text + " (internal to " +
                       header->second + "/)");
    }
  }
  return faults;
}

TEST(Labels, AHeaderInternalToItsFolderIsIncludedFromThatFolderAlone) {
  const std::vector<std::string> faults = LabelFaults(fs::path(VORLANIS_SOURCE_DIR) / "src");
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// A small tree: a/inner.h labelled internal to a/, its label broken across
// lines in a/wrapped.h and followed by more in a/more.h, a/face.h with no
// label; one file per case.
TEST(Labels, AnInternalHeaderIncludedFromAnotherFolderIsNamed) {
  const fs::path root = testing_support::OwnFolder() / "tree";
  for (const char* folder : {"a", "b"}) fs::create_directories(root / folder);
  std::ofstream(root / "a/inner.h") << "#pragma once\n// What a/ keeps to itself. Internal to a/.\n";
  std::ofstream(root / "a/wrapped.h") << "#pragma once\n// What a/ keeps to itself. Internal to\n// a/.\n";
  std::ofstream(root / "a/more.h") << "#pragma once\n// Internal to a/; b/ sees only a/face.h.\n";
  std::ofstream(root / "a/face.h") << "#pragma once\n// What a/ offers b/.\n";
  struct Case {
    const char* file;
    const char* line;
    bool fault;
  } const cases[] = {
      {"a/own.cpp", "#include \"a/inner.h\"", false},
      {"b/face.cpp", "#include \"a/face.h\"", false},
      {"b/comment.cpp", "// #include \"a/inner.h\" is not an include", false},
      {"b/quoted.cpp", "#include \"a/inner.h\"", true},
      {"b/angled.h", "#include <a/inner.h>", true},
      {"b/indented.cpp", "  #include \"a/inner.h\"", true},
      {"b/spaced.cpp", "# include \"a/inner.h\"", true},
      {"b/unspaced.cpp", "#include<a/inner.h>", true},
      {"b/climbing.cpp", "#include \"../a/inner.h\"", true},
      {"b/wrapped.cpp", "#include \"a/wrapped.h\"", true},
      {"b/more.cpp", "#include \"a/more.h\"", true},
  };
  for (const Case& c : cases) std::ofstream(root / c.file) << "#pragma once\n" << c.line << "\n";
  const std::vector<std::string> faults = LabelFaults(root);
  for (const Case& c : cases) {
    bool named = false;
    for (const std::string& f : faults) named = named || f.rfind(std::string(c.file) + ":2: ", 0) == 0;
    EXPECT_EQ(named, c.fault) << c.file << "\n" << testing::PrintToString(faults);
  }
}

}  // namespace header_labels
