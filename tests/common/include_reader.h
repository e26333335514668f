#pragma once
// The includes of the game's files, read as the compiler reads them: quoted
// or in angle brackets, with any spacing or comments, "%:" for "#", lines
// joined where a backslash ends one (spaces after it too), any line ending,
// a path through "..". The layers test and the labels test both read them
// here, so that a spelling one of them names the other names too.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// What an include names: its header as written and whether it is quoted;
// `readable` is false for an include whose header cannot be read without
// the preprocessor (a macro's).
struct Include {
  bool readable = false;
  bool quoted = false;
  std::string header;
};

// One include of a source file: the line its directive starts on, the
// directive's text after the "#" (each comment in it one space), and what
// it names.
struct IncludeLine {
  int line = 0;
  std::string text;
  Include include;
};

std::vector<IncludeLine> ReadIncludes(const std::string& source);

// The path, relative to `root`, of the header an include from `file` (a
// path relative to `root`) reaches: a quoted header is looked for beside
// the file first, then, as an angle-bracketed one, under `root`. One whose
// path leaves `root` starts with "..", or is empty for an unreadable
// include.
std::filesystem::path ReachedHeader(const std::filesystem::path& root, const std::filesystem::path& file,
                                    const Include& include);
bool LeavesTheTree(const std::filesystem::path& reached);

// Every regular file in a folder of `root` (at any depth), relative to it,
// whatever its name: any file can be included.
std::vector<std::filesystem::path> FilesInFolders(const std::filesystem::path& root);

}  // namespace testing_support
