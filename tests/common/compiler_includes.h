#pragma once
// What each unit of a build opened, as the build itself keeps it: the
// dependency file the compiler writes beside each object (the Makefiles'
// OBJECT.d), or, where Ninja builds, its log of them (`ninja -t deps`).
// These name the real path of every file the compiler opened, whatever the
// file says of itself: no #line, line marker or #pragma renames them, and
// nothing is compiled again to read them. The units are the commands of
// the build's compile_commands.json, so that a unit the build no longer
// makes is not read.
// The layers test and the labels test hold these files to their rules.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A unit of the build: its object, the command that made it less what it
// reads and writes (its source, its object, its dependency file, and the
// headers the command line forces in), and every file the compiler opened
// for it, the source first, each path as the system has it (links
// followed, no "..").
struct BuildUnit {
  std::filesystem::path object;
  std::filesystem::path directory;
  std::string flags;
  std::vector<std::filesystem::path> opened;
  std::string failure;  // where the build keeps no account of the unit
};

// Every unit of the build in `build`, and those of the game's own build,
// read once a process.
std::vector<BuildUnit> ReadBuildUnits(const std::filesystem::path& build);
const std::vector<BuildUnit>& GameBuildUnits();

// Every file the compiler opens for `text`, compiled alone in `directory`
// with `flags` (a unit's), each path as the system has it: what the headers
// `text` includes bring with them. Empty, with the compiler's words in
// `failure`, where it cannot read it.
std::set<std::filesystem::path> OpenedFor(const std::filesystem::path& directory, const std::string& flags,
                                          const std::string& text, std::string& failure);

// The folders the compiler looks in for a header in angle brackets when
// given no folder of its own (its standard library's and the system's), the
// deepest first: a header is named by its path under the first that holds it.
const std::vector<std::filesystem::path>& SystemHeaderFolders();

// Runs `command` by the shell and hands its output to `line`, line by line
// (each without its newline), its standard error kept apart: false where it
// failed, with what it said and the command in `failure`.
bool RunCommand(const std::string& command, const std::function<void(std::string_view)>& line, std::string& failure);

}  // namespace testing_support
