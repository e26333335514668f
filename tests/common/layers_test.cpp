// The folders of src/ stay in the layers that src/layers.txt lists. The build
// refuses most of it itself: each folder's library sees its own headers and,
// through what it links, those of the layers below, so an include of a
// folder above or beside finds no header. This test holds what the build
// cannot refuse, from the compiler's own account of every unit of the game
// (common/compiler_includes.h): an include that climbs out of its folder by
// "..", by a path of its own or a link, or one that the command line forces
// in; the rules of CONTRIBUTING.md's table of which folder may use which
// that are stricter than the layers (kUseRules); the libraries each folder's
// files include (kLibraryRules), whatever folder the compiler found them
// in; and a call from one folder's archive to a folder above or beside,
// which needs no include. Besides, every file of src/ lies in a folder that
// has its layer, and src/ holds no link.
//
// A header whose opening comment calls it internal to its folder ("Internal
// to sound/.") is included by the files of that folder alone (the labels);
// the tests and the benchmarks may include any header.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/compiler_includes.h"
#include "common/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CompilerInclude;
using testing_support::CompilerUnit;

// The folders the rules of the game live in, from game/ up to main/.
const std::vector<std::string> kRulesFolders = {"game",  "labyrinth", "magic", "monsters", "settings",
                                                "combat", "sheet",    "guild", "town",     "explore", "main"};

// A rule stricter than the layers: no file of `from` includes a header of
// `to`, but for the headers named in `only` (file names in that folder).
struct UseRule {
  std::vector<std::string> from;
  std::vector<std::string> to;
  std::vector<std::string> only;
  const char* why;
};

// One row each rule of CONTRIBUTING.md's "may use" table that the layers do
// not hold; the table and these rows say the same.
const std::vector<UseRule> kUseRules = {
    {kRulesFolders,
     {"sound", "music"},
     {},
     "the game reaches the sound only through the command strings of con::SendMusicCommand"},
    {{"frontend"}, kRulesFolders, {}, "a front end runs the game it is handed"},
    {{"frontend"}, {"music"}, {}, "a front end reaches the music through sound/"},
    {{"frontend"},
     {"console"},
     {"console.h", "backend.h", "front_end_input.h", "front_end_screen.h"},
     "a front end uses the console through its faces"},
    {{"console"}, {"music"}, {}, "the console hands the music commands on unread"},
    {kRulesFolders,
     {"console"},
     {"console.h", "files.h", "safe_file.h"},
     "the game calls the console and its files; the rest is the console's and the front ends'"},
    {kRulesFolders, {"outlet"}, {}, "the game writes nothing to the standard error itself"},
    {kRulesFolders, {"program"}, {}, "the program's run is the programs' and the front ends', never the game's"},
    {{"outlet"}, {"music"}, {}, "the outlet knows no music"},
};

// A library, by the headers it is reached through (their paths under the
// system's folder that holds them, matched by fnmatch), and the folders
// whose files may include them, or single files ("runtime/cp932.cpp"); "*"
// is every folder. The first row whose header matches holds; a header of
// no row is refused everywhere.
struct LibraryRule {
  const char* name;
  std::vector<std::string> headers;
  std::vector<std::string> users;
};

// The standard headers: C++'s, and C's that it takes over (with the one the
// compiler includes in every unit).
const std::vector<std::string> kStandardHeaders = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "charconv", "chrono", "codecvt", "compare",
    "complex", "concepts", "condition_variable", "coroutine", "deque", "exception", "execution", "filesystem",
    "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd",
    "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
    "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio", "regex",
    "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span", "sstream", "stack",
    "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream", "system_error", "thread", "tuple",
    "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant",
    "vector", "version", "cassert", "cctype", "cerrno", "cfenv", "cfloat", "cinttypes", "climits", "clocale",
    "cmath", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime",
    "cuchar", "cwchar", "cwctype", "assert.h", "complex.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h",
    "iso646.h", "limits.h", "locale.h", "math.h", "setjmp.h", "signal.h", "stdalign.h", "stdarg.h", "stdatomic.h",
    "stdbool.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "stdnoreturn.h", "string.h", "tgmath.h",
    "threads.h", "time.h", "uchar.h", "wchar.h", "wctype.h", "stdc-predef.h"};

