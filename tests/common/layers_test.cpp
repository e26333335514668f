// The folders of src/ stay in the layers that src/layers.txt lists. The build
// refuses most of it itself: each folder's library sees its own headers and,
// through what it links, those of the layers below, so an include of a
// folder above or beside finds no header. This test holds what the build
// cannot refuse, from what the compiler opened for every unit of the game,
// and which file included each, as the build itself keeps it
// (common/compiler_includes.h): a header of a folder above or beside reached
// by "..", by a path of its own, by a link, or forced in by the command
// line; a file of another folder built into a folder's library; the rules
// of tests/common/may_use.txt, which folder may use which beyond the layers
// and which libraries each may use (a library's header where a file of the
// game includes it, whatever opened it before, and its function where a
// file of the game calls it); and a call from one folder's objects to a
// folder above or beside, which needs no include. A unit's folder is its
// target's, by where the build put its object. Besides, every file of src/
// lies in a folder that has its layer, and src/ holds no link.
//
// A header whose opening comment calls it internal to its folder ("Internal
// to sound/.") is opened by the units of that folder alone (the labels);
// the tests and the benchmarks may include any header.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <fnmatch.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/compiler_includes.h"
#include "common/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BuildUnit;

// The tests are compiled by the game's compiler.
#ifdef __clang__
constexpr bool kClang = true;
#else
constexpr bool kClang = false;
#endif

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

struct MayUse {
  std::vector<UseRule> includes;
  std::vector<LibraryRule> libraries;
  std::vector<std::string> unread;  // lines of no kind the file knows
};

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// tests/common/may_use.txt: its lines' fields, parted by "|", with the
// groups' names replaced by their folders, and "A .. B" by A, B and the
// folders on the layers between theirs in `layer`.
MayUse ReadMayUse(const fs::path& file, const std::map<std::string, int>& layer) {
  MayUse table;
  std::map<std::string, std::vector<std::string>> groups;
  auto folders = [&](const std::string& field) {
    std::vector<std::string> all;
    const std::vector<std::string> words = WordsOf(field);
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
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
    if (!line.empty() && line.back() == '|') fields.emplace_back();
    if (fields[0] == "group" && fields.size() == 3) {
      groups[fields[1]] = folders(fields[2]);
    } else if (fields[0] == "include" && fields.size() == 5) {
      table.includes.push_back({folders(fields[1]), folders(fields[2]), WordsOf(fields[3]), fields[4]});
    } else if (fields[0] == "library" && fields.size() == 4) {
      auto same = std::find_if(table.libraries.begin(), table.libraries.end(),
                               [&](const LibraryRule& l) { return l.name == fields[1]; });
      if (same == table.libraries.end()) same = table.libraries.insert(table.libraries.end(), {fields[1], {}, {}});
      for (const std::string& h : WordsOf(fields[2])) same->headers.push_back(h);
      for (const std::string& u : WordsOf(fields[3]))
        if (std::find(same->users.begin(), same->users.end(), u) == same->users.end()) same->users.push_back(u);
    } else {
      table.unread.push_back(line);
    }
  }
  return table;
}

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

const fs::path kMayUseFile = fs::path(VORLANIS_SOURCE_DIR) / "tests/common/may_use.txt";

const MayUse& GameMayUse() {
  static const MayUse table = ReadMayUse(kMayUseFile, ReadLayers(fs::path(VORLANIS_SOURCE_DIR) / "src/layers.txt"));
  return table;
}

