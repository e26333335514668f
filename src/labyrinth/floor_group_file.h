#pragma once
// The floor-group file: which squares of ten floors the party has seen, 840
// scrambled numbers, one a line. VisitedMap is its plain form in memory.
#include <array>
#include <string>

#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

using VisitedArray = Arr3<float, 10, 21, 4>;

inline constexpr int kGroupFileValues = 840;
inline constexpr int kVisitedLimit = 11111;  // five squares a number, each digit 0 or 1
inline constexpr int kKeyCellOffset = 405;

// The group of floor F: INT((F - 1) / 10) + 1.
inline int FloorGroupOf(int floor) { return (floor - 1) / 10 + 1; }
// The floor in slot s of group g.
inline int FloorOfSlot(int group, int slot) { return (group - 1) * 10 + slot + 1; }

// "1D95I.DAT" in the first labyrinth (labyrinth number 0), "295R2.DAT" in the
// second: the hexadecimal group, then "95R" and the hexadecimal of the
// labyrinth number + 1.
std::string FloorGroupFileName(int group, int labyrinth);

// What the writer adds to the value of (slot, row, column).
con::Ext FloorFileOffset(int key, int slot, int row, int column, int labyrinth);

// Adds (sign 1) or takes away (sign -1) the offsets from every cell but the
// key cells (row 20, column 0).
void ScrambleVisited(VisitedArray& map, int key, int labyrinth, int sign);

// The writer's ten draws of the platform's generator: the key, then the nine
// decoys of slots 1 to 9, stored with the key cell in row 20, column 0.
int DrawFloorFileKey(VisitedArray& map);

// Writes an already scrambled group under `name`: the old file stays whole
// until the new one is complete on the disk. Throws RuntimeError.
void WriteGroupFileValues(const std::string& name, const VisitedArray& scrambled);

// The reader's view of one file.
struct GroupFileRead {
  bool found = false;                 // the file exists and could be opened
  std::array<bool, 10> slotValid{};  // the slot was read whole and passed every check
};

// Reads `name` as the file of `group` into `map`, unscrambled. Every slot is
// checked on its own: it must be read whole, its header must name the slot's
// floor of this group, and its other values must be whole numbers from 0 to
// 11111. A failing slot is cleared whole (header included); a missing file
// leaves `map` as it was. Disk-not-ready and other errors are thrown.
GroupFileRead ReadGroupFileValues(const std::string& name, int group, int labyrinth, VisitedArray& map);

// Sets rows 0..19 of one slot to 0.
void ClearVisitedRows(VisitedArray& map, int slot);

}  // namespace game
