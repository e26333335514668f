/*
 * Turns a build's recorded commands into units, finds the files each unit's compile opened, and
 * resolves a file's include directives to paths. ReadBuildUnits comes first: the object, source,
 * folder and words it stores are what OpenedFiles and IncludesOf work from. OpenedFiles then takes
 * the first list it can get, from Ninja, from a dependency file or from the compiler itself, while
 * IncludesOf scans the text and repeats the compiler's folder search. Paths meet as map keys and
 * by plain comparison, so both sides go through RealPath or weakly_canonical. Shell commands run
 * through RunCommand, with Quoted guarding the words put into them.
 */
#include "common/compiler_includes.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "common/test_folder.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// The value of a line `  "key": "value",` of compile_commands.json, as CMake
// writes them, one to a line.
std::optional<std::string> JsonValue(const std::string& line, const std::string& key) {
  // The quote, colon and single space are matched exactly, so a key that is only part of another
  // key or of a value does not answer.
  const std::string head = "\"" + key + "\": \"";
  const size_t at = line.find(head);
  if (at == std::string::npos) return std::nullopt;
  std::string value;
  for (size_t i = at + head.size(); i < line.size() && line[i] != '"'; ++i) {
    // A backslash is dropped and the character after it kept, so an escaped quote does not end the
    // value: the four characters \\\" of the file become the two \" that Words then reads as the
    // shell would.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  return value;
}

// The words of a command as the shell splits them: quotes and backslashes
// keep a blank inside a word (a folder whose name has a space).
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from `word` being empty, because a quoted empty argument is still a word: a "b c"
  // '' gives three words, the last of them empty.
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    // Single quotes come first because a backslash has no meaning inside them. Inside double
    // quotes it escapes only the four characters listed below, and before any other it stays in
    // the word as itself.
    if (quote == '\'') {
      if (c == '\'') quote = 0;
      else word += c;
    } else if (c == '\\' && i + 1 < command.size() &&
               (quote == 0 || std::string("\"\\$`").find(command[i + 1]) != std::string::npos)) {
      word += command[++i];
      inWord = true;
    } else if (quote == '"') {
      if (c == '"') quote = 0;
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::exchange(word, ""));
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to push it.
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace

std::vector<std::string> DependencyFileNames(const std::string& text) {
  std::vector<std::string> names;
  std::string name;
  bool afterTarget = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == ' ')) {
      // An escaped blank belongs to the name. An escaped line end separates two names as a blank
      // would, but does not end the rule.
      if (text[++i] == ' ') name += ' ';
      else if (!name.empty()) names.push_back(std::exchange(name, ""));
    } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '$') {
      name += text[++i];
    } else if (c == ':' && !afterTarget && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n')) {
      // Only the first colon with a blank, a line end or nothing after it ends the target; a colon
      // inside a path, or a later one, is part of a name.
      afterTarget = true;
      name.clear();
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (!name.empty() && afterTarget) names.push_back(name);
      name.clear();
      // An unescaped line end closes the first rule. Rules that follow, such as the empty ones -MP
      // adds for each header, would otherwise add their targets as names.
      if (c == '\n' && afterTarget) break;
    } else {
      name += c;
    }
  }
  if (!name.empty() && afterTarget) names.push_back(name);
  return names;
}

