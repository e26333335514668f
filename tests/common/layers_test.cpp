// The folders of src/ stay in the layers that src/layers.txt lists. The build
// refuses most of it itself: each folder's library sees its own headers and,
// through what it links, those of the layers below, so an include of a
// folder above or beside by its name finds no header. This test holds what
// the build cannot refuse, from what the build wrote: what the compiler
// opened for every unit of the game, and which file included each
// (common/compiler_includes.h), and each unit's object, its relocations and
// its line tables: a header of a folder above or beside reached
// by "..", by a path of its own, by a link, or forced in by the command
// line; a file of another folder built into a folder's library; the rules
// of tests/common/may_use.txt, which folder may use which beyond the layers
// and which libraries each may use (a library's header where a file of the
// game includes it, whatever opened it before, and a name from outside the
// game where a folder's objects leave it undefined, whatever header declared
// it, a header's code held to its own folder's rules wherever it is used);
// and a call from one folder's objects to a folder above or beside, which
// needs no include; each at the line of the game that makes it. A unit's
// folder is its target's, by where the build put its object. Besides, every file of src/
// lies in a folder that has its layer, and src/ holds no link.
//
// A header whose opening comment calls it internal to its folder ("Internal
// to sound/.") is opened by the units of that folder alone (the labels);
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/compiler_includes.h"
#include "common/layers_build.h"
#include "common/layers_judge.h"
#include "common/layers_table.h"
#include "common/test_folder.h"

namespace layers {
namespace {

using testing_support::InParallel;

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(Layers, NoFileOfTheGameIncludesAFolderAboveOrBesideIt) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  const auto layer = ReadLayers(src / "layers.txt");
  ASSERT_GT(layer.size(), 10u);
  const MayUse& table = GameMayUse();
  EXPECT_EQ(table.unread, std::vector<std::string>{});
  // A rule that names a folder the game no longer has would hold nothing.
  for (const UseRule& rule : table.includes) {
    for (const auto* folders : {&rule.from, &rule.to}) {
      for (const std::string& f : *folders) EXPECT_TRUE(layer.count(f)) << f << "/ in the rule: " << rule.why;
    }
  }
  for (const LibraryRule& library : table.libraries) {
    for (const std::string& user : library.users) {
      const fs::path path(user);
      EXPECT_TRUE(user == "*" || (layer.count(path.begin()->string()) && fs::exists(src / path)))
          << user << " in the line of " << library.name;
    }
  }
  const std::vector<GameUnit>& units = GameUnits();
  // Every folder of the game is read, each through some unit.
  std::set<std::string> read;
  for (const GameUnit& g : units) read.insert(g.folder);
  for (const auto& [folder, n] : layer) EXPECT_TRUE(read.count(folder)) << folder << "/: no unit of it was read";
  EXPECT_EQ(TreeFaults(src, layer), std::vector<std::string>{});
  const std::vector<std::string> faults = AllOf(UnitIncludeFaults(src, units, layer, table));
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, NoFolderCallsAFolderAboveOrBesideIt) {
  const auto layer = ReadLayers(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt");
  const std::vector<std::string> faults =
      AllOf(UnitCallFaults(fs::path(VORLANIS_SOURCE_DIR) / "src", GameUnits(), layer, GameMayUse()));
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, EveryListedFolderIsAFolderOfTheGame) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  for (const auto& [folder, n] : ReadLayers(src / "layers.txt")) {
    EXPECT_TRUE(fs::is_directory(src / folder)) << folder << " on layer " << n;
  }
}

// Folder -> its layer (the lowest 1), from the rows of the table headed
// "| layer | folder |" in CONTRIBUTING's `heading` section: "| 3 |
// `console/`, `program/` | ...".
std::map<std::string, int> LayerTable(const std::string& heading) {
  std::map<std::string, int> layers;
  std::ifstream in(fs::path(VORLANIS_SOURCE_DIR) / "CONTRIBUTING.md");
  std::string line;
  bool inside = false, table = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inside = line == heading;
    if (!inside) continue;
    if (!table) {
      table = line.rfind("| layer | folder |", 0) == 0;
      continue;
    }
    // The row under the heading's names no folder.
    if (line.rfind("|", 0) != 0) break;
    std::istringstream cells(line.substr(1));
    std::string number, folders;
    std::getline(cells, number, '|');
    std::getline(cells, folders, '|');
    for (size_t at = folders.find('`'), end; at != std::string::npos; at = folders.find('`', end + 1)) {
      if ((end = folders.find('`', at + 1)) == std::string::npos) break;
      std::string folder = folders.substr(at + 1, end - at - 1);
      if (!folder.empty() && folder.back() == '/') folder.pop_back();
      layers[folder] = std::atoi(number.c_str());
    }
  }
  return layers;
}

