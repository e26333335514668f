// The tables a floor is built from (the stream's bounds, the room stamps and
// their exits, the deep floors' squares), held whole through what they
// build: every floor of the first labyrinth, against the dump in
// tests/labyrinth/tables/.
// When a change is meant, the dump is written anew by
//   VORLANIS_TABLES_REWRITE=1 build/vorlanis_tests --gtest_filter='*TableDump*'
#include <gtest/gtest.h>

#include <string>

#include "common/table_dump.h"
#include "labyrinth/floor_test_util.h"

namespace {

// A hundred floors a line of the dump, so a change names the floors it moved.
TEST(FloorTableDump, EveryFloorOfTheFirstLabyrinth) {
  auto g = floortest::NewGame(0);
  testing_support::TableDump dump("labyrinth/tables/floors.txt", "the floors built");
  for (int first = 1; first <= 30000; first += 100) {
    // Each floor's map as it stands, every value of its four layers.
    std::string maps;
    for (int floor = first; floor < first + 100; ++floor) {
      game::FloorBuild b = floortest::NewBuild(floor);
      game::BuildFloorLayout(*g, b);
      const auto& cells = g->FloorMap.v;
      maps.append(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof cells[0]);
    }
    dump.Add("floors " + std::to_string(first) + " to " + std::to_string(first + 99), maps, 100);
  }
  EXPECT_TRUE(dump.Matches());
}

}  // namespace
