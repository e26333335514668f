#pragma once
// The data steps of start-up, in the order the start-up sequence runs them:
// the name-table file, then (after the save file is loaded and checked) the
// shop stock, the generator's seed, the file version and the deepest-floor
// check, and, after the fixed tables and the roster, the settings, the
// message time with the labyrinth flags, and the adventure count.
#include <string>

#include "game/game.h"
#include "game/save_file.h"

namespace game {

inline constexpr char kNameTableFileName[] = "VORLAN-S.DAT";
inline constexpr int kNameTableLines = 98;

// Opens "VORLAN-S.DAT" and reads its 98 lines into NameSlots 1..13,
// ClassNames, SpellNames 1..60, RaceNames and TrapNames (not 5, 9, 12); the
// file stays open (the save file's reading closes it). Error 54 when the file
// ends early; lines after the 98th are never read.
void ReadNameTable(Game& g);
// The same from lines already at hand.
void ReadNameTable(Game& g, LineSource& in);

// The longest a line of the name table (1 to 98) may be, in bytes: what the
// narrowest place that shows its part's names holds before the next field.
int NameTableLineLimit(int line);

// A line of the name table longer than its limit.
struct LongNameLine {
  int line = 0;  // 1 to 98; 0 when every line keeps to its limit
  int limit = 0;
};
// The first such line of the table as read.
LongNameLine FirstLongNameLine(const Game& g);
// What the player is told of it, after the file's name.
std::string LongNameLineWords(const LongNameLine& l);

// Drop stock digits outside 1..5, keep an item above 14 only from the deepest
// floor INT(item / 2) on (everything above 5000), and keep the five fixed
// items unlimited. Elements 1..1999.
void FilterShopStock(Game& g);
// Title 9, FilterShopStock, then items 1 to 5 unlimited.
void PrepareShopStock(Game& g);

// Title 5; reseed the generator with the seconds of the time text "HH:MM:SS".
void SeedFromClock(Game& g, const std::string& timeText);

// The check value of a deepest floor.
float DeepestCheckValue(float deepest);
// Keep the version as read for the default music path, set the version in
// memory to the current one, and compute GameState.DeepestCheck.
void SetCurrentVersion(Game& g);

// The options from the settings word; the word keeps its units digit.
void RestoreSettings(Game& g);
// The message time (kDefaultMessageTime when the saved one is out of range) and, with a
// valid one, the labyrinth flags with the shop seed shifted by one draw.
void RestoreMessageTime(Game& g);
// GameValues.AdventureCount from rows 1 and 2 of column 84.
void RestoreAdventureCount(Game& g);

}  // namespace game