bool Among(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool Under(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && relative.begin()->string() != "..";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// `each` of 0 to `count` - 1, as many at once as the machine has cores.
void InParallel(size_t count, const std::function<void(size_t)>& each) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (std::thread& t : threads) {
    t = std::thread([&] {
      for (size_t i; (i = next.fetch_add(1)) < count;) each(i);
    });
  }
  for (std::thread& t : threads) t.join();
}

// The header's path under the first of the system's folders that holds it,
// or "" for one in none of them.
std::string SystemName(const fs::path& header) {
  for (const fs::path& folder : testing_support::SystemHeaderFolders())
    if (Under(header, folder)) return header.lexically_relative(folder).generic_string();
  return "";
}

// The library of the first line of `table` that names the header `name`
// (its path under the system's folder that holds it), or none.
const LibraryRule* LibraryOf(const MayUse& table, const std::string& name) {
  for (const LibraryRule& l : table.libraries)
    for (const std::string& pattern : l.headers)
      if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return &l;
  return nullptr;
}

// Whether the units of `folder` may use `library`, or the unit that
// compiles the file `alone` (its path under src/).
bool MayUseLibrary(const LibraryRule& library, const std::string& folder, const std::string& alone) {
  return Among(library.users, "*") || Among(library.users, folder) || Among(library.users, alone);
}

// A unit of the game: the folder of src/ whose target compiled it ("app"
// for the targets of src/app/; "" for a target of no folder), that target's
// folder in the build, and what the build keeps of it. The tests' and the
// benchmarks' units are not the game's.
struct GameUnit {
  std::string folder;
  std::string target;
  const BuildUnit* unit;
};

std::vector<GameUnit> GameUnitsOf(const fs::path& buildGiven, const std::vector<BuildUnit>& units,
                                  const std::map<std::string, int>& layer) {
  const fs::path build = fs::weakly_canonical(buildGiven);
  std::vector<GameUnit> game;
  for (const BuildUnit& unit : units) {
    // BUILD/[FOLDER/]CMakeFiles/TARGET.dir/...: FOLDER is where the
    // target's CMakeLists.txt lies, "" for the top one.
    std::vector<std::string> parts;
    for (const fs::path& p : unit.object.lexically_relative(build)) parts.push_back(p.string());
    const auto files = std::find(parts.begin(), parts.end(), "CMakeFiles");
    if (!parts.empty() && (parts[0] == "tests" || parts[0] == "bench")) continue;
    GameUnit g{"", "", &unit};
    if (files != parts.end() && files + 1 != parts.end()) {
      g.target = *(files + 1);
      // The top CMakeLists.txt's libraries, vorlanis_FOLDER, and each
      // folder's seams for the tests, vorlanis_FOLDER_testing, which reach
      // into the folder's internals as its own files do.
      const std::string prefix = "vorlanis_", suffix = ".dir", seams = "_testing";
      if (files == parts.begin() && g.target.starts_with(prefix) && g.target.ends_with(suffix)) {
        std::string folder = g.target.substr(prefix.size(), g.target.size() - prefix.size() - suffix.size());
        if (folder.ends_with(seams) && layer.count(folder.substr(0, folder.size() - seams.size())))
          folder.resize(folder.size() - seams.size());
        if (layer.count(folder)) g.folder = folder;
      } else if (files - parts.begin() == 2 && parts[0] == "src" && layer.count(parts[1])) {
        g.folder = parts[1];
      }
    } else {
      g.target = unit.object.lexically_relative(build).string();
    }
    game.push_back(g);
  }
  return game;
}

const std::vector<GameUnit>& GameUnits() {
  static const std::vector<GameUnit> units =
      GameUnitsOf(VORLANIS_BUILD_DIR, testing_support::GameBuildUnits(),
                  ReadLayers(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt"));
  return units;
}

// Where a unit opened its file at `at`: the first line of the file that
// included it that names a file of that name, as "FILE:LINE", or that file
// alone, or the unit's source under src/, or its target's folder. Only a
// pointer for the reader: the verdict stands on the files the compiler
// opened and the file it says included each.
std::string WhereOpened(const fs::path& src, const GameUnit& g, size_t at) {
  const std::vector<testing_support::OpenedFile>& opened = g.unit->opened;
  const fs::path& by = opened[opened[at].by].file;
  if (at > 0 && Under(by, src)) {
    const std::string name = opened[at].file.filename().string();
    const std::string where = by.lexically_relative(src).generic_string();
    std::ifstream in(by);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      if (line.find("include") == std::string::npos) continue;
      for (size_t i = line.find(name); i != std::string::npos; i = line.find(name, i + 1)) {
        const char before = i == 0 ? ' ' : line[i - 1];
        if (before == '/' || before == '<' || before == '"') return where + ":" + std::to_string(n);
      }
    }
    return where;
  }
  const fs::path& source = opened.front().file;
  return Under(source, src) ? source.lexically_relative(src).generic_string() : g.target;
}

// The folder of the game a path of src/ lies in, or "" for src/ itself.
std::string FolderOf(const fs::path& src, const fs::path& file) {
  const fs::path relative = file.lexically_relative(src);
  return std::distance(relative.begin(), relative.end()) < 2 ? "" : relative.begin()->string();
}

// Each file a unit opened that breaks the layers, one of `table`'s rules, or
// lies in no folder of the game or of the system, and each unit of a target
// of no folder or of which the build keeps no account: one line each, the
// file (and line) that says the include first; the faults of each unit. A
// header of a library is judged where a file of the game includes it,
// whatever opened it before: what a library's own header includes is that
// library's.
std::vector<std::set<std::string>> UnitIncludeFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units,
                                                     const std::map<std::string, int>& layer, const MayUse& table) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::vector<std::set<std::string>> faults(units.size());
  auto judge = [&](const GameUnit& g) {
    std::set<std::string> found;
    const BuildUnit& unit = *g.unit;
    const std::string& folder = g.folder;
    auto fault = [&](size_t at, const std::string& what, const std::string& why) {
      found.insert(WhereOpened(src, g, at) + ": " + what + " (" + why + ")");
    };
    if (!unit.failure.empty()) found.insert(g.target + ": " + unit.failure);
    if (folder.empty()) {
      found.insert(g.target + ": a unit of a target of no folder of the layers, whose rules nobody knows");
      return found;
    }
    // A file's own library is its unit's where the unit compiles that file
    // alone.
    const fs::path& source = unit.opened.front().file;
    const std::string alone = Under(source, src) ? source.lexically_relative(src).generic_string() : "";
    for (size_t at = 0; at < unit.opened.size(); ++at) {
      const fs::path& file = unit.opened[at].file;
      if (at == 0 && !Under(file, src)) continue;  // the build's own batch of a folder's files
      if (Under(file, src)) {
        const std::string to = FolderOf(src, file);
        const std::string relative = file.lexically_relative(src).generic_string();
        if (to.empty()) {
          fault(at, relative, "a file of src/ in no folder");
        } else if (!layer.count(to)) {
          fault(at, relative, to + "/ has no layer");
        } else if (to != folder && file.extension() != ".h") {
          found.insert(relative + ": a file of " + to + "/ built into " + folder + "/'s library");
        } else if (to != folder) {
          if (layer.at(to) > layer.at(folder)) fault(at, relative, to + "/ is above " + folder + "/");
          if (layer.at(to) == layer.at(folder)) fault(at, relative, to + "/ is beside " + folder + "/");
          const std::string name = file.lexically_relative(src / to).generic_string();
          for (const UseRule& rule : table.includes)
            if (Among(rule.from, folder) && Among(rule.to, to) && !Among(rule.but, name))
              fault(at, relative, folder + "/ may not include it: " + rule.why);
        }
        continue;
      }
      const std::string name = SystemName(file);
      if (name.empty()) {
        fault(at, file.string(), "a file in no folder of the game or of the system");
        continue;
      }
      const size_t by = unit.opened[at].by;
      if (by != 0 && !Under(unit.opened[by].file, src)) continue;
      const LibraryRule* library = LibraryOf(table, name);
      if (library == nullptr) fault(at, name, "a library no line of the table names");
      else if (!MayUseLibrary(*library, folder, alone)) fault(at, name, folder + "/ may not use " + library->name);
    }
    return found;
  };
  InParallel(units.size(), [&](size_t i) { faults[i] = judge(units[i]); });
  return faults;
}

