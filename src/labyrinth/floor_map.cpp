#include "labyrinth/floor_map.h"

#include "console/numeric.h"

namespace game {

using con::Ext;

int ExtraOf(float value) { return con::CInt(con::Int(static_cast<Ext>(value) / 100)); }

float WithExtra(float value, int extra) {
  return con::Sng(static_cast<Ext>(extra) * 100 + con::Mod(value, 100));
}

float& PartyPositionWord(Game& g) {
  if (g.GameState[GameState::BonusFloor] != 0) return g.GameState[GameState::BonusPosition];
  return g.PartyState[PartyState::Position];
}

int SquareAt(const Game& g, int x, int y) { return CodeOf(g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::Square)); }

int WestWallOf(const Game& g, int x, int y) {
  return CodeOf(g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::West));
}

int EastWallOf(const Game& g, int x, int y) {
  return CodeOf(g.FloorMap(Wrap20(x + 1), Wrap20(y), FloorLayer::West));
}

int SouthWallOf(const Game& g, int x, int y) {
  return CodeOf(g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::South));
}

int NorthWallOf(const Game& g, int x, int y) {
  return CodeOf(g.FloorMap(Wrap20(x), Wrap20(y + 1), FloorLayer::South));
}

namespace {
// Where the wall between (x, y) and its neighbour toward `facing` is stored:
// the south side of the northern square, the west side of the eastern one.
struct WallPlace {
  int x, y, layer;
};
WallPlace WallPlaceToward(int x, int y, int facing) {
  x = Wrap20(x), y = Wrap20(y);
  switch (facing & 3) {
    case Facing::North: return {x, Wrap20(y + 1), FloorLayer::South};
    case Facing::East: return {Wrap20(x + 1), y, FloorLayer::West};
    case Facing::South: return {x, y, FloorLayer::South};
    default: return {x, y, FloorLayer::West};
  }
}
}  // namespace

int WallToward(const Game& g, int x, int y, int facing) {
  WallPlace w = WallPlaceToward(x, y, facing);
  return CodeOf(g.FloorMap(w.x, w.y, w.layer));
}

void SetWallToward(Game& g, int x, int y, int facing, int code) {
  WallPlace w = WallPlaceToward(x, y, facing);
  float& v = g.FloorMap(w.x, w.y, w.layer);
  v = WithCode(v, code);
}

std::pair<int, int> StepFrom(int x, int y, int facing) {
  x = Wrap20(x), y = Wrap20(y);
  switch (facing & 3) {
    case Facing::North: return {x, Wrap20(y + 1)};
    case Facing::East: return {Wrap20(x + 1), y};
    case Facing::South: return {x, Wrap20(y + 19)};
    default: return {Wrap20(x + 19), y};
  }
}

std::pair<int, int> LinkOf(const Game& g, int x, int y) {
  x = Wrap20(x), y = Wrap20(y);
  // The build keeps links within 0..19; wrapping keeps any other on the map.
  return {Wrap20(ExtraOf(g.FloorMap(x, y, FloorLayer::West))),
          Wrap20(ExtraOf(g.FloorMap(x, y, FloorLayer::South)))};
}

int SpringKindAt(const Game& g, int x, int y) {
  return ExtraOf(g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::Square));
}

int LairMarkAt(const Game& g, int x, int y) { return CodeOf(g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::Lair)); }

bool WasLairAt(const Game& g, int x, int y) { return CodeOf(g.EncounterMarks(Wrap20(x), Wrap20(y))) > 0; }

void ClearLair(Game& g) {
  float word = PartyPositionWord(g);
  int px = PositionX(word), py = PositionY(word);
  if (LairMarkAt(g, px, py) != LairMark::Lair) return;
  float& own = g.FloorMap(px, py, FloorLayer::Lair);
  own = WithCode(own, LairMark::Cleared);

  // Sweep until nothing changes; a square cleared in a sweep already counts
  // for the squares after it. Only a passage of code 0 joins two lair squares:
  // an opening of code 16 or a door keeps the next lair closed.
  auto cleared = [&](int x, int y) { return LairMarkAt(g, x, y) == LairMark::Cleared; };
  bool changed = true;
  while (changed) {
    changed = false;
    for (int x = 0; x < kFloorSize; ++x) {
      for (int y = 0; y < kFloorSize; ++y) {
        if (LairMarkAt(g, x, y) != LairMark::Lair) continue;
        bool joined = false;
        for (int f = 0; f < 4 && !joined; ++f) {
          auto [nx, ny] = StepFrom(x, y, f);
          joined = cleared(nx, ny) && WallToward(g, x, y, f) == WallCode::Open;
        }
        if (joined) {
          float& v = g.FloorMap(x, y, FloorLayer::Lair);
          v = WithCode(v, LairMark::Cleared);
          changed = true;
        }
      }
    }
  }
}

}  // namespace game
