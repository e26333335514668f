#pragma once
// Small hand-made floors for the labyrinth tests, until generated floors
// can stand in for them.
#include "game/game.h"
#include "game/packed.h"
#include "labyrinth/floor_map.h"

namespace game::fixture {

// Every square empty, every wall closed, no lairs.
inline void WalledFloor(Game& g) {
  for (int x = 0; x < kFloorSize; ++x)
    for (int y = 0; y < kFloorSize; ++y) {
      g.FloorMap(x, y, FloorLayer::Square) = SquareCode::Empty;
      g.FloorMap(x, y, FloorLayer::West) = WallCode::Wall;
      g.FloorMap(x, y, FloorLayer::South) = WallCode::Wall;
      g.FloorMap(x, y, FloorLayer::Lair) = LairMark::None;
    }
}

// Opens (or sets) the walls along a straight run of n steps from (x, y),
// stepping as the walk does.
inline void Corridor(Game& g, int x, int y, int facing, int steps, int code = WallCode::Open) {
  float at = MakePosition(facing, x, y);
  for (int i = 0; i < steps; ++i) {
    SetWallToward(g, PositionX(at), PositionY(at), facing, code);
    at = StepPosition(at);
  }
}

// A room: every wall between squares of the rectangle open.
inline void Room(Game& g, int x0, int y0, int w, int h) {
  for (int x = x0; x < x0 + w; ++x)
    for (int y = y0; y < y0 + h; ++y) {
      if (x + 1 < x0 + w) SetWallToward(g, x, y, Facing::East, WallCode::Open);
      if (y + 1 < y0 + h) SetWallToward(g, x, y, Facing::North, WallCode::Open);
    }
}

inline void SetSquare(Game& g, int x, int y, int code) { g.FloorMap(x, y, FloorLayer::Square) = static_cast<float>(code); }

inline void PlaceParty(Game& g, int facing, int x, int y) {
  g.GameState[GameState::BonusFloor] = 0;
  g.PartyState[PartyState::Position] = MakePosition(facing, x, y);
}

}  // namespace game::fixture
