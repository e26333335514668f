#pragma once
// A fixed table too large to write out in its test is held against a dump
// of it kept beside the test, in tests/<folder>/tables/<table>.txt: one line
// an entry, the entry's name, a tab and its values. Where the values of an
// entry run long, the line keeps their count and an FNV-1a digest instead,
// so a dump stays small enough to read and to diff. A difference fails the
// test with the table and each entry that differs (the first few) and,
// where a line holds the values themselves, the first value that differs.
//
// When a change to a table is meant, write its dump anew and read the diff:
//
//   VORLANIS_TABLES_REWRITE=1 build/vorlanis_tests --gtest_filter='*TableDump*'
//   git diff tests/*/tables/
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace testing_support {

class TableDump {
 public:
  // FILE is under tests/, as "monsters/tables/monster_kinds.txt"; TABLE names the
  // table in a failure.
  TableDump(std::string file, std::string table) : file_(std::move(file)), table_(std::move(table)) {}

  // An entry whose values are printed as they are, blank-separated.
  template <typename T>
  void Add(const std::string& name, const std::vector<T>& values) {
    std::ostringstream text;
    for (size_t i = 0; i < values.size(); ++i) text << (i ? " " : "") << Text(values[i]);
    AddText(name, text.str(), values.size());
  }
  // An entry of COUNT values already written out as TEXT.
  void Add(const std::string& name, const std::string& text, size_t count = 1) { AddText(name, text, count); }

  // Values as runs, lowest index first: "320x600" for 600 values of 320.
  template <typename T>
  static std::string Runs(const std::vector<T>& values) {
    std::string text;
    for (size_t i = 0; i < values.size();) {
      size_t j = i;
      while (j < values.size() && values[j] == values[i]) ++j;
      text += (text.empty() ? "" : " ") + Text(values[i]) + "x" + std::to_string(j - i);
      i = j;
    }
    return text;
  }

  // The FNV-1a digest of bytes, as the dumps write it.
  static std::string Digest(const std::string& bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    char digest[9];
    std::snprintf(digest, sizeof digest, "%08x", h);
    return digest;
  }

  // Compares the entries with the stored dump, or writes the dump under
  // VORLANIS_TABLES_REWRITE.
  ::testing::AssertionResult Matches() const {
    const std::filesystem::path path = std::filesystem::path(VORLANIS_SOURCE_DIR) / "tests" / file_;
    const char* rewrite = std::getenv("VORLANIS_TABLES_REWRITE");
    if (rewrite != nullptr && *rewrite != '\0' && *rewrite != '0') {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream out(path, std::ios::binary);
      for (const std::string& line : lines_) out << line << "\n";
      return out ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "cannot write " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << table_ << ": no stored dump " << path;
    std::vector<std::string> stored;
    for (std::string line; std::getline(in, line);) stored.push_back(line);
    // Every entry that differs, up to a few: a change seldom comes alone.
    auto failure = ::testing::AssertionFailure();
    failure << table_ << ":";
    int told = 0;
    for (size_t i = 0; (i < lines_.size() || i < stored.size()) && told < kMostTold; ++i) {
      if (i < lines_.size() && i < stored.size() && lines_[i] == stored[i]) continue;
      ++told;
      if (i >= stored.size()) {
        failure << "\nentry " << Name(lines_[i]) << " is not in tests/" << file_;
        continue;
      }
      if (i >= lines_.size()) {
        failure << "\nentry " << Name(stored[i]) << " of tests/" << file_ << " is gone";
        continue;
      }
      failure << "\nentry " << Name(lines_[i]);
      if (Name(lines_[i]) != Name(stored[i])) failure << " stands where the dump has " << Name(stored[i]);
      const std::string at = FirstDifference(Values(lines_[i]), Values(stored[i]));
      if (!at.empty()) failure << ", " << at;
      failure << " (line " << i + 1 << ")\n  now:    " << Values(lines_[i]) << "\n  stored: " << Values(stored[i]);
    }
    if (told > 0) return failure << "\n(tests/" << file_ << "; " << kRenew << ")";
    return ::testing::AssertionSuccess();
  }

  // A number in full: a whole one as its digits, any other to the last
  // digit its type keeps.
  template <typename T>
  static std::string Text(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
      char text[40];
      if (value > -1e15 && value < 1e15 && value == std::trunc(value))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
      else
        std::snprintf(text, sizeof text, "%.*g", std::is_same_v<T, float> ? 9 : 17, static_cast<double>(value));
      return text;
    } else {
      std::ostringstream text;
      text << value;
      return text.str();
    }
  }

 private:
  static constexpr int kMostTold = 8;
  static constexpr const char* kRenew = "a change meant is written by VORLANIS_TABLES_REWRITE=1";
  // The longest values a line writes out; longer ones go as their digest.
  static constexpr size_t kLongest = 160;

  void AddText(const std::string& name, const std::string& text, size_t count) {
    if (text.size() <= kLongest) {
      lines_.push_back(name + "\t" + text);
      return;
    }
    lines_.push_back(name + "\t" + std::to_string(count) + " values, digest " + Digest(text));
  }

  static std::string Name(const std::string& line) { return line.substr(0, line.find('\t')); }
  static std::string Values(const std::string& line) {
    const size_t tab = line.find('\t');
    return tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  // "value 3 is 17, stored 16" for lines of written-out values.
  static std::string FirstDifference(const std::string& now, const std::string& stored) {
    if (now.find(" values, digest ") != std::string::npos || stored.find(" values, digest ") != std::string::npos)
      return "";
    std::istringstream a(now), b(stored);
    std::string x, y;
    for (int i = 0;; ++i) {
      const bool hasX = static_cast<bool>(a >> x), hasY = static_cast<bool>(b >> y);
      if (!hasX && !hasY) return "";
      if (!hasX || !hasY || x != y)
        return "value " + std::to_string(i) + " is " + (hasX ? x : "missing") + ", stored " + (hasY ? y : "missing");
    }
  }

  std::string file_, table_;
  std::vector<std::string> lines_;
};

}  // namespace testing_support
