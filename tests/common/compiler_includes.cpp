#include "common/compiler_includes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "common/test_folder.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// The value of a line `  "key": "value",` of compile_commands.json, as CMake
// writes them, one to a line.
std::optional<std::string> JsonValue(const std::string& line, const std::string& key) {
  const std::string head = "\"" + key + "\": \"";
  const size_t at = line.find(head);
  if (at == std::string::npos) return std::nullopt;
  std::string value;
  for (size_t i = at + head.size(); i < line.size() && line[i] != '"'; ++i) {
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
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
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
  if (inWord) words.push_back(word);
  return words;
}

// The files a dependency file's first rule names after its target, in its
// order: make's escapes undone.
std::vector<std::string> DependencyFileNames(const std::string& text) {
  std::vector<std::string> names;
  std::string name;
  bool afterTarget = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == ' ')) {
      if (text[++i] == ' ') name += ' ';
      else if (!name.empty()) names.push_back(std::exchange(name, ""));
    } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '$') {
      name += text[++i];
    } else if (c == ':' && !afterTarget && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n')) {
      afterTarget = true;
      name.clear();
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (!name.empty() && afterTarget) names.push_back(name);
      name.clear();
      if (c == '\n' && afterTarget) break;
    } else {
      name += c;
    }
  }
  if (!name.empty() && afterTarget) names.push_back(name);
  return names;
}

fs::path RealPath(const fs::path& folder, const std::string& raw) {
  const fs::path path = fs::path(raw).is_absolute() ? fs::path(raw) : folder / raw;
  std::error_code error;
  const fs::path real = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : real;
}

