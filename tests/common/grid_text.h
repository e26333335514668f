#pragma once
// A captured text grid made easy to compare with an expected screen: each
// line without its trailing blanks, and no empty lines at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"

namespace testing_support {

// A row of marks for rows read after a routine clears its part of the
// screen: what it left unmarked is exactly what it cleared. Row 23 stops at
// column 78, as a character in the grid's last cell would scroll it.
inline std::string MarkedRow(int row, char even, char odd) {
  return std::string(row == 23 ? 79 : 80, row % 2 ? odd : even);
}
inline void MarkRows(int first, int last, char even, char odd) {
  for (int r = first; r <= last; ++r) {
    con::Locate(0, r);
    con::Print(MarkedRow(r, even, odd));
  }
}

inline std::string TrimmedGrid(const std::string& grid) {
  std::string out, line;
  for (const char ch : grid) {
    if (ch != '\n') {
      line += ch;
      continue;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
    line.clear();
  }
  while (out.ends_with("\n\n")) out.pop_back();
  return out;
}

// The grid captured as NAME in the test's own folder, made so.
inline std::string GridText(const std::string& name) { return TrimmedGrid(ReadWholeFile(OwnFile(name))); }

// An expected screen written as a raw string literal that starts on the line
// after its opening quote.
inline std::string Screen(const char* text) { return text[0] == '\n' ? text + 1 : text; }

// The row and column of the first cell where two grids in UTF-8 differ,
// with both rows and a mark under that cell. A column counts cells, as the
// screen does: a double-byte character takes two.
inline std::string FirstDifference(const std::string& found, const std::string& expected) {
  const auto rowOf = [](const std::string& grid, int row) {
    size_t start = 0;
    for (int r = 0; r < row && start != std::string::npos; ++r) {
      start = grid.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos || start >= grid.size()) return std::string();
    return grid.substr(start, grid.find('\n', start) - start);
  };
  int row = 0;
  while (rowOf(found, row) == rowOf(expected, row)) {
    if (row >= con::kRows) return "the rows are alike, but for blank lines at the end\n";
    ++row;
  }
  const std::string a = rowOf(found, row), b = rowOf(expected, row);
  int column = 0;
  for (size_t at = 0;;) {
    const unsigned char lead = static_cast<unsigned char>(at < a.size() ? a[at] : 0);
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at >= a.size() || a.compare(at, length, b, at, length) != 0) break;
    column += static_cast<int>(con::Sjis(a.substr(at, length)).size());
    at += length;
  }
  return "first difference at row " + std::to_string(row) + ", column " + std::to_string(column) +
         ":\n  found:    \"" + a + "\"\n  expected: \"" + b + "\"\n" + std::string(13 + column, ' ') + "^\n";
}

// A captured grid (24 lines) is the expected screen. When it is not, the
// failure names the first cell that differs, and the grid as found is kept
// in build/screens/ as NAME, beside its picture, to look at; GridFileIs reads
// the grid from a file and keeps it under the file's name.
inline ::testing::AssertionResult GridIs(const std::string& grid, const std::string& name, const char* expected) {
  const std::string found = TrimmedGrid(grid);
  if (found == Screen(expected)) return ::testing::AssertionSuccess();
  const std::string kept = ScreenFile(name);
  std::ofstream(kept, std::ios::binary) << found;
  return ::testing::AssertionFailure() << name << ": " << FirstDifference(found, Screen(expected)) << name
                                       << " as found (kept as " << kept << "):\n"
                                       << found << "expected:\n"
                                       << Screen(expected);
}
inline ::testing::AssertionResult GridFileIs(const std::filesystem::path& path, const char* expected) {
  return GridIs(ReadWholeFile(path), path.filename().string(), expected);
}

// The text grid as it stands now (a routine run with a message time of 0
// leaves its last message there), kept in build/screens/ as NAME when it is
// not the expected screen.
inline ::testing::AssertionResult GridNowIs(const std::string& name, const char* expected) {
  const std::filesystem::path path = OwnFile(name);
  std::ofstream(path, std::ios::binary) << con::GridUtf8();
  return GridFileIs(path, expected);
}

// The same for the grid captured as NAME in the test's own folder.
inline ::testing::AssertionResult ScreenIs(const std::string& name, const char* expected) {
  return GridFileIs(OwnFile(name), expected);
}

// Script lines that capture the grid as NAME (read back by GridText) and the
// picture as NAME.png in build/screens/, for looking at.
inline std::string GridAndShot(const std::string& name) {
  return "grid " + OwnFile(name) + "\nshot " + ScreenFile(name + ".png") + "\n";
}

// The same, taken as the game's next pause begins: a message shown for a
// moment and drawn over before the next wait for input.
inline std::string PauseGridAndShot(const std::string& name) {
  return "pause grid " + OwnFile(name) + "\npause shot " + ScreenFile(name + ".png") + "\n";
}

// The script with the screen taken as NAME on the line CAPTURE (at the next
// wait for input) or PAUSE (as the next pause begins).
inline std::string Captured(std::string script, const std::string& name) {
  if (const size_t at = script.find("CAPTURE\n"); at != std::string::npos)
    return script.replace(at, 8, GridAndShot(name));
  if (const size_t at = script.find("PAUSE\n"); at != std::string::npos)
    return script.replace(at, 6, PauseGridAndShot(name));
  return script;
}

}  // namespace testing_support