// The system's: POSIX's headers and Linux's own.
const std::vector<std::string> kSystemHeaders = {
    "aio.h",    "arpa/*",     "dirent.h", "dlfcn.h",  "fcntl.h", "fnmatch.h", "glob.h",   "grp.h",     "langinfo.h",
    "libgen.h", "malloc.h",   "net/*",    "netdb.h",  "netinet/*", "poll.h",  "pthread.h", "pwd.h",    "regex.h",
    "sched.h",  "semaphore.h", "spawn.h", "strings.h", "sys/*",  "syslog.h", "termios.h", "unistd.h", "utime.h",
    "linux/*"};

// CONTRIBUTING.md's "may use" table's libraries column, one row each; the
// table and these rows say the same.
const std::vector<LibraryRule> kLibraryRules = {
    {"iconv", {"iconv.h"}, {"runtime/cp932.cpp"}},
    {"SDL's audio", {"SDL2/SDL_audio.h"}, {"sound"}},
    {"SDL2_mixer", {"SDL2/SDL_mixer.h"}, {"sound"}},
    {"SDL2_ttf", {"SDL2/SDL_ttf.h"}, {"frontend"}},
    {"SDL's start", {"SDL2/SDL.h"}, {"sound", "frontend"}},
    {"SDL's window and events", {"SDL2/*"}, {"frontend"}},
    {"Xlib", {"X11/*"}, {"frontend"}},
    {"FluidSynth", {"fluidsynth.h", "fluidsynth/*"}, {"sound"}},
    {"libsndfile", {"sndfile.h", "sndfile.hh"}, {"sound"}},
    {"libmpg123", {"mpg123.h", "fmt123.h"}, {"sound"}},
    {"libsamplerate", {"samplerate.h"}, {"sound"}},
    {"libpng", {"png.h", "pngconf.h", "libpng*/*"}, {"frontend", "app"}},
    {"zlib", {"zlib.h", "zconf.h"}, {"app"}},
    {"the sanitizers' interface", {"sanitizer/*"}, {"outlet"}},
    {"GoogleTest", {"gtest/*", "gmock/*"}, {}},
    {"Google Benchmark", {"benchmark/*"}, {}},
    {"C/C++'s", kStandardHeaders, {"*"}},
    {"the system's", kSystemHeaders, {"runtime/shortage.cpp", "outlet", "console", "program", "sound", "frontend", "app"}},
};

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