// The files a compile of `source` opened, as `OpenedFiles` gives them, from
// the tree the compiler printed (-H: a line a file, as many dots as it is
// deep, a space and its path), the names of its dependency file, in the
// order it opened them, and the include directives it echoed (-dI) among
// its line markers. A file of the tree the compiler opens first where it is
// the next of the dependency file's that the tree shows, or opened again;
// any other is a line marker's name, whose includes are its includer's.
// What the tree does not show the command line forced in (`forced`, the
// words after -include and -imacros), or the compiler itself. An include
// the compiler passed over, of a file it had opened already, is the file it
// names in the folders `searched` (and for "...", its includer's first).
std::vector<OpenedFile> ReadTree(const fs::path& folder, const fs::path& source, const std::string& tree,
                                 const std::vector<std::string>& rule, const std::vector<std::string>& forced,
                                 const std::vector<std::string>& echoed, const std::vector<fs::path>& searched) {
  // Each path worked out once: the line markers name a file again and again.
  std::map<std::string, fs::path> known;
  const auto real = [&](const std::string& raw) -> const fs::path& {
    auto [it, fresh] = known.try_emplace(raw);
    if (fresh) it->second = RealPath(folder, raw);
    return it->second;
  };
  struct TreeLine {
    size_t depth;
    fs::path file;
  };
  std::vector<TreeLine> lines;
  std::set<fs::path> shown;
  std::istringstream in(tree);
  for (std::string line; std::getline(in, line);) {
    const size_t depth = line.find_first_not_of('.');
    if (depth == 0 || depth == std::string::npos || line[depth] != ' ') continue;
    lines.push_back({depth, real(line.substr(depth + 1))});
    shown.insert(lines.back().file);
  }
  std::vector<fs::path> named;
  for (const std::string& name : rule) named.push_back(real(name));
  std::vector<OpenedFile> opened{{source, 0}};
  std::map<fs::path, size_t> placed{{source, 0}};
  // What the tree does not show, the forced files and what they open.
  size_t forcedBy = OpenedFile::kNoIncluder;
  for (const fs::path& file : named) {
    if (shown.count(file) || placed.count(file)) continue;
    const bool isForced = std::any_of(forced.begin(), forced.end(), [&](const std::string& f) {
      return file == RealPath(folder, f) ||
             file.generic_string().ends_with("/" + fs::path(f).lexically_normal().generic_string());
    });
    opened.push_back({file, isForced ? 0 : forcedBy});
    placed.emplace(file, opened.size() - 1);
    if (isForced) forcedBy = opened.size() - 1;
  }
  // The place of the file open at each depth, the source's at 0; the next
  // of the dependency file's names that the tree shows.
  std::vector<size_t> open{0};
  size_t next = 0;
  for (const TreeLine& line : lines) {
    while (next < named.size() && (placed.count(named[next]) || !shown.count(named[next]))) ++next;
    open.resize(std::min(line.depth, open.size()));
    if (!placed.count(line.file) && (next == named.size() || line.file != named[next])) {
      open.push_back(open.back());
      continue;
    }
    opened.push_back({line.file, open.back()});
    placed.emplace(line.file, opened.size() - 1);
    open.push_back(opened.size() - 1);
  }
  // The includes echoed, each in the file the line markers last named.
  fs::path current;
  for (const std::string& line : echoed) {
    if (line.starts_with("# ")) {
      const size_t from = line.find('"'), to = line.rfind('"');
      if (from != std::string::npos && to > from) current = real(line.substr(from + 1, to - from - 1));
      continue;
    }
    const size_t from = line.find_first_of("<\"", 8);
    const size_t to = from == std::string::npos ? from : line.find(line[from] == '<' ? '>' : '"', from + 1);
    const auto by = placed.find(current);
    if (!line.starts_with("#include ") || to == std::string::npos || by == placed.end()) continue;
    const std::string name = line.substr(from + 1, to - from - 1);
    std::vector<fs::path> folders = searched;
    if (line[from] == '"') folders.insert(folders.begin(), current.parent_path());
    for (const fs::path& f : folders) {
      std::error_code error;
      if (!fs::exists(f / name, error)) continue;
      const auto file = placed.find(real((f / name).string()));
      if (file != placed.end()) opened.push_back({file->first, by->second});
      break;
    }
  }
  return opened;
}

}  // namespace

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure) {
  std::string errors = (fs::temp_directory_path() / "vorlanis-command-XXXXXX").string();
  const int fd = ::mkstemp(errors.data());
  if (fd < 0) {
    failure = "no temporary file";
    return false;
  }
  ::close(fd);
  FILE* out = ::popen((command + " 2>" + Quoted(errors)).c_str(), "r");
  if (out == nullptr) {
    failure = "cannot start: " + command;
    ::unlink(errors.c_str());
    return false;
  }
  char* buf = nullptr;
  size_t room = 0;
  for (ssize_t n; (n = ::getline(&buf, &room, out)) >= 0;) {
    if (n > 0 && buf[n - 1] == '\n') --n;
    line(std::string_view(buf, static_cast<size_t>(n)));
  }
  std::free(buf);
  const int status = ::pclose(out);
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
    if (line.find('}') == std::string::npos || command.empty()) continue;
    BuildUnit unit;
    unit.directory = directory;
    const std::vector<std::string> words = Words(std::exchange(command, ""));
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      const bool last = i + 1 == words.size();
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

std::vector<OpenedFile> OpenedFiles(const BuildUnit& unit, std::string& failure) {
  const auto temporary = [](const char* name) {
    std::string path = (fs::temp_directory_path() / name).string();
    const int fd = ::mkstemp(path.data());
    if (fd >= 0) ::close(fd);
    return fd < 0 ? "" : path;
  };
  const std::string rule = temporary("vorlanis-rule-XXXXXX"), tree = temporary("vorlanis-tree-XXXXXX");
  if (rule.empty() || tree.empty()) {
    failure = "no temporary file";
    return {};
  }
  std::string command = "{ cd " + Quoted(unit.directory.string()) + " &&";
  std::vector<std::string> forced;
  std::vector<fs::path> searched;
  for (size_t i = 0; i < unit.words.size(); ++i) {
    const std::string& w = unit.words[i];
    command += " " + Quoted(w);
    const bool more = i + 1 < unit.words.size();
    if ((w == "-include" || w == "-imacros") && more) forced.push_back(unit.words[i + 1]);
    if ((w == "-isystem" || w == "-I" || w == "-idirafter") && more)
      searched.push_back(unit.directory / unit.words[i + 1]);
    else if (w.starts_with("-I")) searched.push_back(unit.directory / w.substr(2));
  }
  searched.insert(searched.end(), SystemHeaderFolders().begin(), SystemHeaderFolders().end());
  command += " -E -dI -H -MD -MF " + Quoted(rule) + " -o - " + Quoted(unit.source.string()) + " 2>" + Quoted(tree) +
             " || echo '#failed'; } | grep '^#'";
  std::vector<std::string> echoed;
  bool failed = !RunCommand(
      command, [&](std::string_view l) { echoed.emplace_back(l); }, failure);
  failed = failed || std::find(echoed.begin(), echoed.end(), "#failed") != echoed.end();
  const std::string said = ReadWholeFile(tree);
  const std::vector<std::string> names = DependencyFileNames(ReadWholeFile(rule));
  ::unlink(rule.c_str());
  ::unlink(tree.c_str());
  if (failed || names.empty()) {
    std::string errors;
    std::istringstream lines(said);
    for (std::string l; std::getline(lines, l);)
      if (!l.starts_with(".")) errors += l + "\n";
    failure = "the compiler could not say what it opens: " + errors + failure;
    return {};
  }
  return ReadTree(unit.directory, unit.source, said, names, forced, echoed, searched);
}

const std::vector<fs::path>& SystemHeaderFolders() {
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
    std::stable_sort(all.begin(), all.end(), [](const fs::path& a, const fs::path& b) {
      return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    return all;
  }();
  return folders;
}

}  // namespace testing_support
