#include "common/compiler_includes.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "common/test_folder.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

struct CompileCommand {
  fs::path directory;
  std::string command;
  fs::path file;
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
    if (auto v = JsonValue(line, "file")) c.file = *v;
    if (line.find('}') != std::string::npos) {
      commands.push_back(c);
      c = {};
    }
  }
  return commands;
}

// The word after `flag` in a command ("" for none).
std::string WordAfter(const std::string& command, const std::string& flag) {
  const size_t at = command.find(" " + flag + " ");
  if (at == std::string::npos) return "";
  const size_t from = at + flag.size() + 2;
  return command.substr(from, command.find(' ', from) - from);
}

// The folder of `src` whose target built `object` (a path relative to the
// command's folder), or "" for the tests' and the benchmarks'.
std::string FolderOf(const fs::path& build, const fs::path& src, const CompileCommand& c, const std::string& object) {
  if (fs::path(c.directory).lexically_normal() == (build / "src" / "app").lexically_normal()) return "app";
  if (fs::path(c.directory).lexically_normal() != build.lexically_normal()) return "";
  const std::string prefix = "CMakeFiles/vorlanis_", suffix = ".dir";
  if (object.rfind(prefix, 0) != 0) return "";
  const size_t end = object.find('/', prefix.size());
  const std::string target = object.substr(prefix.size(), end - prefix.size());
  if (target.size() <= suffix.size() || target.compare(target.size() - suffix.size(), suffix.size(), suffix) != 0)
    return "";
  const std::string folder = target.substr(0, target.size() - suffix.size());
  return fs::is_directory(src / folder) ? folder : "";
}

// The folders a command's compiler looks in: for a header in quotes (after
// the includer's own), and for one in angle brackets.
struct SearchOrder {
  std::vector<fs::path> quoted, angled;
};

SearchOrder Search(const std::string& flags) {
  SearchOrder order;
  std::vector<fs::path>* into = nullptr;
  std::string failure;
  // The compiler tells its search on its standard error.
  RunCommand("{ " + flags + " -E -v -x c++ /dev/null -o /dev/null 2>&1; }", [&](std::string_view line) {
    if (line.rfind("#include \"...\"", 0) == 0) into = &order.quoted;
    else if (line.rfind("#include <...>", 0) == 0) into = &order.angled;
    else if (line.rfind("End of search list", 0) == 0) into = nullptr;
    else if (into != nullptr && line.size() > 1 && line[0] == ' ') into->push_back(std::string(line.substr(1)));
  }, failure);
  return order;
}

class UnitReader {
 public:
  UnitReader(CompilerUnit& unit, const SearchOrder& search) : unit_(unit), search_(search) {}

  void Line(std::string_view line) {
    if (line.size() > 2 && line[0] == '#' && line[1] == ' ' && std::isdigit(static_cast<unsigned char>(line[2]))) {
      Marker(line);
      return;
    }
    // The directive as written, "%:" for "#" among it.
    const size_t word = line.rfind("%:", 0) == 0 ? 2 : line.rfind('#', 0) == 0 ? 1 : 0;
    if (word > 0 && (line.compare(word, 7, "include") == 0 || line.compare(word, 6, "import") == 0)) {
      Settle();
      // What a library's own headers include is the library's.
      if (!files_.empty() && !files_.back().system)
        pending_ = CompilerInclude{files_.back().name, lineNo_, std::string(line), {}};
    } else if (line.find_first_not_of(" \t") != std::string::npos) {
      Settle();
    }
    ++lineNo_;
  }

  void End() { Settle(); }

 private:
  // A line marker: `# N "file" flags`, 1 entering the file, 2 back in it.
  void Marker(std::string_view line) {
    std::istringstream in(std::string(line.substr(2)));
    int n = 0;
    in >> n;
    in >> std::ws;
    std::string file;
    if (in.get() == '"') std::getline(in, file, '"');
    bool enters = false, returns = false, system = false;
    for (int flag; in >> flag;) {
      enters = enters || flag == 1;
      returns = returns || flag == 2;
      system = system || flag == 3;
    }
    if (enters) {
      const fs::path header = Real(file);
      entered_.insert(header);
      if (pending_) {
        pending_->from = Real(pending_->from.string());
        pending_->header = header;
        unit_.includes.push_back(*pending_);
        pending_.reset();
      } else if (!files_.empty() && files_.back().name == "<command-line>") {
        unit_.includes.push_back({unit_.source, 0, "-include " + file, header});
      }
      files_.push_back({file, system});
    } else {
      // The marker that follows a directive names the file it is in again,
      // before the header it enters: only a return settles it.
      if (returns) {
        Settle();
        if (!files_.empty()) files_.pop_back();
      }
      if (files_.empty()) files_.push_back({file, system});
      else files_.back() = {file, system};
    }
    lineNo_ = n;
  }

