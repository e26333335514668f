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
  std::string lastSaveStamp;   // 18 bytes of the last end line after a save line
  float startH = 0, startM = 0, startS = 0;  // the start line read last
};

// Reads the log's lines in order until one that is no start, save or end line.
PlayRecord SumPlayLog(const std::vector<std::string>& lines);
// Adds the span from the last start time to the time "HH:MM:SS".
void AddRunUpTo(PlayRecord& r, const std::string& time);

// The texts that the screen shows and the ranking file receives (CP932).
std::string FirstStartText(const PlayRecord& r);
std::string LastSaveText(const PlayRecord& r);
std::string PlayTimeText(const PlayRecord& r);
std::string CountText(float count);

// The play record from the play log, on the screen or (GameState RecordToFile) onto the ranking file.
void JIKAN(Game& g);

}  // namespace game
