/*
 * Adds rock, doors at the stairs down, traps and springs to deep floors whose walls and stairs are
 * already in FloorMap. PlaceDeepFloorSquares runs the steps in order of depth and returns at the
 * first depth the floor does not reach. Rock is decided from g.RandomTable, while traps and
 * springs draw through NextFloorRandom and RandomSquare and read the results from the FloorBuild.
 * A draw added, dropped or moved therefore changes what is placed after it.
 */
#include "labyrinth/floor_build.h"

namespace game {

namespace {

void SetSquare(Game& g, int x, int y, int code) {
  float& s = g.FloorMap(x, y, FloorLayer::Square);
  s = WithCode(s, code);
}

bool IsWall(const Game& g, int x, int y, int layer) { return CodeOf(g.FloorMap(x, y, layer)) == WallCode::Wall; }

// Squares walled in on all four sides may turn to rock, more often the deeper.
void PlaceRock(Game& g, const FloorBuild& b) {
  // Floor 2036 gives base 203 and bound 3407, so its squares look up entries 203 to 581 of the
  // table.
  const int base = b.BuildFloor / 10;
  const int bound = b.BuildFloor / 5 + 3000;
  // Stopping at 18 keeps x + 1 and y + 1 on the grid, because IsWall does not wrap its
  // coordinates.
  for (int x = 0; x <= 18; ++x) {
    for (int y = 0; y <= 18; ++y) {
      if (SquareAt(g, x, y) != SquareCode::Empty || b.TeleportLanding[x][y] == 1) continue;
      if (g.RandomTable[base + 20 * x + y] > bound) continue;
      if (IsWall(g, x, y, FloorLayer::West) && IsWall(g, x + 1, y, FloorLayer::West) &&
          IsWall(g, x, y, FloorLayer::South) && IsWall(g, x, y + 1, FloorLayer::South))
        SetSquare(g, x, y, SquareCode::Rock);
    }
  }
}

// Opens the way to the stairs down with doors. False when the floor has none.
bool DoorsAroundStairs(Game& g) {
  for (int x = 0; x < kFloorSize; ++x) {
    for (int y = 0; y < kFloorSize; ++y) {
      if (SquareAt(g, x, y) != SquareCode::StairsDown) continue;
      // The east and north sides are stored as the west and south sides of the next squares, which
      // may lie across the edge.
      float* sides[4] = {&g.FloorMap(x, y, FloorLayer::West), &g.FloorMap(x, y, FloorLayer::South),
                         &g.FloorMap(WrapNear20(x + 1), y, FloorLayer::West),
                         &g.FloorMap(x, WrapNear20(y + 1), FloorLayer::South)};
      for (float* side : sides) {
        const int code = CodeOf(*side);
        // Walls, existing doors and one-way sides stay as they are. The extra is kept: 1216
        // becomes 1202.
        if (code == WallCode::Open || code == WallCode::Opening) *side = WithCode(*side, WallCode::Door);
      }
      return true;
    }
  }
  return false;
}

// A trap square of step 3: a test draw against BuildFloor / divisor, then a
// square that takes the code when it is plain or a spell-seal square.
void TrapOnPlainOrSeal(Game& g, FloorBuild& b, int divisor, bool allowed, int code) {
  // The draw comes before the test of allowed, so a floor too shallow for the trap still uses it
  // up.
  NextFloorRandom(g, b);
  if (!(StreamProduct(b, 100) <= static_cast<con::Ext>(b.BuildFloor) / divisor && allowed)) return;
  RandomSquare(g, b);
  const int c = SquareAt(g, b.RandomX, b.RandomY);
  if (c == SquareCode::Empty || c == SquareCode::SpellSeal) SetSquare(g, b.RandomX, b.RandomY, code);
}

void Spring(Game& g, FloorBuild& b) {
  NextFloorRandom(g, b);
  if (StreamTimes(b, 500) > 1) return;
  RandomSquare(g, b);
  const int x = b.RandomX, y = b.RandomY;
  if (SquareAt(g, x, y) != SquareCode::Empty) return;
  NextFloorRandom(g, b);
  const int kind = StreamTimes(b, 4) + 1;
  // Drawn for every kind, though only kind 3 needs it to pass a second test.
  NextFloorRandom(g, b);
  if (kind == 3 && StreamTimes(b, 10) > 1) return;
  // Kind 2 is stored as 214: code 14 for the spring, extra 2 for SpringKindAt.
  g.FloorMap(x, y, FloorLayer::Square) = static_cast<float>(kind * 100 + SquareCode::Spring);
}

// The last trap squares of the deepest floors: every row from its own floor on.
void DeepestTraps(Game& g, FloorBuild& b) {
  struct Row {
    int fromFloor;
    int testTimes10Max;  // -1: no test draw
    int code;
  };
  // Rows must stay in rising order of fromFloor, because the loop returns at the first row too
  // deep. Floor 26000 runs the first three, the second without a test draw.
  static constexpr Row kRows[] = {
      {23000, 7, SquareCode::TrapWeary},   {26000, -1, SquareCode::TrapWeary},
      {26000, 7, SquareCode::TrapConfuse}, {28000, -1, SquareCode::TrapConfuse},
      {29000, 5, SquareCode::TrapDrain},   {29900, -1, SquareCode::TrapDrain},
  };
  for (const Row& row : kRows) {
    if (row.fromFloor > b.BuildFloor) return;
    if (row.testTimes10Max >= 0) {
      NextFloorRandom(g, b);
      if (StreamTimes(b, 10) > row.testTimes10Max) continue;
    }
    RandomSquare(g, b);
    const int c = SquareAt(g, b.RandomX, b.RandomY);
    if (c != SquareCode::StairsUp && c != SquareCode::StairsDown && c != SquareCode::Bottom)
      SetSquare(g, b.RandomX, b.RandomY, row.code);
  }
}

}  // namespace

void PlaceDeepFloorSquares(Game& g, FloorBuild& b) {
  if (b.BuildFloor < 1500) return;
  PlaceRock(g, b);
  if (b.BuildFloor < 2036) return;
  // A floor without stairs down ends here and gets no traps or springs.
  if (!DoorsAroundStairs(g)) return;
  if (b.BuildFloor < 3000) return;
  TrapOnPlainOrSeal(g, b, 100, true, SquareCode::TrapPoison);
  TrapOnPlainOrSeal(g, b, 200, true, SquareCode::TrapBlind);
  TrapOnPlainOrSeal(g, b, 250, b.BuildFloor >= 10000, SquareCode::TrapSmell);
  TrapOnPlainOrSeal(g, b, 300, true, SquareCode::TrapStone);
  if (b.BuildFloor >= 10000) Spring(g, b);
  if (b.BuildFloor < 5000) return;
  NextFloorRandom(g, b);
  if (StreamTimes(b, 5) <= 1) {
    RandomSquare(g, b);
    const int c = SquareAt(g, b.RandomX, b.RandomY);
    if (c == SquareCode::Empty) SetSquare(g, b.RandomX, b.RandomY, SquareCode::TrapDizzy);
  }
  if (b.BuildFloor < 23000) return;
  DeepestTraps(g, b);
}

}  // namespace game
