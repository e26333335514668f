#include "settings/music_sets.h"

#include "console/errors.h"
#include "console/files.h"
#include "console/val.h"

namespace game {

std::string SetCharacter(int setIndex) {
  if (setIndex >= 0 && setIndex <= 8) return std::string(1, static_cast<char>(setIndex + 49));
  if (setIndex >= 9 && setIndex <= 34) return std::string(1, static_cast<char>(setIndex + 56));
  return {};
}

int PathStemLength(std::string_view path) {
  if (!path.empty() && path.back() == '\\') return static_cast<int>(path.size());
  const int n = static_cast<int>(path.size()) - 1;
  return n < 0 ? 0 : n;
}

std::string CarriedSetCharacter(std::string_view path) {
  return std::string(path.substr(static_cast<size_t>(PathStemLength(path))));
}

std::string CityFileName(const Game& g, std::string_view path, int format) {
  return std::string(path) + "-CITY." + g.SoundNames[format];
}

bool CityFileExists(const Game& g, std::string_view path, int format) {
  try {
    return con::FileExists(CityFileName(g, path, format));
  } catch (const con::RuntimeError&) {
    // Only a typed folder name of some 250 bytes gets here: no set lies there.
    return false;
  }
}

int SetIndexOfClick(int x, int y) {
  if (y < 195 || y > 390 || x < 37 || x > 604) return -1;
  int column = -1;
  for (int c = 0; c <= 8 && column < 0; ++c)
    if (64 * c + 36 < x && x < 64 * c + 93) column = c;
  if (column < 0) return -1;
  const int row = y > 342 ? 3 : y > 292 ? 2 : y > 242 ? 1 : 0;
  return column + 9 * row;
}

int SetIndexOfKey(std::string_view key) {
  if (key == "\r") return 35;
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'A' && c <= 'Z') return 9 + (c - 'A');
    if (c >= 'a' && c <= 'z') return 9 + (c - 'a');
  }
  const int v = con::ValChar(key);
  return v >= 1 && v <= 9 ? v - 1 : -1;
}

std::string DriveOfClick(int x, int y) {
  if (y < 195 || y > 340 || x < 37 || x > 604) return {};
  int column = -1;
  for (int c = 0; c <= 8 && column < 0; ++c)
    if (64 * c + 36 < x && x < 64 * c + 93) column = c;
  if (column < 0) return {};
  const int row = y > 292 ? 2 : y > 242 ? 1 : 0;
  const int index = column + 9 * row;
  if (index > 25) return {};  // the empty ninth cell of the last row
  return std::string(1, static_cast<char>('A' + index));
}

std::string DriveOfKey(std::string_view key) {
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'A' && c <= 'Z') return std::string(1, c);
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
  }
  return {};
}

int FolderOfClick(int x, int y) {
  if (y < 195 || y > 340 || x < 64 || x > 532) return 0;
  return y < 243 ? 1 : y > 292 ? 3 : 2;
}

}  // namespace game
