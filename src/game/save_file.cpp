#include "game/save_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "console/errors.h"
#include "console/files.h"
#include "console/numform.h"
#include "console/numeric.h"
#include "console/random.h"
#include "console/safe_file.h"
#include "console/val.h"
#include "game/features.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/save_pack.h"

namespace game {

using con::Ext;
using con::Int;
using con::Mod;

void LoadTitle(Game& g, float step) {
  g.LoadStep = step;
  if (g.TitleHook) g.TitleHook(g);
}

// A save's key is whole, and so is nearly every key a file holds: exact
// integer arithmetic gives what the platform's MOD does for those, without
// its rounding of the operands.
Ext KeyMod(Ext k, int d) {
  if (std::fabs(k) < 0x1p62L) {
    const int64_t whole = static_cast<int64_t>(k);
    if (static_cast<Ext>(whole) == k) return static_cast<Ext>(whole % d);
  }
  return Mod(k, d);
}

// The product is exact in 64 bits, as it was in the expression's precision,
// and C++'s remainder keeps the dividend's sign as MOD does.
int32_t CheckSumTerm(float value, int m, int d) {
  int64_t v;
  if (std::fabs(value) < 0x1p31f && static_cast<float>(static_cast<int32_t>(value)) == value)
    v = static_cast<int32_t>(value);
  else
    v = con::StoreLong(value);
  return static_cast<int32_t>(v * m % d);
}

namespace {

// The scramble offsets, by array and index, for key k.
Ext StatsOffset(Ext k, int i, int j) { return KeyMod(k, 197 + i) + 37 + (i * j) % 23; }
Ext PartyOffset(Ext k, int i) { return KeyMod(k, 487 + i) + 197 + (i * 37) % 89; }
Ext StockOffset(Ext k, int i) { return KeyMod(k, 721) + 1113 + (i * 7) % 91; }
Ext DefeatedOffset(Ext k, int i) { return KeyMod(k, 127) + 11113 + (i * 7) % 31; }
Ext FeatureOffset(Ext k, int i) { return KeyMod(k, 17 + i) + 119; }
Ext PartyTailOffset(Ext k, int i) { return KeyMod(k, 187 + i) + 97 + (i * 37) % 89; }

// The guild keeps a name to 12 bytes; a longer one would run over the panels.
constexpr size_t kNameBytes = 12;
// The sound settings make a music path of a drive, ":\", a typed folder of
// at most 255 bytes, "\" and a set character; a longer one would run on down
// their screen, past its last row.
constexpr size_t kMusicPathBytes = 260;

bool Whole(float v) { return std::floor(v) == v; }
bool WholeIn(float v, float lo, float hi) { return Whole(v) && v >= lo && v <= hi; }

// A floor number as the game stores it: town 0, the labyrinth 1 to 30000.
bool FloorInRange(float f) { return WholeIn(f, 0, 30000); }
// A position word whose facing, x and y each lie inside their range, so that
// every square the game reads from it is on the 20 x 20 map.
bool PositionInRange(float p) {
  if (!WholeIn(p, 0, 39999)) return false;
  Ext v = p;
  return Int(v / 100) - Int(v / 10000) * 100 < 20 && Mod(v, 100) < 20;
}

// The base-10000 pieces of the wide values, as the save's packing writes them
// (the top piece of a value taken MOD 32000, the others MOD 10000; a piece
// keeps the sign of its value). A piece beyond them would rebuild a value
// whose next packing overflows, so such a file could never be saved again.
struct PieceRange {
  int column;
  float limit;
};
constexpr PieceRange kMemberPieces[] = {
    {4, 9999},  {5, 31999},  {22, 9999}, {23, 31999}, {24, 9999}, {25, 31999}, {26, 9999}, {27, 9999},
    {28, 9999}, {83, 9999}, {29, 9999}, {30, 9999}, {31, 31999}, {76, 9999}, {77, 9999}, {78, 31999}};
constexpr PieceRange kGlobalPieces[] = {{GlobalRow::AdventureHigh, 31999}, {GlobalRow::AdventureLow, 9999},
                                        {GlobalRow::ShopSpending0, 9999},  {GlobalRow::ShopSpending1, 9999},
                                        {GlobalRow::ShopSpending2, 9999},  {GlobalRow::ShopSpending3, 999}};

bool PieceInRange(float v, float limit) { return WholeIn(v, -limit, limit); }

// The file holds each value printed as a single, six significant digits, so
// a value comes back from a write only while its scrambled form has no more
// digits than that. A save draws a new key each time: a value is kept only
// when that holds for every offset its place can take (the lowest offset
// comes with key remainder 0, the highest with the divisor less one), for
// otherwise the next save would write a file whose check sums fail.
constexpr Ext kWidestPrinted = 999999;
bool WrittenBackWhole(float v, Ext lowest, Ext highest) {
  return Ext(v) + highest <= kWidestPrinted && Ext(v) + lowest >= -kWidestPrinted;
}

// What the next load makes of a value with a fraction written at offset o,
// and where that lies in the spacings the trip passes through: the float
// grid of the sum, the sign and decade of the printed single (its last kept
// digit), and the float grid of what is read back.
struct Trip {
  int32_t whole;  // the read-back value as the check sums take it
  int sumBinade;
  bool negative;
  int decade;
  int readBinade;
};

// The power of ten of the first digit of a printed number (" 123.45 ",
// " .00123 ", "-1.23457E-05 "), and whether the digits are a single 1.
void DecimalExponent(const std::string& text, int& exponent, bool& powerOfTen) {
  size_t at = 1;
  const size_t mark = text.find_first_of("ED");
  const size_t end = mark == std::string::npos ? text.size() - 1 : mark;
  int before = 0, zeros = 0, digits = 0;
  bool seenPoint = false, seenDigit = false, onlyOne = true;
  for (; at < end; ++at) {
    const char c = text[at];
    if (c == '.') {
      seenPoint = true;
      continue;
    }
    if (!seenPoint) ++before;
    if (!seenDigit && c == '0') {
      if (seenPoint) ++zeros;
      continue;
    }
    if (seenDigit ? c != '0' : c != '1') onlyOne = false;
    seenDigit = true;
    ++digits;
  }
  if (mark != std::string::npos) exponent = std::atoi(text.c_str() + mark + 1);
  else exponent = before > 0 ? before - 1 : -(zeros + 1);
  powerOfTen = onlyOne && digits > 0;
}

Trip TripAt(float v, Ext o) {
  const Ext sum = Ext(v) + o;
  const float printed = con::Sng(sum);
  const std::string text = con::NumSingle(printed);
  const double back = con::Val(text);
  const float read = con::Sng(back);
  Trip t;
  t.whole = con::StoreLong(con::Sng(Ext(read) - o));
  t.sumBinade = std::ilogb(sum);
  t.negative = printed < 0;
  bool powerOfTen = false;
  DecimalExponent(text, t.decade, powerOfTen);
  // Printed as a power of ten after rounding up: the single itself lies in
  // the decade below, whose last digit the printing kept.
  if (powerOfTen && std::fabs(printed) < std::fabs(back)) --t.decade;
  t.readBinade = std::ilogb(read);
  return t;
}

bool SameSpacing(const Trip& a, const Trip& b) {
  return a.sumBinade == b.sumBinade && a.negative == b.negative && a.decade == b.decade &&
         a.readBinade == b.readBinade;
}

// Whether every offset from lo to hi, whose ends come back as `whole`, does
// too. Between two offsets whose trips lie in the same spacings, every
// rounding of the trip moves by whole steps with the offset (the offset is
// a multiple of each grid, below a million), so what comes back less the
// offset is the same: the ends decide. Elsewhere the range is halved.
bool TripsHold(float v, int32_t whole, Ext lo, const Trip& low, Ext hi, const Trip& high) {
  if (hi - lo <= 1 || SameSpacing(low, high)) return true;
  const Ext mid = std::floor((lo + hi) / 2);
  const Trip middle = TripAt(v, mid);
  if (middle.whole != whole) return false;
  return TripsHold(v, whole, lo, low, mid, middle) && TripsHold(v, whole, mid, middle, hi, high);
}

}  // namespace

// A value with a fraction loses digits to the printing even when it is small
// (3.49999 at offset 42 prints as 45.5 and comes back as 3.5), and the check
// sums take it rounded to a whole number: it is kept only when, at every
// offset, what the next load makes of its line rounds as the value does.
bool WrittenBackChecked(float v, Ext lowest, Ext highest) {
  if (!WrittenBackWhole(v, lowest, highest)) return false;
  if (std::floor(v) == v) return true;
  // Below 100000 the printing keeps a tenth, so the line comes back within
  // 0.06 of the value: a fraction that far from a half cannot round another
  // way, and the offsets need not be tried one by one.
  const Ext half = std::fabs(Ext(v) - std::floor(Ext(v)) - 0.5L);
  if (half > 0.1L && std::fabs(Ext(v)) + std::max(std::fabs(lowest), std::fabs(highest)) < 100000) return true;
  const int32_t whole = con::StoreLong(v);
  // The sum of a value this small and an offset is not exact in the
  // expression's precision; such a value is tried at every offset.
  if (std::fabs(v) < 0x1p-20f || std::floor(lowest) != lowest || std::floor(highest) != highest) {
    for (Ext o = lowest; o <= highest; ++o)
      if (TripAt(v, o).whole != whole) return false;
    return true;
  }
  const Trip low = TripAt(v, lowest);
  if (low.whole != whole) return false;
  const Trip high = TripAt(v, highest);
  if (high.whole != whole) return false;
  return TripsHold(v, whole, lowest, low, highest, high);
}

namespace {

bool EveryValueWritesBack(const Game& g) {
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j <= 84; ++j)
      if (!WrittenBackChecked(g.MemberStats(i, j), StatsOffset(0, i, j), StatsOffset(196 + i, i, j))) return false;
    if (!WrittenBackWhole(g.MemberStats(i, MemberStats::FeatureDigits), FeatureOffset(0, i), FeatureOffset(16 + i, i)))
      return false;
  }
  for (int i = 0; i <= 16; ++i)
    if (!WrittenBackChecked(g.PartyState[i], PartyOffset(0, i), PartyOffset(486 + i, i))) return false;
  for (int i = 17; i <= 19; ++i)
    if (!WrittenBackWhole(g.PartyState[i], PartyTailOffset(0, i), PartyTailOffset(186 + i, i))) return false;
  for (int i = 0; i <= 2000; ++i) {
    if (!WrittenBackChecked(g.ShopStock[i], StockOffset(0, i), StockOffset(720, i))) return false;
    // Written as the offset less the count.
    if (!WrittenBackWhole(-g.DefeatedMonsters[i], DefeatedOffset(0, i), DefeatedOffset(126, i))) return false;
  }
  return true;
}

