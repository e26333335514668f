#pragma once
// The units of a build, as its compile_commands.json gives them, and what
// the compiler opens for each, and which file included each, asked of its
// preprocessor with the unit's own flags: the dependency file names the
// real path of every file opened, whatever a file says of itself (no #line,
// line marker or #pragma renames them); the tree of includes (-H) says
// which file included each, and the include directives it echoes (-dI)
// each include of a file opened already, which the tree leaves out, so that
// a file of a unity batch is judged by its own includes, whatever the files
// before it opened. The build keeps no account of its own: any generator,
// build type or dependency scanning. The layers test and the labels test
// hold these files to their rules.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A file the compiler opened for a unit, and the place among the unit's
// opened files of the one that included it: 0, the source's own, for the
// source itself and for what the command line forces in (-include,
// -imacros); for what a forced file opens, that file's place; and
// kNoIncluder for what the compiler opens of its own (stdc-predef.h). A file
// a line marker seems to enter is none, and what it seems to include is its
// includer's. Each path as the system has it (links followed, no "..").
struct OpenedFile {
  static constexpr size_t kNoIncluder = static_cast<size_t>(-1);
  std::filesystem::path file;
  size_t by = 0;
};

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

// What the compiler opens for `unit`, asked with the unit's own flags: its
// source first, then in the order the compiler opened them, and again where
// a file includes one opened already; where it cannot say, nothing, and
// why in `failure`.
std::vector<OpenedFile> OpenedFiles(const BuildUnit& unit, std::string& failure);

// The folders the compiler looks in for a header in angle brackets when
// given no folder of its own (its standard library's and the system's), the
// deepest first: a header is named by its path under the first that holds it.
const std::vector<std::filesystem::path>& SystemHeaderFolders();

// A word for the shell, quoted.
std::string Quoted(const std::string& word);

// Runs `command` by the shell and hands its output to `line`, line by line
// (each without its newline), its standard error kept apart: false where it
// failed, with what it said and the command in `failure`.
bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure);

}  // namespace testing_support
