// The golden runs: whole scripted games replayed headless on a fixed clock,
// each compared with its stored expectation (tests/golden/<run>.expected):
// every grid capture, a checksum of every screenshot's pixels, the sound log,
// and every file the game wrote or changed in its folder. A difference is
// reported at its first line, with the capture it belongs to.
//
// VORLANIS_GOLDEN_REWRITE=1 (scripts/golden-rewrite.sh) writes the
// expectations anew instead, after playing each run twice and finding both
// the same. Either way a run's "#screen CAPTURE TEXT" lines must hold: the
// capture shows the text, so a script that has drifted onto the wrong screen
// fails rather than being recorded.
//
// The same runs are played again with every name of the name table at its
// longest, to hold that no name halts the game or draws over another field.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "explore/strong_party.h"
#include "game/headless_run.h"
#include "game/startup_data.h"
#include "common/town_save.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;

const fs::path kGoldenDir = fs::path(VORLANIS_SOURCE_DIR) / "tests" / "golden";
constexpr const char* kClock = "26/12/12 10:00:00";

bool Rewriting() {
  const char* v = std::getenv("VORLANIS_GOLDEN_REWRITE");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string Hex(uint32_t v, int digits = 8) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*x", digits, v);
  return buf;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether a file the game wrote reads as text (CP932 lines); else it is
// kept as hexadecimal rows.
bool IsText(const std::string& bytes) {
  for (unsigned char c : bytes)
    if (c < 0x20 && c != '\r' && c != '\n' && c != '\t' && c != 0x1a) return false;
  return true;
}

// A file's bytes as expectation lines: text as UTF-8 with its line ends shown
// by what they are ("\r" dropped before "\n", an end-of-file mark named), or
// 32 bytes of hexadecimal a row.
std::string FileLines(const std::string& bytes) {
  std::string out;
  if (IsText(bytes)) {
    std::string text = con::ToUtf8(bytes);
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      if (text[i] == '\x1a') {
        plain += "<EOF>";
        continue;
      }
      plain += text[i];
    }
    if (!plain.empty() && plain.back() != '\n') plain += "\n<no line end>\n";
    return plain;
  }
  for (size_t at = 0; at < bytes.size(); at += 32) {
    for (size_t i = at; i < std::min(bytes.size(), at + 32); ++i) out += Hex(static_cast<unsigned char>(bytes[i]), 2);
    out += '\n';
  }
  return out;
}

std::map<std::string, std::string> FolderFiles(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = HeadlessGame::ReadFile(e.path());
  return files;
}

// The capture commands of a script ("grid @/NAME", "shot @/NAME"), in order.
std::vector<std::pair<std::string, std::string>> Captures(const std::string& script) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : Lines(script))
    for (const char* kind : {"grid ", "shot "})
      if (line.rfind(std::string(kind) + "@/", 0) == 0) out.emplace_back(kind, line.substr(7));
  return out;
}

// One run's saves, made by our own tests' builders, and its script's name.
struct GoldenRun {
  const char* name;
  std::function<void(const HeadlessGame&)> setUp;
};

// The strong party resumed inside the labyrinth on floor 1 at `position`,
// FAEN carrying a scroll of ORUNA for the fight.
void StrongResume(const HeadlessGame& game, float position) {
  auto g = test::StrongParty();
  g->MemberStats(5, MemberStats::ItemSlots + 2) = 18;
  g->MemberStats(5, MemberStats::SlotFlagsColumn(3)) += 100;
  g->PartyState[PartyState::Floor] = g->PartyState[PartyState::PreviousFloor] = 1;
  g->PartyState[PartyState::Position] = g->PartyState[PartyState::PreviousPosition] = position;
  g->PartyState[PartyState::DeepestFloor] = 1;
  test::WriteStrongSave(game, *g);
}

