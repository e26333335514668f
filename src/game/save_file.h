#pragma once
// The save file "VOR95-U.DAT": the roster, the party, the shop stock, the
// defeated monsters and the settings, one scrambled number a line, guarded by
// check sums, magic values and the file version. Read in save_read.cpp,
// judged in save_checks.cpp (the values' ranges in save_value_ranges.cpp),
// written in save_write.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

inline constexpr char kSaveFileName[] = "VOR95-U.DAT";
inline constexpr int kSaveVersion = 183;
inline constexpr int kSaveLines = 5766;
inline constexpr int kOldSaveLines = 5741;  // versions below 151 have no tail
// The key's line holds K - kKeyShift, a number from 2281 to 9280.
inline constexpr int kKeyShift = 719;

// Error types of the loading checks beyond those of the file itself: a value
// that passed the checks but would index outside its table.
inline constexpr int kBadValueErrorType = 12;
// A number too large for the file's singles or for the check sums.
inline constexpr int kHugeNumberErrorType = 13;

// The error a save raises instead of writing a file that its own loading
// would refuse; the old file stays. The game's own, not a platform number.
inline constexpr int kUnloadableSaveError = 1000;

// The title screen's progress value at a step of the loading (shown through
// Game::TitleHook when start-up set one).
void LoadTitle(Game& g, float step);
// The cell of global row `row` (a GlobalRow) in MemberStats.
inline float& GlobalCell(Game& g, int row) { return g.MemberStats(row, MemberStats::GlobalColumn); }
inline float GlobalCell(const Game& g, int row) { return g.MemberStats(row, MemberStats::GlobalColumn); }
// The current labyrinth's number minus 1 (0 in the first labyrinth): what the
// monsters, their names and the floor-group files are drawn for.
inline int LabyrinthNumber(const Game& g) { return con::CInt(GlobalCell(g, GlobalRow::LabyrinthNumber)); }
// The units digit of global row 18: 1 once a party of this labyrinth has
// stood on its bottom square (SetBottomFlag, explore/labyrinth_bottom.h).
inline int BottomFlag(const Game& g) { return static_cast<int>(con::Mod(GlobalCell(g, GlobalRow::Afflictions), 10)); }

// Where the loading reads its lines from.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // A whole line, as it stands.
  virtual std::string ReadLine() = 0;
  // A number field (blank lines skipped), stored as a single.
  virtual float ReadNumber() = 0;
};

// The open file number 1.
class FileLineSource : public LineSource {
 public:
  std::string ReadLine() override;
  float ReadNumber() override;
};

// Tests' seam: lines in memory, read in order; reading past the last is
// error 54. The tests feed the loaders with it; the game reads only the open
// file.
class LineReader : public LineSource {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::string ReadLine() override;
  float ReadNumber() override;
  size_t LinesRead() const { return next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// ReadSaveFile: closes the name-table file, opens "VOR95-U.DAT" and reads the
// names, MemberStats columns 0..84, the key, PartyState 0..16, the second
// check value and the stock/defeated pairs, and the tail from version 151 on.
// Unscrambles MemberStats only (the rest is left to the checks). Error 54 when
// the file ends early; CheckSaveFile then judges what was loaded.
void ReadSaveFile(Game& g);
// The same from lines already at hand.
void ReadSaveFile(Game& g, LineSource& in);

// The whole-number arithmetic of the scramble and the check sums: k MOD d for
// a key (its offsets), and one term of a check sum, the value as a store into
// a 32-bit integer makes it, times m, MOD d (keeping the sign).
long double KeyMod(long double k, int d);
int32_t CheckSumTerm(float value, int m, int d);

// Whether a value of the file comes back from the next save's write as the
// check sums take it, whichever key that save draws: `lowest` and `highest`
// are the ends of the offsets its place can be written with.
bool WrittenBackChecked(float value, long double lowest, long double highest);

// The two check sums over MemberStats 0..84, PartyState 0..16 and ShopStock
// 0..1999, into g.CheckSum1 and g.CheckSum2.
void SaveCheckSums(Game& g);

// CheckSaveFile: closes the open file, then runs the loading checks in their
// order. Returns 0 when the file
// passed, otherwise the error type (also left in g.DataErrorType) with which
// the bad-data screen ends the program.
int CheckSaveFile(Game& g);

// ReadSaveFile then CheckSaveFile, with a short file handled as the main
// handler does (error 54 resumes at the checks).
int LoadSaveFile(Game& g, LineSource& in);

// Tests' seam: SaveScramble, row 18 of column 84 from `blindSteps` (t), a
// new key, the check sums, and the 5,766 lines of the file, built from
// copies: the live arrays are never scrambled. Leaves ShopStock(2000) =
// CheckSum1 MOD 10000 and the settings word cut down to its units digit, as
// after a save. The tests read a save's lines with it; SaveGame writes the
// same lines to the file.
std::vector<std::string> SaveScramble(Game& g, float blindSteps);

// The bytes of a file of lines: each line ended by CR LF, then one Ctrl+Z.
std::string FileBytes(const std::vector<std::string>& lines);

// The packing of a save: every roster slot's features, pieces and place, the
// settings word, the shop total, the deepest-floor check, the saved message
// time and the game-wide rows of column 84. Returns the blind-steps value t
// that SaveScramble puts into row 18.
float PackSaveValues(Game& g);

// SaveGame: pack everything the file cannot carry directly, then write the
// whole file "VOR95-U.DAT" in the current folder. The previous save stays
// whole until the new one is complete on the disk, and stays for good when
// the new lines do not pass the loading checks (kUnloadableSaveError). File
// errors travel as con::RuntimeError.
void SaveGame(Game& g);
// The same to a file named by its host path.
void SaveGame(Game& g, const std::string& hostPath);

}  // namespace game
