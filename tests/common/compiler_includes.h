#pragma once
// What each unit of the game includes, as the compiler itself tells it: each
// unit of the build (build/compile_commands.json) run again through the
// compiler's preprocessor, which prints every include directive it meets
// (-dI) and every header it enters. A header a unit had
// entered already (its include guard, #pragma once) is not entered again:
// such an include is taken to the header the compiler's own search order
// finds first (-v).
// The layers test and the labels test hold these includes to their rules.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// One include of a file the compiler read: the file and line of the
// directive (for an -include of the command line, the unit's own source
// and line 0), the directive as the compiler read it (a macro's expanded),
// and the header it reached, each path as the system has it (links
// followed, no "..").
struct CompilerInclude {
  std::filesystem::path from;
  int line = 0;
  std::string directive;
  std::filesystem::path header;
};

// A unit of the build: the folder of src/ whose target compiled it ("app"
// for the programs and their libraries), its source as the build names it,
// and every include the compiler met in it, in order.
struct CompilerUnit {
  std::string folder;
  std::filesystem::path source;
  std::vector<CompilerInclude> includes;
  std::string failure;  // the compiler's own words, where it could not read the unit
};

// Every unit in `build` of a target of a folder of `src` (not the tests' or
// the benchmarks'), several read at a time; and those of the game's own
// build, read once a process.
std::vector<CompilerUnit> ReadGameUnits(const std::filesystem::path& build, const std::filesystem::path& src);
const std::vector<CompilerUnit>& GameUnits();

// The folders the compiler looks in for a header in angle brackets when
// given no folder of its own (its standard library's and the system's), the
// deepest first: a header is named by its path under the first that holds it.
const std::vector<std::filesystem::path>& SystemHeaderFolders();

// Runs `command` by the shell and hands its output to `line`, line by line
// (each without its newline), its standard error kept apart: false where it
// failed, with what it said and the command in `failure`.
bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure);

// Every regular file in a folder of `root` (at any depth), relative to it.
std::vector<std::filesystem::path> FilesInFolders(const std::filesystem::path& root);

}  // namespace testing_support
