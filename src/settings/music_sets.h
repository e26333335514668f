#pragma once
// The sound settings (WAVC): music sets, the music folder, and the choices
// of its screens. A music set is one character in the music file names
// ("1" to "9", "A" to "Z", or none), so up to 36 sets stand in one folder;
// a set exists for a format when its CITY file is found.
#include <string>
#include <string_view>
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game {

// "1" to "9" for 0 to 8, "A" to "Z" for 9 to 34, "" for 35.
std::string SetCharacter(int setIndex);
// The folder part's length: the whole path when it ends in "\" (byte 92),
// otherwise all but its last byte (never below 0).
int PathStemLength(std::string_view path);
// What a new folder carries over of the path: its set character, if any.
std::string CarriedSetCharacter(std::string_view path);
// path + "-CITY." + the format's extension.
std::string CityFileName(const Game& g, std::string_view path, int format);
// Whether that file (or a folder of that name) is there. A name too long to
// search counts as not found.
bool CityFileExists(const Game& g, std::string_view path, int format);

// The set grid's cells, valued by set index 0 to 35: the keys "1" to "9",
// "A" to "Z" in either case, and Enter for the last.
std::vector<Choice> SetChoices();

// The drive grid's cells, valued 0 to 25 for "A" to "Z" (their letters in
// either case as keys); the drive itself is never tested.
std::vector<Choice> DriveChoices();
// The drive letter of a cell's value, "" for none (below 0).
std::string DriveLetter(int index);
// The folder choices 1 to 3 by their digits.
ChoiceTable FolderChoices();

}  // namespace game
