// The last of the loading checks: every value within what the game's tables
// and screens can take, and written back by the next save as its check sums
// take it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/save_checks.h"
#include "game/save_file.h"
#include "game/save_offsets.h"
#include "game/save_pack.h"

namespace game {

using con::Ext;

namespace {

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
  return PositionXDigits(p) < 20 && PositionYDigits(p) < 20;
}

// The base-10000 pieces of the wide values, as the save's packing writes them
// (the top piece of a value taken MOD kTopPieceModulus, the others MOD 10000;
// a piece keeps the sign of its value). A piece beyond them would rebuild a
// value whose next packing overflows, so such a file could never be saved again.
struct PieceRange {
  int column;
  float limit;
};
constexpr float kTopPieceLimit = kTopPieceModulus - 1;
constexpr PieceRange kMemberPieces[] = {
    {MemberStats::LevelPieces, 9999},          {MemberStats::LevelPieces + 1, kTopPieceLimit},
    {MemberStats::HPPieces, 9999},             {MemberStats::HPPieces + 1, kTopPieceLimit},
    {MemberStats::MaxHPPieces, 9999},          {MemberStats::MaxHPPieces + 1, kTopPieceLimit},
    {MemberStats::ExperiencePieces, 9999},     {MemberStats::ExperiencePieces + 1, 9999},
    {MemberStats::ExperiencePieces + 2, 9999}, {MemberStats::ExperienceTera, 9999},
    {MemberStats::GoldPieces, 9999},           {MemberStats::GoldPieces + 1, 9999},
    {MemberStats::GoldPieces + 2, kTopPieceLimit}, {MemberStats::KillsPieces, 9999},
    {MemberStats::KillsPieces + 1, 9999},      {MemberStats::KillsPieces + 2, kTopPieceLimit}};
constexpr PieceRange kGlobalPieces[] = {
    {GlobalRow::AdventureHigh, kTopPieceLimit}, {GlobalRow::AdventureLow, 9999},
    {GlobalRow::ShopSpending0, 9999},           {GlobalRow::ShopSpending1, 9999},
    {GlobalRow::ShopSpending2, 9999},           {GlobalRow::ShopSpending3, 999}};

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
    if (!WholeIn(m, 1, 20) || g.MemberStats(static_cast<int>(m) - 1, MemberStats::Condition) == Cond::Free) return false;
    for (int q = 1; q < p; ++q)
      if (g.PartyState[PS::Members + q - 1] == m) return false;
  }
  return FloorInRange(g.PartyState[PS::Floor]) && FloorInRange(g.PartyState[PS::PreviousFloor]) &&
         PositionInRange(g.PartyState[PS::Position]) && PositionInRange(g.PartyState[PS::PreviousPosition]);
}

}  // namespace

// A value that passed the checks but would index outside its table, or that
// the game's own writer never produces.
bool ValuesInRange(const Game& g) {
  if (!PartyInRange(g) || !EveryValueWritesBack(g)) return false;
  for (int s = 0; s < 20; ++s) {
    if (g.MemberNames[s].size() > kNameBytes) return false;
    float code = g.MemberStats(s, MemberStats::ClassCode);
    if (!Whole(code) || code < 0 || ClassOf(code) > 7 || RaceOf(code) > 4 || AlignmentOf(code) > 3) return false;
    if (g.MemberStats(s, MemberStats::Condition) != Cond::Free && AlignmentOf(code) < 1) return false;
    if (!FloorInRange(g.MemberStats(s, MemberStats::LeftFloor))) return false;
    if (!PositionInRange(g.MemberStats(s, MemberStats::LeftPosition))) return false;
    for (int n = 1; n <= 8; ++n)
      if (!WholeIn(SlotItem(g, s, n), 0, UnidentifiedOffset)) return false;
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

}  // namespace game
