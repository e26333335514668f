#pragma once
// The sound settings (WAVC): music sets, the music folder, and the choices
// of its screens. A music set is one character in the music file names
// ("1" to "9", "A" to "Z", or none), so up to 36 sets stand in one folder;
// a set exists for a format when its CITY file is found.
#include <string>
#include <string_view>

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

// The set a click on the set grid or a key names; -1 for none.
int SetIndexOfClick(int x, int y);
int SetIndexOfKey(std::string_view key);

// The drive letter "A" to "Z" (upper case) that a click on the drive grid or
// a key picks, or "" for none. The drive itself is never tested.
std::string DriveOfClick(int x, int y);
std::string DriveOfKey(std::string_view key);
// The folder choice 1 to 3 of a click on the folder screen; 0 for none.
int FolderOfClick(int x, int y);

}  // namespace game