namespace {

// One spelling for each file, so that paths from different lists compare equal. The part of the
// path that exists has its links followed and the rest is only tidied, so an object not yet built
// still gets a path; on an error the whole is tidied by its text alone.
fs::path RealPath(const fs::path& folder, const std::string& raw) {
  const fs::path path = fs::path(raw).is_absolute() ? fs::path(raw) : folder / raw;
  std::error_code error;
  const fs::path real = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : real;
}

// The lists Ninja keeps of what each object's compile opened, by object
// (ninja -t deps: an object's line, then its files indented, each from the
// build's folder); nothing where the build is not Ninja's, or where Ninja
// cannot say, and the compiler is asked instead.
std::map<fs::path, std::vector<fs::path>> NinjaRecords(const fs::path& build) {
  std::map<fs::path, std::vector<fs::path>> records;
  std::string failure;
  std::error_code error;
  if (!fs::exists(build / ".ninja_deps", error)) return records;
  // The list of the object whose line was read last. It is null until the first such line, and the
  // map does not move its values as more objects are added, so the pointer stays good.
  std::vector<fs::path>* into = nullptr;
  RunCommand(
      std::string(VORLANIS_MAKE_PROGRAM) + " -C " + Quoted(build.string()) + " -t deps",
      [&](std::string_view line) {
        if (line.starts_with("    ") && into != nullptr) into->push_back(RealPath(build, std::string(line.substr(4))));
        else if (const size_t colon = line.find(": #deps "); colon != std::string::npos)
          into = &records[RealPath(build, std::string(line.substr(0, colon)))];
      },
      failure);
  return records;
}

// The folders a unit's compiler searches for a header: for "..." (after the
// includer's own folder), for <...>, and the files the command line forces
// in (-include, -imacros), each from the command's folder.
struct Search {
  std::vector<fs::path> quoted, angled;
  // Names as the command gives them, not yet joined to a folder: IncludesOf searches for them.
  std::vector<std::string> forced;
};

Search SearchOf(const BuildUnit& unit) {
  Search search;
  // Held back until the system's folders are in, since -idirafter folders are searched after
  // those.
  std::vector<fs::path> after;
  const auto& w = unit.words;
  for (size_t i = 0; i < w.size(); ++i) {
    const bool more = i + 1 < w.size();
    // Joins word `at`, less its first `from` characters, to the command's folder: -Iinc with 2
    // gives inc under it. An absolute path replaces the folder instead of being added to it.
    const auto folder = [&](size_t at, size_t from) { return unit.directory / w[at].substr(from); };
    // The forms with a separate value are tried before the joined ones below, so -I alone takes
    // the next word and is not read as -I with an empty folder.
    if ((w[i] == "-include" || w[i] == "-imacros") && more) search.forced.push_back(w[++i]);
    else if (w[i] == "-iquote" && more) search.quoted.push_back(folder(++i, 0));
    else if ((w[i] == "-I" || w[i] == "-isystem") && more) search.angled.push_back(folder(++i, 0));
    else if (w[i] == "-idirafter" && more) after.push_back(folder(++i, 0));
    else if (w[i].starts_with("-I")) search.angled.push_back(folder(i, 2));
    else if (w[i].starts_with("-isystem")) search.angled.push_back(folder(i, 8));
  }
  search.angled.insert(search.angled.end(), SystemHeaderFolders().begin(), SystemHeaderFolders().end());
  search.angled.insert(search.angled.end(), after.begin(), after.end());
  // Done last, when `angled` is complete: a quoted name falls back on every folder an angled one
  // is looked for in, after the -iquote folders.
  search.quoted.insert(search.quoted.end(), search.angled.begin(), search.angled.end());
  return search;
}

// The file `name` names in the first of `folders` that holds it, or "".
fs::path Found(const std::vector<fs::path>& folders, const std::string& name) {
  for (const fs::path& f : folders) {
    std::error_code error;
    // Only a regular file counts, so a folder that happens to bear a header's name does not end
    // the search.
    if (fs::is_regular_file(f / name, error)) return RealPath(f, name);
  }
  return {};
}

// The cast matters: isalnum is undefined for a negative char, which a byte of UTF-8 text can be.
bool IsWordLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A directive's line and the name it includes, "<...>" or "\"...\"".
struct Directive {
  int line;
  std::string name;
};

// The include directives of a file's text, read as the compiler reads
// them: spliced lines joined, comments and literals passed over (a raw
// literal by its delimiter), "%:" for "#".
std::vector<Directive> Directives(const std::string& raw) {
  std::string text;
  std::vector<int> lineOf;
  int line = 1;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      ++i;
      ++line;
      continue;
    }
    text += raw[i];
    lineOf.push_back(line);
    if (raw[i] == '\n') ++line;
  }
  // Past the end reads as a line end, so the scans below stop there without a bounds check of
  // their own.
  const auto at = [&](size_t i) { return i < text.size() ? text[i] : '\n'; };
  std::vector<Directive> found;
  bool lineStart = true;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      lineStart = true;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      // Blanks leave `lineStart` as it was, and so do comments: a # after either may still open a
      // directive.
      ++i;
    } else if (c == '/' && at(i + 1) == '/') {
      i = std::min(text.find('\n', i), text.size());
    } else if (c == '/' && at(i + 1) == '*') {
      // Clamped before the 2 is added: for a comment never closed, find gives npos, which would
      // wrap round to the start of the text. As it is, the scan ends at the text's end.
      i = std::min(text.find("*/", i + 2), text.size() - 2) + 2;
    } else if (lineStart && (c == '#' || (c == '%' && at(i + 1) == ':'))) {
      size_t j = i + (c == '#' ? 1 : 2);
      while (at(j) == ' ' || at(j) == '\t') ++j;
      size_t k = j;
      while (IsWordLetter(at(k))) ++k;
      const std::string word = text.substr(j, k - j);
      while (at(k) == ' ' || at(k) == '\t') ++k;
      const char open = at(k);
      const size_t close = open == '<' ? text.find('>', k + 1) : open == '"' ? text.find('"', k + 1) : std::string::npos;
      const size_t end = std::min(text.find('\n', i), text.size());
      // A closing mark not found, or found only on a later line, is not below `end`, so a name
      // given by a macro or left open adds nothing.
      if ((word == "include" || word == "include_next" || word == "import") && close < end)
        found.push_back({lineOf[i], text.substr(k, close - k + 1)});
      i = end;
    } else if (c == '"' || c == '\'') {
      lineStart = false;
      size_t j = i + 1;
      while (j < text.size() && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else if (IsWordLetter(c)) {
      lineStart = false;
      // A word, or a number with its separators, whole: BLUR"( is no raw
      // literal, 1'000 no character.
      size_t j = i;
      while (IsWordLetter(at(j)) || (std::isdigit(static_cast<unsigned char>(c)) && at(j) == '\'' && IsWordLetter(at(j + 1))))
        ++j;
      const std::string word = text.substr(i, j - i);
      i = j;
      if (at(j) == '"' && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
        const size_t paren = text.find('(', j);
        // The closing mark is built from the delimiter between the quote and the parenthesis: R"x(
        // ends only at )x", so quotes and lines like #include inside it are passed over.
        const std::string end = ")" + text.substr(j + 1, paren - j - 1) + "\"";
        const size_t close = paren == std::string::npos ? std::string::npos : text.find(end, paren);
        i = close == std::string::npos ? text.size() : close + end.size();
      }
    } else {
      lineStart = false;
      ++i;
    }
  }
  return found;
}

}  // namespace

