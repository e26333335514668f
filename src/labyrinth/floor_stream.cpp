#include "labyrinth/floor_build.h"

namespace game {

void StartFloorStream(FloorBuild& b) {
  b.StreamPointer = b.BuildFloor % 4000 - 1;
  if (b.StreamPointer == -1) b.StreamPointer = 3999;
  // One stride per 4000 floors, and floors 28001 to 30000 share the last.
  static constexpr int kBounds[] = {4001, 8001, 12001, 16001, 20001, 24001, 28001};
  b.StreamStride = 8;
  for (int i = 0; i < 7; ++i) {
    if (b.BuildFloor < kBounds[i]) {
      b.StreamStride = i + 1;
      break;
    }
  }
}

void NextFloorRandom(const Game& g, FloorBuild& b) {
  // The table holds whole numbers 0..9999: the quotient always fits a single.
  b.StreamValue = static_cast<float>(static_cast<con::Ext>(g.RandomTable.v[b.StreamPointer]) / 10000);
  b.StreamPointer += b.StreamStride;
  // The wrap takes off 4000, not 4001: index 0 is never read after it.
  if (b.StreamPointer > 4000) b.StreamPointer -= 4000;
  ++b.Draws;
}

void RandomSquare(const Game& g, FloorBuild& b) {
  NextFloorRandom(g, b);
  b.RandomX = StreamTimes(b, 20);
  NextFloorRandom(g, b);
  b.RandomY = StreamTimes(b, 20);
}

}  // namespace game