// The faults of all the units at once, each once.
std::vector<std::string> AllOf(const std::vector<std::set<std::string>>& faults) {
  std::set<std::string> all;
  for (const std::set<std::string>& f : faults) all.insert(f.begin(), f.end());
  return {all.begin(), all.end()};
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

// Each header labelled internal to its folder that a unit of another folder
// opened: where, the header, and the header's folder.
std::vector<std::string> LabelFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::map<fs::path, std::string> internal;
  std::set<std::string> faults;
  for (const GameUnit& g : units) {
    for (size_t at = 0; at < g.unit->opened.size(); ++at) {
      const fs::path& file = g.unit->opened[at].file;
      if (!Under(file, src)) continue;
      auto [label, fresh] = internal.try_emplace(file);
      if (fresh) label->second = InternalTo(file);
      const std::string folder = FolderOf(src, file);
      if (label->second.empty() || label->second != folder || folder == g.folder) continue;
      faults.insert(WhereOpened(src, g, at) + ": " + file.lexically_relative(src).generic_string() +
                    " (internal to " + folder + "/)");
    }
  }
  return {faults.begin(), faults.end()};
}

std::string Demangled(const std::string& symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : symbol;
}

// Whether `symbol` is a name a header of C's may declare: an identifier
// (no C++ name's mangling) that is not reserved to the implementation,
// whose calls the compiler makes itself (__cxa_throw,
// __asan_handle_no_return) and no header tells whose.
bool NameOfC(const std::string& symbol) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  return !symbol.empty() && letter(symbol[0]) && !symbol.starts_with("__") && !symbol.starts_with("_Z") &&
         !(symbol[0] == '_' && std::isupper(static_cast<unsigned char>(symbol[1]))) &&
         std::all_of(symbol.begin(), symbol.end(),
                     [&](char c) { return letter(c) || std::isdigit(static_cast<unsigned char>(c)); });
}

