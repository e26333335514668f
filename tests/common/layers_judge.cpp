#include "common/layers_judge.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "common/layers_objects.h"

namespace layers {

using testing_support::Include;
using testing_support::InParallel;

namespace {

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

// The name `symbol` (as an object has it) is held to the table by: C's
// name itself, C++'s demangled; a fortified call (__printf_chk, __open_2,
// __open64_2) and C99's scanf (__isoc99_sscanf) as the names they stand
// for. A name of two underscores is the compiler's own only where the
// table lists it (__cxa_throw): the C library exports others (__write).
std::string HeldName(const std::string& symbol) {
  if (symbol.starts_with("_Z")) return Demangled(symbol);
  for (const std::string prefix : {"__isoc99_", "__isoc23_"})
    if (symbol.starts_with(prefix)) return symbol.substr(prefix.size());
  for (const std::string fortified : {"_chk", "_2"})
    if (symbol.starts_with("__") && symbol.ends_with(fortified) && symbol.size() > 2 + fortified.size())
      return symbol.substr(2, symbol.size() - 2 - fortified.size());
  return symbol;
}

// Whether a line of `file` says the last word of `name` ("cerr" of
// "std::cerr") as a word, outside a directive.
bool Says(const fs::path& file, const std::string& name) {
  std::string word;
  int depth = 0;
  for (const char c : name.substr(0, name.find('('))) {
    depth += c == '<' ? 1 : c == '>' ? -1 : 0;
    if (depth == 0 && c != '>') word += c;
  }
  if (const size_t colons = word.rfind("::"); colons != std::string::npos) word = word.substr(colons + 2);
  if (word.empty()) return false;
  const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("#")) continue;
    for (size_t i = line.find(word); i != std::string::npos; i = line.find(word, i + 1))
      if ((i == 0 || !letter(line[i - 1])) && (i + word.size() == line.size() || !letter(line[i + word.size()])))
        return true;
  }
  return false;
}

}  // namespace

std::vector<std::set<std::string>> UnitIncludeFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units,
                                                     const std::map<std::string, int>& layer, const MayUse& table) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::vector<std::set<std::string>> faults(units.size());
  auto judge = [&](const GameUnit& g) {
    std::set<std::string> found;
    const std::string& folder = g.folder;
    if (!g.failure.empty()) found.insert(g.target + ": cannot be judged: " + g.failure);
    if (folder.empty()) {
      if (g.failure.empty())
        found.insert(g.target + ": a unit of a target of no folder of the layers, whose rules nobody knows");
      return found;
    }
    // A file's own library is its unit's where the unit compiles that file
    // alone.
    const fs::path& source = g.unit.source;
    const std::string alone = Under(source, src) ? Shown(src, source) : "";
    // What is wrong with each file opened, whoever opened it.
    std::map<fs::path, std::vector<std::string>> wrong;
    for (size_t at = 0; at < g.opened.size(); ++at) {
      const fs::path& file = g.opened[at];
      std::vector<std::string> why;
      const std::string relative = Shown(src, file);
      if (!Under(file, src)) {
        // The build's own batch of a folder's files aside.
        if (at > 0 && SystemName(file).empty()) why.push_back(file.string() + " (a file in no folder of the game or of the system)");
      } else if (const std::string to = FolderOf(src, file); to.empty()) {
        why.push_back(relative + " (a file of src/ in no folder)");
      } else if (!layer.count(to)) {
        why.push_back(relative + " (" + to + "/ has no layer)");
      } else if (to != folder && file.extension() != ".h") {
        found.insert(relative + ": a file of " + to + "/ built into " + folder + "/'s library");
      } else if (to != folder) {
        if (layer.at(to) > layer.at(folder)) why.push_back(relative + " (" + to + "/ is above " + folder + "/)");
        if (layer.at(to) == layer.at(folder)) why.push_back(relative + " (" + to + "/ is beside " + folder + "/)");
        const std::string name = file.lexically_relative(src / to).generic_string();
        for (const UseRule& rule : table.includes)
          if (Among(rule.from, folder) && Among(rule.to, to) && !Among(rule.but, name))
            why.push_back(relative + " (" + folder + "/ may not include it: " + rule.why + ")");
      }
      if (!why.empty()) wrong.emplace(file, why);
    }
    const std::set<fs::path> opened(g.opened.begin(), g.opened.end());
    std::set<fs::path> included;
    for (size_t at = 0; at < g.opened.size(); ++at) {
      for (const Include& i : g.includes[at]) {
        if (!opened.count(i.file)) continue;
        included.insert(i.file);
        if (wrong.count(g.opened[at])) continue;
        const std::string where = at == 0 && !Under(source, src) ? g.target
                                  : Shown(src, g.opened[at]) + (i.line == 0 ? "" : ":" + std::to_string(i.line));
        if (const auto w = wrong.find(i.file); w != wrong.end()) {
          for (const std::string& why : w->second) found.insert(where + ": " + why);
          continue;
        }
        const std::string name = Under(i.file, src) ? "" : SystemName(i.file);
        if (name.empty()) continue;
        const LibraryRule* library = LibraryOf(table, name);
        if (library == nullptr) found.insert(where + ": " + name + " (a library no line of the table names)");
        else if (!MayUseLibrary(*library, folder, alone))
          found.insert(where + ": " + name + " (" + folder + "/ may not use " + library->name + ")");
      }
    }
    // What no file of the game names (a macro's name) is the unit's.
    for (const auto& [file, why] : wrong)
      if (!included.count(file))
        for (const std::string& w : why) found.insert(UnitPlace(src, g) + ": " + w);
    return found;
  };
  InParallel(units.size(), [&](size_t i) { faults[i] = judge(units[i]); });
  return faults;
}