// The party list: a count of 0 to 6, that many distinct roster numbers of
// occupied slots, and nobody behind the count.
bool PartyInRange(const Game& g) {
  namespace PS = PartyState;
  float count = g.PartyState[PS::Count];
  if (!WholeIn(count, 0, 6)) return false;
  int n = static_cast<int>(count);
  for (int p = 1; p <= 6; ++p) {
    float m = g.PartyState[PS::Members + p - 1];
    if (p > n) {
      if (m != 0) return false;
      continue;
    }
    if (!WholeIn(m, 1, 20) || g.MemberStats(static_cast<int>(m) - 1, MemberStats::Condition) == 0) return false;
    for (int q = 1; q < p; ++q)
      if (g.PartyState[PS::Members + q - 1] == m) return false;
  }
  return FloorInRange(g.PartyState[PS::Floor]) && FloorInRange(g.PartyState[PS::PreviousFloor]) &&
         PositionInRange(g.PartyState[PS::Position]) && PositionInRange(g.PartyState[PS::PreviousPosition]);
}

// A value that passed the checks but would index outside its table, or that
// the game's own writer never produces.
bool ValuesInRange(const Game& g) {
  if (!PartyInRange(g) || !EveryValueWritesBack(g)) return false;
  for (int s = 0; s < 20; ++s) {
    if (g.MemberNames[s].size() > kNameBytes) return false;
    float code = g.MemberStats(s, MemberStats::ClassCode);
    if (!Whole(code) || code < 0 || ClassOf(code) > 7 || RaceOf(code) > 4 || AlignmentOf(code) > 3) return false;
    if (g.MemberStats(s, MemberStats::Condition) != 0 && AlignmentOf(code) < 1) return false;
    if (!FloorInRange(g.MemberStats(s, MemberStats::LeftFloor))) return false;
    if (!PositionInRange(g.MemberStats(s, MemberStats::LeftPosition))) return false;
    for (int n = 0; n < 8; ++n)
      if (!WholeIn(g.MemberStats(s, MemberStats::ItemSlots + n), 0, UnidentifiedOffset)) return false;
    for (const auto& piece : kMemberPieces)
      if (!PieceInRange(g.MemberStats(s, piece.column), piece.limit)) return false;
  }
  for (const auto& piece : kGlobalPieces)
    if (!PieceInRange(GlobalCell(g, piece.column), piece.limit)) return false;
  if (g.MusicPath[2].size() > kMusicPathBytes) return false;
  // The save makes the afflictions row afresh from what it loaded; below 0
  // it would grow by ten thousand a save until a save no longer loads.
  if (GlobalCell(g, GlobalRow::Afflictions) < 0) return false;
  // The shop seed indexes the floor random table.
  return GlobalCell(g, GlobalRow::Labyrinth) >= 0;
}

}  // namespace

