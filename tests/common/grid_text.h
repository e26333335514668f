#pragma once
// A captured text grid made easy to compare with an expected screen: each
// line without its trailing blanks, and no empty lines at the end.
#include <string>

#include "common/test_folder.h"

namespace testing_support {

inline std::string GridText(const std::string& name) {
  const std::string grid = ReadWholeFile(OwnFile(name));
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

// An expected screen written as a raw string literal that starts on the line
// after its opening quote.
inline std::string Screen(const char* text) { return text[0] == '\n' ? text + 1 : text; }

// Script lines that capture the grid as NAME (read back by GridText) and the
// picture as NAME.png in build/screens/, for looking at.
inline std::string GridAndShot(const std::string& name) {
  return "grid " + OwnFile(name) + "\nshot " + ScreenFile(name + ".png") + "\n";
}

}  // namespace testing_support