// The library and the header of each of `symbols` (names of C's, which no
// unit defines), where a header declares it: the compiler is asked, in one
// run, with every header of a library that a unit opened (but the C++
// library's, named with no extension, which declare no name of C's of their
// own), where each was declared first, by a namespace of its name, which
// redeclares it. A header no line of the table names (bits/mathcalls.h) is
// the header's that included it (math.h).
struct Declared {
  const LibraryRule* library;
  std::string header;
};
std::map<std::string, Declared> DeclaredIn(const std::vector<GameUnit>& units, const std::set<std::string>& symbols,
                                           const MayUse& table, std::string& failure) {
  std::string probe, folders;
  std::set<std::string> headers, given;
  std::set<fs::path> seen;
  for (const GameUnit& g : units) {
    for (const testing_support::OpenedFile& opened : g.unit->opened) {
      if (!seen.insert(opened.file).second) continue;
      const std::string name = SystemName(opened.file);
      if (name.find('.') != std::string::npos && LibraryOf(table, name) != nullptr && headers.insert(name).second)
        probe += "#include <" + name + ">\n";
    }
    const std::vector<std::string> words = WordsOf(g.unit->flags);
    for (size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i] == "-isystem" && given.insert(words[i + 1]).second) folders += " -isystem " + words[i + 1];
  }
  std::map<int, std::string> symbolAt;
  int line = static_cast<int>(headers.size());
  for (const std::string& symbol : symbols) {
    probe += "namespace " + symbol + " {}\n";
    symbolAt[++line] = symbol;
  }
  const std::string file = testing_support::OwnFile("declared.cpp");
  std::ofstream(file) << probe;
  std::string said, ignored;
  testing_support::RunCommand(std::string("{ ") + VORLANIS_CXX_COMPILER + " -std=c++20 -fsyntax-only -H " +
                                  (kClang ? "-ferror-limit=0" : "-fmax-errors=0") + folders + " -x c++ " + file +
                                  " 2>&1; }",
                              [&](std::string_view l) { said.append(l).append("\n"); }, ignored);
  const std::vector<testing_support::OpenedFile> opened = testing_support::ReadIncludeTree("/", file, said);
  std::map<fs::path, fs::path> includer;
  for (const testing_support::OpenedFile& o : opened) includer.try_emplace(o.file, opened[o.by].file);
  if (opened.size() == 1) failure = "the compiler cannot read the libraries' headers:\n" + said;
  std::map<std::string, Declared> declared;
  std::istringstream lines(said);
  std::string symbol;
  for (std::string l; std::getline(lines, l);) {
    if (l.starts_with(file + ":")) {
      const auto at = symbolAt.find(std::atoi(l.c_str() + file.size() + 1));
      symbol = at == symbolAt.end() ? "" : at->second;
      continue;
    }
    const size_t note = l.find(": note: previous");
    if (symbol.empty() || note == std::string::npos || declared.count(symbol)) continue;
    std::string where = l.substr(0, note);  // FILE:LINE:COLUMN
    where.resize(where.rfind(':', where.rfind(':') - 1));
    for (fs::path f = fs::weakly_canonical(where); !f.empty() && f != file;) {
      const std::string name = SystemName(f);
      if (const LibraryRule* library = LibraryOf(table, name)) {
        declared[symbol] = {library, name};
        break;
      }
      const auto up = includer.find(f);
      f = up == includer.end() ? fs::path() : up->second;
    }
  }
  return declared;
}

// Where `object` calls each of `symbols` (or takes its address), as its
// line table says: "FILE:LINE" as the compiler named the file, or "" where
// it keeps no line there (data, or an object built without -g).
std::map<std::string, std::set<std::string>> CallSites(const fs::path& object, const std::set<std::string>& symbols,
                                                       std::string& failure) {
  // Section -> the offsets of its relocations of the symbols, and which.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> relocated;
  std::string section;
  testing_support::RunCommand(std::string(VORLANIS_OBJDUMP) + " -r '" + object.string() + "'",
                              [&](std::string_view line) {
                                if (line.starts_with("RELOCATION RECORDS FOR [")) {
                                  section = std::string(line.substr(24, line.find(']') - 24));
                                  return;
                                }
                                std::istringstream words{std::string(line)};
                                std::string offset, type, value;
                                if (!(words >> offset >> type >> value) || section.starts_with(".debug")) return;
                                const std::string symbol = value.substr(0, value.find_first_of("+-"));
                                if (symbols.count(symbol)) relocated[section].emplace_back("0x" + offset, symbol);
                              },
                              failure);
  std::map<std::string, std::set<std::string>> sites;
  for (const auto& in : relocated) {
    const std::vector<std::pair<std::string, std::string>>& relocations = in.second;
    std::string offsets;
    for (const auto& [offset, symbol] : relocations) offsets += " " + offset;
    size_t n = 0;
    testing_support::RunCommand(std::string(VORLANIS_ADDR2LINE) + " -e '" + object.string() + "' -j '" + in.first +
                                    "'" + offsets,
                                [&](std::string_view line) {
                                  if (n == relocations.size()) return;
                                  const std::string site(line.substr(0, line.find(" (discriminator")));
                                  sites[relocations[n++].second].insert(site.starts_with("??") ? "" : site);
                                },
                                failure);
  }
  return sites;
}

