#pragma once
// Cells of VisitedMap (slot 0..9, row 0..20, column 0..3): rows 0..19 hold the
// visited squares of the slot's floor as decimal digits, row 20 the header.
namespace game {

namespace VisitedMap {
inline constexpr int Slots = 10;
inline constexpr int HeaderRow = 20;
inline constexpr int KeyColumn = 0;    // slot 0: key + 405; slots 1..9: decoys
inline constexpr int FloorColumn = 1;  // the slot's floor number
inline constexpr int StartColumn = 2;  // start square, x * 100 + y
inline constexpr int EndColumn = 3;    // end square, x * 100 + y
}  // namespace VisitedMap

// The slot of floor F within its group of ten: (F + 9) MOD 10.
inline int FloorSlotOf(int floor) { return (floor + 9) % 10; }

}  // namespace game
