#include "common/compiler_includes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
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

std::vector<BuildUnit> ReadBuildUnits(const fs::path& buildGiven) {
  const fs::path build = fs::weakly_canonical(buildGiven);
  RealPaths real;
  // Ninja reads each dependency file into its log as the compiler writes
  // it, and deletes it: the log holds them for every output the build still
  // makes. Its paths are the compiler's with each ".." taken away with the
  // folder before it, links or not, so that a climb out of a link is a path
  // that is no file.
  std::map<fs::path, std::vector<std::string>> logged;
  std::string logFailure;
  if (fs::exists(build / "build.ninja")) {
    fs::path* output = nullptr;
    fs::path current;
    RunCommand("cd '" + build.string() + "' && '" + VORLANIS_MAKE_PROGRAM + "' -t deps", [&](std::string_view line) {
      if (line.empty()) {
        output = nullptr;
      } else if (line[0] != ' ') {
        current = real.Of(build, std::string(line.substr(0, line.find(": #deps"))));
        logged[current];
        output = &current;
      } else if (output != nullptr) {
        logged[*output].emplace_back(line.substr(line.find_first_not_of(' ')));
      }
    }, logFailure);
  }
  std::vector<BuildUnit> units;
  for (const CompileCommand& c : ReadCompileCommands(build)) {
    BuildUnit unit;
    unit.directory = c.directory;
    // The command but for what it reads and writes, and for a header it
    // forces in, which is the unit's own and no library's.
    const std::vector<std::string> words = Words(c.command);
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      if (w == "-o" && i + 1 < words.size()) {
        unit.object = real.Of(c.directory, words[++i]);
      } else if ((w == "-c" || w == "-include" || w == "-imacros" || w == "-MT" || w == "-MF" || w == "-MQ") &&
                 i + 1 < words.size()) {
        ++i;
      } else if (w != "-MD" && w != "-MMD" && w != "-MP") {
        unit.flags += (unit.flags.empty() ? "" : " ") + w;
      }
    }
    std::vector<std::string> names;
    fs::path namesFolder = c.directory;
    if (!logged.empty() || !logFailure.empty()) {
      const auto found = logged.find(unit.object);
      if (found != logged.end()) names = found->second;
      namesFolder = build;
      if (!logFailure.empty()) unit.failure = "Ninja's log cannot be read: " + logFailure;
    } else {
      std::error_code error;
      const fs::path depfile = unit.object.string() + ".d";
      if (fs::exists(depfile, error)) names = DependencyFileNames(ReadWholeFile(depfile));
    }
    if (names.empty() && unit.failure.empty())
      unit.failure = "the build keeps no account of what the compiler opened for it";
    for (const std::string& name : names) unit.opened.push_back(real.Of(namesFolder, name));
    units.push_back(std::move(unit));
  }
  return units;
}

const std::vector<BuildUnit>& GameBuildUnits() {
  static const std::vector<BuildUnit> units = ReadBuildUnits(VORLANIS_BUILD_DIR);
  return units;
}

std::set<fs::path> OpenedFor(const fs::path& directory, const std::string& flags, const std::string& text,
                             std::string& failure) {
  char file[] = "/tmp/vorlanis-brought-XXXXXX";
  const int fd = ::mkstemp(file);
  if (fd < 0) {
    failure = "no temporary file";
    return {};
  }
  ::close(fd);
  std::ofstream(file) << text;
  std::string rule;
  const bool read = RunCommand("cd '" + directory.string() + "' && " + flags + " -M -x c++ " + file,
                               [&](std::string_view line) { rule.append(line).append("\n"); }, failure);
  ::unlink(file);
  if (!read) return {};
  std::set<fs::path> opened;
  RealPaths real;
  for (const std::string& name : DependencyFileNames(rule))
    if (name != file) opened.insert(real.Of(directory, name));
  return opened;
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