// The town's roster: a fighter with the experience for two levels and
// gold, a dead mage in the party, a poisoned thief, a priest lost in the
// labyrinth, and a good fighter waiting at the pub.
void TownRoster(const HeadlessGame& game) {
  test::TownSave save;
  save.Character(0, {"KNIGHT", 1, 0, 1, 8, 8, 1600, 5000})
      .Character(1, {"WIZARD", 20000, 1, 3, 0, 12, 0, 40})
      .Character(2, {"ROGUE", 1001, 3, 7, 5, 20, 0, 0})
      .Character(3, {"PRIEST", 20000, 2, 9, 0, 30, 0, 0, 12, 10000 + 3 * 100 + 15})
      .Character(4, {"VALE", 1, 0, 4, 20, 20, 0, 300})
      .Item(0, 1, 5, true, true)
      .Item(0, 2, 37, false)
      .Item(0, 3, 1, true)
      .Party({0, 1});
  save.WriteTo(game);
}

// Four characters in town and nobody in the party, for the guild's
// operations; the first strong enough for any class.
void GuildRoster(const HeadlessGame& game) {
  test::TownSave save;
  save.Character(0, {"ALDO", 1, 0, 5, 30, 30, 5000, 100})
      .Character(1, {"BRUN", 1, 3, 3, 12, 12, 0, 50})
      .Character(2, {"CORA", 1, 1, 2, 9, 9, 0, 0})
      .Character(3, {"DENA", 1, 2, 1, 6, 6, 0, 0})
      .Party({});
  for (int k = 0; k < Stat::Count; ++k) save.g().MemberStats(0, MemberStats::StatColumn(k)) = 18;
  save.WriteTo(game);
}

// One fighter in the party, in town, with music on.
void OneInTown(const HeadlessGame& game) {
  test::TownSave save;
  save.Character(0, {"ALDO", 1, 0, 5, 30, 42, 0, 777}).Party({0});
  save.WriteTo(game);
}

// The strong party in town.
void StrongInTown(const HeadlessGame& game) { test::WriteStrongSave(game, *test::StrongParty()); }

// A lone weak fighter saved on floor 1 beside its lair, for a lost fight.
void WeakBesideTheLair(const HeadlessGame& game) {
  test::TownSave save;
  save.Character(0, {"LONE", 1, 0, 1, 2, 2, 0, 10}).Party({0});
  Game& g = save.g();
  g.PartyState[PartyState::Floor] = g.PartyState[PartyState::PreviousFloor] = 1;
  g.PartyState[PartyState::Position] = g.PartyState[PartyState::PreviousPosition] = 808;
  g.PartyState[PartyState::DeepestFloor] = 1;
  save.WriteTo(game);
}

// The strong party grown strong enough for the deep floors, resumed on
// floor 1 beside its lair, every message waiting for a key; FAEN's teleport
// reaches ten thousand floors, and the party has been down to floor 6901.
void DeepFromTheLair(const HeadlessGame& game) {
  auto g = test::StrongParty();
  for (int s = 0; s < 6; ++s) {
    g->MemberValues(s, MemberValues::Level) = 5000;
    g->MemberValues(s, MemberValues::HP) = g->MemberValues(s, MemberValues::MaxHP) = 900000;
  }
  g->MemberStats(5, MemberStats::MagePoints + 6) = g->MemberStats(5, MemberStats::MagePointsMax + 6) = 99;
  g->PartyState[PartyState::Floor] = g->PartyState[PartyState::PreviousFloor] = 1;
  g->PartyState[PartyState::Position] = g->PartyState[PartyState::PreviousPosition] = 808;
  g->PartyState[PartyState::DeepestFloor] = 6901;
  g->GameState[GameState::MessageTime] = 10000;
  test::WriteStrongSave(game, *g);
}

// The strong party in town, having been below floor 20: the entrance
// offers Expert mode.
void StrongInTownBelowTwenty(const HeadlessGame& game) {
  auto g = test::StrongParty();
  g->PartyState[PartyState::DeepestFloor] = 21;
  test::WriteStrongSave(game, *g);
}

const GoldenRun kRuns[] = {
    {"town", TownRoster},
    {"guild", GuildRoster},
    {"settings", OneInTown},
    {"descent", StrongInTown},
    {"lair", [](const HeadlessGame& game) { StrongResume(game, 808); }},
    {"wipeout", WeakBesideTheLair},
    {"deep", DeepFromTheLair},
    {"expert", StrongInTownBelowTwenty},
};