  // A directive that entered no header: one the unit had entered already,
  // which the compiler found where its search finds it first. A line that
  // only looks like a directive (in a comment the preprocessor passed on,
  // or in a string of many lines) names no header entered before, and is
  // no include.
  void Settle() {
    if (!pending_) return;
    const std::string& d = pending_->directive;
    const size_t open = d.find_first_of("<\"");
    const size_t close = open == std::string::npos ? open : d.find(d[open] == '<' ? '>' : '"', open + 1);
    if (close != std::string::npos) {
      const fs::path written = d.substr(open + 1, close - open - 1);
      std::vector<fs::path> folders;
      if (d[open] == '"') {
        folders.push_back(fs::path(pending_->from).parent_path());
        folders.insert(folders.end(), search_.quoted.begin(), search_.quoted.end());
      }
      folders.insert(folders.end(), search_.angled.begin(), search_.angled.end());
      for (const fs::path& folder : folders) {
        if (fs::is_regular_file(folder / written)) {
          pending_->header = Real((folder / written).string());
          break;
        }
      }
    }
    pending_->from = Real(pending_->from.string());
    if (EnteredBefore(pending_->header)) unit_.includes.push_back(*pending_);
    pending_.reset();
  }

  // Whether the unit entered the header, or one of the same bytes, which
  // the compiler takes for the same header after a #pragma once.
  bool EnteredBefore(const fs::path& header) {
    if (header.empty()) return false;
    if (entered_.count(header) != 0) return true;
    std::error_code error;
    const auto size = fs::file_size(header, error);
    if (error) return false;
    const std::string bytes = ReadWholeFile(header);
    return std::any_of(entered_.begin(), entered_.end(), [&](const fs::path& other) {
      std::error_code e;
      return fs::file_size(other, e) == size && !e && ReadWholeFile(other) == bytes;
    });
  }

  fs::path Real(const std::string& raw) {
    auto [it, fresh] = real_.try_emplace(raw);
    if (fresh) {
      std::error_code error;
      it->second = fs::weakly_canonical(raw, error);
      if (error) it->second = fs::path(raw).lexically_normal();
    }
    return it->second;
  }

  CompilerUnit& unit_;
  const SearchOrder& search_;
  // The file the compiler reads now, and those it entered it from, each
  // with whether the compiler takes it for a system header.
  struct Reading {
    std::string name;
    bool system = false;
  };
  std::vector<Reading> files_;
  int lineNo_ = 0;
  std::optional<CompilerInclude> pending_;
  std::set<fs::path> entered_;
  std::unordered_map<std::string, fs::path> real_;
};

}  // namespace

bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure) {
  char errors[] = "/tmp/vorlanis-command-XXXXXX";
  const int fd = ::mkstemp(errors);
  if (fd < 0) {
    failure = "no temporary file";
    return false;
  }
  ::close(fd);
  FILE* out = ::popen((command + " 2>" + errors).c_str(), "r");
  if (out == nullptr) {
    failure = "cannot start: " + command;
    ::unlink(errors);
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
  ::unlink(errors);
  return status == 0;
}

std::vector<CompilerUnit> ReadGameUnits(const fs::path& build, const fs::path& src) {
  struct Job {
    CompileCommand command;
    std::string folder, object;
  };
  std::vector<Job> jobs;
  for (const CompileCommand& c : ReadCompileCommands(build)) {
    const std::string object = WordAfter(c.command, "-o");
    const std::string folder = FolderOf(build, src, c, object);
    if (!folder.empty()) jobs.push_back({c, folder, object});
  }
  std::vector<CompilerUnit> units(jobs.size());
  std::map<std::string, SearchOrder> searches;
  std::mutex m;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      const Job& job = jobs[i];
      CompilerUnit& unit = units[i];
      unit.folder = job.folder;
      unit.source = job.command.file;
      // The unit's own command, but for what it writes: the preprocessor's
      // account of its includes instead of an object.
      std::string flags = job.command.command;
      for (const std::string& part : {" -o " + job.object, " -c " + job.command.file.string()}) {
        const size_t at = flags.find(part);
        if (at != std::string::npos) flags.erase(at, part.size());
      }
      const std::string cd = "cd '" + job.command.directory.string() + "' && ";
      SearchOrder search;
      {
        std::unique_lock<std::mutex> lock(m);
        auto found = searches.find(flags);
        if (found == searches.end()) {
          lock.unlock();
          search = Search(cd + flags);
          lock.lock();
          searches.emplace(flags, search);
        } else {
          search = found->second;
        }
      }
      UnitReader reader(unit, search);
      RunCommand(cd + flags + " -E -dI -o - " + job.command.file.string(),
                 [&](std::string_view line) { reader.Line(line); }, unit.failure);
      reader.End();
    }
  };
  std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (std::thread& t : threads) t = std::thread(work);
  for (std::thread& t : threads) t.join();
  return units;
}

const std::vector<CompilerUnit>& GameUnits() {
  static const std::vector<CompilerUnit> units =
      ReadGameUnits(VORLANIS_BUILD_DIR, fs::path(VORLANIS_SOURCE_DIR) / "src");
  return units;
}

const std::vector<fs::path>& SystemHeaderFolders() {
  static const std::vector<fs::path> folders = [] {
    std::vector<fs::path> all = Search(VORLANIS_CXX_COMPILER).angled;
    for (fs::path& f : all) f = fs::weakly_canonical(f);
    std::stable_sort(all.begin(), all.end(), [](const fs::path& a, const fs::path& b) {
      return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    return all;
  }();
  return folders;
}

std::vector<fs::path> FilesInFolders(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = fs::relative(entry.path(), root);
    if (entry.is_regular_file() && std::distance(relative.begin(), relative.end()) > 1) files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace testing_support
