/*
 * Decorates a carved floor in two passes: PlaceDoorsAndWalls turns some walls and open sides into
 * doors, openings and one-way walls, and PlaceSquareEvents scatters events over empty squares.
 * Both work on random squares and change only those whose present code fits, so a miss is not
 * retried. The squares and chances come from the one floor stream, which makes the order of calls
 * part of the result.
 */
#include "labyrinth/floor_build.h"

namespace game {

namespace {

// Gives the wall code `to` to the wall of the drawn square when its code is `from`.
void Recode(Game& g, const FloorBuild& b, int layer, int from, int to) {
  float& w = g.FloorMap(b.RandomX, b.RandomY, layer);
  if (CodeOf(w) == from) w = WithCode(w, to);
}

// A chance test: one draw, passing when v * c <= thousands + d.
bool Chance(const Game& g, FloorBuild& b, int c, int threshold) {
  // Draws exactly once, pass or fail. With c = 60 and a threshold of 35, values up to about 0.583
  // pass.
  NextFloorRandom(g, b);
  return StreamProduct(b, c) <= threshold;
}

// Puts a square code on the drawn square when it has none.
void PlaceOnEmpty(Game& g, const FloorBuild& b, int code) {
  float& s = g.FloorMap(b.RandomX, b.RandomY, FloorLayer::Square);
  if (CodeOf(s) == SquareCode::Empty) s = WithCode(s, code);
}

}  // namespace

void PlaceDoorsAndWalls(Game& g, FloorBuild& b) {
  for (int k = 1; k <= 20; ++k) {
    const int layer = k % 2 + 1;
    RandomSquare(g, b);
    Recode(g, b, layer, WallCode::Wall, WallCode::Door);
    RandomSquare(g, b);
    Recode(g, b, layer, WallCode::Wall, WallCode::Opening);
    // Lower floors skip two square draws per pass, not just the one-way walls.
    if (b.BuildFloor < 100) continue;
    RandomSquare(g, b);
    // Odd k works on layer 2, the south walls, which get the north and south codes; even k on
    // layer 1, the west walls, which get east and west. The square is drawn whether or not k
    // matches.
    if (k % 4 == 1) Recode(g, b, layer, WallCode::Wall, WallCode::OneWayNorth);
    if (k % 4 == 3) Recode(g, b, layer, WallCode::Wall, WallCode::OneWaySouth);
    RandomSquare(g, b);
    if (k % 4 == 0) Recode(g, b, layer, WallCode::Wall, WallCode::OneWayEast);
    if (k % 4 == 2) Recode(g, b, layer, WallCode::Wall, WallCode::OneWayWest);
  }
  for (int k = 1; k <= 30; ++k) {
    const int layer = k % 2 + 1;
    // The opposite layer: k = 1 gives layer 2 and other 1.
    const int other = 2 - k % 2;
    RandomSquare(g, b);
    Recode(g, b, layer, WallCode::Open, WallCode::Door);
    RandomSquare(g, b);
    Recode(g, b, other, WallCode::Open, WallCode::Door);
    RandomSquare(g, b);
    Recode(g, b, layer, WallCode::Wall, WallCode::Door);
    RandomSquare(g, b);
    Recode(g, b, layer, WallCode::Wall, WallCode::Opening);
  }
}

void PlaceSquareEvents(Game& g, FloorBuild& b) {
  // Raises every threshold by one per thousand floors; at floor 30000 the spinner test becomes v *
  // 60 <= 60.
  const int thousands = b.BuildFloor / 1000;
  for (int i = 0; i < 10; ++i) {
    if (Chance(g, b, 60, thousands + 30)) {
      RandomSquare(g, b);
      PlaceOnEmpty(g, b, SquareCode::Spinner);
    }
    if (Chance(g, b, 40, thousands + 10)) {
      RandomSquare(g, b);
      PlaceOnEmpty(g, b, SquareCode::Encounter);
    }
  }
  for (int i = 0; i < 5; ++i) {
    // The floor test comes first, so floors below 10 spend no draw here.
    if (b.BuildFloor >= 10 && Chance(g, b, 100, thousands + 70)) {
      RandomSquare(g, b);
      const int cx = b.RandomX, cy = b.RandomY;
      // A centre on the edge is dropped, not wrapped, which keeps the 3 by 3 block inside the
      // grid.
      if (cx != 0 && cx != 19 && cy != 0 && cy != 19) {
        for (int dx = -1; dx <= 1; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) {
            float& s = g.FloorMap(cx + dx, cy + dy, FloorLayer::Square);
            if (CodeOf(s) == SquareCode::Empty) s = WithCode(s, SquareCode::Dark);
          }
        }
      }
    }
    if (b.BuildFloor >= 500 && Chance(g, b, 35, thousands + 5)) {
      RandomSquare(g, b);
      PlaceOnEmpty(g, b, SquareCode::SpellSeal);
    }
    if (b.BuildFloor >= 100 && Chance(g, b, 60, thousands + 20)) {
      RandomSquare(g, b);
      const int x = b.RandomX, y = b.RandomY;
      if (CodeOf(g.FloorMap(x, y, FloorLayer::Square)) == SquareCode::Empty) {
        g.FloorMap(x, y, FloorLayer::Square) = SquareCode::Teleporter;
        NextFloorRandom(g, b);
        const int tx = StreamTimes(b, 20);
        float& west = g.FloorMap(x, y, FloorLayer::West);
        // The landing square rides in the hundreds of the two wall values, x in the west and y in
        // the south: tx = 7 over code 3 stores 703, and the wall code stays readable as the
        // remainder by 100.
        west = static_cast<float>(tx * 100 + CodeOf(west));
        NextFloorRandom(g, b);
        const int ty = StreamTimes(b, 20);
        float& south = g.FloorMap(x, y, FloorLayer::South);
        south = static_cast<float>(ty * 100 + CodeOf(south));
        b.TeleportLanding[tx][ty] = 1;
      }
    }
  }
  // Pits come last and take only squares still empty after the other events.
  for (int i = 0; i < 10; ++i) {
    if (Chance(g, b, 50, thousands + 10)) {
      RandomSquare(g, b);
      PlaceOnEmpty(g, b, SquareCode::Pit);
    }
  }
}

}  // namespace game