// Plays a run in a fresh game folder, after `limit` (a shell's ulimit line,
// or ""); returns its expectation text and the folder's captures, or fails.
std::string Play(const GoldenRun& run, const std::string& script, std::map<std::string, std::string>* grids,
                 const std::string& limit = "") {
  HeadlessGame game;
  run.setUp(game);
  const auto before = FolderFiles(game.Dir());
  const int code = game.Run(script, kClock, limit);
  std::string out = "exit " + std::to_string(code) + "\n";
  if (code != 0) out += "--- output\n" + game.Output();
  for (const auto& [kind, name] : Captures(script)) {
    if (kind == "grid ") {
      const std::string grid = game.Capture(name);
      (*grids)[name] = grid;
      out += "--- grid " + name + "\n" + grid;
      if (!grid.empty() && grid.back() != '\n') out += '\n';
    } else {
      int w = 0, h = 0;
      std::vector<uint32_t> rgb;
      std::string sum = "unreadable";
      const fs::path shot = game.Work() / name;
      if (fs::exists(shot)) fs::copy_file(shot, testing_support::ScreenFile("golden-" + std::string(run.name) + "-" + name),
                                          fs::copy_options::overwrite_existing);
      if (testing_support::ReadPngRgb(shot.string(), w, h, rgb)) {
        std::vector<uint8_t> bytes;
        bytes.reserve(rgb.size() * 3);
        for (uint32_t p : rgb)
          for (int s : {16, 8, 0}) bytes.push_back(static_cast<uint8_t>(p >> s));
        sum = std::to_string(w) + "x" + std::to_string(h) + " crc32 " + Hex(Crc32(bytes.data(), bytes.size()));
      }
      out += "--- shot " + name + "\n" + sum + "\n";
    }
  }
  out += "--- sound log\n" + game.SoundLog();
  for (const auto& [name, bytes] : FolderFiles(game.Dir())) {
    const auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    out += "--- file " + name + "\n" + FileLines(bytes);
  }
  return out;
}

// "#screen CAPTURE TEXT" lines of the script: the text a key screen shows.
void CheckScreens(const std::string& script, const std::map<std::string, std::string>& grids) {
  for (const std::string& line : Lines(script)) {
    if (line.rfind("#screen ", 0) != 0) continue;
    const std::string rest = line.substr(8);
    const size_t gap = rest.find(' ');
    const std::string name = rest.substr(0, gap), text = rest.substr(gap + 1);
    const auto grid = grids.find(name);
    ASSERT_NE(grid, grids.end()) << "no grid capture " << name << " for: " << line;
    EXPECT_NE(grid->second.find(text), std::string::npos)
        << "the screen " << name << " does not show \"" << text << "\":\n"
        << grid->second;
  }
}

// The first line where `found` differs from `expected`, with its section.
std::string FirstDifference(const std::string& expected, const std::string& found) {
  const auto e = Lines(expected), f = Lines(found);
  std::string section = "(start)";
  int sectionLine = 0;
  for (size_t i = 0; i < std::max(e.size(), f.size()); ++i) {
    const std::string* a = i < e.size() ? &e[i] : nullptr;
    const std::string* b = i < f.size() ? &f[i] : nullptr;
    if (a != nullptr && b != nullptr && *a == *b) {
      if (a->rfind("--- ", 0) == 0) {
        section = a->substr(4);
        sectionLine = 0;
      } else {
        ++sectionLine;
      }
      continue;
    }
    std::ostringstream msg;
    msg << "first difference in [" << section << "] at its line " << sectionLine + 1 << " (line " << i + 1
        << " of the expectation)\n  expected: " << (a ? "\"" + *a + "\"" : "(end)")
        << "\n  found:    " << (b ? "\"" + *b + "\"" : "(end)");
    return msg.str();
  }
  return "";
}

void PrintTo(const GoldenRun& run, std::ostream* os) { *os << run.name; }

class GoldenRunTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenRunTest, ReplaysAsRecorded) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  const GoldenRun& run = GetParam();
  const fs::path scriptFile = kGoldenDir / (std::string(run.name) + ".script");
  const fs::path expectedFile = kGoldenDir / (std::string(run.name) + ".expected");
  const std::string script = HeadlessGame::ReadFile(scriptFile);
  ASSERT_FALSE(script.empty()) << "no script " << scriptFile;
  std::map<std::string, std::string> grids;
  const std::string found = Play(run, script, &grids);
  // The run as played, to read beside its expectation.
  const fs::path foundFile = fs::path(VORLANIS_BUILD_DIR) / "golden" / (std::string(run.name) + ".found");
  fs::create_directories(foundFile.parent_path());
  std::ofstream(foundFile, std::ios::binary) << found;
  CheckScreens(script, grids);
  if (Rewriting()) {
    std::map<std::string, std::string> again;
    const std::string second = Play(run, script, &again);
    const std::string unrepeatable = FirstDifference(found, second);
    ASSERT_TRUE(unrepeatable.empty()) << run.name << " played twice differs; nothing written\n" << unrepeatable;
    ASSERT_FALSE(HasFailure()) << "nothing written";
    std::ofstream(expectedFile, std::ios::binary) << found;
    return;
  }
  const std::string expected = HeadlessGame::ReadFile(expectedFile);
  ASSERT_FALSE(expected.empty()) << "no expectation " << expectedFile << "; scripts/golden-rewrite.sh writes it";
  const std::string difference = FirstDifference(expected, found);
  if (!difference.empty())
    ADD_FAILURE() << run.name << " differs from " << expectedFile.string() << "\n"
                  << difference << "\n(the whole run as played: " << foundFile.string()
                  << "; scripts/golden-rewrite.sh rewrites the expectations when the change is meant)";
}

// Under a stack limit far below the deepest the game reaches (a shell's
// `ulimit -s 64`), each run plays as recorded: its saves read, its fights,
// its pictures written.
TEST_P(GoldenRunTest, ReplaysAsRecordedUnderASmallStackLimit) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  if (Rewriting()) GTEST_SKIP() << "the expectations are being written";
  const GoldenRun& run = GetParam();
  const std::string script = HeadlessGame::ReadFile(kGoldenDir / (std::string(run.name) + ".script"));
  std::map<std::string, std::string> grids;
  const std::string found = Play(run, script, &grids, "ulimit -s 64 && ");
  const std::string difference =
      FirstDifference(HeadlessGame::ReadFile(kGoldenDir / (std::string(run.name) + ".expected")), found);
  EXPECT_TRUE(difference.empty()) << run.name << " under the limit\n" << difference;
}

// The name of a line of the name table at the longest its part allows: a
// bracket (with a "~" after it for an odd length), filler, the line's number
// and a closing bracket, so that a piece of one is told from the whole.
// Blank, the same length in blanks.
std::string LongestName(int line, bool blank = false) {
  const size_t limit = static_cast<size_t>(NameTableLineLimit(line));
  if (blank) return std::string(limit, ' ');
  const std::string tag = (line < 10 ? "0" : "") + std::to_string(line) + con::Sjis("］");
  std::string name = con::Sjis("［") + (limit % 2 == 1 ? "~" : "");
  while (name.size() + tag.size() < limit) name += con::Sjis("■");
  EXPECT_EQ(name.size() + tag.size(), limit) << line;
  return name + tag;
}

std::string LongestNameTable(bool blank) {
  std::string bytes;
  for (int line = 1; line <= kNameTableLines; ++line) bytes += LongestName(line, blank) + "\r\n";
  return bytes;
}

// The names the game comes with, as UTF-8.
std::vector<std::string> ShippedNames() {
  std::vector<std::string> names;
  for (const std::string& line : Lines(HeadlessGame::ReadFile(fs::path(VORLANIS_SOURCE_DIR) / "data" / "VORLAN-S.txt")))
    if (!line.empty()) names.push_back(line);
  return names;
}

