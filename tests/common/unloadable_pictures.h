#pragma once
// Picture files that will not load, for the tests that show a picture is
// skipped and the game goes on: no file at all, a text file, a bitmap cut
// short in its header, an empty file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

struct UnloadablePicture {
  const char* what;
  bool present;  // false: the file is missing
  std::string bytes;
};

inline std::vector<UnloadablePicture> UnloadablePictures() {
  return {{"missing", false, ""},
          {"text", true, "not a picture"},
          {"cut header", true, std::string("BM\x46\0\0\0", 6)},
          {"empty", true, ""}};
}

// Puts the case in place of `file`.
inline void PutPicture(const std::filesystem::path& file, const UnloadablePicture& c) {
  std::filesystem::remove(file);
  if (c.present) std::ofstream(file, std::ios::binary) << c.bytes;
}

}  // namespace testing_support