// ---- Lines and numbers -------------------------------------------------------------

std::string FileLineSource::ReadLine() { return con::FileReadLine(); }

float FileLineSource::ReadNumber() { return con::Sng(con::FileReadNumber()); }

std::string LineReader::ReadLine() {
  if (next_ >= lines_.size()) throw con::RuntimeError(con::err::InputPastEnd);
  return lines_[next_++];
}

float LineReader::ReadNumber() {
  for (;;) {
    std::string line = ReadLine();
    if (line.find_first_not_of(" \t") != std::string::npos) return con::Sng(con::Val(line));
  }
}

std::string FileBytes(const std::vector<std::string>& lines) {
  std::string out;
  out.reserve(lines.size() * 8);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  out += '\x1A';
  return out;
}

// ---- Reading ---------------------------------------------------------------------

namespace {
// A number beyond a single's range (a damaged file) reads as 0 and marks the
// file for the bad-data screen instead of stopping the start-up.
float ReadStoredNumber(Game& g, LineSource& in) {
  try {
    return in.ReadNumber();
  } catch (const con::RuntimeError& e) {
    if (e.number != con::err::Overflow) throw;
    g.DataErrorType = kHugeNumberErrorType;
    return 0;
  }
}

void ReadSaveBody(Game& g, LineSource& in) {
  auto number = [&] { return ReadStoredNumber(g, in); };
  for (int i = 0; i < 20; ++i) g.MemberNames[i] = in.ReadLine();
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j <= 84; ++j) g.MemberStats(i, j) = number();
  LoadTitle(g, 19);
  g.FileKey = number();
  for (int i = 0; i <= 16; ++i) g.PartyState[i] = number();
  g.FileCheck = number();
  for (int i = 0; i <= 2000; ++i) {
    if (i == 1001) LoadTitle(g, 17);
    g.ShopStock[i] = number();
    g.DefeatedMonsters[i] = number();
  }
  LoadTitle(g, 15);
  g.FileKey = con::Sng(Ext(g.FileKey) + kKeyShift);
  Ext k = g.FileKey;
  g.FileCheck = con::Sng(Ext(g.FileCheck) - Mod(k, 37) - 137);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j <= 84; ++j) g.MemberStats(i, j) = con::Sng(Ext(g.MemberStats(i, j)) - StatsOffset(k, i, j));
  if (GlobalCell(g, GlobalRow::FileVersion) < 151) return;
  for (int i = 0; i < 20; ++i) g.MemberStats(i, MemberStats::FeatureDigits) = number();
  for (int i = 17; i <= 19; ++i) g.PartyState[i] = number();
  g.GameState[GameState::MusicState] = number();
  g.MusicPath[2] = in.ReadLine();
}
}  // namespace

