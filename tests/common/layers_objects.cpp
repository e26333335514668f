#include "common/layers_objects.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <tuple>

namespace layers {

std::string Demangled(const std::string& symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : symbol;
}

namespace {

// The file and line of "FILE:LINE" as the line tables name a line, or
// nothing; for a line of `object`'s own source, the file the tables'
// first entry names: GNU's readers give that entry the source's name, which
// in the build's batch of a folder's files is the first file of the batch
// that has code.
std::pair<fs::path, std::string> TableLine(const fs::path& object, const fs::path& source, std::string line) {
  if (const size_t cut = line.find(" (discriminator"); cut != std::string::npos) line.resize(cut);
  const size_t colon = line.rfind(':');
  if (colon == std::string::npos || colon == 0 || line[0] == '?') return {};
  std::error_code error;
  fs::path file = fs::weakly_canonical(line.substr(0, colon), error);
  if (error) return {};
  static std::map<fs::path, fs::path> firsts;
  if (file == source && firsts.count(object)) {
    file = firsts[object];
  } else if (file == source) {
    // The tables' folders, then their files, each "N<tab>...: NAME" (a file
    // "N<tab>FOLDER<tab>...").
    std::vector<fs::path> folders;
    bool files = false;
    std::string failure;
    testing_support::RunCommand(
        std::string(VORLANIS_READELF) + " --debug-dump=rawline " + testing_support::Quoted(object.string()) +
            " 2>/dev/null | sed '/Line Number Statements/q'",
        [&](std::string_view l) {
          files = files || l.find("The File Name Table") != std::string_view::npos;
          const size_t name = l.rfind("): ");
          if (name == std::string_view::npos || !l.starts_with("  ")) return;
          std::istringstream words{std::string(l)};
          size_t entry = 0, in = 0;
          if (!(words >> entry)) return;
          if (!files) folders.push_back(folders.empty() ? fs::path(l.substr(name + 3)) : folders[0] / l.substr(name + 3));
          else if (entry == 1 && words >> in && in < folders.size())
            file = fs::weakly_canonical(folders[in] / l.substr(name + 3), error);
        },
        failure);
    firsts[object] = file;
  }
  return {file, line.substr(colon + 1)};
}

}  // namespace

std::string GameLine(const fs::path& src, const fs::path& object, const fs::path& source, const std::string& line) {
  const auto [file, number] = TableLine(object, source, line);
  return Under(file, src) ? Shown(src, file) + ":" + number : "";
}

namespace {

// What an object says of itself (readelf): its symbols, where each lies,
// and the places in it that refer to a symbol (its relocations), each by
// its section and offset; a reference to a section's own symbol ".text +
// 20" is by its offset in that section.
struct ObjectTables {
  struct Symbol {
    std::string name, section;
    unsigned long at = 0, size = 0;
  };
  struct Reference {
    std::string section;
    unsigned long at = 0;
    std::string to;
    long offset = 0;
  };
  std::vector<Symbol> symbols;
  std::vector<Reference> references;
  std::set<std::string> code;  // the sections that hold code
  bool lines = false;          // whether it has line tables
};

const ObjectTables& TablesOf(const fs::path& object) {
  static std::map<fs::path, ObjectTables> read;
  if (const auto known = read.find(object); known != read.end()) return known->second;
  ObjectTables& tables = read[object];
  std::map<std::string, std::string> sections;  // index -> name
  std::string in, failure;                       // the relocations' section
  testing_support::RunCommand(
      std::string(VORLANIS_READELF) + " -SsrW " + testing_support::Quoted(object.string()),
      [&](std::string_view view) {
        const std::string line(view);
        std::istringstream words(line);
        const std::string head = "Relocation section '";
        if (line.starts_with(head)) {
          const std::string name = line.substr(head.size(), line.find('\'', head.size()) - head.size());
          in = name.substr(name.starts_with(".rela") ? 5 : 4);
        } else if (line.starts_with("Symbol table ")) {
          in.clear();
        } else if (const size_t open = line.find('['), close = line.find(']');
                   line.starts_with("  [") && close != std::string::npos) {
          std::istringstream rest(line.substr(close + 1));
          std::string& name = sections[std::to_string(std::atoi(line.c_str() + open + 1))];
          if (rest >> name && name.starts_with(".text")) tables.code.insert(name);
          tables.lines = tables.lines || name == ".debug_line";
        } else if (std::string at, info, type, value, to, sign, offset;
                   !in.empty() && words >> at >> info >> type >> value >> to &&
                   at.find_first_not_of("0123456789abcdef") == std::string::npos) {
          words >> sign >> offset;
          const long o = std::strtol(offset.c_str(), nullptr, 16);
          tables.references.push_back({in, std::strtoul(at.c_str(), nullptr, 16), to, sign == "-" ? -o : o});
        } else if (std::string number, value, size, type, bind, visible, index, name;
                   in.empty() && words >> number >> value >> size >> type >> bind >> visible >> index >> name &&
                   number.ends_with(":") && sections.count(index) && (type == "FUNC" || type == "OBJECT")) {
          tables.symbols.push_back(
              {name, sections[index], std::strtoul(value.c_str(), nullptr, 16), std::strtoul(size.c_str(), nullptr, 0)});
        }
      },
      failure);
  return tables;
}

// The function that a local type named in `name` belongs to ("Later()" of
// "...<Later()::{lambda()#1}>::_M_run()"), or "".
std::string EnclosingFunction(const std::string& name) {
  const size_t local = name.find(")::");
  if (local == std::string::npos) return "";
  int depth = 0;
  size_t at = local + 1;
  while (at > 0) {
    const char c = name[--at];
    depth += c == ')' || c == '>' ? 1 : c == '(' || c == '<' ? -1 : 0;
    if (depth == 0) break;
  }
  // At the opening parenthesis: back to the name's start.
  while (at > 0 && name[at - 1] != '<' && name[at - 1] != ' ' && name[at - 1] != ',') --at;
  return name.substr(at, local + 1 - at);
}

}  // namespace

std::string CodeLine(const fs::path& src, const fs::path& object, const fs::path& source, const std::string& symbol,
                     const std::map<std::string, std::string>& definedAt) {
  const ObjectTables& tables = TablesOf(object);
  if (!tables.lines) return "";
  // GNU's reader, in the section given, each place read once an object
  // (the names one call leaves share the way to it), the places of a step
  // at one run a section; where it follows no inlined code to the game's
  // (clang's ranges), the compiler's own, which takes an offset in
  // whichever section holds it first: its answer where its innermost file
  // is GNU's.
  static std::map<std::tuple<fs::path, std::string, unsigned long>, std::vector<std::string>> gnu;
  const auto readGnu = [&](const std::string& section, const std::vector<unsigned long>& ats) {
    std::string command = std::string(VORLANIS_ADDR2LINE) + " -a -i -e " + testing_support::Quoted(object.string()) +
                          " -j " + testing_support::Quoted(section);
    bool fresh = false;
    for (const unsigned long at : ats) {
      if (gnu.count({object, section, at})) continue;
      gnu[{object, section, at}];
      command += " 0x" + (std::ostringstream() << std::hex << at).str();
      fresh = true;
    }
    std::vector<std::string>* into = nullptr;
    std::string failure;
    if (fresh)
      testing_support::RunCommand(
          command,
          [&](std::string_view line) {
            if (line.starts_with("0x")) into = &gnu[{object, section, std::strtoul(std::string(line).c_str(), nullptr, 16)}];
            else if (into != nullptr) into->emplace_back(line);
          },
          failure);
  };
  const auto own = [&](unsigned long at) {
    static std::map<std::string, std::vector<std::string>> read;
    const std::string command = std::string(VORLANIS_COMPILERS_ADDR2LINE) + " -i -e " +
                                testing_support::Quoted(object.string()) + " 0x" +
                                (std::ostringstream() << std::hex << at).str();
    const auto known = read.find(command);
    if (known != read.end()) return known->second;
    std::vector<std::string>& lines = read[command];
    std::string failure;
    testing_support::RunCommand(
        command, [&](std::string_view line) { lines.emplace_back(line); }, failure);
    return lines;
  };
  const auto game = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (std::string found = GameLine(src, object, source, line); !found.empty()) return found;
    return std::string();
  };
  const auto codeLine = [&](const ObjectTables::Reference& place) {
    if (!tables.code.count(place.section)) return std::string();
    const std::vector<std::string>& frames = gnu[{object, place.section, place.at}];
    std::string found = game(frames);
    if (found.empty() && !frames.empty() && std::string(VORLANIS_COMPILERS_ADDR2LINE) != VORLANIS_ADDR2LINE) {
      const std::vector<std::string> theirs = own(place.at);
      const auto file = [](const std::string& line) { return line.substr(0, line.rfind(':')); };
      if (!theirs.empty() && file(theirs.front()) == file(frames.front())) found = game(theirs);
    }
    return found;
  };
  std::vector<const ObjectTables::Reference*> places;
  std::deque<ObjectTables::Reference> led;  // places the exception tables lead to
  for (const auto& r : tables.references)
    if (r.to == symbol) places.push_back(&r);
  std::set<const ObjectTables::Symbol*> seen;
  // The places nearest the name first, each step back from them after.
  for (size_t from = 0, step = places.size(); from < places.size() && from < 1000; from = step, step = places.size()) {
    std::map<std::string, std::vector<unsigned long>> ats;  // section -> the step's places in it
    for (size_t p = from; p < step; ++p)
      if (tables.code.count(places[p]->section)) ats[places[p]->section].push_back(places[p]->at);
    for (const auto& [section, at] : ats) readGnu(section, at);
    for (size_t p = from; p < step; ++p)
      if (std::string found = codeLine(*places[p]); !found.empty()) return found;
    std::string found;
    for (size_t p = from; p < step; ++p) {
      const ObjectTables::Reference& place = *places[p];
      // The code or table that holds the place: the line of a function of
      // the game's that holds it where the line tables give the place none
      // (a line the compiler made of its own), else the places that refer
      // to it, by its name (a function's cold part's by its own) or by its
      // section's.
      bool owned = false;
      for (const auto& owner : tables.symbols) {
        if (owner.section != place.section || place.at < owner.at || place.at >= owner.at + owner.size) continue;
        owned = true;
        if (!seen.insert(&owner).second) continue;
        const std::string whole =
            owner.name.ends_with(".cold") ? owner.name.substr(0, owner.name.size() - 5) : owner.name;
        if (const auto at = definedAt.find(whole); found.empty() && at != definedAt.end() && tables.code.count(place.section))
          found = GameLine(src, object, source, at->second);
        for (const auto& r : tables.references) {
          const long low = static_cast<long>(owner.at) - 8, high = static_cast<long>(owner.at + owner.size);
          if (r.to == owner.name || r.to == whole || (r.to == owner.section && r.offset >= low && r.offset < high))
            places.push_back(&r);
        }
        // Code of a type local to a function (a lambda's, as a thread or a
        // task runs it) is called by no name the object refers to: its name
        // says the function it belongs to ("Later()::{lambda()#1}").
        if (const std::string of = EnclosingFunction(Demangled(whole)); found.empty() && !of.empty())
          for (const auto& [name, line] : definedAt)
            if (found.empty() && name.starts_with("_Z") && Demangled(name) == of)
              found = GameLine(src, object, source, line);
      }
      // A place no symbol holds (clang's list of what a handler catches) is
      // reached by its section's name.
      if (!owned && !place.section.starts_with(".gcc_except_table"))
        for (const auto& r : tables.references)
          if (r.to == place.section && r.offset <= static_cast<long>(place.at) &&
              static_cast<long>(place.at) < r.offset + 8)
            places.push_back(&r);
      // A place in an exception table (what a handler catches) is of the
      // function whose frame the table describes: the frame's entry
      // (.eh_frame) names the table's start, and just before, the
      // function's code.
      if (place.section.starts_with(".gcc_except_table")) {
        const ObjectTables::Reference* table = nullptr;
        for (const auto& r : tables.references)
          if (r.section == ".eh_frame" && r.to == place.section && r.offset <= static_cast<long>(place.at) &&
              (table == nullptr || r.offset > table->offset))
            table = &r;
        const ObjectTables::Reference* code = nullptr;
        for (const auto& r : tables.references)
          if (table != nullptr && r.section == ".eh_frame" && r.at < table->at && tables.code.count(r.to) &&
              (code == nullptr || r.at > code->at))
            code = &r;
        if (code != nullptr) {
          led.push_back({code->to, static_cast<unsigned long>(code->offset), "", 0});
          places.push_back(&led.back());
        }
      }
    }
    if (!found.empty()) return found;
  }
  return "";
}

