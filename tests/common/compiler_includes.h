#pragma once
// The units of a build, as its compile_commands.json gives them, and what
// the compiler opened for each as the build kept it: the dependency file
// the compiler wrote beside the object (Make), or Ninja's record of the
// same (ninja -t deps), which names the real path of every file opened,
// whatever a file says of itself (no #line, line marker or #pragma renames
// them). Where the build kept no list (CMake's own dependency scanning),
// the compiler is asked for it alone (-M), with the unit's own flags.
// Which file included which is read from the include directives of the
// game's own files, each to the file the compiler's search finds and only
// where the compiler opened that file. The layers test and the labels test
// hold these files to their rules.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A unit of the build: its object, its source (a file of the game, or the
// build's batch of a folder's files), and its command's words less the
// output's, the source's and the dependency file's.
struct BuildUnit {
  std::filesystem::path object;
  std::filesystem::path source;
  std::filesystem::path directory;
  std::vector<std::string> words;
};

// Every unit of the build in `build`; "" in `failure`, or what kept the
// build's commands from being read.
std::vector<BuildUnit> ReadBuildUnits(const std::filesystem::path& build, std::string& failure);

// The files the compiler opened for each of `units` of the build in
// `build`, the source first, each as the system has it (links followed, no
// ".."); for a unit whose list cannot be had, nothing, and why in its
// `failures`.
std::vector<std::vector<std::filesystem::path>> OpenedFiles(const std::filesystem::path& build,
                                                             const std::vector<BuildUnit>& units,
                                                             std::vector<std::string>& failures);

// The files a dependency file's first rule names after its target, in its
// order: make's escapes undone.
std::vector<std::string> DependencyFileNames(const std::string& text);

// An include directive of a file: its line (0 for one the command line
// gives, -include), and the file the compiler's search for it finds.
struct Include {
  int line = 0;
  std::filesystem::path file;
};

// The include directives of `file` that `unit`'s compiler would follow,
// each to the file its search finds (for "...", the includer's folder
// first); those it can find no file for are left out. Comments, literals
// and spliced lines are read as the compiler reads them; a directive whose
// name is a macro's is left out.
std::vector<Include> IncludesOf(const std::filesystem::path& file, const BuildUnit& unit);

// The folders the compiler looks in for a header in angle brackets when
// given no folder of its own (its standard library's and the system's), the
// deepest first: a header is named by its path under the first that holds it.
const std::vector<std::filesystem::path>& SystemHeaderFolders();

// `each` of 0 to `count` - 1, as many at once as the machine has cores.
void InParallel(size_t count, const std::function<void(size_t)>& each);

// A word for the shell, quoted.
std::string Quoted(const std::string& word);

// Runs `command` by the shell and hands its output to `line`, line by line
// (each without its newline), its standard error kept apart: false where it
// failed, with what it said and the command in `failure`.
bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure);

}  // namespace testing_support
