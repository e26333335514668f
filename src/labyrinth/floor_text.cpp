/*
 * Flattens the four floor layers into one string, reading the game state without changing it.
 */
#include "labyrinth/floor_text.h"

#include "runtime/numeric.h"

namespace game {

std::string FloorMapText(const Game& g) {
  std::string out;
  for (int layer = 0; layer < 4; ++layer) {
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 20; ++y) {
        // The blank goes before each value except the first, so no line ends in one.
        if (y > 0) out += ' ';
        out += std::to_string(con::CInt(g.FloorMap(x, y, layer)));
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace game