bool ReadNames(const std::vector<GameUnit>& units, std::vector<ObjectNames>& names) {
  names.assign(units.size(), {});
  std::map<fs::path, size_t> unitOf;
  std::string objects;
  for (size_t u = 0; u < units.size(); ++u) {
    if (units[u].folder.empty()) continue;
    unitOf[units[u].unit.object] = u;
    objects += " " + testing_support::Quoted(units[u].unit.object.string());
  }
  // "object: symbol type [value size]", and after a tab the line the line
  // tables give it.
  std::vector<std::string> lines;
  std::string failure;
  const std::string lister = std::string(VORLANIS_NM) + " -l -A -P -g";
  if (!objects.empty() &&
      !testing_support::RunCommand(
          lister + objects, [&](std::string_view line) { lines.emplace_back(line); }, failure)) {
    for (const auto& [object, u] : unitOf)
      if (!testing_support::RunCommand(
              lister + " " + testing_support::Quoted(object.string()), [](std::string_view) {}, failure))
        names[u].failure = failure;
    return false;
  }
  for (const std::string& line : lines) {
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    const auto unit = unitOf.find(fs::path(line.substr(0, colon)));
    const size_t tab = line.find('\t', colon);
    std::istringstream words(line.substr(colon + 2, tab == std::string::npos ? std::string::npos : tab - colon - 2));
    std::string symbol, type;
    if (unit == unitOf.end() || !(words >> symbol >> type)) continue;
    const std::string where = tab == std::string::npos ? "" : line.substr(tab + 1);
    ObjectNames& of = names[unit->second];
    if (type == "U" || type == "w" || type == "v") {
      of.undefined.emplace(symbol, where);
    } else {
      of.defined.emplace(symbol, where);
      if (type == "W" || type == "V") of.weak.emplace(symbol, where);
    }
  }
  return true;
}

bool LibraryDefines(const std::string& name) {
  // C++'s library, as the test program has it loaded, and what it needs:
  // C's, the mathematics' and the compiler's runtime.
  static void* const library = ::dlopen("libstdc++.so.6", RTLD_NOW | RTLD_NOLOAD);
  return library != nullptr && ::dlsym(library, name.c_str()) != nullptr;
}

}  // namespace layers