bool Among(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool Under(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && relative.begin()->string() != "..";
}

// The header's path under the first of the system's folders that holds it,
// or "" for one in none of them.
std::string SystemName(const fs::path& header) {
  for (const fs::path& folder : testing_support::SystemHeaderFolders())
    if (Under(header, folder)) return header.lexically_relative(folder).generic_string();
  return "";
}

// The folder of the game whose file `from` is, and its path under src/;
// for the unit's own source outside src/ (a batch of its folder's files),
// the unit's folder.
struct Includer {
  std::string folder;
  std::string file;
};
std::optional<Includer> IncluderOf(const fs::path& src, const CompilerUnit& unit, const fs::path& from) {
  if (Under(from, src)) {
    const fs::path relative = from.lexically_relative(src);
    return Includer{relative.begin()->string(), relative.generic_string()};
  }
  if (from == fs::weakly_canonical(unit.source)) return Includer{unit.folder, unit.source.filename().string()};
  return std::nullopt;
}

// Each include of the units that breaks the layers, one of `rules` or of
// `libraries`, or reaches a header in no folder of the game or of the
// system; one line each, by file and line.
std::vector<std::string> IncludeFaults(const fs::path& srcGiven, const std::vector<CompilerUnit>& units,
                                       const std::map<std::string, int>& layer, const std::vector<UseRule>& rules,
                                       const std::vector<LibraryRule>& libraries) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::set<std::string> faults;
  for (const CompilerUnit& unit : units) {
    if (!unit.failure.empty()) faults.insert(unit.source.string() + ": the compiler cannot read it: " + unit.failure);
    for (const CompilerInclude& inc : unit.includes) {
      const std::optional<Includer> by = IncluderOf(src, unit, inc.from);
      // What a library's own headers include is the library's.
      if (!by) continue;
      const std::string where = by->file + ":" + std::to_string(inc.line) + ": " + inc.directive;
      if (inc.header.empty()) continue;
      if (!Under(inc.header, src)) {
        const std::string name = SystemName(inc.header);
        if (name.empty()) {
          faults.insert(where + " (" + inc.header.string() + ": a header in no folder of the game or of the system)");
          continue;
        }
        const auto library = std::find_if(libraries.begin(), libraries.end(), [&](const LibraryRule& l) {
          return std::any_of(l.headers.begin(), l.headers.end(), [&](const std::string& pattern) {
            return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
          });
        });
        if (library == libraries.end()) {
          faults.insert(where + " (" + name + ": a library no row of the table names)");
        } else if (!Among(library->users, "*") && !Among(library->users, by->folder) &&
                   !Among(library->users, by->file)) {
          faults.insert(where + " (" + by->folder + "/ may not use " + library->name + ")");
        }
        continue;
      }
      const fs::path relative = inc.header.lexically_relative(src);
      const std::string folder = relative.begin()->string();
      const auto to = layer.find(folder);
      if (std::distance(relative.begin(), relative.end()) < 2) {
        faults.insert(where + " (a header in no folder)");
        continue;
      }
      if (to == layer.end()) {
        faults.insert(where + " (" + folder + "/ has no layer)");
        continue;
      }
      if (folder == by->folder || !layer.count(by->folder)) continue;
      if (to->second > layer.at(by->folder)) {
        faults.insert(where + " (" + folder + "/ is above " + by->folder + "/)");
      } else if (to->second == layer.at(by->folder)) {
        faults.insert(where + " (" + folder + "/ is beside " + by->folder + "/)");
      }
      const std::string name = relative.lexically_relative(folder).generic_string();
      for (const UseRule& rule : rules) {
        if (Among(rule.from, by->folder) && Among(rule.to, folder) && !Among(rule.only, name)) {
          faults.insert(where + " (" + by->folder + "/ may not include it: " + rule.why + ")");
        }
      }
    }
  }
  return {faults.begin(), faults.end()};
}

// Every folder of `src` the layers do not list, every file of `src` outside
// its folders but the list itself, and every link.
std::vector<std::string> TreeFaults(const fs::path& src, const std::map<std::string, int>& layer) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::directory_iterator(src)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      if (!layer.count(name)) faults.push_back(name + "/ has no layer");
    } else if (name != "layers.txt") {
      faults.push_back(name + ": a file in no folder, which no layer holds");
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.is_symlink()) {
      faults.push_back(entry.path().lexically_relative(src).string() +
                       ": a link, through which a folder would reach another's files by its own name");
    }
  }
  return faults;
}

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

// Each include of a header labelled internal to its folder from a file of
// another folder: the file and line, the include, and the header's folder.
std::vector<std::string> LabelFaults(const fs::path& srcGiven, const std::vector<CompilerUnit>& units) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::map<fs::path, std::string> internal;
  std::set<std::string> faults;
  for (const CompilerUnit& unit : units) {
    for (const CompilerInclude& inc : unit.includes) {
      const std::optional<Includer> by = IncluderOf(src, unit, inc.from);
      if (!by || !Under(inc.header, src)) continue;
      auto [label, fresh] = internal.try_emplace(inc.header);
      if (fresh) label->second = InternalTo(inc.header);
      const std::string folder = inc.header.lexically_relative(src).begin()->string();
      if (label->second.empty() || label->second != folder || folder == by->folder) continue;
      faults.insert(by->file + ":" + std::to_string(inc.line) + ": " + inc.directive + " (internal to " + folder + "/)");
    }
  }
  return {faults.begin(), faults.end()};
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