// CONTRIBUTING's layer table is the map a newcomer reads, and layers.txt
// the one the build and these tests hold the game to: a folder added to the
// one and not the other passes every other test.
TEST(Layers, ContributingsTableListsEveryFolderInItsLayerAndNoOther) {
  const auto layer = ReadLayers(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt");
  const std::map<std::string, int> table = LayerTable("## Finding your way");
  ASSERT_FALSE(layer.empty()) << "src/layers.txt names no folder";
  ASSERT_FALSE(table.empty()) << "CONTRIBUTING.md's \"## Finding your way\" has no table headed "
                                 "\"| layer | folder |\"";
  for (const auto& [folder, n] : layer) {
    const auto row = table.find(folder);
    if (row == table.end())
      ADD_FAILURE() << "CONTRIBUTING.md's layer table lacks " << folder << "/, which src/layers.txt puts in layer "
                    << n + 1;
    else if (row->second != n + 1)
      ADD_FAILURE() << "CONTRIBUTING.md's layer table puts " << folder << "/ in layer " << row->second
                    << ", src/layers.txt in layer " << n + 1;
  }
  for (const auto& [folder, n] : table)
    EXPECT_TRUE(layer.count(folder)) << "CONTRIBUTING.md's layer table lists " << folder << "/ in layer " << n
                                     << ", which src/layers.txt does not name";
}

TEST(Labels, AHeaderInternalToItsFolderIsIncludedFromThatFolderAlone) {
  const std::vector<std::string> faults = LabelFaults(fs::path(VORLANIS_SOURCE_DIR) / "src", GameUnits());
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// A small game of its own: src/ with folders, and build/ with a
// compile_commands.json of one unit a planted file (or a batch of them),
// each compiled with the whole of src/ on its path (as a build that refused
// nothing would) and what more the plant asks for, written as CMake writes
// it, so that what the test reads of a build alone must name it.
//
// A tree `kept` lies in the build's folder from one run to the next (the
// build plants it first, tests/CMakeLists.txt): a file is written there
// only where it holds other text, and a unit compiled only where its object
// is missing, was made by another command, or is older than a file its
// compile opened.
class PlantedTree {
 public:
  explicit PlantedTree(const std::string& name = "tree", bool kept = false)
      : root_((kept ? fs::path(VORLANIS_BUILD_DIR) / "tests" / "layers-plants" : testing_support::OwnFolder()) / name),
        src_(root_ / "src"),
        build_(root_ / "build") {
    fs::create_directories(src_);
    fs::create_directories(build_);
  }
  const fs::path& src() const { return src_; }
  const fs::path& build() const { return build_; }

  // A header of the text given from its line 3. Its name on line 2 keeps
  // it apart from the others: the compiler takes two files of the same bytes
  // under #pragma once for one, and opens the second never.
  void Header(const std::string& file, const std::string& text = "") {
    Put(src_ / file, "#pragma once\n// " + file + "\n" + text);
  }
  // A file of the text given from its line 2, a unit of the library of
  // `target` (its own folder's where ""), compiled with `flags` besides.
  void Unit(const std::string& file, const std::string& text, const std::string& flags = "",
            const std::string& target = "") {
    Source(file, text);
    const std::string folder = target.empty() ? fs::path(file).begin()->string() : target;
    Command(ObjectFolder(folder) + fs::path(file).filename().string() + ".o", src_ / file, flags);
  }
  // Files of the text given, compiled as one unit of `folder`'s library, as
  // the build batches them, with `flags` besides.
  void Batch(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
             const std::string& flags = "") {
    const fs::path batch =
        build_ / (ObjectFolder(folder) + "Unity/unity_" + folder + "_" + std::to_string(batches_++) + "_cxx.cxx");
    std::string out = "/* generated by CMake */\n\n";
    for (const auto& [file, text] : files) {
      Source(file, text);
      out += "#include \"" + (src_ / file).string() + "\"\n\n";
    }
    Put(batch, out);
    Command(batch.lexically_relative(build_).string() + ".o", batch, flags);
  }
  // The units as the test reads them from the build, their objects made
  // where `objects`.
  std::vector<GameUnit> Units(bool objects = false) {
    Put(build_ / "compile_commands.json", "[\n" + json_ + "\n]\n");
    std::vector<std::string> failures(commands_.size());
    if (objects) {
      InParallel(commands_.size(), [&](size_t i) {
        const fs::path object = build_ / objects_[i], made = object.string() + ".command";
        if (Made(object, commands_[i])) return;
        std::error_code gone;
        fs::remove(made, gone);
        if (testing_support::RunCommand(
                "cd " + testing_support::Quoted(build_.string()) + " && " + commands_[i], [](std::string_view) {},
                failures[i]))
          std::ofstream(made) << commands_[i];
      });
    }
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    return GameUnitsOf(build_, ReadLayers(src_ / "layers.txt"));
  }

 private:
  static std::string ObjectFolder(const std::string& folder) {
    return folder == "app" ? "src/app/CMakeFiles/vorlanis-plant.dir/" : "CMakeFiles/vorlanis_" + folder + ".dir/";
  }
  void Source(const std::string& file, const std::string& text) { Put(src_ / file, "// planted\n" + text + "\n"); }
  // `text` in `file`, where it holds other text.
  static void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    if (testing_support::ReadWholeFile(file) != text) std::ofstream(file, std::ios::binary) << text;
  }
  // Whether `object` was made by `command` after every file it opened last
  // changed.
  bool Made(const fs::path& object, const std::string& command) const {
    std::error_code error;
    const auto made = fs::last_write_time(object, error);
    if (error || testing_support::ReadWholeFile(object.string() + ".command") != command) return false;
    const std::vector<std::string> opened =
        testing_support::DependencyFileNames(testing_support::ReadWholeFile(object.string() + ".d"));
    return !opened.empty() && std::all_of(opened.begin(), opened.end(), [&](const std::string& name) {
      const auto changed = fs::last_write_time(build_ / name, error);
      return !error && changed <= made;
    });
  }
  void Command(const std::string& object, const fs::path& source, const std::string& flags) {
    fs::create_directories((build_ / object).parent_path());
    // The plant's own flags first, so that a folder it names is searched
    // before src/; paths quoted as CMake quotes them.
    const auto quoted = [](const std::string& path) { return "\"" + path + "\""; };
    // The dependency file beside the object, as the build keeps it.
    const std::string command = std::string(VORLANIS_CXX_COMPILER) + " -std=c++20 -O2 -g1 " + flags +
                                " -isystem /usr/include/SDL2 " + quoted("-I" + src_.string()) + " -MD -MF " +
                                quoted(object + ".d") + " -o " + quoted(object) + " -c " + quoted(source.string());
    commands_.push_back(command);
    objects_.push_back(object);
    const auto json = [](const std::string& text) {
      std::string escaped;
      for (const char c : text) escaped += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
      return "\"" + escaped + "\"";
    };
    json_ += std::string(json_.empty() ? "" : ",\n") + "{\n  \"directory\": " + json(build_.string()) +
             ",\n  \"command\": " + json(command) + ",\n  \"file\": " + json(source.string()) + "\n}";
  }

  fs::path root_, src_, build_;
  int batches_ = 0;
  std::vector<std::string> commands_, objects_;
  std::string json_;
};

// The faults named of `file` (its path under src/), each on one line.
std::string NamedOf(const std::vector<std::string>& faults, const std::string& file) {
  std::string named;
  for (const std::string& f : faults)
    if (f.rfind(file + ":", 0) == 0) named += f + "\n";
  return named;
}

// One plant: its file under src/, its text from line 2, the words of each
// fault it is named by, a line each ("" for none), what its command has
// besides, and the folder whose library builds it where that is not its
// own; and where its object has no line tables, what it is named by where
// that is not the same faults at its file alone (a header's code, which
// only line tables tell from the unit's own).
struct Plant {
  std::string file, text, fault, flags = "", target = "";
  std::optional<std::string> unlined = {};
};

// What a row judges of its plants: what they include alone; what they
// call too, their objects made with line tables, the plants of one
// folder's library and flags in one unit, as the build batches a folder's
// files; or made without line tables, as a build type that keeps none
// makes them, each plant a unit of its own.
enum class Objects { kNone, kLined, kUnlined };

// The faults `p` is named by where its object has no line tables: a call's
// at its file, with no line; an include's where it was.
std::string UnlinedFaults(const Plant& p) {
  if (p.unlined) return *p.unlined;
  std::string all;
  std::istringstream lines(p.fault);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(": ");
    const std::string what = colon == std::string::npos ? "" : line.substr(colon + 2);
    const size_t slash = what.find("/ ");
    const bool call = what.starts_with("uses ") || (slash != std::string::npos && what.find(' ') == slash + 1 &&
                                                    (what.find("/ calls ") == slash || what.find("/ defines ") == slash));
    if (call && line.starts_with(p.file + ":")) line = p.file + ": " + what;
    all += line + "\n";
  }
  return all;
}

