/*
 * Turns the visited squares of ten floors into a text file of scrambled numbers and back. To
 * write, DrawFloorFileKey puts a key into the array, ScrambleVisited adds offsets made from that
 * key, and WriteGroupFileValues stores the result. ReadGroupFileValues finds the key first, takes
 * the same offsets away and judges each slot by itself. Both directions depend on FloorFileOffset
 * and on the order row, column, slot, so a change to either makes existing files unreadable.
 */
#include "labyrinth/floor_group_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numform.h"
#include "console/safe_file.h"
#include "runtime/random.h"
#include "game/save_file.h"
#include "labyrinth/visited_map.h"

namespace game {

namespace {

std::string Hex(int64_t v) {
  // Negative numbers take the 32-bit two's complement form, as HEX$ gives them.
  uint32_t u = static_cast<uint32_t>(v);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  // The loop runs at least once, so 0 gives "0". For 26 it puts A down first, then 1 in front:
  // "1A".
  do {
    s.insert(s.begin(), kDigits[u % 16]);
    u /= 16;
  } while (u != 0);
  return s;
}

// The line (0..839) that holds cell (slot, row, column).
int LineOf(int slot, int row, int column) { return 40 * row + 10 * column + slot; }

// A number that reads back exactly: seven digits and more are written in
// full rather than in the six-digit exponent form.
std::string ValueLine(float v) {
  // The upper bound keeps the cast inside int64_t. 1234567 is written with a leading space where a
  // minus sign would stand.
  if (std::fabs(v) >= 999999.5f && v == std::nearbyint(v) && std::fabs(v) < 1e15f) {
    const int64_t whole = static_cast<int64_t>(v);
    return (whole < 0 ? "" : " ") + std::to_string(whole) + " ";
  }
  return con::NumSingle(v);
}

// NaN fails the comparisons and is refused.
bool IsWholeInRange(float v, float lo, float hi) { return v >= lo && v <= hi && v == std::nearbyint(v); }

}  // namespace

std::string FloorGroupFileName(int group, int labyrinth) {
  std::string name = Hex(group);
  name += labyrinth == 0 ? "D95I" : "95R" + Hex(static_cast<int64_t>(labyrinth) + 1);
  return name + ".DAT";
}

con::Ext FloorFileOffset(int key, int slot, int row, int column, int labyrinth) {
  // Key 3000, slot 1, row 2, column 3 in labyrinth 0 gives 228 + 9821 + 6 + 1 = 10056; labyrinth 1
  // gives 8956. From labyrinth 10 on the offset can be negative.
  return con::Mod(key, row + 460) + 9821 + con::Mod(row * column, 17) + con::Mod(slot, 2) -
         static_cast<con::Ext>(1100) * labyrinth;
}

void ScrambleVisited(VisitedArray& map, int key, int labyrinth, int sign) {
  for (int row = 0; row <= VisitedMap::HeaderRow; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The key cells stay unscrambled, since the reader needs the key before it can work out any
      // offset.
      if (row == VisitedMap::HeaderRow && column == VisitedMap::KeyColumn) continue;
      for (int slot = 0; slot < VisitedMap::Slots; ++slot) {
        float& v = map(slot, row, column);
        v = con::Sng(v + sign * FloorFileOffset(key, slot, row, column, labyrinth));
      }
    }
  }
}

int DrawFloorFileKey(VisitedArray& map) {
  // A draw of 0.5 gives key 5500, stored below as 5905. The range 2000 to 8999 must match the
  // check in ReadGroupFileValues.
  const int key = static_cast<int>(con::Int(static_cast<con::Ext>(con::Rnd()) * 7000)) + 2000;
  for (int slot = 1; slot < VisitedMap::Slots; ++slot) {
    const con::Ext decoy = key + con::Int(static_cast<con::Ext>(con::Rnd()) * 8000) - 2000;
    map(slot, VisitedMap::HeaderRow, VisitedMap::KeyColumn) = con::Sng(decoy);
  }
  map(0, VisitedMap::HeaderRow, VisitedMap::KeyColumn) = static_cast<float>(key + kKeyCellOffset);
  return key;
}

