/*
 * Builds the log's lines as CP932 text and appends a batch of them within one opening of the file.
 */
#include "game/play_log.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "console/files.h"
#include "runtime/numform.h"

namespace game {

std::string StampLine(std::string_view kind) {
  const std::string& gap = con::Sjis("　");
  return std::string(kind) + gap + con::Date() + gap + con::Time();
}

std::string StartLine() { return StampLine(con::Sjis("開始")); }
std::string EndLine() { return StampLine(con::Sjis("終了")); }

std::string FloorLine(float deepestFloor) {
  // STR$ puts a space before a number that is not negative, so floor 5 reads "地下 5 階".
  return con::Sjis("地下") + con::StrSingle(deepestFloor) + con::Sjis(" 階");
}

void AppendPlayLog(const std::vector<std::string>& lines) {
  con::FileOpen(kPlayLogFile, con::FileMode::Append);
  for (const auto& line : lines) con::FileWriteLine(line);
  con::FileClose();
}

}  // namespace game