// A single quote cannot be escaped within single quotes, so each one closes the quoting, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'. An empty word becomes '' and still
// counts as an argument.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure) {
  std::string errors = (fs::temp_directory_path() / "vorlanis-command-XXXXXX").string();
  // Fills in the X's of `errors` in place and creates the file, so the name is this call's own
  // even when OpenedFiles runs several commands at once.
  const int fd = ::mkstemp(errors.data());
  if (fd < 0) {
    failure = "no temporary file";
    return false;
  }
  ::close(fd);
  // The redirection binds to the last simple command of `command`, or to a group in braces as a
  // whole. An error stream the caller redirects inside a group is therefore left as the caller set
  // it.
  FILE* out = ::popen((command + " 2>" + Quoted(errors)).c_str(), "r");
  if (out == nullptr) {
    failure = "cannot start: " + command;
    ::unlink(errors.c_str());
    return false;
  }
  char* buf = nullptr;
  size_t room = 0;
  // getline grows and reuses one buffer, so the view handed to `line` holds only during that call;
  // a caller that keeps the text must copy it.
  for (ssize_t n; (n = ::getline(&buf, &room, out)) >= 0;) {
    if (n > 0 && buf[n - 1] == '\n') --n;
    line(std::string_view(buf, static_cast<size_t>(n)));
  }
  std::free(buf);
  const int status = ::pclose(out);
  // Set on failure only: after a success the caller's string is as it was. The errors are read
  // here, before their file is removed.
  if (status != 0) failure = ReadWholeFile(errors) + "\n(" + command + ")";
  ::unlink(errors.c_str());
  return status == 0;
}

