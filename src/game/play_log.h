#pragma once
// The play log "RECORD.DAT": one line at every start, the deepest floor and
// one line at every end through EndGame. Only ever appended to.
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr const char* kPlayLogFile = "RECORD.DAT";

// kind + ideographic space + date + ideographic space + time, with the clock read now.
std::string StampLine(std::string_view kind);
std::string StartLine();  // "開始　yy/mm/dd　hh:mm:ss"
std::string EndLine();    // "終了　yy/mm/dd　hh:mm:ss"
// "地下" + the deepest floor as STR$ gives it + " 階".
std::string FloorLine(float deepestFloor);

// One opening of the log for appending: the lines, then every file closed.
void AppendPlayLog(const std::vector<std::string>& lines);

}  // namespace game