void ReadSaveFile(Game& g) {
  con::FileCloseAll();
  LoadTitle(g, 21);
  con::FileOpen(kSaveFileName, con::FileMode::Input);
  FileLineSource in;
  ReadSaveBody(g, in);
}

void ReadSaveFile(Game& g, LineSource& in) {
  LoadTitle(g, 21);
  ReadSaveBody(g, in);
}

void SaveCheckSums(Game& g) {
  int32_t s1 = 0, s2 = 0;
  for (int i = 0; i <= 1999; ++i) {
    s1 += CheckSumTerm(g.ShopStock[i], 3, 7);
    s2 += CheckSumTerm(g.ShopStock[i], 2, 13);
  }
  for (int i = 0; i <= 16; ++i) {
    s1 += CheckSumTerm(g.PartyState[i], 2, 13);
    s2 += CheckSumTerm(g.PartyState[i], 3, 7);
  }
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j <= 84; ++j) {
      s1 += CheckSumTerm(g.MemberStats(i, j), 3, 3 + j % 7);
      s2 += CheckSumTerm(g.MemberStats(i, j), 2, 7);
    }
  g.CheckSum1 = s1;
  g.CheckSum2 = s2;
}

namespace {
// The checks in their order; the type of the first that fails, or 0.
int RunLoadChecks(Game& g) {
  float row0 = GlobalCell(g, GlobalRow::Magic1444);
  Ext magic = Mod(con::CInt(row0), 1000);
  if (magic != 333 && magic != 444 && row0 != 888) return 1;
  float row8 = GlobalCell(g, GlobalRow::Magic222a);
  if (row8 != GlobalCell(g, GlobalRow::Magic222b) && (row8 == 222 || row8 == 666)) return 3;
  if (GlobalCell(g, GlobalRow::Magic3410a) == 3410 && GlobalCell(g, GlobalRow::Magic3410b) == 0) return 9;
  float version = GlobalCell(g, GlobalRow::FileVersion);
  if (version > kSaveVersion) return 10;
  if (version == 2 || version == 3 || version == 5) return 11;

  g.GameState[GameState::MemoryUses] = GlobalCell(g, GlobalRow::MemoryUses);
  g.GameState[GameState::TrapRevealFloor] = GlobalCell(g, GlobalRow::TrapRevealFloor);
  Ext row18 = GlobalCell(g, GlobalRow::Afflictions);
  Ext blind = Mod(Int(row18 / 10), 1000);
  if (blind > 499) {
    blind -= 500;
    g.GameState[GameState::MusicType] = 1;
  }
  g.GameState[GameState::BlindSteps] = con::Sng(blind);
  g.GameState[GameState::Affliction] = con::Sng(Int(row18 / 10000));

  Ext k = g.FileKey;
  for (int i = 0; i <= 16; ++i) g.PartyState[i] = con::Sng(Ext(g.PartyState[i]) - PartyOffset(k, i));
  for (int i = 0; i <= 2000; ++i) g.ShopStock[i] = con::Sng(Ext(g.ShopStock[i]) - StockOffset(k, i));
  LoadTitle(g, 13);
  for (int i = 0; i <= 2000; ++i) {
    g.DefeatedMonsters[i] = con::Sng(-(Ext(g.DefeatedMonsters[i]) - DefeatedOffset(k, i)));
    if (g.DefeatedMonsters[i] < 0) return 5;
  }
  for (int i = 0; i < 20; ++i) {
    float& c = g.MemberStats(i, MemberStats::FeatureDigits);
    c = con::Sng(Ext(c) - FeatureOffset(k, i));
    if (c < 0) c = 0;
  }
  for (int i = 17; i <= 19; ++i) {
    g.PartyState[i] = con::Sng(Ext(g.PartyState[i]) - PartyTailOffset(k, i));
    if (g.PartyState[i] < 0) g.PartyState[i] = 0;
  }
  SaveCheckSums(g);
  LoadTitle(g, 11);
  if (Mod(g.CheckSum1, 10000) != Ext(g.ShopStock[2000])) return 6;
  if (Mod(g.CheckSum2, 10000) != Ext(g.FileCheck)) return 7;
  if (Ext(g.PartyState[PartyState::DeepestFloorCheck]) != Ext(g.PartyState[PartyState::DeepestFloor]) - 349)
    return 8;
  if (!ValuesInRange(g)) return kBadValueErrorType;
  return 0;
}
}  // namespace