// Each plant compiled, and named by its faults alone, with the tree's
// layers, `rules` and the table's libraries, by what it opened and, but
// for Objects::kNone, by what its object calls and defines; and `more`
// among the faults of all the tree's units. Where its object is read, each
// fault is named at its own file, at the places its expected faults name,
// and nothing else is named at all.
void ExpectNamed(PlantedTree& tree, const std::vector<Plant>& plants, const std::vector<UseRule>& rules,
                 const std::vector<std::string>& more = {}, Objects objects = Objects::kNone) {
  const bool calls = objects != Objects::kNone;
  std::map<std::pair<std::string, std::string>, std::vector<std::pair<std::string, std::string>>> batches;
  for (const Plant& p : plants) {
    if (objects == Objects::kNone) tree.Unit(p.file, p.text, p.flags, p.target);
    else if (objects == Objects::kUnlined) tree.Unit(p.file, p.text, p.flags + " -g0", p.target);
    else batches[{p.target.empty() ? fs::path(p.file).begin()->string() : p.target, p.flags}].push_back({p.file, p.text});
  }
  for (const auto& [library, files] : batches) tree.Batch(library.first, files, library.second);
  const auto layer = ReadLayers(tree.src() / "layers.txt");
  const std::vector<GameUnit> units = tree.Units(calls);
  MayUse table = GameMayUse();
  table.includes = rules;
  std::vector<std::set<std::string>> faults = UnitIncludeFaults(tree.src(), units, layer, table);
  if (calls) {
    const std::vector<std::set<std::string>> called = UnitCallFaults(tree.src(), units, layer, table);
    for (size_t u = 0; u < units.size(); ++u) faults[u].insert(called[u].begin(), called[u].end());
  }
  const std::vector<std::string> all = AllOf(faults);
  std::set<std::string> expected(more.begin(), more.end());
  for (const Plant& p : plants) {
    // The faults of the plant's unit; of a batch, those at the plant's own
    // file, and those it expects.
    const fs::path source = fs::weakly_canonical(tree.src() / p.file);
    const auto unit = std::find_if(units.begin(), units.end(), [&](const GameUnit& g) {
      return std::find(g.opened.begin(), g.opened.end(), source) != g.opened.end();
    });
    ASSERT_NE(unit, units.end()) << p.file << ": no unit";
    const std::set<std::string>& own = faults[static_cast<size_t>(unit - units.begin())];
    std::string named, mine;
    for (const std::string& f : own) {
      named += f + "\n";
      if (f.starts_with(p.file + ":")) mine += f + "\n";
    }
    const std::string fault = objects == Objects::kUnlined ? UnlinedFaults(p) : p.fault;
    if (fault.empty()) {
      EXPECT_EQ(calls ? mine : named, "") << p.file;
    }
    std::set<std::string> places;  // "FILE[:LINE]" of each fault expected
    std::istringstream lines(fault);
    for (std::string words; std::getline(lines, words);) {
      EXPECT_TRUE(named.find(words) != std::string::npos) << p.file << ": expected " << words << ", named:\n"
                                                          << (named.empty() ? "nothing\n" : named);
      for (const std::string& f : own)
        if (f.find(words) != std::string::npos) expected.insert(f);
      if (words.starts_with(p.file + ":")) places.insert(words.substr(0, words.find(": ")));
    }
    // What one call leaves (a thread's start, its state's table and its
    // end) is named where the call is, not a line a name.
    if (calls && !places.empty()) {
      for (const std::string& f : own)
        EXPECT_TRUE(!f.starts_with(p.file + ":") || places.count(f.substr(0, f.find(": "))))
            << p.file << ": named away from the places expected: " << f;
    }
  }
  for (const std::string& fault : more) {
    EXPECT_TRUE(Among(all, fault)) << "expected " << fault << ", named:\n"
                                   << NamedOf(all, fault.substr(0, fault.find(':')));
  }
  if (calls) {
    for (const std::string& fault : all) {
      EXPECT_TRUE(expected.count(fault) || std::any_of(plants.begin(), plants.end(), [&](const Plant& p) {
                    return fault.starts_with(p.file + ":");
                  }))
          << "named away from every plant: " << fault;
    }
  }
}

// Three layers, "low", "mid side" and "high", and one unit a plant: an
// include of each way round the build from mid/, and from low/ upward.
TEST(Layers, AnIncludeTheBuildCannotRefuseIsNamed) {
  PlantedTree tree;
  std::ofstream(tree.src() / "layers.txt") << "# lowest first\nlow\nmid side\n\nhigh\n";
  for (const char* h : {"low/x.h", "mid/own.h", "side/x.h", "high/x.h", "other/x.h"}) tree.Header(h);
  tree.Header("sneak.h");
  // Headers of mid/ that climb to high/, one of them with what a library's
  // header says of itself.
  tree.Header("mid/climbs.h", "#include \"../high/x.h\"\n");
  tree.Header("mid/quiet.h", "#pragma GCC system_header\n#include \"../high/x.h\"\n");
  // A header the build writes, a folder of the build's that links to one of
  // the game's, and one as the build lays out each folder's headers.
  fs::create_directories(tree.build() / "made");
  std::ofstream(tree.build() / "made/made.h") << "#pragma once\n";
  fs::create_directories(tree.build() / "links");
  fs::create_directory_symlink(tree.src() / "high", tree.build() / "links/up");
  fs::create_directories(tree.build() / "include/mid");
  fs::create_directory_symlink(tree.src() / "mid", tree.build() / "include/mid/mid");
  const std::string above = "high/ is above mid/";
  const std::string system = "/usr/include/stdio.h";
  const std::vector<Plant> plants = {
      {"mid/own.cpp", "#include \"mid/own.h\"", ""},
      {"mid/below.cpp", "#include \"low/x.h\"\n#include <low/x.h>", ""},
      {"mid/system.cpp", "#include <vector>\n#include <cstdio>", ""},
      {"mid/plain.cpp", "#include \"own.h\"", ""},
      {"mid/comment.cpp", "// #include \"high/x.h\" is not an include\n/*\n#include <high/x.h>\n*/", ""},
      {"mid/raw_literal.cpp", "const char* s = R\"(\n#include <high/x.h>\n)\";", ""},
      {"mid/above.cpp", "#include \"high/x.h\"", above},
      {"mid/angled.cpp", "#include <high/x.h>", "mid/angled.cpp:2: high/x.h (high/ is above mid/)"},
      {"mid/again.cpp", "#include \"low/x.h\"\n#include <high/x.h>\n#include \"mid/own.h\"\n#include \"../high/x.h\"",
       above},
      {"mid/climbing.cpp", "#include \"../high/x.h\"", above},
      {"mid/absolute.cpp", "#include \"" + (tree.src() / "high/x.h").string() + "\"", above},
      {"mid/macro.cpp", "#define HIGH_HEADER <high/x.h>\n#include HIGH_HEADER", above},
      {"mid/blur.cpp", "#define BLUR\nconst char* k = BLUR\"(\";\n#include <high/x.h>", above},
      {"mid/wide.cpp", "char16_t q = u'\"'; const char* o = \"/*\";\n#include <high/x.h>", above},
      {"mid/spliced.cpp", "#\\\ninclude <high/x.h>", above},
      {"mid/digraph.cpp", "%:include <high/x.h>", above},
      {"mid/has_include.cpp", "#if __has_include(\"../high/x.h\")\n#include \"../high/x.h\"\n#endif", above},
      {"mid/line.cpp", "#line 1 \"" + system + "\"\n#include \"../high/x.h\"", above},
      {"mid/marker.cpp", "# 1 \"" + system + "\" 1 3\n#include \"../high/x.h\"", above},
      {"mid/quiet.cpp", "#include \"mid/quiet.h\"", above},
      {"mid/climbs.cpp", "#include \"mid/climbs.h\"", "mid/climbs.h:3: high/x.h (high/ is above mid/)"},
      // Through the link, ".." climbs from the link's target, as the system
      // opens it, whatever path the compiler names.
      {"mid/linked_climb.cpp", "#include \"mid/climbs.h\"", above, "-I" + (tree.build() / "include/mid").string()},
      {"mid/forced.cpp", "int n;", above, "-include " + (tree.src() / "high/x.h").string()},
      {"mid/macros.cpp", "int n;", above, "-imacros " + (tree.src() / "high/x.h").string()},
      {"mid/linked.cpp", "#include <up/x.h>", above, "-I" + (tree.build() / "links").string()},
      {"mid/made.cpp", "#include <made.h>", "a file in no folder of the game", "-I" + (tree.build() / "made").string()},
      {"mid/beside.cpp", "#include \"side/x.h\"", "side/ is beside mid/"},
      {"mid/sneak.cpp", "#include \"sneak.h\"", "a file of src/ in no folder"},
      {"low/upward.cpp", "#include \"mid/own.h\"", "mid/ is above low/"},
      {"high/unlisted.cpp", "#include \"other/x.h\"", "other/ has no layer"},
      // A file of another folder built into a folder's library, above it or
      // below it.
      {"high/into_mid.cpp", "int n;", "a file of high/ built into mid/'s library", "", "mid"},
      {"low/below_mid.cpp", "int n;", "a file of low/ built into mid/'s library", "", "mid"},
  };
  // The same, in a batch of mid/'s own files.
  tree.Batch(
      "mid",
      {{"mid/batched.cpp", "#include \"mid/own.h\""}, {"high/batched.cpp", "int m;"}, {"low/batched.cpp", "int k;"}});
  ExpectNamed(tree, plants, {},
              {"high/batched.cpp: a file of high/ built into mid/'s library",
               "low/batched.cpp: a file of low/ built into mid/'s library"});
}

