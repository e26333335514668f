// JIKAN: the play record, on the screen or appended to the ranking file.
#include "settings/play_record.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/choices.h"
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

// Days since a fixed day of the date "YY/MM/DD" (years above 90 in the
// 1900s), or -1 when the text is no such date.
long DayNumber(std::string_view date) {
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return -1;
  for (size_t i : {0, 1, 3, 4, 6, 7})
    if (date[i] < '0' || date[i] > '9') return -1;
  const long yy = Field(date, 1), m = Field(date, 4), d = Field(date, 7);
  if (m < 1 || m > 12 || d < 1 || d > 31) return -1;
  long y = (yy > 90 ? 1900 : 2000) + yy;
  // Days from civil: March-based years, so that leap days come last.
  y -= m <= 2 ? 1 : 0;
  const long era = y / 400, yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

void AddSpan(PlayRecord& r, std::string_view endDate, float eh, float em, float es) {
  // Whole days of a run longer than a day, from the two lines' dates; the
  // clock times give the rest, modulo a day.
  const long from = DayNumber(r.startDate), to = DayNumber(endDate);
  if (from >= 0 && to >= 0) {
    const double seconds = static_cast<double>(to - from) * 86400 + (eh - r.startH) * 3600 + (em - r.startM) * 60 +
                           (es - r.startS);
    if (seconds >= 86400) r.hours += 24 * static_cast<float>(std::floor(seconds / 86400));
  }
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

void AddUpTo(PlayRecord& r, std::string_view date, std::string_view time) {
  AddSpan(r, date, Field(time, 1), Field(time, 4), Field(time, 7));
}

std::vector<std::string> ReadPlayLog(bool& opened) {
  std::vector<std::string> lines;
  opened = false;
  try {
    con::FileOpen(kPlayLogFile, con::FileMode::Input);
    opened = true;
    for (;;) lines.push_back(con::FileReadLine());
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
    // Lines of any other kind (an empty line, a line cut short) are passed over.
    const std::string kind = line.substr(0, 4);
    if (kind == start) {
      if (r.starts == 0) r.firstStartDate = settings::Mid(line, 7, 8);
      r.starts += 1;
      saved = false;
      r.startDate = settings::Mid(line, 7, 8);
      const std::string t = settings::Right(line, 8);
      r.startH = Field(t, 1);
      r.startM = Field(t, 4);
      r.startS = Field(t, 7);
    } else if (kind == save) {
      r.saves += 1;
      saved = true;
    } else if (kind == end) {
      const std::string stamp = settings::Right(line, 18);
      if (saved) r.lastSaveStamp = stamp;
      AddUpTo(r, settings::Mid(stamp, 1, 8), settings::Right(line, 8));
    }
  }
  return r;
}

void AddRunUpTo(PlayRecord& r, const std::string& date, const std::string& time) { AddUpTo(r, date, time); }

bool HasFirstStartDate(const PlayRecord& r) { return DayNumber(r.firstStartDate) >= 0; }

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

std::vector<std::string> PlayRecordRows() {
  bool opened = false;
  const std::vector<std::string> lines = ReadPlayLog(opened);
  PlayRecord r = SumPlayLog(lines);
  // The run under way counts up to now; without a start line there is no
  // start to count from.
  if (r.starts > 0) AddRunUpTo(r, con::Date(), con::Time());

  std::vector<std::string> rows(10);
  // A log without a readable first start shows no date rather than a broken one.
  if (HasFirstStartDate(r)) {
    rows[0] = con::Sjis("記録開始日");
    rows[1] = FirstStartText(r);
  }
  if (r.saves > 0) {
    rows[2] = con::Sjis("最終セーブ日時");
    rows[3] = LastSaveText(r);
  }
  rows[4] = con::Sjis("プレイ時間");
  rows[5] = PlayTimeText(r);
  rows[6] = con::Sjis("起動回数");
  rows[7] = CountText(r.starts);
  rows[8] = con::Sjis("セーブ回数");
  rows[9] = CountText(r.saves);
  return rows;
}

std::vector<std::string> PlayRecordLines() {
  std::vector<std::string> lines;
  for (std::string& row : PlayRecordRows())
    if (!row.empty()) lines.push_back(std::move(row));
  return lines;
}

void JIKAN(Game& g) {
  if (g.GameState[GameState::RecordToFile] != 0) {
    const std::vector<std::string> lines = PlayRecordLines();
    con::FileOpen(kRankingFile, con::FileMode::Append);
    for (const std::string& t : lines) con::FileWriteLine(t);
    con::FileClose();
    return;
  }
  const std::vector<std::string> rows = PlayRecordRows();
  con::Cls();
  // Rows left out stay empty and the rows below keep their places.
  const int ys[] = {2, 41, 82, 121, 162, 201, 242, 281, 322, 361};
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].empty()) con::DrawText(40, ys[i], rows[i], 15, 2, 2);
  // Any key leaves; a click only on the button, which answers everything
  // below it.
  static constexpr Choice kBack = {.box = {294, 390, 382, 428}, .label = "戻る", .col = 322, .row = 400, .scale = 1,
                                   .hit = {294, 390, 382, kOpenEdge}};
  DrawChoices({&kBack, 1});
  for (;;) {
    settings::PollKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] == 0) return;
    if (kBack.Area().Holds(g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])) return;
  }
}

}  // namespace game