// A grid's rows as the screen's cells: CP932, one byte a cell, 80 a row.
std::vector<std::string> GridCells(const std::string& grid) {
  std::vector<std::string> rows;
  for (const std::string& line : Lines(grid)) rows.push_back(con::Sjis(line));
  rows.resize(24);
  for (std::string& row : rows) row.resize(80, ' ');
  return rows;
}

// A whole name in a row of cells: where it starts, its line and its length.
struct NameAt {
  size_t at;
  int line;
  size_t size;
};

size_t CharWidth(const std::string& row, size_t at) {
  return con::IsLeadByte(static_cast<unsigned char>(row[at])) && at + 1 < row.size() ? 2 : 1;
}

// The whole names of a row; a piece of one (another field drawn over it)
// is said in `fault`.
std::vector<NameAt> NamesInRow(const std::string& row, std::string& fault) {
  static const std::string open = con::Sjis("［"), fill = con::Sjis("■"), close = con::Sjis("］");
  std::vector<NameAt> names;
  for (size_t at = 0; at < row.size();) {
    if (row.compare(at, open.size(), open) == 0) {
      size_t end = at + open.size();
      if (end < row.size() && row[end] == '~') ++end;
      while (row.compare(end, fill.size(), fill) == 0) end += fill.size();
      const bool digits = end + 2 <= row.size() && std::isdigit(static_cast<unsigned char>(row[end])) &&
                          std::isdigit(static_cast<unsigned char>(row[end + 1]));
      const int line = digits ? std::stoi(row.substr(end, 2)) : 0;
      end += 2;
      if (line >= 1 && line <= kNameTableLines && row.compare(end, close.size(), close) == 0 &&
          end + close.size() - at == static_cast<size_t>(NameTableLineLimit(line))) {
        names.push_back({at, line, end + close.size() - at});
        at = end + close.size();
        continue;
      }
      fault = "a name cut short at column " + std::to_string(at);
      return names;
    }
    if (row.compare(at, fill.size(), fill) == 0 || row.compare(at, close.size(), close) == 0) {
      fault = "a name's end without its start at column " + std::to_string(at);
      return names;
    }
    at += CharWidth(row, at);
  }
  return names;
}

// Whether a row with every name at its longest is the row the game shows
// with its own names, each name put back and the blanks it took from its
// field handed back: then the longer names took nothing but blanks, before
// or after them, and moved no other field. A name's own text moves on with
// it ("... の罠が作動してしまった !"), a centred name spreads to both sides.
std::string RowAgrees(const std::string& longest, const std::string& shipped, const std::vector<NameAt>& names,
                      const std::vector<std::string>& shippedNames) {
  size_t i = 0, j = 0, owed = 0;
  auto next = names.begin();
  while (i < longest.size()) {
    if (next != names.end() && next->at == i) {
      const std::string& own = shippedNames[static_cast<size_t>(next->line) - 1];
      // Blanks before the game's own name: those a name before it owes, and
      // for a centred name some of its own.
      size_t before = 0;
      while (before < owed + next->size - own.size() && j + before < shipped.size() && shipped[j + before] == ' ' &&
             shipped.compare(j + before, own.size(), own) != 0)
        ++before;
      if (shipped.compare(j + before, own.size(), own) != 0)
        return "column " + std::to_string(i) + ": the name of line " + std::to_string(next->line) +
               " stands where the game's own names show something else";
      owed += next->size - own.size() - before;
      i += next->size;
      j += before + own.size();
      ++next;
    } else if (j < shipped.size() && longest[i] == shipped[j]) {
      ++i;
      ++j;
    } else if (owed > 0 && j < shipped.size() && shipped[j] == ' ') {
      ++j;
      --owed;
    } else {
      return "column " + std::to_string(i) + ": a name took the place of another field";
    }
  }
  return "";
}