std::vector<BuildUnit> ReadBuildUnits(const fs::path& buildGiven, std::string& failure) {
  const fs::path build = fs::weakly_canonical(buildGiven);
  const fs::path list = build / "compile_commands.json";
  std::vector<BuildUnit> units;
  std::error_code error;
  if (!fs::exists(list, error)) {
    failure = list.string() +
              ": no such file, which CMake writes where "
              "CMAKE_EXPORT_COMPILE_COMMANDS is on";
    return units;
  }
  std::istringstream in(ReadWholeFile(list));
  fs::path directory;
  std::string command;
  for (std::string line; std::getline(in, line);) {
    if (auto v = JsonValue(line, "directory")) directory = *v;
    if (auto v = JsonValue(line, "command")) command = *v;
    // A closing brace ends an entry. The command is emptied when its unit is made, so a brace
    // within the command's own line makes the unit there, and the entry's real end then adds no
    // second one.
    if (line.find('}') == std::string::npos || command.empty()) continue;
    BuildUnit unit;
    unit.directory = directory;
    const std::vector<std::string> words = Words(std::exchange(command, ""));
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      const bool last = i + 1 == words.size();
      // The output is taken out of the words so that the -M run in OpenedFiles prints its rule to
      // standard output, where it is read, and does not write over the object.
      if (w == "-o" && !last) unit.object = RealPath(directory, words[++i]);
      else if (w == "-c" && !last) unit.source = RealPath(directory, words[++i]);
      else if ((w == "-MF" || w == "-MT" || w == "-MQ") && !last) ++i;
      else if (w != "-MD" && w != "-MMD") unit.words.push_back(w);
    }
    units.push_back(std::move(unit));
  }
  if (units.empty()) failure = list.string() + " names no unit";
  return units;
}

void InParallel(size_t count, const std::function<void(size_t)>& each) {
  std::atomic<size_t> next{0};
  // hardware_concurrency may answer 0 where the count is not known; one thread still runs then.
  std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (std::thread& t : threads) {
    t = std::thread([&] {
      // The shared counter gives each index to one thread only, and a thread stops at its first
      // index past the end. With a count of 0 nothing is called. `each` must bear being called
      // from several threads at once.
      for (size_t i; (i = next.fetch_add(1)) < count;) each(i);
    });
  }
  for (std::thread& t : threads) t.join();
}