namespace {
// The loading checks with a number too large for the check sums' terms
// taken as damage; the type, or 0.
int CheckLoaded(Game& g) {
  int type = 0;
  if (g.DataErrorType == kHugeNumberErrorType) {
    type = kHugeNumberErrorType;
  } else {
    // A value too large for the check sums' 32-bit terms is damage too.
    try {
      type = RunLoadChecks(g);
    } catch (const con::RuntimeError& e) {
      if (e.number != con::err::Overflow) throw;
      type = kHugeNumberErrorType;
    }
  }
  if (type != 0) g.DataErrorType = static_cast<float>(type);
  return type;
}

// The lines a save writes, read back as the next load reads them: a number
// comes from the single its line was printed from where the printing keeps
// every digit of it, and from its printed line elsewhere.
class WrittenLines : public LineSource {
 public:
  WrittenLines(const std::vector<float>& singles, const std::vector<std::string>& texts)
      : singles_(singles), texts_(texts) {}
  std::string ReadLine() override {
    const size_t at = Next();
    return std::isnan(singles_[at]) ? texts_[nextText_++] : con::NumSingle(singles_[at]);
  }
  float ReadNumber() override {
    for (;;) {
      const size_t at = Next();
      const float printed = singles_[at];
      if (std::isnan(printed)) {
        const std::string& text = texts_[nextText_++];
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        return con::Sng(con::Val(text));
      }
      // A whole single of up to six digits is printed as its digits, which
      // read back as the same single.
      if (std::fabs(printed) <= 999999 && std::floor(printed) == printed) return printed;
      return con::Sng(con::Val(con::NumSingle(printed)));
    }
  }

