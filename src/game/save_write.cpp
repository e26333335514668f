// The writing of the save file: the packing of what the file cannot carry
// directly, the scramble under a new key, and the file replaced whole, only
// by lines that load again.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "console/safe_file.h"
#include "game/features.h"
#include "game/labyrinth_state.h"
#include "game/party.h"
#include "game/save_checks.h"
#include "game/save_file.h"
#include "game/save_offsets.h"
#include "game/save_pack.h"
#include "game/scene_music.h"

namespace game {

using con::Ext;
using con::Int;
using con::Mod;

// Each line ends in CR LF and one 0x1A byte closes the file, so an empty list gives that byte
// alone. FileSink and SaveGame build the same framing on their own; a change here belongs there
// too.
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
    // The NaN keeps singles at one entry per line of the file, while texts grows only for text
    // lines.
    singles.push_back(std::numeric_limits<float>::quiet_NaN());
    texts.push_back(line);
    bytes += line;
    bytes += "\r\n";
  }
};

// Besides writing, this changes g: the key, the check sums, FileCheck, ShopStock 2000 and the
// afflictions cell stay as set here. The order of the out calls is the order of lines in the file.
void Scramble(Game& g, float t, SaveSink& out) {
  // Three values share one cell: affliction 2, t 503 and flag 1 give 25031. A t of 1000 or more
  // would run into the affliction's digits.
  GlobalCell(g, GlobalRow::Afflictions) =
      con::Sng(Ext(g.GameState[GameState::Affliction]) * 10000 + Ext(t) * 10 + BottomFlag(g));
  // A draw from 0 up to but not including 1 gives a whole key from 3000 to 9999; 0.5 gives 6500.
  Ext k = Int(Ext(con::Rnd()) * 7000) + 3000;
  g.FileKey = con::Sng(k);
  SaveCheckSums(g);
  g.ShopStock[2000] = con::Sng(Mod(g.CheckSum1, 10000));
  // Reduced before FileCheck uses it: a sum of 123456 leaves 3456, and with key 5000 FileCheck is
  // 3456 + 5 + 137 = 3598.
  g.CheckSum2 = static_cast<int32_t>(Mod(g.CheckSum2, 10000));
  g.FileCheck = con::Sng(Ext(g.CheckSum2) + Mod(k, 37) + 137);

  auto num = [&](Ext v) { out.Number(con::Sng(v)); };
  for (int i = 0; i < 20; ++i) out.Text(g.MemberNames[i]);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j <= 84; ++j) num(Ext(g.MemberStats(i, j)) + StatsOffset(k, i, j));
  // The key follows the 20 names and 1700 member numbers, so a reader can't take off the members'
  // offsets until it has come this far.
  num(k - kKeyShift);
  for (int i = 0; i <= 16; ++i) num(Ext(g.PartyState[i]) + PartyOffset(k, i));
  num(g.FileCheck);
  for (int i = 0; i <= 2000; ++i) {
    num(Ext(g.ShopStock[i]) + StockOffset(k, i));
    // Here the value is subtracted from its offset, not added as for the stock, so it comes back
    // as offset minus line.
    num(DefeatedOffset(k, i) - Ext(g.DefeatedMonsters[i]));
  }
  for (int i = 0; i < 20; ++i) num(Ext(g.MemberStats(i, MemberStats::FeatureDigits)) + FeatureOffset(k, i));
  for (int i = 17; i <= 19; ++i) num(Ext(g.PartyState[i]) + PartyTailOffset(k, i));
  num(g.GameState[GameState::MusicState]);
  out.Text(g.MusicPath[2]);

  // Only after its line is written does the settings word drop to its units digit, 12345 to 5, the
  // form RestoreSettings leaves it in.
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] =
      con::Sng(Mod(g.DefeatedMonsters[DefeatedMonsters::SettingsWord], 10));
}
}  // namespace

std::vector<std::string> SaveScramble(Game& g, float t) {
  LinesSink out;
  Scramble(g, t, out);
  // A member of a local isn't moved by a plain return; without std::move every string would be
  // copied.
  return std::move(out.lines);
}

// Must run before Scramble, whose t is the value returned here. Large counts are split because a
// single holds whole numbers exactly only up to 16777216.
float PackSaveValues(Game& g) {
  namespace PS = PartyState;
  for (int s = 0; s < 20; ++s) {
    g.MemberStats(s, MemberStats::FeatureDigits) = PackFeatures(g, s);
    g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = PackSettingsWord(g);
    PackMemberValues(g, s);
    Ext adventures = g.GameValues[GameValues::AdventureCount];
    // A count of 1234567 becomes 123 and 4567, as long as the high piece is below
    // kTopPieceModulus; RestoreAdventureCount joins them again.
    GlobalCell(g, GlobalRow::AdventureHigh) = con::Sng(Mod(Int(adventures / 10000), kTopPieceModulus));
    GlobalCell(g, GlobalRow::AdventureLow) =
        con::Sng(adventures - Ext(GlobalCell(g, GlobalRow::AdventureHigh)) * 10000);
    int count = PartySize(g);
    for (int p = 1; p <= count; ++p) {
      // Only members now in the party take its floor and position; the other roster slots keep
      // theirs.
      if (s == RosterSlotAt(g, p)) {
        g.MemberStats(s, MemberStats::LeftFloor) = g.PartyState[PS::Floor];
        g.MemberStats(s, MemberStats::LeftPosition) = g.PartyState[PS::Position];
      }
    }
  }

  HoldShopSpendingAtCap(g);
  Ext q = g.GameValues[GameValues::ShopSpending];
  // Pieces of four digits below the top one: 1234567890123 splits into 1, 2345, 6789 and 123.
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
  // seal is a reference, so the game in memory changes too, and it must change before the next
  // line packs it.
  if (seal == Seal::Sealed) seal = Seal::SealedWhenSaved;
  // Seed 437 with seal 2 gives 4372. The seal must stay one digit, since RestoreMessageTime takes
  // it back with Mod 10.
  GlobalCell(g, GlobalRow::Labyrinth) = con::Sng(Ext(g.LabyrinthFlags[LabyrinthFlags::ShopSeed]) * 10 + seal);
  // A floor that isn't negative leaves the cell as it was.
  if (g.GameState[GameState::TrapRevealFloor] < 0)
    GlobalCell(g, GlobalRow::TrapRevealFloor) = -g.GameState[GameState::TrapRevealFloor];
  GlobalCell(g, GlobalRow::Zero) = 0;
  if (GlobalCell(g, GlobalRow::LabyrinthNumber) > 998) GlobalCell(g, GlobalRow::LabyrinthNumber) = 0;

  Ext b = g.GameState[GameState::BlindSteps];
  // WAVE is carried as 500 on top of the blind steps, 3 becoming 503, so the steps themselves must
  // stay below 500.
  if (MusicFormat(g) == MusicFormats::Wave) b += 500;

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
  // When loads is false the test fails whatever was read back. The error leaves g packed and under
  // its new key; nothing is rolled back.
  if (!con::ReplaceFileSafely(path, out.bytes, [&](const std::string& back) { return loads && back == out.bytes; }))
    throw con::RuntimeError(kUnloadableSaveError);
}

}  // namespace game