// The calls of each unit that break the layers or the table, from its
// object (nm): a symbol it leaves undefined (weak or not: a weak one is
// called where it is defined) that no unit of its own folder or of a folder
// below defines, but one of a folder above or beside it does, named by the
// folder, the symbol and the folders that define it; a weak definition of
// its own that one of a folder above or beside overrides at the link, which
// is as much a call upward, the same; and a symbol that no unit
// defines, of a library its folder may not use (by the header that declares
// it), named by the file and line of each call the unit's own files make:
// the calls a library's header makes itself (the standard library's of
// pthread_mutex_lock) are the library's.
std::vector<std::set<std::string>> UnitCallFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units,
                                                  const std::map<std::string, int>& layer, const MayUse& table) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::map<fs::path, size_t> unitOf;
  for (size_t u = 0; u < units.size(); ++u)
    if (!units[u].folder.empty()) unitOf[units[u].unit->object] = u;
  // The objects, a few to a run of the lister, the runs side by side.
  struct Listing {
    std::vector<std::string> lines;
    std::string failure;
  };
  std::vector<std::future<Listing>> listed;
  const size_t runs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> objects(runs);
  size_t i = 0;
  for (const auto& [object, u] : unitOf) objects[i++ % runs] += " '" + object.string() + "'";
  for (const std::string& some : objects) {
    if (some.empty()) continue;
    listed.push_back(std::async(std::launch::async, [some] {
      Listing listing;
      testing_support::RunCommand(std::string(VORLANIS_NM) + " -A -P -g" + some,
                                  [&](std::string_view line) { listing.lines.emplace_back(line); }, listing.failure);
      return listing;
    }));
  }
  std::vector<std::set<std::string>> faults(units.size());
  std::map<std::string, std::set<std::string>> definedIn, strongIn;  // symbol -> folders
  std::vector<std::set<std::string>> undefined(units.size()), weak(units.size());
  for (auto& pending : listed) {
    const Listing listing = pending.get();
    if (!listing.failure.empty())
      for (auto& f : faults) f.insert("the objects could not be read: " + listing.failure);
    for (const std::string& line : listing.lines) {
      // "object: symbol type [value size]"
      const size_t colon = line.find(": ");
      if (colon == std::string::npos) continue;
      const auto unit = unitOf.find(fs::path(line.substr(0, colon)));
      std::istringstream words(line.substr(colon + 2));
      std::string symbol, type;
      if (unit == unitOf.end() || !(words >> symbol >> type)) continue;
      const std::string& folder = units[unit->second].folder;
      if (type == "U" || type == "w" || type == "v") {
        undefined[unit->second].insert(symbol);
      } else {
        definedIn[symbol].insert(folder);
        if (type == "W" || type == "V") weak[unit->second].insert(symbol);
        else strongIn[symbol].insert(folder);
      }
    }
  }
  std::set<std::string> outside;
  for (size_t u = 0; u < units.size(); ++u) {
    const std::string& folder = units[u].folder;
    for (const std::string& symbol : undefined[u]) {
      const auto defined = definedIn.find(symbol);
      if (defined == definedIn.end()) {
        if (NameOfC(symbol)) outside.insert(symbol);
        continue;
      }
      const bool reached = std::any_of(defined->second.begin(), defined->second.end(), [&](const std::string& by) {
        return by == folder || layer.at(by) < layer.at(folder);
      });
      if (reached) continue;
      std::string by;
      for (const std::string& f : defined->second) by += (by.empty() ? "" : ", ") + f + "/";
      faults[u].insert(folder + "/ calls " + Demangled(symbol) + ", which only " + by + " defines");
    }
    for (const std::string& symbol : weak[u]) {
      const auto strong = strongIn.find(symbol);
      if (strong == strongIn.end()) continue;
      std::string by;
      for (const std::string& f : strong->second)
        if (f != folder && layer.at(f) >= layer.at(folder)) by += (by.empty() ? "" : ", ") + f + "/";
      if (!by.empty())
        faults[u].insert(folder + "/ calls " + Demangled(symbol) + ", which " + by + " defines over " + folder +
                         "/'s weak definition");
    }
  }
  if (outside.empty()) return faults;
  std::string failure;
  const std::map<std::string, Declared> declared = DeclaredIn(units, outside, table, failure);
  for (size_t u = 0; u < units.size(); ++u) {
    const GameUnit& g = units[u];
    if (!failure.empty()) faults[u].insert(failure);
    const fs::path& source = g.unit->opened.front().file;
    const std::string alone = Under(source, src) ? source.lexically_relative(src).generic_string() : "";
    std::set<std::string> refused;
    for (const std::string& symbol : undefined[u]) {
      const auto d = declared.find(symbol);
      if (d != declared.end() && !MayUseLibrary(*d->second.library, g.folder, alone)) refused.insert(symbol);
    }
    if (refused.empty()) continue;
    std::string unread;
    for (const auto& [symbol, sites] : CallSites(g.unit->object, refused, unread)) {
      const Declared& d = declared.at(symbol);
      for (const std::string& site : sites) {
        const size_t colon = site.rfind(':');
        const fs::path file = site.empty() ? source : fs::weakly_canonical(site.substr(0, colon));
        if (!SystemName(file).empty()) continue;
        const std::string where = Under(file, src) ? file.lexically_relative(src).generic_string() : g.target;
        faults[u].insert(where + (site.empty() ? "" : site.substr(colon)) + ": calls " + symbol + ", declared in " +
                         d.header + " (" + g.folder + "/ may not use " + d.library->name + ")");
      }
    }
    if (!unread.empty()) faults[u].insert(g.target + ": its calls cannot be read: " + unread);
  }
  return faults;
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