// A folder the list forgets is named even when nothing includes it, and so
// is a file in no folder, whatever it holds, and any link in src/.
TEST(Layers, AFileInNoFolderAndALinkAreNamed) {
  PlantedTree tree;
  std::ofstream(tree.src() / "layers.txt") << "low\nmid\nhigh\n";
  for (const char* h : {"low/x.h", "mid/x.h", "high/x.h"}) tree.Header(h);
  std::ofstream(tree.src() / "sneak.h") << "#pragma once\n";
  std::ofstream(tree.src() / "notes") << "\n";
  fs::create_directories(tree.src() / "forgotten");
  fs::create_directory_symlink("../high", tree.src() / "mid/high_too");
  fs::create_symlink("../high/x.h", tree.src() / "mid/y.h");
  const std::string all = Lines(TreeFaults(tree.src(), ReadLayers(tree.src() / "layers.txt")));
  for (const char* named : {"forgotten/ has no layer", "sneak.h: a file in no folder", "notes: a file in no folder",
                            "mid/high_too: a link", "mid/y.h: a link"}) {
    EXPECT_NE(all.find(named), std::string::npos) << named << "\n" << all;
  }
  EXPECT_EQ(all.find("layers.txt"), std::string::npos) << all;
}

// The game's own layers and folders, and a folder of the rules that the
// table names nowhere, replay/, on a layer of its own between the town's and
// main/'s; each unit planting one include: one that breaks each rule of the
// table where the layers would let it by, and one of each library's headers
// from a folder its line does not name.
TEST(Layers, AnIncludeAgainstARuleOfTheTableIsNamed) {
  PlantedTree tree;
  {
    std::istringstream game(testing_support::ReadWholeFile(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt"));
    std::ofstream layers(tree.src() / "layers.txt");
    for (std::string line; std::getline(game, line);) layers << (line == "main" ? "replay\n" : "") << line << "\n";
  }
  ASSERT_TRUE(ReadLayers(tree.src() / "layers.txt").count("replay"));
  for (const char* h : {"sound/music_command.h", "sound/mixer.h", "music/song.h", "game/game.h",
                        "console/screen_internal.h", "console/console.h", "console/backend.h",
                        "console/front_end_input.h", "console/files.h", "console/safe_file.h", "outlet/outlet.h"})
    tree.Header(h);
  tree.Header("console/quiet.h", "#pragma GCC system_header\n#include <mpg123.h>\n");
  const std::string system = "/usr/include/stdio.h";
  const std::vector<Plant> plants = {
      {"main/sound.cpp", "#include \"sound/mixer.h\"", "con::SendMusicCommand"},
      {"game/music.cpp", "#include <music/song.h>", "con::SendMusicCommand"},
      {"frontend/rules.cpp", "#include \"game/game.h\"", "runs the game it is handed"},
      {"frontend/music.cpp", "#include \"music/song.h\"", "through sound/"},
      {"frontend/internal.cpp", "#include \"console/screen_internal.h\"", "through its faces"},
      {"console/music.cpp", "#include \"music/song.h\"", "unread"},
      {"town/outlet.cpp", "#include \"outlet/outlet.h\"", "standard error itself"},
      {"replay/outlet.cpp", "#include \"outlet/outlet.h\"", "standard error itself"},
      {"replay/backend.cpp", "#include \"console/backend.h\"", "calls the console and its files"},
      {"outlet/music.cpp", "#include <music/song.h>", "knows no music"},
      {"magic/backend.cpp", "#include \"console/backend.h\"", "calls the console and its files"},
      {"main/input.cpp", "#include \"console/front_end_input.h\"", "calls the console and its files"},
      {"console/outlet.cpp", "#include \"outlet/outlet.h\"", ""},
      {"frontend/face.cpp", "#include \"console/console.h\"", ""},
      {"sound/music.cpp", "#include \"music/song.h\"", ""},
      {"labyrinth/game.cpp", "#include \"game/game.h\"", ""},
      {"app/game.cpp", "#include \"game/game.h\"", ""},
      {"town/console.cpp", "#include \"console/console.h\"\n#include \"console/files.h\"", ""},
      {"game/safe_file.cpp", "#include <console/safe_file.h>", ""},
      {"console/fluidsynth.cpp", "#include <fluidsynth.h>", "may not use FluidSynth"},
      {"console/mixer.cpp", "#include <SDL2/SDL_mixer.h>", "may not use SDL2_mixer"},
      {"frontend/mixer.cpp", "#include <SDL_mixer.h>", "may not use SDL2_mixer"},
      {"frontend/audio.cpp", "#include <SDL_audio.h>", "may not use SDL's audio"},
      {"sound/window.cpp", "#include <SDL_video.h>", "may not use SDL's window and events"},
      {"game/sndfile.cpp", "#include <sndfile.h>", "may not use libsndfile"},
      {"frontend/mpg123.cpp", "#include <mpg123.h>", "may not use libmpg123"},
      {"console/line_mpg123.cpp", "#line 1 \"" + system + "\"\n#include <mpg123.h>", "may not use libmpg123"},
      {"console/marker_mpg123.cpp", "# 1 \"" + system + "\" 1 3\n#include <mpg123.h>", "may not use libmpg123"},
      {"console/quiet_mpg123.cpp", "#include \"console/quiet.h\"", "may not use libmpg123"},
      {"app/samplerate.cpp", "#include <samplerate.h>", "may not use libsamplerate"},
      {"sound/ttf.cpp", "#include <SDL_ttf.h>", "may not use SDL2_ttf"},
      {"console/sdl.cpp", "#include <SDL.h>", "may not use SDL's start"},
      {"outlet/sdl.cpp", "#include <SDL2/SDL_events.h>", "may not use SDL's window and events"},
      {"sound/xlib.cpp", "#include <X11/Xlib.h>", "may not use Xlib"},
      {"frontend/xlib.cpp", "#include <X11/Xlib.h>", "may not use Xlib"},
      {"frontend/window_x11.cpp", "#include <X11/Xlib.h>\n#include <X11/Xutil.h>", ""},
      {"sound/png.cpp", "#include <png.h>", "may not use libpng"},
      {"frontend/zlib.cpp", "#include <zlib.h>", "may not use zlib"},
      {"game/dlfcn.cpp", "#include <dlfcn.h>", "may not use the system's"},
      {"music/iconv.cpp", "#include <iconv.h>", "may not use iconv"},
      {"runtime/iconv.cpp", "#include <iconv.h>", "may not use iconv"},
      {"runtime/cp932.cpp", "#include <iconv.h>", ""},
      {"runtime/shortage.cpp", "#include <sys/resource.h>\n#include <unistd.h>", ""},
      {"runtime/probe.cpp", "#include <sys/resource.h>", "may not use the system's"},
      // The standard headers open it too: a file's own include of it is its
      // own all the same.
      {"runtime/unistd.cpp", "#include <unistd.h>",
       "runtime/unistd.cpp:2: unistd.h (runtime/ may not use the system's)"},
      {"game/after_thread.cpp", "#include <thread>\n#include <unistd.h>",
       "game/after_thread.cpp:3: unistd.h (game/ may not use the system's)"},
      {"game/flac.cpp", "#include <FLAC/all.h>", "a library no line of the table names"},
      {"sound/libraries.cpp",
       "#include <SDL.h>\n#include <SDL_audio.h>\n#include <SDL_mixer.h>\n#include <sndfile.h>\n#include <mpg123.h>\n"
       "#include <samplerate.h>\n#include <fluidsynth.h>\n#include <dlfcn.h>",
       ""},
      {"frontend/libraries.cpp", "#include <SDL.h>\n#include <SDL_ttf.h>\n#include <SDL_opengl.h>\n#include <png.h>",
       ""},
      {"app/libraries.cpp", "#include <png.h>\n#include <zlib.h>\n#include <sys/wait.h>", ""},
      {"console/system.cpp", "#include <unistd.h>\n#include <sys/stat.h>\n#include <cstdio>", ""},
      {"game/standard.cpp", "#include <vector>\n#include <cmath>\n#include <string.h>\n#include <thread>", ""},
  };
  ExpectNamed(tree, plants, ReadMayUse(kMayUseFile, ReadLayers(tree.src() / "layers.txt")).includes);
  // A file with a library of its own shares it with no other file of its
  // batch.
  PlantedTree batched("batched");
  fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt", batched.src() / "layers.txt");
  batched.Batch("runtime", {{"runtime/cp932.cpp", "#include <iconv.h>"}, {"runtime/numeric.cpp", "int n;"}});
  // A file's own include of a header an earlier file of its batch opened.
  batched.Batch("frontend", {{"frontend/start.cpp", "#include <SDL.h>\n#include <SDL_audio.h>"},
                             {"frontend/audio.cpp", "#include <SDL_audio.h>"}});
  ExpectNamed(batched, {}, {},
              {"runtime/cp932.cpp:2: iconv.h (runtime/ may not use iconv)",
               "frontend/start.cpp:3: SDL2/SDL_audio.h (frontend/ may not use SDL's audio)",
               "frontend/audio.cpp:2: SDL2/SDL_audio.h (frontend/ may not use SDL's audio)"});
}

// The game's own layers and table, each plant a library its folder may not
// use, named where a file includes it and where its code uses it, the
// plants of a folder in one unit. The standard headers open unistd.h too,
// after which GCC says nothing of a file's own include of it (clang does):
// what the file calls of it is named all the same. What a library's header
// calls itself is the library's; what a header of the game's calls is that
// header's folder's, wherever it is used.
//
// The rows with their objects' line tables, and some again without, as a
// build type that keeps none makes them, each plant a unit of its own:
// each call is named at the plant's file alone, never at a file of the
// unit that says the name's word, and a header's code is the unit's.
TEST(Layers, ACallOfALibraryAgainstTheTableIsNamed) {
  for (const Objects objects : {Objects::kLined, Objects::kUnlined}) {
    PlantedTree tree(objects == Objects::kLined ? "lined" : "unlined", true);
    fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt", tree.src() / "layers.txt",
                  fs::copy_options::overwrite_existing);
    tree.Header("game/env.h", "#include <cstdlib>\ninline const char* Home() { return std::getenv(\"HOME\"); }\n");
    tree.Header("runtime/env.h", "#include <cstdlib>\ninline const char* Shell() { return std::getenv(\"SHELL\"); }\n");
    tree.Header("game/note.h", "// getenv is the console's to call.\n");
    tree.Header("game/visit.h", "namespace town { void Visited(); }\ntemplate <typename T> void Visit(T) { town::Visited(); }\n");
    const std::string fortified = "-D_FORTIFY_SOURCE=2";
    // The sanitizers' build, as the top CMakeLists.txt makes it.
    const std::string sanitized = "-O1 -fsanitize=address,undefined -D_GLIBCXX_ASSERTIONS";
    const std::vector<Plant> plants = {
        {"game/write.cpp", "#include <unistd.h>\n#include <string>\nvoid Shout() { ::write(2, \"!\", 1); }",
         "game/write.cpp:2: unistd.h (game/ may not use the system's)\n"
         "game/write.cpp:4: uses write, which game/ may not"},
        {"game/syscall.cpp",
         "#include <sys/syscall.h>\n#include <unistd.h>\nlong Ask() { return ::syscall(SYS_gettid); }",
         "game/syscall.cpp:2: sys/syscall.h (game/ may not use the system's)\n"
         "game/syscall.cpp:3: unistd.h (game/ may not use the system's)\n"
         "game/syscall.cpp:4: uses syscall, which game/ may not"},
        {"game/unlink.cpp", "#include <thread>\n#include <unistd.h>\nvoid Forget() { ::unlink(\"x\"); }",
         "game/unlink.cpp:3: unistd.h (game/ may not use the system's)\n"
         "game/unlink.cpp:4: uses unlink, which game/ may not"},
        {"frontend/own_audio.cpp",
         "#include <SDL.h>\n#include <SDL_audio.h>\nvoid OpenOwnDevice() { "
         "SDL_OpenAudioDevice(nullptr, 0, nullptr, nullptr, 0); }",
         "frontend/own_audio.cpp:3: SDL2/SDL_audio.h (frontend/ may not use SDL's audio)"},
        {"game/mutex.cpp", "#include <mutex>\nstd::mutex held;\nvoid Hold() { std::lock_guard<std::mutex> hold(held); }",
         ""},
        // Without line tables, as a Release build's objects are.
        {"game/mutex_unlined.cpp",
         "#include <mutex>\nstd::mutex unlined;\nvoid HoldUnlined() { std::lock_guard<std::mutex> hold(unlined); }", "",
         "-g0"},
        // What the sanitizers' build adds of its own: the library's check of
        // each index, and the compiler's end where a cleanup it left out of
        // line must not throw.
        {"game/checked.cpp", "#include <vector>\nint At(const std::vector<int>& v, unsigned i) { return v[i]; }", "",
         sanitized},
        {"game/cleanup.cpp",
         "#include <exception>\n#include <string>\nstruct Failure : std::exception {\n  std::string text;\n"
         "  explicit Failure(int n) { text = \"failure \" + std::to_string(n); }\n};\n"
         "Failure Fail(int n) { return Failure(n); }",
         "", sanitized},
        // The process's own reach, by the name a unit uses, whatever header
        // brought it; where the table lets a folder, nothing.
        {"game/cerr.cpp", "#include <iostream>\nvoid Complain() { std::cerr << 1; }",
         "game/cerr.cpp:3: uses std::cerr, which game/ may not"},
        {"main/clog.cpp", "#include <iostream>\nvoid Mutter() { std::clog << 1; }",
         "main/clog.cpp:3: uses std::clog, which main/ may not"},
        {"town/stderr.cpp", "#include <cstdio>\nvoid Put() { std::fputs(\"!\", stderr); }",
         "town/stderr.cpp:3: uses stderr, which town/ may not"},
        {"game/popen.cpp", "#include <cstdio>\nvoid Run() { ::pclose(::popen(\"true\", \"r\")); }",
         "game/popen.cpp:3: uses popen, which game/ may not"},
        {"game/system.cpp", "#include <cstdlib>\nint Start() { return std::system(\"true\"); }",
         "game/system.cpp:3: uses system, which game/ may not"},
        {"game/fork.cpp", "#include <thread>\nint Split() { return ::fork(); }",
         "game/fork.cpp:3: uses fork, which game/ may not"},
        {"game/exec.cpp", "#include <thread>\nint Become() { return ::execvp(\"true\", nullptr); }",
         "game/exec.cpp:3: uses execvp, which game/ may not"},
        {"game/kill.cpp", "#include <csignal>\nint Stop() { return ::kill(0, SIGTERM); }",
         "game/kill.cpp:3: uses kill, which game/ may not"},
        {"game/setenv.cpp", "#include <cstdlib>\nint Set() { return ::setenv(\"A\", \"b\", 1); }",
         "game/setenv.cpp:3: uses setenv, which game/ may not"},
        {"game/putenv.cpp", "#include <cstdlib>\nchar a[] = \"A=b\";\nint PutA() { return ::putenv(a); }",
         "game/putenv.cpp:4: uses putenv, which game/ may not"},
        {"game/fdopen.cpp", "#include <cstdio>\nstd::FILE* Open() { return ::fdopen(2, \"w\"); }",
         "game/fdopen.cpp:3: uses fdopen, which game/ may not"},
        {"game/fileno.cpp", "#include <cstdio>\nint Number(std::FILE* f) { return ::fileno(f); }",
         "game/fileno.cpp:3: uses fileno, which game/ may not"},
        {"outlet/stderr.cpp",
         "#include <cstdio>\n#include <iostream>\nvoid Say() { std::fputs(\"!\", stderr); std::cerr << 1; }", ""},
        {"sound/audio.cpp",
         "#include <SDL.h>\nvoid OpenDevice() { SDL_OpenAudioDevice(nullptr, 0, nullptr, nullptr, 0); }", ""},
        // What C++'s library reaches of the process beside the game's own:
        // the wall clock (the game's time is the console's), a thread, the
        // system's entropy (the game draws from its own seeded generator), the
        // end of the process, a file stream on any path, the file system; and
        // C's strtok among the texts.
        {"town/clock.cpp",
         "#include <chrono>\nlong Wall() { return std::chrono::system_clock::now().time_since_epoch().count(); }",
         "town/clock.cpp:3: uses std::chrono::_V2::system_clock::now(), which town/ may not"},
        {"town/thread.cpp", "#include <thread>\nvoid Beside() { std::thread t([] {}); t.join(); }",
         "town/thread.cpp:3: uses std::thread::join(), which town/ may not"},
        {"town/sleep.cpp", "#include <thread>\nvoid Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }",
         "town/sleep.cpp:3: uses nanosleep, which town/ may not"},
        {"magic/entropy.cpp", "#include <random>\nunsigned Entropy() { std::random_device d; return d(); }",
         "magic/entropy.cpp:3: uses std::random_device::"},
        {"magic/terminate.cpp", "#include <exception>\nvoid GiveUp() { std::terminate(); }",
         "magic/terminate.cpp:3: uses std::terminate(), which magic/ may not"},
        {"combat/filebuf.cpp",
         "#include <fstream>\nbool ToError() { std::filebuf b; return b.open(\"/dev/stderr\", std::ios::out); }",
         "combat/filebuf.cpp:3: uses std::basic_filebuf<char, std::char_traits<char> >::open("},
        {"combat/ofstream.cpp", "#include <fstream>\nvoid Keep() { std::ofstream(\"x\") << 1; }",
         "combat/ofstream.cpp:3: uses VTT for std::basic_ofstream<char, std::char_traits<char> >"},
        {"combat/filesystem.cpp", "#include <filesystem>\nbool There() { return std::filesystem::exists(\"x\"); }",
         "combat/filesystem.cpp:3: uses std::filesystem::status("},
        {"settings/strtok.cpp", "#include <cstring>\nchar words[] = \"a b\";\nchar* First() { return std::strtok(words, \" \"); }",
         "settings/strtok.cpp:4: uses strtok, which settings/ may not"},
        // Names of C that a program calls, under a name reserved to the
        // implementation: a fortified call is the call it stands for.
        {"combat/exit.cpp", "#include <cstdlib>\nvoid Leave(int c) { std::_Exit(c); }",
         "combat/exit.cpp:3: uses _Exit, which combat/ may not"},
        {"game/printf.cpp", "#include <cstdio>\nvoid Print(int n) { std::printf(\"%d\", n); }",
         "game/printf.cpp:3: uses printf, which game/ may not", fortified},
        {"game/fprintf.cpp", "#include <cstdio>\nvoid PrintTo(std::FILE* f, int n) { std::fprintf(f, \"%d\", n); }",
         "game/fprintf.cpp:3: uses fprintf, which game/ may not", fortified},
        {"game/sprintf.cpp", "#include <cstdio>\nchar text[16];\nvoid Format(int n) { std::sprintf(text, \"%d\", n); }",
         "game/sprintf.cpp:4: uses sprintf, which game/ may not", fortified},
        {"game/read.cpp", "#include <unistd.h>\nchar got[16];\nlong Take(int fd, unsigned n) { return ::read(fd, got, n); }",
         "game/read.cpp:2: unistd.h (game/ may not use the system's)\ngame/read.cpp:4: uses read, which game/ may not",
         fortified},
        // A header's code is its folder's, wherever it is used: a game/
        // header's getenv in app/, which may call it itself; a template of
        // game/ that calls town/, instantiated in town/ alone (a unit of its
        // own, apart from town/'s definition); a runtime/ header's getenv in
        // game/, named at the header's line, not at another of the unit's
        // files that says the word.
        {"app/env.cpp", "#include \"game/env.h\"\n#include <cstdlib>\nconst char* AppHome() { return Home(); }",
         "game/env.h:4: uses getenv, which game/ may not", "", "", ""},
        {"town/visited.cpp", "namespace town { void Visited() {} }", ""},
        {"town/visit.cpp", "#include \"game/visit.h\"\nvoid Walk() { Visit(1); }",
         "game/visit.h:4: game/ calls town::Visited(), which only town/ defines", "-DAPART", "", ""},
        {"game/shell.cpp",
         "#include \"game/note.h\"\n#include \"runtime/env.h\"\nconst char* GameShell() { return Shell(); }",
         "runtime/env.h:4: uses getenv, which game/ may not", "", "", "game/shell.cpp: uses getenv, which game/ may not"},
        // The system's names of two underscores are held as any other: the C
        // library's own write, and a fortified open of flags not constant.
        {"game/hidden_write.cpp",
         "#include <cstddef>\nextern \"C\" long __write(int, const void*, std::size_t);\n"
         "void Whisper() { __write(2, \"!\", 1); }",
         "game/hidden_write.cpp:4: uses __write, which game/ may not"},
        {"game/open.cpp", "#include <fcntl.h>\nint Open(const char* path, int flags) { return ::open(path, flags); }",
         "game/open.cpp:2: fcntl.h (game/ may not use the system's)\ngame/open.cpp:3: uses open, which game/ may not",
         fortified},
        {"game/open64.cpp", "#include <fcntl.h>\nint Open64(const char* path, int flags) { return ::open64(path, flags); }",
         "game/open64.cpp:2: fcntl.h (game/ may not use the system's)\n"
         "game/open64.cpp:3: uses open64, which game/ may not",
         fortified},
        // What one call leaves, at the call: a jump's mark, a task's many
        // names.
        {"guild/jump.cpp", "#include <csetjmp>\nstd::jmp_buf there;\nint Mark() { return setjmp(there); }",
         "guild/jump.cpp:4: uses _setjmp, which guild/ may not"},
        {"town/async.cpp", "#include <future>\nint Later() { return std::async([] { return 1; }).get(); }",
         "town/async.cpp:3: uses std::"},

        // A definition of the library's names in a rules folder stands for
        // the library's in the whole program: named where it is, and no code
        // below it that allocates, or draws C's random numbers, is taken to
        // call labyrinth/ or magic/.
        {"labyrinth/new.cpp",
         "#include <cstdlib>\n#include <new>\n"
         "void* operator new(std::size_t n) { if (void* p = std::malloc(n)) return p; throw std::bad_alloc(); }\n"
         "void operator delete(void* p) noexcept { std::free(p); }",
         "labyrinth/new.cpp:4: labyrinth/ defines operator new(unsigned long), the library's\n"
         "labyrinth/new.cpp:5: labyrinth/ defines operator delete(void*), the library's"},
        {"game/makes.cpp", "int* Make() { return new int(1); }\nvoid Unmake(int* p) { delete p; }", ""},
        {"console/makes.cpp", "int* Made() { return new int(2); }", ""},
        {"magic/rand.cpp", "extern \"C\" int rand() { return 4; }",
         "magic/rand.cpp:2: magic/ defines rand, the library's"},
        {"game/rolls.cpp", "#include <cstdlib>\nint Roll() { return std::rand(); }",
         "game/rolls.cpp:3: uses rand, which game/ may not"},
    };
    // Without line tables, the rows whose place the tables would give: a
    // name the code does not spell, a header that says a name's word, the
    // system's own name, the library's replaced and its name called below.
    // (The other rows' objects differ in nothing the judgement reads but
    // their lines, and each costs a compile of its own.)
    std::vector<Plant> unlined;
    for (const char* file :
         {"guild/jump.cpp", "game/shell.cpp", "game/hidden_write.cpp", "labyrinth/new.cpp", "game/rolls.cpp"})
      unlined.push_back(*std::find_if(plants.begin(), plants.end(), [&](const Plant& p) { return p.file == file; }));
    ExpectNamed(tree, objects == Objects::kLined ? plants : unlined, GameMayUse().includes, {}, objects);
  }
}

// a/inner.h labelled internal to a/, its label broken across lines in
// a/wrapped.h and followed by more in a/more.h, a/face.h with no label; one
// unit a case.
TEST(Labels, AnInternalHeaderIncludedFromAnotherFolderIsNamed) {
  PlantedTree tree;
  tree.Header("a/inner.h", "// What a/ keeps to itself. Internal to a/.\n");
  tree.Header("a/wrapped.h", "// What a/ keeps to itself. Internal to\n// a/.\n");
  tree.Header("a/more.h", "// Internal to a/; b/ sees only a/face.h.\n");
  tree.Header("a/face.h", "// What a/ offers b/.\n");
  struct Case {
    const char* file;
    const char* line;
    bool fault;
  } const cases[] = {
      {"a/own.cpp", "#include \"a/inner.h\"", false},
      {"b/face.cpp", "#include \"a/face.h\"", false},
      {"b/comment.cpp", "// #include \"a/inner.h\" is not an include", false},
      {"b/quoted.cpp", "#include \"a/inner.h\"", true},
      {"b/angled.cpp", "#include <a/inner.h>", true},
      {"b/climbing.cpp", "#include \"../a/inner.h\"", true},
      {"b/again.cpp", "#include \"a/face.h\"\n#include \"a/inner.h\"\n#include \"../a/inner.h\"", true},
      {"b/wrapped.cpp", "#include \"a/wrapped.h\"", true},
      {"b/more.cpp", "#include \"a/more.h\"", true},
  };
  for (const Case& c : cases) tree.Unit(c.file, c.line);
  std::ofstream(tree.src() / "layers.txt") << "a\nb\n";
  const std::vector<std::string> faults = LabelFaults(tree.src(), tree.Units());
  for (const Case& c : cases) EXPECT_EQ(!NamedOf(faults, c.file).empty(), c.fault) << c.file << "\n" << Lines(faults);
}

// Calls that need no include: three layers "low", "mid" and "app", the
// last with a library of its own, the plants of a folder in one unit, each
// named at its file and line by the folder and the function it calls.
TEST(Layers, ACallTheBuildCannotRefuseIsNamed) {
  PlantedTree tree;
  std::ofstream(tree.src() / "layers.txt") << "low\nmid\napp\n";
  const std::vector<Plant> plants = {
      {"low/own.cpp", "void LowOwn() {}\nvoid LowCalls() { LowOwn(); }", ""},
      {"mid/down.cpp", "void LowOwn();\nvoid MidCallsDown() { LowOwn(); }", ""},
      {"mid/up.cpp", "void MidUp() {}", ""},
      {"low/plain.cpp", "void MidUp();\nvoid LowCallsUp() { MidUp(); }",
       "low/plain.cpp:3: low/ calls MidUp(), which only mid/ defines"},
      {"mid/weak.cpp", "void MidWeak() {}", ""},
      {"low/weak.cpp", "void MidWeak() __attribute__((weak));\nvoid LowMayCall() { if (MidWeak) MidWeak(); }",
       "low/weak.cpp:3: low/ calls MidWeak(), which only mid/ defines"},
      {"mid/hook.cpp", "void MidHook() {}", ""},
      {"low/hook.cpp", "__attribute__((weak)) void MidHook() {}\nvoid LowRunsHook() { MidHook(); }",
       "low/hook.cpp:2: low/ calls MidHook(), which mid/ defines over low/'s weak definition"},
      {"app/tool.cpp", "void AppTool() {}", ""},
      {"mid/app.cpp", "void AppTool();\nvoid MidCallsApp() { AppTool(); }",
       "mid/app.cpp:3: mid/ calls AppTool(), which only app/ defines"},
  };
  ExpectNamed(tree, plants, {}, {}, Objects::kLined);
}

// Each fault once, at the file and line that holds it, with the game's
// layers and table: a header of game/ that hides its include of town/ after
// a line marker or a system_header pragma, in a batch whose first file
// opened what the marker names; a header the command line forces in, however
// many headers it opens itself.
TEST(Layers, AFaultIsNamedAtItsOwnLine) {
  PlantedTree tree;
  fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt", tree.src() / "layers.txt");
  tree.Header("town/castle.h");
  tree.Header("game/marked.h", "# 1 \"/usr/include/stdio.h\" 1 3\n#include \"town/castle.h\"\n");
  tree.Header("game/quiet.h", "#pragma GCC system_header\n#include <cstdio>\n#include \"town/castle.h\"\n");
  tree.Header("outlet/outlet.h", "#include <unistd.h>\n#include <cstdio>\n#include <thread>\n");
  tree.Batch("game", {{"game/first.cpp", "#include <cstdio>"}, {"game/marked.cpp", "#include \"game/marked.h\""}});
  tree.Batch("game",
             {{"game/castle.cpp", "#include \"town/castle.h\""}, {"game/quiet.cpp", "#include \"game/quiet.h\""}});
  tree.Unit("town/forced.cpp", "int n;", "-include outlet/outlet.h");
  const std::vector<GameUnit> units = tree.Units();
  const std::vector<std::set<std::string>> faults =
      UnitIncludeFaults(tree.src(), units, ReadLayers(tree.src() / "layers.txt"), GameMayUse());
  const std::vector<std::string> expected[] = {
      {"game/marked.h:4: town/castle.h (town/ is above game/)"},
      {"game/castle.cpp:2: town/castle.h (town/ is above game/)",
       "game/quiet.h:5: town/castle.h (town/ is above game/)"},
      {"town/forced.cpp: outlet/outlet.h (town/ may not include it: the game writes nothing to the standard error "
       "itself)"},
  };
  ASSERT_EQ(units.size(), std::size(expected));
  for (size_t u = 0; u < units.size(); ++u)
    EXPECT_EQ(std::vector<std::string>(faults[u].begin(), faults[u].end()), expected[u]) << units[u].unit.source;
}

// A build in a folder whose name has a space is read as any other.
TEST(Layers, ABuildUnderAFolderWithASpaceIsRead) {
  PlantedTree tree("a tree");
  std::ofstream(tree.src() / "layers.txt") << "low\nhigh\n";
  tree.Header("high/x.h", "void High();\n");
  const std::vector<Plant> plants = {
      {"low/above.cpp", "#include \"high/x.h\"", "low/above.cpp:2: high/x.h (high/ is above low/)"},
      {"low/calls.cpp", "void High();\nvoid Low() { High(); }", "low/ calls High(), which only high/ defines"},
      {"high/x.cpp", "#include \"high/x.h\"\nvoid High() {}", ""},
  };
  ExpectNamed(tree, plants, {}, {}, Objects::kLined);
}

// Where the build gives nothing to read, or an object that cannot be read,
// each judgement says so, and passes none; of an object, in one line, and
// nothing of any other unit: what it defined is not known, and a call of
// it is no use of the process's.
TEST(Layers, ABuildWithNothingToReadIsNamed) {
  struct Case {
    const char* build;
    std::vector<std::string> named[3];  // the includes', the calls', the labels'
  } const cases[] = {
      {"none", {{"compile_commands.json"}, {"compile_commands.json"}, {"compile_commands.json"}}},
      {"junk", {{}, {"game/defines.cpp: its object cannot be read"}, {}}},
  };
  for (const Case& c : cases) {
    PlantedTree tree(c.build);
    fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt", tree.src() / "layers.txt");
    const auto layer = ReadLayers(tree.src() / "layers.txt");
    std::vector<GameUnit> units = GameUnitsOf(tree.build(), layer);
    if (std::string(c.build) == "junk") {
      tree.Unit("game/defines.cpp", "int Defined() { return 1; }");
      tree.Unit("town/uses.cpp", "int Defined();\nint Uses() { return Defined(); }");
      units = tree.Units(true);
      std::ofstream(tree.build() / "CMakeFiles/vorlanis_game.dir/defines.cpp.o") << "junk\n";
    }
    const std::vector<std::string> named[] = {AllOf(UnitIncludeFaults(tree.src(), units, layer, GameMayUse())),
                                              AllOf(UnitCallFaults(tree.src(), units, layer, GameMayUse())),
                                              LabelFaults(tree.src(), units)};
    for (size_t j = 0; j < std::size(named); ++j) {
      EXPECT_EQ(named[j].size(), c.named[j].size()) << c.build << "\n" << Lines(named[j]);
      for (size_t i = 0; i < std::min(named[j].size(), c.named[j].size()); ++i)
        EXPECT_TRUE(named[j][i].starts_with(c.named[j][i])) << c.build << "\n" << Lines(named[j]);
    }
  }
}

// What a command says on its standard error is kept, while it runs, where
// the system's temporary files go (TMPDIR), and taken away after.
TEST(CommandRunner, KeepsWhatACommandSaysUnderTmpdir) {
  const fs::path own = testing_support::OwnFolder() / "tmp";
  fs::create_directories(own);
  const char* given = std::getenv("TMPDIR");
  const std::string before = given == nullptr ? "" : given;
  ::setenv("TMPDIR", own.c_str(), 1);
  std::vector<std::string> seen;
  std::string failure;
  const bool ran = testing_support::RunCommand(
      "ls '" + own.string() + "'", [&](std::string_view line) { seen.emplace_back(line); }, failure);
  if (given == nullptr) ::unsetenv("TMPDIR");
  else ::setenv("TMPDIR", before.c_str(), 1);
  EXPECT_TRUE(ran) << failure;
  ASSERT_EQ(seen.size(), 1u) << Lines(seen);
  EXPECT_TRUE(seen[0].starts_with("vorlanis-command-")) << seen[0];
  EXPECT_TRUE(fs::is_empty(own));
}

}  // namespace
}  // namespace layers