std::vector<std::set<std::string>> UnitCallFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units,
                                                  const std::map<std::string, int>& layer, const MayUse& table) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::vector<std::set<std::string>> faults(units.size());
  for (size_t u = 0; u < units.size(); ++u)
    if (!units[u].failure.empty()) faults[u].insert(units[u].target + ": cannot be judged: " + units[u].failure);
  std::vector<ObjectNames> names;
  if (!ReadNames(units, names)) {
    for (size_t u = 0; u < units.size(); ++u)
      if (!names[u].failure.empty())
        faults[u].insert(UnitPlace(src, units[u]) + ": its object cannot be read: " + names[u].failure);
    return faults;
  }
  // What the game defines of its own, by folder: a name the library defines
  // too is the library's wherever it is called.
  std::map<std::string, std::set<std::string>> definedIn, strongIn;  // symbol -> folders
  for (size_t u = 0; u < units.size(); ++u) {
    for (const auto& [symbol, where] : names[u].defined) {
      if (LibraryDefines(symbol)) continue;
      definedIn[symbol].insert(units[u].folder);
      if (!names[u].weak.count(symbol)) strongIn[symbol].insert(units[u].folder);
    }
  }
  const auto rulesOf = [&](const std::string& folder) {
    std::vector<const NamesRule*> given;
    for (const NamesRule& rule : table.names)
      if (Among(rule.folders, folder)) given.push_back(&rule);
    return given;
  };
  for (size_t u = 0; u < units.size(); ++u) {
    const GameUnit& g = units[u];
    if (g.folder.empty()) continue;
    const fs::path& object = g.unit.object;
    // Where the unit's code makes it refer to `symbol`, or defines it.
    const auto place = [&](const std::string& symbol, const std::string& where) {
      std::string found = GameLine(src, object, g.unit.source, where);
      if (found.empty() && !names[u].defined.count(symbol))
        found = CodeLine(src, object, g.unit.source, symbol, names[u].defined);
      return found.empty() ? UnitPlace(src, g) : found;
    };
    if (!rulesOf(g.folder).empty()) {
      for (const auto& [symbol, where] : names[u].defined)
        if (!names[u].weak.count(symbol) && LibraryDefines(symbol))
          faults[u].insert(place(symbol, where) + ": " + g.folder + "/ defines " + Demangled(symbol) +
                           ", the library's, in its stead for the whole program");
    }
    for (const auto& [symbol, where] : names[u].undefined) {
      // The unit's folder, and the folder of the header whose code it is,
      // where the line tables name a line of it that spells the name: an
      // optimiser's line may stand for another's code. (A line GNU's
      // readers give the unit's own source is taken for its own folder's.)
      std::set<std::string> folders{g.folder};
      if (const std::string line = GameLine(src, object, {}, where); !line.empty()) {
        const std::string of = line.substr(0, line.find('/'));
        const std::string file = line.substr(0, line.find(':'));
        if (layer.count(of) && of != g.folder && Says(src / file, HeldName(symbol))) folders.insert(of);
      }
      // The compiler ends the process of its own where an exception would
      // leave code that must not throw (clang's __clang_call_terminate;
      // GCC's cleanups it could not inline, as in the sanitizers' build):
      // std::terminate is the game's only where its files spell it.
      if (symbol == "_ZSt9terminatev" && std::none_of(g.opened.begin(), g.opened.end(), [&](const fs::path& file) {
            return Under(file, src) && Says(file, "std::terminate");
          }))
        continue;
      const auto defined = definedIn.find(symbol);
      for (const std::string& folder : folders) {
        if (defined == definedIn.end()) {
          const std::string name = HeldName(symbol);
          const std::vector<const NamesRule*> given = rulesOf(folder);
          // A name the table lists as it is (__asan_stack_malloc_2) is not
          // the call it would stand for were it fortified.
          const std::string& as = symbol;
          const auto matches = [&](const std::string& pattern) {
            return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0 || ::fnmatch(pattern.c_str(), as.c_str(), 0) == 0;
          };
          if (given.empty() || std::any_of(given.begin(), given.end(), [&](const NamesRule* r) {
                return std::any_of(r->names.begin(), r->names.end(), matches);
              }))
            continue;
          faults[u].insert(place(symbol, where) + ": uses " + name + ", which " + folder + "/ may not (" +
                           given.front()->why + ")");
          continue;
        }
        const bool reached = std::any_of(defined->second.begin(), defined->second.end(), [&](const std::string& by) {
          return by == folder || layer.at(by) < layer.at(folder);
        });
        if (reached) continue;
        std::string by;
        for (const std::string& f : defined->second) by += (by.empty() ? "" : ", ") + f + "/";
        faults[u].insert(place(symbol, where) + ": " + folder + "/ calls " + Demangled(symbol) + ", which only " + by +
                         " defines");
      }
    }
    for (const auto& [symbol, where] : names[u].weak) {
      const auto strong = strongIn.find(symbol);
      if (strong == strongIn.end()) continue;
      std::string by;
      for (const std::string& f : strong->second)
        if (f != g.folder && layer.at(f) >= layer.at(g.folder)) by += (by.empty() ? "" : ", ") + f + "/";
      if (!by.empty())
        faults[u].insert(place(symbol, where) + ": " + g.folder + "/ calls " + Demangled(symbol) + ", which " + by +
                         " defines over " + g.folder + "/'s weak definition");
    }
  }
  return faults;
}

std::vector<std::string> LabelFaults(const fs::path& srcGiven, const std::vector<GameUnit>& units) {
  const fs::path src = fs::weakly_canonical(srcGiven);
  std::map<fs::path, std::string> internal;
  std::set<std::string> faults;
  for (const GameUnit& g : units) {
    if (!g.failure.empty()) faults.insert(g.target + ": cannot be judged: " + g.failure);
    for (size_t at = 0; at < g.opened.size(); ++at) {
      const fs::path& file = g.opened[at];
      if (!Under(file, src)) continue;
      auto [label, fresh] = internal.try_emplace(file);
      if (fresh) label->second = InternalTo(file);
      const std::string folder = FolderOf(src, file);
      if (label->second.empty() || label->second != folder || folder == g.folder) continue;
      faults.insert(WhereIncluded(src, g, file) + ": " + Shown(src, file) + " (internal to " + folder + "/)");
    }
  }
  return {faults.begin(), faults.end()};
}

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


std::vector<std::string> AllOf(const std::vector<std::set<std::string>>& faults) {
  std::set<std::string> all;
  for (const std::set<std::string>& f : faults) all.insert(f.begin(), f.end());
  return {all.begin(), all.end()};
}


}  // namespace layers