 private:
  size_t Next() {
    if (next_ >= singles_.size()) throw con::RuntimeError(con::err::InputPastEnd);
    return next_++;
  }
  const std::vector<float>& singles_;
  const std::vector<std::string>& texts_;
  size_t next_ = 0, nextText_ = 0;
};

// Whether the lines of a save load again: read back as the next load reads
// them, through the loading checks into a game of their own. A text line
// that holds a line break would split into two lines of the file.
bool WrittenLinesLoad(const std::vector<float>& singles, const std::vector<std::string>& texts) {
  for (const std::string& line : texts)
    if (line.find("\r\n") != std::string::npos) return false;
  auto copy = std::make_unique<Game>();
  WrittenLines in(singles, texts);
  try {
    ReadSaveFile(*copy, in);
  } catch (const con::RuntimeError& e) {
    if (e.number != con::err::InputPastEnd) throw;
    return false;
  }
  return CheckLoaded(*copy) == 0;
}
}  // namespace

int CheckSaveFile(Game& g) {
  con::FileCloseAll();
  return CheckLoaded(g);
}


int LoadSaveFile(Game& g, LineSource& in) {
  try {
    ReadSaveFile(g, in);
  } catch (const con::RuntimeError& e) {
    if (e.number != con::err::InputPastEnd) throw;
  }
  return CheckSaveFile(g);
}