std::vector<std::vector<fs::path>> OpenedFiles(const fs::path& buildGiven, const std::vector<BuildUnit>& units,
                                               std::vector<std::string>& failures) {
  const fs::path build = fs::weakly_canonical(buildGiven);
  // Both lists get their full size before the threads start, so each thread writes only its own
  // unit's slots and needs no lock.
  std::vector<std::vector<fs::path>> opened(units.size());
  failures.assign(units.size(), "");
  const std::map<fs::path, std::vector<fs::path>> ninja = NinjaRecords(build);
  InParallel(units.size(), [&](size_t u) {
    const BuildUnit& unit = units[u];
    if (const auto record = ninja.find(unit.object); record != ninja.end()) {
      opened[u] = record->second;
    } else if (std::error_code error; fs::exists(unit.object.string() + ".d", error)) {
      for (const std::string& name : DependencyFileNames(ReadWholeFile(unit.object.string() + ".d")))
        opened[u].push_back(RealPath(unit.directory, name));
    } else {
      // No list kept: the compiler says it alone.
      std::string command = "cd " + Quoted(unit.directory.string()) + " &&";
      // Words took the shell's quoting off, so each word is quoted again before the shell reads it
      // a second time.
      for (const std::string& w : unit.words) command += " " + Quoted(w);
      std::string rule, failure;
      if (!RunCommand(
              command + " -M " + Quoted(unit.source.string()), [&](std::string_view l) { (rule += l) += '\n'; },
              failure))
        failures[u] = "the compiler could not say what it opens: " + failure;
      for (const std::string& name : DependencyFileNames(rule)) opened[u].push_back(RealPath(unit.directory, name));
    }
    // What the compiler reads of its own ahead of the source (clang's lists
    // of what its sanitizers leave unchecked) is no file the unit opens.
    std::vector<fs::path>& files = opened[u];
    if (const auto source = std::find(files.begin(), files.end(), unit.source); source != files.end())
      files.erase(files.begin(), source);
    // A reason already given by the failed compiler is kept, since it says more than the empty
    // list does.
    if (files.empty() && failures[u].empty()) failures[u] = "the compiler's list names no file";
  });
  return opened;
}

std::vector<Include> IncludesOf(const fs::path& file, const BuildUnit& unit) {
  const Search search = SearchOf(unit);
  std::vector<Include> includes;
  if (file == unit.source) {
    // A forced name is looked for first in the folder the command runs in, not in the source's own
    // folder, and only for the unit's source: the command line puts it ahead of that file alone.
    std::vector<fs::path> here{unit.directory};
    here.insert(here.end(), search.quoted.begin(), search.quoted.end());
    for (const std::string& name : search.forced)
      if (fs::path found = Found(here, name); !found.empty()) includes.push_back({0, found});
  }
  for (const Directive& d : Directives(ReadWholeFile(file))) {
    const std::string name = d.name.substr(1, d.name.size() - 2);
    // A copy, because the includer's own folder goes in front for a quoted name and differs from
    // file to file.
    std::vector<fs::path> folders = d.name[0] == '<' ? search.angled : search.quoted;
    if (d.name[0] == '"') folders.insert(folders.begin(), file.parent_path());
    if (fs::path found = Found(folders, name); !found.empty()) includes.push_back({d.line, found});
  }
  return includes;
}

const std::vector<fs::path>& SystemHeaderFolders() {
  // The compiler is run once, on the first call. Later calls get the same list, and C++ makes
  // threads that arrive meanwhile wait for it.
  static const std::vector<fs::path> folders = [] {
    std::vector<fs::path> all;
    bool within = false;
    std::string failure;
    // The compiler tells its search on its standard error.
    RunCommand(
        std::string("{ ") + VORLANIS_CXX_COMPILER + " -E -v -x c++ /dev/null -o /dev/null 2>&1; }",
        [&](std::string_view line) {
          if (line.rfind("#include <...>", 0) == 0) within = true;
          else if (line.rfind("End of search list", 0) == 0) within = false;
          else if (within && line.size() > 1 && line[0] == ' ')
            all.push_back(fs::weakly_canonical(std::string(line.substr(1))));
        },
        failure);
    // Depth is the count of a path's parts, so /usr/include/c++/v1 comes before /usr/include, and
    // a header there is named vector and not c++/v1/vector. The sort is stable: folders equally
    // deep keep the compiler's order.
    std::stable_sort(all.begin(), all.end(), [](const fs::path& a, const fs::path& b) {
      return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    return all;
  }();
  return folders;
}

}  // namespace testing_support