// A box of pixels.
struct Area {
  int x1, y1, x2, y2;
};
// The boxes of the pixels where `a` and `b` differ, leaving out the cells
// `skipped` (24 rows of 80), each box the ink of a run of characters on one
// line: pixels of a row up to 8 apart (the gap between two characters) and
// pixels touching across rows belong together.
std::vector<Area> InkAreas(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                           const std::vector<std::string>& skipped) {
  const int w = con::kWidth, h = con::kHeight;
  std::vector<char> mark(a.size(), 0);
  auto differs = [&](int x, int y) {
    const size_t at = static_cast<size_t>(y) * w + x;
    return a[at] != b[at] && skipped[static_cast<size_t>(y / 18)][static_cast<size_t>(x / 8)] == ' ';
  };
  std::vector<Area> areas;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (mark[static_cast<size_t>(y) * w + x] != 0 || !differs(x, y)) continue;
      Area area{x, y, x, y};
      std::vector<std::pair<int, int>> todo{{x, y}};
      mark[static_cast<size_t>(y) * w + x] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        area = {std::min(area.x1, px), std::min(area.y1, py), std::max(area.x2, px), std::max(area.y2, py)};
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = dy == 0 ? -8 : -1; dx <= (dy == 0 ? 8 : 1); ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            char& m = mark[static_cast<size_t>(ny) * w + nx];
            if (m != 0 || !differs(nx, ny)) continue;
            m = 1;
            todo.emplace_back(nx, ny);
          }
        }
      }
      areas.push_back(area);
    }
  }
  return areas;
}

// One play of a run: a grid and a picture at every wait for input.
struct Played {
  std::unique_ptr<HeadlessGame> game;
  int code = 0;
  std::string output;
  std::vector<std::string> grids;
  bool pictures = false;
  std::map<std::string, std::string> captures;  // the script's own grids

  // The picture at wait n (from 0), read into `rgb` when asked: a run
  // keeps hundreds, too many to hold at once.
  void Picture(size_t n, std::vector<uint32_t>& rgb) const {
    int w = 0, h = 0;
    ASSERT_TRUE(pictures);
    ASSERT_TRUE(testing_support::ReadPngRgb((game->Work() / ("wait-" + std::to_string(n + 1) + ".png")).string(), w,
                                            h, rgb));
    ASSERT_EQ(rgb.size(), static_cast<size_t>(con::kWidth) * con::kHeight);
  }
};

Played PlayWithTable(const GoldenRun& run, const std::string& golden, const std::string& table, bool pictures,
                     const std::string& keep) {
  std::string script;
  int waits = 0;
  for (const std::string& line : Lines(golden)) {
    script += line + "\n";
    if (line.empty() || line[0] == '#' || line.rfind("grid ", 0) == 0 || line.rfind("shot ", 0) == 0) continue;
    ++waits;
    script += "grid @/wait-" + std::to_string(waits) + ".txt\n";
    if (pictures) script += "shot @/wait-" + std::to_string(waits) + ".png\n";
  }
  Played p;
  p.game = std::make_unique<HeadlessGame>();
  HeadlessGame& game = *p.game;
  run.setUp(game);
  if (!table.empty()) game.Write("VORLAN-S.DAT", table);
  p.code = game.Run(script, kClock);
  p.output = game.Output();
  for (int n = 1; n <= waits; ++n) p.grids.push_back(game.Capture("wait-" + std::to_string(n) + ".txt"));
  p.pictures = pictures;
  for (const auto& [kind, name] : Captures(golden)) {
    if (kind == "grid ") p.captures[name] = game.Capture(name);
    // The key screens, to look at.
    if (kind == "shot " && !keep.empty() && fs::exists(game.Work() / name))
      fs::copy_file(game.Work() / name, testing_support::ScreenFile(keep + std::string(run.name) + "-" + name),
                    fs::copy_options::overwrite_existing);
  }
  return p;
}

// The picture of a wait, kept in build/screens/ to look at; its name there.
std::string KeepPicture(const Played& p, const GoldenRun& run, size_t n) {
  const std::string wait = "wait-" + std::to_string(n + 1) + ".png";
  const std::string kept = "longest-names-" + std::string(run.name) + "-" + wait;
  std::error_code ec;
  fs::copy_file(p.game->Work() / wait, testing_support::ScreenFile(kept), fs::copy_options::overwrite_existing, ec);
  return kept;
}