// ---- Writing ---------------------------------------------------------------------

namespace {
// Where a save's lines go: each number as the single it is printed from, or a
// line of text.
class SaveSink {
 public:
  virtual ~SaveSink() = default;
  virtual void Number(float printed) = 0;
  virtual void Text(const std::string& line) = 0;
};

// The lines as strings.
class LinesSink : public SaveSink {
 public:
  std::vector<std::string> lines;
  LinesSink() { lines.reserve(kSaveLines); }
  void Number(float printed) override { lines.push_back(con::NumSingle(printed)); }
  void Text(const std::string& line) override { lines.push_back(line); }
};

// The file's bytes, and beside them what the next load reads back: each
// number's single, each text line.
class FileSink : public SaveSink {
 public:
  std::string bytes;
  std::vector<float> singles;  // a text line holds none (NaN)
  std::vector<std::string> texts;
  FileSink() {
    bytes.reserve(static_cast<size_t>(kSaveLines) * 10);
    singles.reserve(kSaveLines);
  }
  void Number(float printed) override {
    singles.push_back(printed);
    con::AppendNumSingle(bytes, printed);
    bytes += "\r\n";
  }
  void Text(const std::string& line) override {
    singles.push_back(std::numeric_limits<float>::quiet_NaN());
    texts.push_back(line);
    bytes += line;
    bytes += "\r\n";
  }
};

void Scramble(Game& g, float t, SaveSink& out) {
  GlobalCell(g, GlobalRow::Afflictions) = con::Sng(Ext(g.GameState[GameState::Affliction]) * 10000 + Ext(t) * 10 +
                                               Mod(GlobalCell(g, GlobalRow::Afflictions), 10));
  Ext k = Int(Ext(con::Rnd()) * 7000) + 3000;
  g.FileKey = con::Sng(k);
  SaveCheckSums(g);
  g.ShopStock[2000] = con::Sng(Mod(g.CheckSum1, 10000));
  g.CheckSum2 = static_cast<int32_t>(Mod(g.CheckSum2, 10000));
  g.FileCheck = con::Sng(Ext(g.CheckSum2) + Mod(k, 37) + 137);

  auto num = [&](Ext v) { out.Number(con::Sng(v)); };
  for (int i = 0; i < 20; ++i) out.Text(g.MemberNames[i]);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j <= 84; ++j) num(Ext(g.MemberStats(i, j)) + StatsOffset(k, i, j));
  num(k - kKeyShift);
  for (int i = 0; i <= 16; ++i) num(Ext(g.PartyState[i]) + PartyOffset(k, i));
  num(g.FileCheck);
  for (int i = 0; i <= 2000; ++i) {
    num(Ext(g.ShopStock[i]) + StockOffset(k, i));
    num(DefeatedOffset(k, i) - Ext(g.DefeatedMonsters[i]));
  }
  for (int i = 0; i < 20; ++i) num(Ext(g.MemberStats(i, MemberStats::FeatureDigits)) + FeatureOffset(k, i));
  for (int i = 17; i <= 19; ++i) num(Ext(g.PartyState[i]) + PartyTailOffset(k, i));
  num(g.GameState[GameState::MusicState]);
  out.Text(g.MusicPath[2]);

  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] =
      con::Sng(Mod(g.DefeatedMonsters[DefeatedMonsters::SettingsWord], 10));
}
}  // namespace

std::vector<std::string> SaveScramble(Game& g, float t) {
  LinesSink out;
  Scramble(g, t, out);
  return std::move(out.lines);
}

