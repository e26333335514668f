#pragma once
// The save file "VOR95-U.DAT": the roster, the party, the shop stock, the
// defeated monsters and the settings, one scrambled number a line, guarded by
// check sums, magic values and the file version.
#include <string>
#include <vector>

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

// Lines of a text file, read in order; reading past the last is error 54.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // A whole line, as it stands.
  std::string ReadLine();
  // A number: leading blanks skipped, the field ends at a comma, a colon, a
  // blank after the number or the end of the line; stored as a single.
  float ReadNumber();
  size_t LinesRead() const { return next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// A number as the save file holds it: the printed form of a single.
std::string FormatFileNumber(float v);
// The number at the start of a line of text (0 when there is none).
float ParseFileNumber(const std::string& text);

// ReadSaveFile: the names, MemberStats columns 0..84, the key, PartyState
// 0..16, the second check value and the stock/defeated pairs, and the tail
// from version 151 on. Unscrambles MemberStats only (the rest is left to the
// checks). Error 54 when the lines run out; CheckSaveFile then judges what was
// loaded.
void ReadSaveFile(Game& g, LineReader& in);

// The two check sums over MemberStats 0..84, PartyState 0..16 and ShopStock
// 0..1999, into g.CheckSum1 and g.CheckSum2.
void SaveCheckSums(Game& g);

// CheckSaveFile: the loading checks in their order. Returns 0 when the file
// passed, otherwise the error type (also left in g.DataErrorType) with which
// the bad-data screen ends the program.
int CheckSaveFile(Game& g);

// ReadSaveFile then CheckSaveFile, with a short file handled as the main
// handler does (error 54 resumes at the checks).
int LoadSaveFile(Game& g, LineReader& in);

// SaveScramble: row 18 of column 84 from `blindSteps` (t), a new key, the
// check sums, and the 5,766 lines of the file, built from copies: the live
// arrays are never scrambled. Leaves ShopStock(2000) = CheckSum1 MOD 10000 and
// the settings word cut down to its units digit, as after a save.
std::vector<std::string> SaveScramble(Game& g, float blindSteps);

// The bytes of a file of lines: each line ended by CR LF, then one Ctrl+Z.
std::string FileBytes(const std::vector<std::string>& lines);

// The packing of a save: every roster slot's features, pieces and place, the
// settings word, the shop total, the deepest-floor check, the saved message
// time and the game-wide rows of column 84. Returns the blind-steps value t
// that SaveScramble puts into row 18.
float PackSaveValues(Game& g);

// SaveGame: pack everything the file cannot carry directly, then write the
// whole file. The previous save stays whole until the new one is complete on
// the disk. File errors travel as con::RuntimeError.
void SaveGame(Game& g, const std::string& path = kSaveFileName);

}  // namespace game
