// JIKAN: the play record, on the screen or appended to the ranking file.
#include "settings/play_record.h"

#include <string_view>

#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/files.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/val.h"
#include "game/play_log.h"
#include "settings/ranking_file.h"
#include "settings/settings_common.h"

namespace game {
namespace {

float Field(std::string_view text, size_t start1) {
  return static_cast<float>(con::Val(settings::Mid(text, start1, 2)));
}

// A two-digit field without its leading zero below 10.
std::string Trimmed(std::string_view text, size_t start1) {
  const std::string field = settings::Mid(text, start1, 2);
  return Field(text, start1) < 10 ? settings::Right(field, 1) : field;
}

std::string Year(std::string_view text) {
  return (Field(text, 1) > 90 ? "19" : "20") + settings::Mid(text, 1, 2);
}

void AddSpan(PlayRecord& r, float eh, float em, float es) {
  if (r.startS > es) {
    es += 60;
    em -= 1;
  }
  if (r.startM > em) {
    em += 60;
    eh -= 1;
  }
  if (r.startH > eh) eh += 24;
  r.seconds += es - r.startS;
  r.minutes += em - r.startM;
  r.hours += eh - r.startH;
  while (r.seconds > 59) {
    r.seconds -= 60;
    r.minutes += 1;
  }
  while (r.minutes > 59) {
    r.minutes -= 60;
    r.hours += 1;
  }
}

void AddUpTo(PlayRecord& r, std::string_view time) { AddSpan(r, Field(time, 1), Field(time, 4), Field(time, 7)); }

std::vector<std::string> ReadPlayLog(bool& opened) {
  std::vector<std::string> lines;
  opened = false;
  try {
    con::FileOpen(kPlayLogFile, con::FileMode::Input);
    opened = true;
    for (;;) {
      lines.push_back(con::FileReadLine());
      // Every kind of line but the three ends the reading.
      const std::string kind = lines.back().substr(0, 4);
      if (kind != con::Sjis("開始") && kind != con::Sjis("地下") && kind != con::Sjis("終了")) break;
    }
  } catch (const con::RuntimeError& e) {
    // The end of the file ends the reading; a log that cannot be read at all
    // counts as empty (it is written again at the next start).
    if (e.number != 54 && opened) {
      con::FileCloseAll();
      throw;
    }
  }
  con::FileCloseAll();
  return lines;
}

}  // namespace

PlayRecord SumPlayLog(const std::vector<std::string>& lines) {
  PlayRecord r;
  bool saved = false;
  const std::string start = con::Sjis("開始"), save = con::Sjis("地下"), end = con::Sjis("終了");
  for (const std::string& line : lines) {
    if (r.starts == 0) r.firstStartDate = settings::Mid(line, 7, 8);
    const std::string kind = line.substr(0, 4);
    if (kind == start) {
      r.starts += 1;
      saved = false;
      const std::string t = settings::Right(line, 8);
      r.startH = Field(t, 1);
      r.startM = Field(t, 4);
      r.startS = Field(t, 7);
    } else if (kind == save) {
      r.saves += 1;
      saved = true;
    } else if (kind == end) {
      if (saved) r.lastSaveStamp = settings::Right(line, 18);
      AddUpTo(r, settings::Right(line, 8));
    } else {
      break;
    }
  }
  return r;
}

void AddRunUpTo(PlayRecord& r, const std::string& time) { AddUpTo(r, time); }

std::string FirstStartText(const PlayRecord& r) {
  const std::string& d = r.firstStartDate;
  return Year(d) + con::Sjis(" 年　") + Trimmed(d, 4) + con::Sjis(" 月　") + Trimmed(d, 7) + con::Sjis(" 日");
}

std::string LastSaveText(const PlayRecord& r) {
  const std::string& s = r.lastSaveStamp;
  return Year(s) + con::Sjis(" 年 ") + Trimmed(s, 4) + con::Sjis(" 月 ") + Trimmed(s, 7) + con::Sjis(" 日 ") +
         Trimmed(s, 11) + con::Sjis(" 時 ") + Trimmed(s, 14) + con::Sjis(" 分 ") + Trimmed(s, 17) +
         con::Sjis(" 秒");
}

std::string PlayTimeText(const PlayRecord& r) {
  return con::StrSingle(r.hours) + con::Sjis(" 時間  ") + con::StrSingle(r.minutes) + con::Sjis(" 分  ") +
         con::StrSingle(r.seconds) + con::Sjis(" 秒");
}

std::string CountText(float count) { return con::StrSingle(count) + con::Sjis(" 回"); }

void JIKAN(Game& g) {
  bool opened = false;
  const std::vector<std::string> lines = ReadPlayLog(opened);
  PlayRecord r = SumPlayLog(lines);
  const bool toFile = g.GameState[GameState::RecordToFile] != 0;
  if (toFile) {
    con::FileOpen(kRankingFile, con::FileMode::Append);
  } else {
    con::Cls();
  }
  // The run under way counts up to now; without a log there is no start to count from.
  if (opened) AddRunUpTo(r, con::Time());

  std::vector<std::string> texts;
  texts.push_back(con::Sjis("記録開始日"));
  texts.push_back(FirstStartText(r));
  if (r.saves > 0) {
    texts.push_back(con::Sjis("最終セーブ日時"));
    texts.push_back(LastSaveText(r));
  }
  texts.push_back(con::Sjis("プレイ時間"));
  texts.push_back(PlayTimeText(r));
  texts.push_back(con::Sjis("起動回数"));
  texts.push_back(CountText(r.starts));
  texts.push_back(con::Sjis("セーブ回数"));
  texts.push_back(CountText(r.saves));

  if (toFile) {
    for (const std::string& t : texts) con::FileWriteLine(t);
    con::FileClose();
    return;
  }
  // Without a save the two rows stay empty and the rows below keep their places.
  const int ys[] = {2, 41, 82, 121, 162, 201, 242, 281, 322, 361};
  for (size_t i = 0, y = 0; i < texts.size(); ++i, ++y) {
    if (y == 2 && r.saves <= 0) y = 4;
    con::DrawText(40, ys[y], texts[i], 15, 2, 2);
  }
  settings::Button(294, 390, 382, 428);
  con::DrawText(322, 400, con::Sjis("戻る"), 13);
  for (;;) {
    settings::PollKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] == 0) return;
    const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
    if (x > 293 && x < 383 && y > 389) return;
  }
}

}  // namespace game