TEST(Labels, AHeaderInternalToItsFolderIsIncludedFromThatFolderAlone) {
  const std::vector<std::string> faults = LabelFaults(fs::path(VORLANIS_SOURCE_DIR) / "src", GameUnits());
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// A small game of its own: src/ with folders, and build/ with a
// compile_commands.json of one unit a planted file (or a batch of them),
// each compiled with the whole of src/ on its path (as a build that refused
// nothing would) and what more the plant asks for, through the game's own
// launcher, so that the build's account alone must name it.
class PlantedTree {
 public:
  explicit PlantedTree(const std::string& name = "tree")
      : root_(testing_support::OwnFolder() / name), src_(root_ / "src"), build_(root_ / "build") {
    fs::create_directories(src_);
    fs::create_directories(build_);
  }
  const fs::path& src() const { return src_; }
  const fs::path& build() const { return build_; }

  // A header of the text given from its line 3. Its name on line 2 keeps
  // it apart from the others: the compiler takes two files of the same bytes
  // under #pragma once for one, and opens the second never.
  void Header(const std::string& file, const std::string& text = "") {
    fs::create_directories((src_ / file).parent_path());
    std::ofstream(src_ / file) << "#pragma once\n// " << file << "\n" << text;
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
  // the build batches them.
  void Batch(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path batch = build_ / (ObjectFolder(folder) + "Unity/unity_" + folder + "_0_cxx.cxx");
    fs::create_directories(batch.parent_path());
    std::ofstream out(batch);
    for (const auto& [file, text] : files) {
      Source(file, text);
      out << "#include \"" << (src_ / file).string() << "\"\n";
    }
    Command(batch.lexically_relative(build_).string() + ".o", batch, "");
  }
  // The units as the build keeps them; objects made where `objects`, else
  // only what the compiler opens.
  std::vector<BuildUnit> Units(bool objects = false) {
    std::ofstream(build_ / "compile_commands.json") << "[\n" << json_ << "\n]\n";
    std::vector<std::string> failures(commands_.size());
    InParallel(commands_.size(), [&](size_t i) {
      testing_support::RunCommand("cd '" + build_.string() + "' && " + commands_[i].second + (objects ? "" : " -E"),
                                  [](std::string_view) {}, failures[i]);
    });
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    return testing_support::ReadBuildUnits(build_);
  }

 private:
  static std::string ObjectFolder(const std::string& folder) {
    return folder == "app" ? "src/app/CMakeFiles/vorlanis-plant.dir/" : "CMakeFiles/vorlanis_" + folder + ".dir/";
  }
  void Source(const std::string& file, const std::string& text) {
    fs::create_directories((src_ / file).parent_path());
    std::ofstream(src_ / file) << "// planted\n" << text << "\n";
  }
  void Command(const std::string& object, const fs::path& source, const std::string& flags) {
    fs::create_directories((build_ / object).parent_path());
    // The plant's own flags first, so that a folder it names is searched
    // before src/.
    const std::string command = std::string(VORLANIS_TREE_COMPILER) + " -std=c++20 -O2 -g " + flags +
                                " -isystem /usr/include/SDL2 -I" + src_.string() + " -MD -MF " + object + ".d -o " +
                                object + " -c " + source.string();
    commands_.emplace_back(object, command);
    json_ += std::string(json_.empty() ? "" : ",\n") + "{\n  \"directory\": \"" + build_.string() +
             "\",\n  \"command\": \"" + command + "\",\n  \"file\": \"" + source.string() + "\"\n}";
  }

  fs::path root_, src_, build_;
  std::vector<std::pair<std::string, std::string>> commands_;  // object -> command
  std::string json_;
};

// The faults named of `file` (its path under src/), each on one line.
std::string NamedOf(const std::vector<std::string>& faults, const std::string& file) {
  std::string named;
  for (const std::string& f : faults)
    if (f.rfind(file + ":", 0) == 0) named += f + "\n";
  return named;
}

// One unit a plant: its file under src/, its text from line 2, the words
// of each fault its unit is named by, a line each ("" for none), what its
// command has besides, and the folder whose library builds it where that
// is not its own.
struct Plant {
  std::string file, text, fault, flags = "", target = "";
};

// Each plant compiled, and its unit named by its faults alone, with the
// tree's layers, `rules` and the table's libraries, by what it opened (and,
// where `calls`, by what its object calls); and `more` among the faults of
// all the tree's units.
void ExpectNamed(PlantedTree& tree, const std::vector<Plant>& plants, const std::vector<UseRule>& rules,
                 const std::vector<std::string>& more = {}, bool calls = false) {
  for (const Plant& p : plants) tree.Unit(p.file, p.text, p.flags, p.target);
  const auto layer = ReadLayers(tree.src() / "layers.txt");
  const std::vector<BuildUnit> built = tree.Units(calls);
  const std::vector<GameUnit> units = GameUnitsOf(tree.build(), built, layer);
  MayUse table = GameMayUse();
  table.includes = rules;
  std::vector<std::set<std::string>> faults = UnitIncludeFaults(tree.src(), units, layer, table);
  if (calls) {
    const std::vector<std::set<std::string>> called = UnitCallFaults(tree.src(), units, layer, table);
    for (size_t u = 0; u < units.size(); ++u) faults[u].insert(called[u].begin(), called[u].end());
  }
  const std::vector<std::string> all = AllOf(faults);
  for (const Plant& p : plants) {
    const fs::path source = fs::weakly_canonical(tree.src() / p.file);
    const auto unit = std::find_if(units.begin(), units.end(), [&](const GameUnit& g) {
      return g.unit->opened.front().file == source;
    });
    ASSERT_NE(unit, units.end()) << p.file << ": no unit";
    const std::set<std::string>& own = faults[static_cast<size_t>(unit - units.begin())];
    const std::string named = Lines({own.begin(), own.end()});
    if (p.fault.empty()) {
      EXPECT_EQ(named, "") << p.file;
    }
    std::istringstream expected(p.fault);
    for (std::string words; std::getline(expected, words);) {
      EXPECT_TRUE(named.find(words) != std::string::npos) << p.file << ": expected " << words << ", named:\n"
                                                           << (named.empty() ? "nothing\n" : named);
    }
  }
  for (const std::string& fault : more) {
    EXPECT_TRUE(Among(all, fault)) << "expected " << fault << ", named:\n"
                                   << NamedOf(all, fault.substr(0, fault.find(':')));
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
      {"mid/linked_climb.cpp", "#include \"mid/climbs.h\"", above,
       "-I" + (tree.build() / "include/mid").string()},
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
  tree.Batch("mid", {{"mid/batched.cpp", "#include \"mid/own.h\""},
                     {"high/batched.cpp", "int m;"},
                     {"low/batched.cpp", "int k;"}});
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
      // The standard headers open it too, after which GCC says nothing of a
      // file's own include of it; clang does.
      {"runtime/unistd.cpp", "#include <unistd.h>", "runtime/unistd.cpp:2: unistd.h (runtime/ may not use the system's)"},
      {"game/after_thread.cpp", "#include <thread>\n#include <unistd.h>",
       kClang ? "game/after_thread.cpp:3: unistd.h (game/ may not use the system's)" : ""},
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
  ExpectNamed(batched, {}, {}, {"runtime/cp932.cpp:2: iconv.h (runtime/ may not use iconv)"});
}

// The game's own layers and table, each unit planting a library its folder
// may not use, named where a file includes it and where it calls it. The
// standard headers open unistd.h too, after which GCC says nothing of a
// file's own include of it (clang does): what the file calls of it is named
// all the same. What a library's header calls itself is the library's.
TEST(Layers, ACallOfALibraryAgainstTheTableIsNamed) {
  PlantedTree tree;
  fs::copy_file(fs::path(VORLANIS_SOURCE_DIR) / "src" / "layers.txt", tree.src() / "layers.txt");
  const std::vector<Plant> plants = {
      {"game/write.cpp", "#include <unistd.h>\n#include <string>\nvoid Shout() { ::write(2, \"!\", 1); }",
       "game/write.cpp:2: unistd.h (game/ may not use the system's)\n"
       "game/write.cpp:4: calls write, declared in unistd.h (game/ may not use the system's)"},
      {"game/syscall.cpp", "#include <sys/syscall.h>\n#include <unistd.h>\nlong Ask() { return ::syscall(SYS_gettid); }",
       "game/syscall.cpp:2: sys/syscall.h (game/ may not use the system's)\n"
       "game/syscall.cpp:4: calls syscall, declared in unistd.h (game/ may not use the system's)"},
      {"game/unlink.cpp", "#include <thread>\n#include <unistd.h>\nvoid Forget() { ::unlink(\"x\"); }",
       "game/unlink.cpp:4: calls unlink, declared in unistd.h (game/ may not use the system's)"},
      {"frontend/own_audio.cpp",
       "#include <SDL.h>\n#include <SDL_audio.h>\nvoid OpenOwnDevice() { SDL_OpenAudioDevice(nullptr, 0, nullptr, nullptr, 0); }",
       "frontend/own_audio.cpp:3: SDL2/SDL_audio.h (frontend/ may not use SDL's audio)\n"
       "frontend/own_audio.cpp:4: calls SDL_OpenAudioDevice, declared in SDL2/SDL_audio.h (frontend/ may not use SDL's "
       "audio)"},
      {"game/mutex.cpp", "#include <mutex>\nstd::mutex held;\nvoid Hold() { std::lock_guard<std::mutex> hold(held); }",
       ""},
      {"sound/audio.cpp", "#include <SDL.h>\nvoid OpenDevice() { SDL_OpenAudioDevice(nullptr, 0, nullptr, nullptr, 0); }",
       ""},
  };
  ExpectNamed(tree, plants, GameMayUse().includes, {}, true);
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
  const std::vector<std::string> faults = LabelFaults(
      tree.src(), GameUnitsOf(tree.build(), tree.Units(), ReadLayers(tree.src() / "layers.txt")));
  for (const Case& c : cases) EXPECT_EQ(!NamedOf(faults, c.file).empty(), c.fault) << c.file << "\n" << Lines(faults);
}

// Calls that need no include: three layers "low", "mid" and "app", the
// last with a library of its own, and one unit a plant, named by the
// folder and the function it calls.
TEST(Layers, ACallTheBuildCannotRefuseIsNamed) {
  PlantedTree tree;
  std::ofstream(tree.src() / "layers.txt") << "low\nmid\napp\n";
  struct Case {
    const char* file;
    const char* text;
    const char* fault;
  } const cases[] = {
      {"low/own.cpp", "void LowOwn() {}\nvoid LowCalls() { LowOwn(); }", ""},
      {"mid/down.cpp", "void LowOwn();\nvoid MidCallsDown() { LowOwn(); }", ""},
      {"mid/up.cpp", "void MidUp() {}", ""},
      {"low/plain.cpp", "void MidUp();\nvoid LowCallsUp() { MidUp(); }", "low/ calls MidUp(), which only mid/ defines"},
      {"mid/weak.cpp", "void MidWeak() {}", ""},
      {"low/weak.cpp", "void MidWeak() __attribute__((weak));\nvoid LowMayCall() { if (MidWeak) MidWeak(); }",
       "low/ calls MidWeak(), which only mid/ defines"},
      {"mid/hook.cpp", "void MidHook() {}", ""},
      {"low/hook.cpp", "__attribute__((weak)) void MidHook() {}\nvoid LowRunsHook() { MidHook(); }",
       "low/ calls MidHook(), which mid/ defines over low/'s weak definition"},
      {"app/tool.cpp", "void AppTool() {}", ""},
      {"mid/app.cpp", "void AppTool();\nvoid MidCallsApp() { AppTool(); }",
       "mid/ calls AppTool(), which only app/ defines"},
  };
  for (const Case& c : cases) tree.Unit(c.file, c.text);
  const auto layer = ReadLayers(tree.src() / "layers.txt");
  const std::vector<BuildUnit> built = tree.Units(true);
  const std::string all =
      Lines(AllOf(UnitCallFaults(tree.src(), GameUnitsOf(tree.build(), built, layer), layer, GameMayUse())));
  for (const Case& c : cases) {
    if (*c.fault) {
      EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << "\n" << all;
    }
  }
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 4) << all;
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
