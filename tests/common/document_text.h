#pragma once
// The tree's documents as a sentence reads, for the tests that hold a
// figure they tell to the constant the code holds it by.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The section of a Markdown file of the tree under `heading` ("## Music"),
// its runs of spaces and line breaks made single spaces, as a sentence
// reads across its lines.
inline std::string DocumentSection(const std::string& file, const std::string& heading) {
  std::ifstream in(std::filesystem::path(VORLANIS_SOURCE_DIR) / file, std::ios::binary);
  std::string line, text;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inside = line == heading;
    if (!inside) continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word) text += word + ' ';
  }
  return text;
}

// 131072 as "131,072", the documents' way of writing a number.
inline std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

}  // namespace testing_support
