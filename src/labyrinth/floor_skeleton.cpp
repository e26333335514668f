#include "runtime/random.h"
#include "game/labyrinth_state.h"
#include "game/packed.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/visited_map.h"

namespace game {

namespace {

// The mystery shop of the floor: its service from the floor number, its square
// from the platform's generator, kept off the party's row and column.
void PlaceShop(Game& g, FloorBuild& b) {
  const con::Ext t = g.RandomTable[con::CInt(g.LabyrinthFlags[LabyrinthFlags::ShopSeed])];
  con::Ext service = con::Mod(b.BuildFloor + t, 10);
  if (service > 6) service = 6;
  if (b.BuildFloor < 256) service = 0;
  g.GameState[GameState::ShopService] = con::Sng(service);

  const int px = PositionXDigits(g.PartyState[PartyState::Position]);
  const int py = PositionYDigits(g.PartyState[PartyState::Position]);
  for (;;) {
    const con::Ext r1 = con::Rnd();
    g.GameState[GameState::ShopX] = con::Sng(con::Mod(con::Int(t / 100 + r1 * 20), 20));
    const con::Ext r2 = con::Rnd();
    g.GameState[GameState::ShopY] = con::Sng(con::Mod(con::Int(t / 10 + r2 * 20), 20));
    if (g.GameState[GameState::ShopX] != px && g.GameState[GameState::ShopY] != py) break;
  }
}

// Puts the party on a square of the new floor, keeping its facing.
void ApplyArrival(Game& g, float square) {
  float& p = g.PartyState[PartyState::Position];
  p = WithSquareWord(p, square);
  g.GameState[GameState::ArrivalSquare] = 0;
}

}  // namespace

void PrepareFloor(Game& g, FloorBuild& b) {
  b.EndX = 0;
  b.EndY = 0;
  StartFloorStream(b);
  NextFloorRandom(g, b);
  b.CarveHeading = b.BuildFloor == 1 ? 0 : StreamTimes(b, 4);

  for (int x = 0; x < kFloorSize; ++x) {
    for (int y = 0; y < kFloorSize; ++y) {
      g.FloorMap(x, y, FloorLayer::Square) = SquareCode::Empty;
      g.FloorMap(x, y, FloorLayer::West) = WallCode::Wall;
      g.FloorMap(x, y, FloorLayer::South) = WallCode::Wall;
      g.FloorMap(x, y, FloorLayer::Lair) = 0;
      b.CarveMarks[x][y] = CarveMark::Free;
    }
  }

  if (b.PartyFloor()) {
    // A seal set on the floor left ends; a seal kept from a saved game lasts
    // one more floor.
    float& seal = g.LabyrinthFlags[LabyrinthFlags::SpellSeal];
    if (seal == Seal::Sealed) LiftSpellSeal(g);
    if (seal == Seal::SealedWhenSaved) seal = Seal::Sealed;
    PlaceShop(g, b);
    g.VisitedMap(b.FloorSlot, VisitedMap::HeaderRow, VisitedMap::FloorColumn) = static_cast<float>(b.BuildFloor);
  }

  NextFloorRandom(g, b);
  b.CarveX = StreamTimes(b, 20);
  NextFloorRandom(g, b);
  b.CarveY = StreamTimes(b, 20);
  if (b.BuildFloor == 1) {
    b.CarveX = 0;
    b.CarveY = 0;
  }

  if (b.PartyFloor()) {
    float& start = g.VisitedMap(b.FloorSlot, VisitedMap::HeaderRow, VisitedMap::StartColumn);
    start = static_cast<float>(b.CarveX * 100 + b.CarveY);
    if (g.GameState[GameState::ArrivalSquare] == 1) ApplyArrival(g, start);
  }

  const int x = b.CarveX, y = b.CarveY;
  g.FloorMap(x, y, FloorLayer::Square) = SquareCode::StairsUp;
  b.CarveMarks[x][y] = CarveMark::Corridor;
  g.FloorMap(x, y, FloorLayer::West) = static_cast<float>(x * 100 + WallCode::Wall);
  g.FloorMap(x, y, FloorLayer::South) = static_cast<float>(y * 100 + WallCode::Wall);
}

void DeadEndStep(Game& g, FloorBuild& b) {
  ++b.DeadEnds;
  if (b.BranchCount > 0) {
    // Every later dead end breaks through a door into the square ahead.
    b.CarveWall = WallCode::Door;
    b.CarveMark = CarveMark::DeadEndDoor;
    CarveStep(g, b);
    return;
  }
  // The first dead end of the build is the floor's end square.
  b.EndX = b.CarveX;
  b.EndY = b.CarveY;
  const int x = b.EndX, y = b.EndY;
  if (b.BuildFloor == kLastFloor) {
    g.FloorMap(x, y, FloorLayer::Square) = SquareCode::Bottom;
    return;
  }
  g.FloorMap(x, y, FloorLayer::Square) = SquareCode::StairsDown;
  g.FloorMap(x, y, FloorLayer::West) = static_cast<float>(CodeOf(g.FloorMap(x, y, FloorLayer::West)) + x * 100);
  g.FloorMap(x, y, FloorLayer::South) = static_cast<float>(CodeOf(g.FloorMap(x, y, FloorLayer::South)) + y * 100);
  if (!b.PartyFloor()) return;
  float& end = g.VisitedMap(b.FloorSlot, VisitedMap::HeaderRow, VisitedMap::EndColumn);
  end = static_cast<float>(b.EndX * 100 + b.EndY);
  if (g.GameState[GameState::ArrivalSquare] == 2) ApplyArrival(g, end);
}

void BuildFloorLayout(Game& g, FloorBuild& b) {
  PrepareFloor(g, b);
  CarveCorridors(g, b);
  PlaceDoorsAndWalls(g, b);
  PlaceSquareEvents(g, b);
  MarkLairs(g, b);
  PlaceDeepFloorSquares(g, b);
}

}  // namespace game
