#pragma once
// What each unit of a build opened, and which file included each, as the
// compiler told it while it compiled the unit: the dependency file it
// writes, kept beside each object as OBJECT.opened by the build's launcher
// (scripts/include-tree.sh), names the real path of every file it opened,
// whatever the file says of itself (no #line, line marker or #pragma
// renames them); the tree it prints (-H), kept as OBJECT.includes, says
// which file included each. Nothing is compiled again to read them. The
// units are the commands of the build's compile_commands.json, so that a
// unit the build no longer makes is not read.
// The layers test and the labels test hold these files to their rules.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A file the compiler opened for a unit, and the place among the unit's
// files of the one that included it: the source's own place, 0, for the
// source, and for a file the tree does not show (a header the command line
// forces in, and what it includes); a file a line marker seems to enter is
// none, and what it seems to include is its includer's. Each path as the
// system has it (links followed, no "..").
struct OpenedFile {
  std::filesystem::path file;
  size_t by = 0;
};

// A unit of the build: its object, the command that made it less its
// output and its source, and every file the compiler opened for it, the
// source first, then in the order the compiler opened them. A header that
// a file includes when it was opened already is there again under that
// file where the compiler says so (clang; GCC leaves it out).
struct BuildUnit {
  std::filesystem::path object;
  std::filesystem::path directory;
  std::string flags;
  std::vector<OpenedFile> opened;
  std::string failure;  // where the build keeps no account of the unit
};

// Every unit of the build in `build`, and those of the game's own build,
// read once a process.
std::vector<BuildUnit> ReadBuildUnits(const std::filesystem::path& build);
const std::vector<BuildUnit>& GameBuildUnits();

// The files a compile of `source` opened as the tree the compiler printed
// says (-H: a line a file, as many dots as it is deep, a space and its path,
// taken from `folder`), as `BuildUnit::opened`; lines of no such form are
// passed over.
std::vector<OpenedFile> ReadIncludeTree(const std::filesystem::path& folder, const std::filesystem::path& source,
                                        std::string_view tree);

// The folders the compiler looks in for a header in angle brackets when
// given no folder of its own (its standard library's and the system's), the
// deepest first: a header is named by its path under the first that holds it.
const std::vector<std::filesystem::path>& SystemHeaderFolders();

// Runs `command` by the shell and hands its output to `line`, line by line
// (each without its newline), its standard error kept apart: false where it
// failed, with what it said and the command in `failure`.
bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure);

}  // namespace testing_support
