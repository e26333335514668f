#pragma once
// The play record (JIKAN): the play log summed up into the first start, the
// last save, the play time and the counts of starts and saves.
#include <string>
#include <vector>

#include "game/game.h"

namespace game {

struct PlayRecord {
  float starts = 0;
  float saves = 0;
  float hours = 0, minutes = 0, seconds = 0;
  std::string firstStartDate;  // 8 bytes "YY/MM/DD" of the first start line
  std::string startDate;       // the date of the start line read last
  std::string lastSaveStamp;   // 18 bytes of the last end line after a save line
  float startH = 0, startM = 0, startS = 0;  // the start line read last
};

// Sums the log's start, save and end lines in order; other lines are passed over.
PlayRecord SumPlayLog(const std::vector<std::string>& lines);
// Adds the span from the last start to the date "YY/MM/DD" and time "HH:MM:SS":
// the clock times modulo a day, and the whole days between the two dates.
void AddRunUpTo(PlayRecord& r, const std::string& date, const std::string& time);
// Whether the first start line gave a date that can be shown.
bool HasFirstStartDate(const PlayRecord& r);

// The texts that the screen shows and the ranking file receives (CP932).
std::string FirstStartText(const PlayRecord& r);
std::string LastSaveText(const PlayRecord& r);
std::string PlayTimeText(const PlayRecord& r);
std::string CountText(float count);

// The play record from the play log, on the screen or (GameState RecordToFile) onto the ranking file.
void JIKAN(Game& g);

// The play record of the log and the run under way: ten rows, heading and
// text in turn (first start, last save, play time, starts, saves); the rows
// left out (no readable first start, no save) are empty.
std::vector<std::string> PlayRecordRows();
// The same rows without the empty ones, as the ranking file holds them.
std::vector<std::string> PlayRecordLines();

}  // namespace game
