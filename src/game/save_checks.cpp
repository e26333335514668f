// The loading checks: the magic values, the version, the check sums over
// the unscrambled arrays, the deepest floor's check and the values' ranges,
// and the same checks on the lines a save is about to write.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/save_checks.h"
#include "game/save_file.h"
#include "game/save_offsets.h"
#include "game/scene_music.h"

namespace game {

using con::Ext;
using con::Int;
using con::Mod;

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
    g.GameState[GameState::MusicType] = MusicFormats::Wave;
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
}  // namespace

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

}  // namespace game