// The run played three times: with the names the game comes with, with
// every name at its longest, and with every name at its longest in blanks;
// each with a grid (and for the longest names a picture) at every wait for
// input. With every name at its longest the game neither halts nor lets a
// name cut into another field, nor another field into a name: each name is
// whole; each row is the row the game shows with its own names, every name
// widened into blanks of its own field; and where a name inks the picture,
// the picture with blank names shows one colour only (nothing under the
// name: no text of the picture, no edge of its box). The run passes its key
// screens (those not named by a name it changed).
TEST_P(GoldenRunTest, EveryNameAtItsLongestKeepsToItsField) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  const GoldenRun& run = GetParam();
  const std::string golden = HeadlessGame::ReadFile(kGoldenDir / (std::string(run.name) + ".script"));
  std::vector<std::string> shippedNames;
  for (const std::string& name : ShippedNames()) shippedNames.push_back(con::Sjis(name));
  ASSERT_EQ(shippedNames.size(), static_cast<size_t>(kNameTableLines));

  const Played shipped = PlayWithTable(run, golden, "", false, "");
  const Played longest = PlayWithTable(run, golden, LongestNameTable(false), true, "longest-names-");
  const Played blank = PlayWithTable(run, golden, LongestNameTable(true), true, "");
  ASSERT_EQ(shipped.code, 0) << shipped.output;
  EXPECT_EQ(longest.code, 0) << longest.output;
  EXPECT_EQ(blank.code, 0) << blank.output;
  ASSERT_EQ(longest.grids.size(), shipped.grids.size());

  int faults = 0;
  std::vector<uint32_t> longestPicture, blankPicture;
  for (size_t n = 0; n < longest.grids.size() && faults < 5; ++n) {
    const std::string wait = "wait " + std::to_string(n + 1);
    const std::vector<std::string> rows = GridCells(longest.grids[n]), own = GridCells(shipped.grids[n]);
    // The cells of the names on the text grid, which the grid holds to.
    std::vector<std::string> onGrid(rows.size(), std::string(80, ' '));
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string fault;
      const std::vector<NameAt> names = NamesInRow(rows[r], fault);
      for (const NameAt& name : names) onGrid[r].replace(name.at, name.size, name.size, 'N');
      if (fault.empty()) fault = RowAgrees(rows[r], own[r], names, shippedNames);
      if (fault.empty() || faults >= 5) continue;
      ++faults;
      ADD_FAILURE() << wait << ", row " << r << ": " << fault << "\n  with the longest names: \""
                    << con::ToUtf8(rows[r]) << "\"\n  with the game's own:     \"" << con::ToUtf8(own[r])
                    << "\"\n(the picture: build/screens/" << KeepPicture(longest, run, n) << ")\n"
                    << longest.grids[n];
    }
    // The names drawn into the picture: nothing but their ground under them.
    // A line after the game ended (its last key) has neither grid nor picture.
    if (longest.grids[n].empty() && blank.grids[n].empty()) continue;
    longest.Picture(n, longestPicture);
    blank.Picture(n, blankPicture);
    if (HasFatalFailure()) return;
    for (const Area& a : InkAreas(longestPicture, blankPicture, onGrid)) {
      std::set<uint32_t> under;
      for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x) under.insert(blankPicture[static_cast<size_t>(y) * con::kWidth + x]);
      if (under.size() == 1 || faults >= 5) continue;
      ++faults;
      ADD_FAILURE() << wait << ": a name inked over (" << a.x1 << ", " << a.y1 << ")-(" << a.x2 << ", " << a.y2
                    << "), where " << under.size() << " colours lie under it (the picture: build/screens/"
                    << KeepPicture(longest, run, n) << ")\n"
                    << longest.grids[n];
    }
  }

  std::string markers;
  for (const std::string& line : Lines(golden)) {
    if (line.rfind("#screen ", 0) != 0) continue;
    bool named = false;
    for (const std::string& name : ShippedNames()) named = named || line.find(name) != std::string::npos;
    if (!named) markers += line + "\n";
  }
  CheckScreens(markers, longest.captures);
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenRunTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
