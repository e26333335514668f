#include "common/compiler_includes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "common/test_folder.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

struct CompileCommand {
  fs::path directory;
  std::string command;
};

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

std::vector<CompileCommand> ReadCompileCommands(const fs::path& build) {
  std::vector<CompileCommand> commands;
  std::istringstream in(ReadWholeFile(build / "compile_commands.json"));
  CompileCommand c;
  for (std::string line; std::getline(in, line);) {
    if (auto v = JsonValue(line, "directory")) c.directory = *v;
    if (auto v = JsonValue(line, "command")) c.command = *v;
    if (line.find('}') != std::string::npos) {
      commands.push_back(c);
      c = {};
    }
  }
  return commands;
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

// Paths as the system has them, each worked out once.
class RealPaths {
 public:
  fs::path Of(const fs::path& folder, const std::string& raw) {
    const fs::path path = fs::path(raw).is_absolute() ? fs::path(raw) : folder / raw;
    auto [it, fresh] = real_.try_emplace(path.string());
    if (fresh) {
      std::error_code error;
      it->second = fs::weakly_canonical(path, error);
      if (error) it->second = path.lexically_normal();
    }
    return it->second;
  }

 private:
  std::unordered_map<std::string, fs::path> real_;
};

// The words of a command, split where CMake splits them (no game unit's
// command quotes a space).
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The files a compile of `source` opened, as `BuildUnit::opened`: each of
// the tree the compiler printed under the file it names as its includer;
// where `rule` (its dependency file) is given, only what it names, and every
// file it names.
std::vector<OpenedFile> ReadTree(RealPaths& real, const fs::path& folder, const fs::path& source,
                                 std::string_view tree, const std::string& rule) {
  std::vector<fs::path> named;
  for (const std::string& name : DependencyFileNames(rule)) named.push_back(real.Of(folder, name));
  const std::set<fs::path> compiled(named.begin(), named.end());
  std::vector<OpenedFile> opened{{source, 0}};
  std::set<fs::path> placed{source};
  // The place of the file open at each depth, the source's at 0.
  std::vector<size_t> open{0};
  while (!tree.empty()) {
    const size_t end = std::min(tree.find('\n'), tree.size());
    const std::string_view line = tree.substr(0, end);
    tree.remove_prefix(std::min(end + 1, tree.size()));
    const size_t depth = line.find_first_not_of('.');
    if (depth == 0 || depth == std::string_view::npos || line[depth] != ' ') continue;
    open.resize(std::min(depth, open.size()));
    const fs::path file = real.Of(folder, std::string(line.substr(depth + 1)));
    if (!rule.empty() && !compiled.count(file)) {
      open.push_back(open.back());
      continue;
    }
    opened.push_back({file, open.back()});
    placed.insert(file);
    open.push_back(opened.size() - 1);
  }
  for (const fs::path& file : named)
    if (placed.insert(file).second) opened.push_back({file, 0});
  return opened;
}

}  // namespace

bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure) {
  std::string errors = (fs::temp_directory_path() / "vorlanis-command-XXXXXX").string();
  const int fd = ::mkstemp(errors.data());
  if (fd < 0) {
    failure = "no temporary file";
    return false;
  }
  ::close(fd);
  FILE* out = ::popen((command + " 2>" + errors).c_str(), "r");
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

std::vector<OpenedFile> ReadIncludeTree(const fs::path& folder, const fs::path& source, std::string_view tree) {
  RealPaths real;
  return ReadTree(real, folder, source, tree, "");
}

std::vector<BuildUnit> ReadBuildUnits(const fs::path& buildGiven) {
  const fs::path build = fs::weakly_canonical(buildGiven);
  RealPaths real;
  std::vector<BuildUnit> units;
  for (const CompileCommand& c : ReadCompileCommands(build)) {
    BuildUnit unit;
    unit.directory = c.directory;
    fs::path source;
    const std::vector<std::string> words = Words(c.command);
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      if (w == "-o" && i + 1 < words.size()) unit.object = real.Of(c.directory, words[++i]);
      else if (w == "-c" && i + 1 < words.size()) source = real.Of(c.directory, words[++i]);
      else unit.flags += (unit.flags.empty() ? "" : " ") + w;
    }
    const fs::path tree = unit.object.string() + ".includes", rule = unit.object.string() + ".opened";
    std::error_code error;
    if (fs::exists(tree, error) && fs::exists(rule, error)) {
      unit.opened = ReadTree(real, c.directory, source, ReadWholeFile(tree), ReadWholeFile(rule));
    } else {
      unit.opened = {{source, 0}};
      unit.failure = "the build keeps no account of what the compiler opened for it";
    }
    units.push_back(std::move(unit));
  }
  return units;
}

const std::vector<BuildUnit>& GameBuildUnits() {
  static const std::vector<BuildUnit> units = ReadBuildUnits(VORLANIS_BUILD_DIR);
  return units;
}

const std::vector<fs::path>& SystemHeaderFolders() {
  static const std::vector<fs::path> folders = [] {
    std::vector<fs::path> all;
    bool within = false;
    std::string failure;
    // The compiler tells its search on its standard error.
    RunCommand(std::string("{ ") + VORLANIS_CXX_COMPILER + " -E -v -x c++ /dev/null -o /dev/null 2>&1; }",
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