void WriteGroupFileValues(const std::string& name, const VisitedArray& scrambled) {
  std::vector<std::string> lines;
  lines.reserve(kGroupFileValues);
  // This nesting must agree with LineOf: slot changes fastest, row slowest.
  for (int row = 0; row <= VisitedMap::HeaderRow; ++row)
    for (int column = 0; column < 4; ++column)
      for (int slot = 0; slot < VisitedMap::Slots; ++slot) lines.push_back(ValueLine(scrambled(slot, row, column)));
  con::ReplaceFileSafely(con::HostPath(name), FileBytes(lines));
}

GroupFileRead ReadGroupFileValues(const std::string& name, int group, int labyrinth, VisitedArray& map) {
  GroupFileRead result;
  try {
    con::FileOpen(name, con::FileMode::Input);
  } catch (const con::RuntimeError& e) {
    if (e.number == con::err::FileNotFound) return result;
    throw;
  }
  result.found = true;

  // The file's order: row outermost, then column, slot innermost.
  std::array<double, kGroupFileValues> values{};
  int count = 0;
  try {
    // count rises only after a number has been read, so after an error it is the number of good
    // values.
    for (; count < kGroupFileValues; ++count) values[count] = con::FileReadNumber();
  } catch (const con::RuntimeError& e) {
    con::FileCloseAll();
    // A disk that is not ready says nothing about the file's contents. Going on would clear slots
    // that may be intact, so the caller gets the error.
    if (e.number == con::err::DiskNotReady || e.number == con::err::DiskNotReady2) throw;
    // A short or spoilt file: whatever follows the last good value is missing.
  }
  con::FileCloseAll();

  const int keyLine = LineOf(0, VisitedMap::HeaderRow, VisitedMap::KeyColumn);
  // A file too short to hold the key yields -1, which fails the range 2405 to 9404 and leaves
  // every slot invalid.
  const double keyCell = count > keyLine ? values[keyLine] : -1;
  const bool keyValid = keyCell >= 2000 + kKeyCellOffset && keyCell <= 8999 + kKeyCellOffset &&
                        keyCell == std::nearbyint(keyCell);
  const int key = keyValid ? static_cast<int>(keyCell) - kKeyCellOffset : 0;

  for (int slot = 0; slot < VisitedMap::Slots; ++slot) {
    bool valid = keyValid;
    float plain[21][4] = {};
    for (int row = 0; row <= VisitedMap::HeaderRow && valid; ++row) {
      for (int column = 0; column < 4 && valid; ++column) {
        if (row == VisitedMap::HeaderRow && column == VisitedMap::KeyColumn) continue;
        const int line = LineOf(slot, row, column);
        // Written as a negation so that NaN fails too; the limit also keeps the cast to float in
        // range.
        if (line >= count || !(std::fabs(values[line]) < 1e30)) {
          valid = false;
          break;
        }
        const float stored = static_cast<float>(values[line]);
        plain[row][column] = con::Sng(stored - FloorFileOffset(key, slot, row, column, labyrinth));
        const bool headerFloor = row == VisitedMap::HeaderRow && column == VisitedMap::FloorColumn;
        if (headerFloor) {
          // Slot 4 of group 3 must name floor 25. A file of another group under this name fails
          // here.
          valid = plain[row][column] == FloorOfSlot(group, slot);
        } else {
          valid = IsWholeInRange(plain[row][column], 0, kVisitedLimit);
        }
      }
    }
    result.slotValid[slot] = valid;
    for (int row = 0; row <= VisitedMap::HeaderRow; ++row) {
      for (int column = 0; column < 4; ++column) {
        float& cell = map(slot, row, column);
        if (!valid) {
          cell = 0;
        } else if (row == VisitedMap::HeaderRow && column == VisitedMap::KeyColumn) {
          const double held = values[LineOf(slot, row, column)];  // the key cell or a decoy: never read
          cell = std::fabs(held) < 1e30 ? static_cast<float>(held) : 0;
        } else {
          cell = plain[row][column];
        }
      }
    }
  }
  return result;
}

// The header row is left alone, so the slot keeps its floor number.
void ClearVisitedRows(VisitedArray& map, int slot) {
  for (int row = 0; row < VisitedMap::HeaderRow; ++row)
    for (int column = 0; column < 4; ++column) map(slot, row, column) = 0;
}

}  // namespace game