std::string Demangled(const std::string& symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : symbol;
}

// Each symbol an archive of `folders` (libvorlanis_FOLDER.a in `build`)
// leaves undefined that no archive of its own folder or of a folder below
// defines, but one of a folder above or beside it does: the folder, the
// symbol and the folder that defines it.
std::vector<std::string> CallFaults(const fs::path& build, const std::map<std::string, int>& layer) {
  std::map<std::string, std::set<std::string>> definedIn;  // symbol -> folders
  std::map<std::string, std::set<std::string>> undefinedIn;
  struct Listing {
    std::vector<std::string> lines;
    std::string failure;
  };
  std::map<std::string, std::future<Listing>> listed;
  for (const auto& [folder, n] : layer) {
    const fs::path archive = build / ("libvorlanis_" + folder + ".a");
    if (fs::exists(archive)) {
      listed[folder] = std::async(std::launch::async, [archive] {
        Listing listing;
        testing_support::RunCommand(
            std::string(VORLANIS_NM) + " -P -g '" + archive.string() + "'",
            [&](std::string_view line) { listing.lines.emplace_back(line); }, listing.failure);
        return listing;
      });
    }
  }
  std::vector<std::string> faults;
  for (auto& [folder, pending] : listed) {
    const Listing listing = pending.get();
    if (!listing.failure.empty()) faults.push_back(folder + "/: its archive could not be read: " + listing.failure);
    for (const std::string& line : listing.lines) {
      // "symbol type [value size]"; an archive's member lines end with ':'.
      std::istringstream words(line);
      std::string symbol, type;
      if (!(words >> symbol >> type) || symbol.back() == ':') continue;
      if (type == "U") undefinedIn[symbol].insert(folder);
      else if (type != "w" && type != "v") definedIn[symbol].insert(folder);
    }
  }
  for (const auto& [symbol, folders] : undefinedIn) {
    const auto defined = definedIn.find(symbol);
    if (defined == definedIn.end()) continue;  // the system's, or a library's
    for (const std::string& folder : folders) {
      const bool reached = std::any_of(defined->second.begin(), defined->second.end(), [&](const std::string& by) {
        return by == folder || layer.at(by) < layer.at(folder);
      });
      if (reached) continue;
      std::string by;
      for (const std::string& f : defined->second) by += (by.empty() ? "" : ", ") + f + "/";
      faults.push_back(folder + "/ calls " + Demangled(symbol) + ", which only " + by + " defines");
    }
  }
  return faults;
}

