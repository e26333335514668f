#pragma once
// Picture files that will not load, for the tests that show a picture is
// skipped and the game goes on: no file at all, a text file, a bitmap cut
// short in its header, an empty file, and no file but a folder or a FIFO in
// its place (which must not make the game wait).
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

struct UnloadablePicture {
  enum class Kind { Missing, Bytes, Folder, Fifo };
  const char* what;
  Kind kind;
  std::string bytes;  // of Kind::Bytes
};

inline std::vector<UnloadablePicture> UnloadablePictures() {
  using Kind = UnloadablePicture::Kind;
  return {{"missing", Kind::Missing, ""},
          {"text", Kind::Bytes, "not a picture"},
          {"cut header", Kind::Bytes, std::string("BM\x46\0\0\0", 6)},
          {"empty", Kind::Bytes, ""},
          {"a folder", Kind::Folder, ""},
          {"a FIFO", Kind::Fifo, ""}};
}

// Puts the case in place of `file`.
inline void PutPicture(const std::filesystem::path& file, const UnloadablePicture& c) {
  std::filesystem::remove_all(file);
  switch (c.kind) {
    case UnloadablePicture::Kind::Missing: break;
    case UnloadablePicture::Kind::Bytes: std::ofstream(file, std::ios::binary) << c.bytes; break;
    case UnloadablePicture::Kind::Folder: std::filesystem::create_directory(file); break;
    case UnloadablePicture::Kind::Fifo: ::mkfifo(file.c_str(), 0600); break;
  }
}

}  // namespace testing_support