float PackSaveValues(Game& g) {
  namespace PS = PartyState;
  for (int s = 0; s < 20; ++s) {
    g.MemberStats(s, MemberStats::FeatureDigits) = PackFeatures(g, s);
    g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = PackSettingsWord(g);
    PackMemberValues(g, s);
    Ext adventures = g.GameValues[GameValues::AdventureCount];
    GlobalCell(g, GlobalRow::AdventureHigh) = con::Sng(Mod(Int(adventures / 10000), 32000));
    GlobalCell(g, GlobalRow::AdventureLow) =
        con::Sng(adventures - Ext(GlobalCell(g, GlobalRow::AdventureHigh)) * 10000);
    int count = PartySize(g);
    for (int p = 1; p <= count; ++p) {
      if (s == RosterSlotAt(g, p)) {
        g.MemberStats(s, MemberStats::LeftFloor) = g.PartyState[PS::Floor];
        g.MemberStats(s, MemberStats::LeftPosition) = g.PartyState[PS::Position];
      }
    }
  }

  double& spending = g.GameValues[GameValues::ShopSpending];
  if (spending > kShopSpendingCap) spending = kShopSpendingCap;
  Ext q = spending;
  GlobalCell(g, GlobalRow::ShopSpending3) = con::Sng(Int(q / 1e12L));
  Ext r = con::Dbl(q - Ext(GlobalCell(g, GlobalRow::ShopSpending3)) * 1e12L);
  GlobalCell(g, GlobalRow::ShopSpending2) = con::Sng(Int(r / 1e8L));
  r = con::Dbl(r - Ext(GlobalCell(g, GlobalRow::ShopSpending2)) * 1e8L);
  GlobalCell(g, GlobalRow::ShopSpending1) = con::Sng(Mod(Int(r / 10000), 10000));
  GlobalCell(g, GlobalRow::ShopSpending0) = con::Sng(r - Ext(GlobalCell(g, GlobalRow::ShopSpending1)) * 10000);

  g.PartyState[PS::DeepestFloorCheck] = con::Sng(Ext(g.PartyState[PS::DeepestFloor]) - 349);
  g.PartyState[PS::SavedMessageTime] = g.GameState[GameState::MessageTime];

  GlobalCell(g, GlobalRow::Magic1444) = 1444;
  GlobalCell(g, GlobalRow::MemoryUses) = g.GameState[GameState::MemoryUses];
  GlobalCell(g, GlobalRow::Magic3410a) = 3410;
  GlobalCell(g, GlobalRow::Magic222a) = 222;
  GlobalCell(g, GlobalRow::Magic222b) = 222;
  GlobalCell(g, GlobalRow::Magic3410b) = 3410;

  float& seal = g.LabyrinthFlags[LabyrinthFlags::SpellSeal];
  if (seal == 1) seal = 2;
  GlobalCell(g, GlobalRow::Labyrinth) = con::Sng(Ext(g.LabyrinthFlags[LabyrinthFlags::ShopSeed]) * 10 + seal);
  if (g.GameState[GameState::TrapRevealFloor] < 0)
    GlobalCell(g, GlobalRow::TrapRevealFloor) = -g.GameState[GameState::TrapRevealFloor];
  GlobalCell(g, GlobalRow::Zero) = 0;
  if (GlobalCell(g, GlobalRow::LabyrinthNumber) > 998) GlobalCell(g, GlobalRow::LabyrinthNumber) = 0;

  Ext b = g.GameState[GameState::BlindSteps];
  if (g.GameState[GameState::MusicType] == 1) b += 500;

  return con::Sng(b);
}

void SaveGame(Game& g) { SaveGame(g, con::HostPath(kSaveFileName)); }

void SaveGame(Game& g, const std::string& path) {
  FileSink out;
  Scramble(g, PackSaveValues(g), out);
  out.bytes += '\x1A';
  g.GameState[GameState::FilePhase] = 1;
  // A save that loads is never replaced by one that does not: its values, as
  // the next load reads them back, pass the loading checks, and what reached
  // the disk is read back and must be the very bytes written.
  const bool loads = WrittenLinesLoad(out.singles, out.texts);
  if (!con::ReplaceFileSafely(path, out.bytes, [&](const std::string& back) { return loads && back == out.bytes; }))
    throw con::RuntimeError(kUnloadableSaveError);
}

}  // namespace game