TEST(Layers, NoFileOfTheGameIncludesAFolderAboveOrBesideIt) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  const auto layer = ReadLayers(src / "layers.txt");
  ASSERT_GT(layer.size(), 10u);
  // A rule that names a folder the game no longer has would hold nothing.
  for (const UseRule& rule : kUseRules) {
    for (const auto* folders : {&rule.from, &rule.to}) {
      for (const std::string& f : *folders) EXPECT_TRUE(layer.count(f)) << f << "/ in the rule: " << rule.why;
    }
  }
  for (const LibraryRule& library : kLibraryRules) {
    for (const std::string& user : library.users) {
      const fs::path path(user);
      EXPECT_TRUE(user == "*" || (layer.count(path.begin()->string()) && fs::exists(src / path)))
          << user << " in the row of " << library.name;
    }
  }
  const std::vector<CompilerUnit>& units = testing_support::GameUnits();
  // Every folder of the game is read, each through some unit.
  std::set<std::string> read;
  for (const CompilerUnit& unit : units) read.insert(unit.folder);
  for (const auto& [folder, n] : layer) EXPECT_TRUE(read.count(folder)) << folder << "/: no unit of it was read";
  EXPECT_EQ(TreeFaults(src, layer), std::vector<std::string>{});
  const std::vector<std::string> faults = IncludeFaults(src, units, layer, kUseRules, kLibraryRules);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, NoFolderCallsAFolderAboveOrBesideIt) {
  const auto layer = ReadLayers(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt");
  for (const auto& [folder, n] : layer) {
    if (folder == "app") continue;
    EXPECT_TRUE(fs::exists(fs::path(VORLANIS_BUILD_DIR) / ("libvorlanis_" + folder + ".a"))) << folder;
  }
  const std::vector<std::string> faults = CallFaults(VORLANIS_BUILD_DIR, layer);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, EveryListedFolderIsAFolderOfTheGame) {
  const fs::path src = fs::path(VORLANIS_SOURCE_DIR) / "src";
  for (const auto& [folder, n] : ReadLayers(src / "layers.txt")) {
    EXPECT_TRUE(fs::is_directory(src / folder)) << folder << " on layer " << n;
  }
}

TEST(Labels, AHeaderInternalToItsFolderIsIncludedFromThatFolderAlone) {
  const std::vector<std::string> faults =
      LabelFaults(fs::path(VORLANIS_SOURCE_DIR) / "src", testing_support::GameUnits());
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// A small game of its own: src/ with folders, build/ with a
// compile_commands.json of one unit a planted file, each compiled with the
// whole of src/ on its path (as a build that refused nothing would) and
// what more the plant asks for, so that the account alone must name it.
class PlantedTree {
 public:
  PlantedTree() : root_(testing_support::OwnFolder() / "tree"), src_(root_ / "src"), build_(root_ / "build") {
    fs::create_directories(src_);
    fs::create_directories(build_);
  }
  const fs::path& src() const { return src_; }
  const fs::path& build() const { return build_; }

  void Header(const std::string& file, const std::string& text = "") {
    fs::create_directories((src_ / file).parent_path());
    std::ofstream(src_ / file) << "#pragma once\n" << text;
  }
  // A file of `folder` (a unit of its target), of the text given from its
  // line 2, compiled with `flags` besides.
  void Unit(const std::string& file, const std::string& text, const std::string& flags = "") {
    fs::create_directories((src_ / file).parent_path());
    std::ofstream(src_ / file) << "// planted\n" << text << "\n";
    const std::string folder = fs::path(file).begin()->string();
    const std::string object = "CMakeFiles/vorlanis_" + folder + ".dir/" + fs::path(file).filename().string() + ".o";
    commands_ += std::string(commands_.empty() ? "" : ",\n") + "{\n  \"directory\": \"" + build_.string() +
                 "\",\n  \"command\": \"" + VORLANIS_CXX_COMPILER + " -std=c++20 -isystem /usr/include/SDL2 -I" +
                 src_.string() + " " + flags + " -o " + object + " -c " + (src_ / file).string() +
                 "\",\n  \"file\": \"" + (src_ / file).string() + "\"\n}";
  }
  std::vector<CompilerUnit> Units() {
    std::ofstream(build_ / "compile_commands.json") << "[\n" << commands_ << "\n]\n";
    return testing_support::ReadGameUnits(build_, src_);
  }

 private:
  fs::path root_, src_, build_;
  std::string commands_;
};

// The faults named of `file` (its path under src/), each on one line.
std::string NamedOf(const std::vector<std::string>& faults, const std::string& file) {
  std::string named;
  for (const std::string& f : faults)
    if (f.rfind(file + ":", 0) == 0) named += f + "\n";
  return named;
}

// One unit a plant: its file under src/, its text from line 2, the words
// of the fault it is named by ("" for none), and what its command has
// besides.
struct Plant {
  std::string file, text, fault, flags = "";
};

// Each plant compiled, and named by its fault alone, with the tree's layers,
// `rules` and the table's libraries.
void ExpectNamed(PlantedTree& tree, const std::vector<Plant>& plants, const std::vector<UseRule>& rules) {
  for (const Plant& p : plants) tree.Unit(p.file, p.text, p.flags);
  const std::vector<std::string> faults =
      IncludeFaults(tree.src(), tree.Units(), ReadLayers(tree.src() / "layers.txt"), rules, kLibraryRules);
  for (const Plant& p : plants) {
    const std::string named = NamedOf(faults, p.file);
    if (p.fault.empty()) {
      EXPECT_EQ(named, "") << p.file;
    } else {
      EXPECT_NE(named.find(p.fault), std::string::npos) << p.file << "\n" << Lines(faults);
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
  // A header the build writes, and a folder of the build's that links to
  // one of the game's.
  fs::create_directories(tree.build() / "made");
  std::ofstream(tree.build() / "made/made.h") << "#pragma once\n";
  fs::create_directories(tree.build() / "links");
  fs::create_directory_symlink(tree.src() / "high", tree.build() / "links/up");
  const std::string above = "high/ is above mid/";
  const std::vector<Plant> plants = {
      {"mid/own.cpp", "#include \"mid/own.h\"", ""},
      {"mid/below.cpp", "#include \"low/x.h\"\n#include <low/x.h>", ""},
      {"mid/system.cpp", "#include <vector>\n#include <cstdio>", ""},
      {"mid/plain.cpp", "#include \"own.h\"", ""},
      {"mid/comment.cpp", "// #include \"high/x.h\" is not an include\n/*\n#include <high/x.h>\n*/", ""},
      {"mid/raw_literal.cpp", "const char* s = R\"(\n#include <high/x.h>\n)\";", ""},
      {"mid/above.cpp", "#include \"high/x.h\"", above},
      {"mid/angled.cpp", "#include <high/x.h>", above},
      {"mid/again.cpp", "#include \"low/x.h\"\n#include <high/x.h>\n#include \"mid/own.h\"\n#include \"../high/x.h\"",
       "mid/again.cpp:5: #include \"../high/x.h\" (high/ is above mid/)"},
      {"mid/climbing.cpp", "#include \"../high/x.h\"", above},
      {"mid/absolute.cpp", "#include \"" + (tree.src() / "high/x.h").string() + "\"", above},
      {"mid/macro.cpp", "#define HIGH_HEADER <high/x.h>\n#include HIGH_HEADER", above},
      {"mid/blur.cpp", "#define BLUR\nconst char* k = BLUR\"(\";\n#include <high/x.h>", above},
      {"mid/wide.cpp", "char16_t q = u'\"'; const char* o = \"/*\";\n#include <high/x.h>", above},
      {"mid/spliced.cpp", "#\\\ninclude <high/x.h>", above},
      {"mid/digraph.cpp", "%:include <high/x.h>", above},
      {"mid/forced.cpp", "int n;", above, "-include " + (tree.src() / "high/x.h").string()},
      {"mid/linked.cpp", "#include <up/x.h>", above, "-I" + (tree.build() / "links").string()},
      {"mid/made.cpp", "#include <made.h>", "a header in no folder of the game", "-I" + (tree.build() / "made").string()},
      {"mid/beside.cpp", "#include \"side/x.h\"", "side/ is beside mid/"},
      {"mid/sneak.cpp", "#include \"sneak.h\"", "a header in no folder"},
      {"low/upward.cpp", "#include \"mid/own.h\"", "mid/ is above low/"},
      {"high/unlisted.cpp", "#include \"other/x.h\"", "other/ has no layer"},
  };
  ExpectNamed(tree, plants, {});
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

// The game's own layers and folders, each unit planting one include: one
// that breaks each rule of kUseRules where the layers would let it by, and
// one of each library's headers from a folder its row does not name.
TEST(Layers, AnIncludeAgainstARuleOfTheTableIsNamed) {
  PlantedTree tree;
  fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt", tree.src() / "layers.txt");
  for (const char* h : {"sound/music_command.h", "sound/mixer.h", "music/song.h", "game/game.h",
                        "console/screen_internal.h", "console/console.h", "console/backend.h",
                        "console/front_end_input.h", "console/files.h", "console/safe_file.h", "outlet/outlet.h"})
    tree.Header(h);
  const std::vector<Plant> plants = {
      {"main/sound.cpp", "#include \"sound/mixer.h\"", "con::SendMusicCommand"},
      {"game/music.cpp", "#include <music/song.h>", "con::SendMusicCommand"},
      {"frontend/rules.cpp", "#include \"game/game.h\"", "runs the game it is handed"},
      {"frontend/music.cpp", "#include \"music/song.h\"", "through sound/"},
      {"frontend/internal.cpp", "#include \"console/screen_internal.h\"", "through its faces"},
      {"console/music.cpp", "#include \"music/song.h\"", "unread"},
      {"town/outlet.cpp", "#include \"outlet/outlet.h\"", "standard error itself"},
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
      {"frontend/audio.cpp", "#include <SDL.h>\n#include <SDL_audio.h>", "may not use SDL's audio"},
      {"sound/window.cpp", "#include <SDL_video.h>", "may not use SDL's window and events"},
      {"game/sndfile.cpp", "#include <sndfile.h>", "may not use libsndfile"},
      {"frontend/mpg123.cpp", "#include <mpg123.h>", "may not use libmpg123"},
      {"app/samplerate.cpp", "#include <samplerate.h>", "may not use libsamplerate"},
      {"sound/ttf.cpp", "#include <SDL_ttf.h>", "may not use SDL2_ttf"},
      {"console/sdl.cpp", "#include <SDL.h>", "may not use SDL's start"},
      {"outlet/sdl.cpp", "#include <SDL2/SDL_events.h>", "may not use SDL's window and events"},
      {"sound/xlib.cpp", "#include <X11/Xlib.h>", "may not use Xlib"},
      {"sound/png.cpp", "#include <png.h>", "may not use libpng"},
      {"frontend/zlib.cpp", "#include <zlib.h>", "may not use zlib"},
      {"game/dlfcn.cpp", "#include <dlfcn.h>", "may not use the system's"},
      {"music/iconv.cpp", "#include <iconv.h>", "may not use iconv"},
      {"runtime/iconv.cpp", "#include <iconv.h>", "may not use iconv"},
      {"runtime/cp932.cpp", "#include <iconv.h>", ""},
      {"runtime/shortage.cpp", "#include <sys/resource.h>\n#include <unistd.h>", ""},
      {"runtime/probe.cpp", "#include <unistd.h>", "may not use the system's"},
      {"game/flac.cpp", "#include <FLAC/all.h>", "a library no row of the table names"},
      {"sound/libraries.cpp",
       "#include <SDL.h>\n#include <SDL_audio.h>\n#include <SDL_mixer.h>\n#include <sndfile.h>\n#include <mpg123.h>\n"
       "#include <samplerate.h>\n#include <fluidsynth.h>\n#include <dlfcn.h>",
       ""},
      {"frontend/libraries.cpp",
       "#include <SDL.h>\n#include <SDL_ttf.h>\n#include <SDL_opengl.h>\n#include <X11/Xlib.h>\n#include <png.h>", ""},
      {"app/libraries.cpp", "#include <png.h>\n#include <zlib.h>\n#include <sys/wait.h>", ""},
      {"console/system.cpp", "#include <unistd.h>\n#include <sys/stat.h>\n#include <cstdio>", ""},
      {"game/standard.cpp", "#include <vector>\n#include <cmath>\n#include <string.h>", ""},
  };
  ExpectNamed(tree, plants, kUseRules);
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
  const std::vector<std::string> faults = LabelFaults(tree.src(), tree.Units());
  for (const Case& c : cases) EXPECT_EQ(!NamedOf(faults, c.file).empty(), c.fault) << c.file << "\n" << Lines(faults);
}

}  // namespace
