#pragma once
// Shared set-up of the floor-build tests: one game per labyrinth with its
// RandomTable filled as start-up fills it.
#include <initializer_list>
#include <memory>

#include "runtime/random.h"
#include "game/game.h"
#include "game/random_table.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/visited_map.h"

namespace floortest {

inline std::unique_ptr<game::Game> NewGame(int labyrinth = 0) {
  auto g = std::make_unique<game::Game>();
  g->MemberStats(game::GlobalRow::LabyrinthNumber, game::MemberStats::GlobalColumn) = static_cast<float>(labyrinth);
  con::SetRndState(con::kRndInitialState);
  game::FillRandomTable(*g);
  return g;
}

inline game::FloorBuild NewBuild(int floor) {
  game::FloorBuild b;
  b.BuildFloor = floor;
  b.FloorSlot = game::FloorSlotOf(floor);
  return b;
}

inline int Code(const game::Game& g, int x, int y, int layer) { return game::CodeOf(g.FloorMap(x, y, layer)); }
inline int Extra(const game::Game& g, int x, int y, int layer) {
  return static_cast<int>(con::Int(static_cast<con::Ext>(g.FloorMap(x, y, layer)) / 100));
}

// A game whose table answers 9999 (every chance test fails) except where a
// row puts its own draws, read from index 100 on, one at a time.
inline std::unique_ptr<game::Game> TableGame(std::initializer_list<int> draws) {
  auto g = std::make_unique<game::Game>();
  g->RandomTable.fill(9999);
  int at = 100;
  for (const int d : draws) g->RandomTable.v[at++] = static_cast<float>(d);
  return g;
}

inline game::FloorBuild StreamAt100(int floor) {
  game::FloorBuild b = floortest::NewBuild(floor);
  b.StreamPointer = 100;
  b.StreamStride = 1;
  return b;
}

}  // namespace floortest
