#include "settings/music_sets.h"

#include <string_view>

#include "runtime/val.h"
#include "game/scene_music.h"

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
  return MusicFileExists(CityFileName(g, path, format));
}

namespace {

// A grid cell of the set or drive screens. Its rows are cut midway between
// the cells: a cell answers down through the gap below it, the next row from
// two pixels above its boxes, the last row to `bottom`.
Choice GridCell(int i, int rows, int bottom, std::string_view keys) {
  const int c = i % 9, r = i / 9;
  const int x = 64 * c + 37, y = 50 * r + 195;
  return {.box = {x, y, x + 55, y + 45}, .keys = keys, .value = i,
          .hit = {x, r == 0 ? y : y - 2, x + 55, r == rows - 1 ? bottom : y + 47}};
}

constexpr std::string_view kLetterKeys = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";

}  // namespace

std::vector<Choice> SetChoices() {
  static constexpr std::string_view kDigits = "123456789";
  std::vector<Choice> choices;
  for (int i = 0; i <= 35; ++i) {
    const std::string_view keys = i <= 8 ? kDigits.substr(static_cast<size_t>(i), 1)
                                  : i <= 34 ? kLetterKeys.substr(2 * static_cast<size_t>(i - 9), 2)
                                            : std::string_view("\r");
    choices.push_back(GridCell(i, 4, 390, keys));
  }
  return choices;
}

std::vector<Choice> DriveChoices() {
  std::vector<Choice> choices;
  for (int i = 0; i <= 25; ++i) choices.push_back(GridCell(i, 3, 340, kLetterKeys.substr(2 * static_cast<size_t>(i), 2)));
  return choices;
}

std::string DriveLetter(int index) { return index < 0 ? std::string() : std::string(1, static_cast<char>('A' + index)); }

ChoiceTable FolderChoices() {
  // Cut like the grids: each answers down through the gap below it.
  static constexpr Choice kFolders[] = {
      {.box = {64, 195, 532, 240}, .keys = "1", .value = 1, .hit = {64, 195, 532, 242}},
      {.box = {64, 245, 532, 290}, .keys = "2", .value = 2, .hit = {64, 243, 532, 292}},
      {.box = {64, 295, 532, 340}, .keys = "3", .value = 3, .hit = {64, 293, 532, 340}},
  };
  return kFolders;
}

}  // namespace game
