// vorlanis-floor FLOOR [LABYRINTH]: builds one floor as a descent from a new
// game would and prints FloorMap, layer by layer, one line per x with the 20
// values for y = 0 to 19.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/random.h"
#include "game/game.h"
#include "game/random_table.h"
#include "game/save_file.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/floor_text.h"
#include "labyrinth/visited_map.h"

namespace {

bool ParseWhole(const char* text, long lo, long hi, long& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long floor = 0, labyrinth = 0;
  if (argc < 2 || argc > 3 || !ParseWhole(argv[1], 1, game::kLastFloor, floor) ||
      (argc == 3 && !ParseWhole(argv[2], -100000, 998, labyrinth))) {
    std::fprintf(stderr, "usage: vorlanis-floor FLOOR [LABYRINTH]  (FLOOR 1 to 30000, LABYRINTH up to 998)\n");
    return 2;
  }
  auto g = std::make_unique<game::Game>();
  game::GlobalCell(*g, game::GlobalRow::LabyrinthNumber) = static_cast<float>(labyrinth);
  con::SetRndState(con::kRndInitialState);
  game::FillRandomTable(*g);

  game::FloorBuild b;
  b.BuildFloor = static_cast<int>(floor);
  b.FloorSlot = game::FloorSlotOf(b.BuildFloor);
  game::BuildFloorLayout(*g, b);

  const std::string out = game::FloorMapText(*g);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
