/*
 * Reads and changes the floor map by square, wall and lair, wrapping coordinates onto the grid and
 * splitting values into code and extra. Each wall is stored once, as a west or south side, so the
 * east and north readers and SetWallToward go to the next square for the other two. After a fight
 * EndFixedFight must run before ClearLair, because it makes the party's square the lair from which
 * the clearing starts. Both find that square through PartyPositionWord.
 */
#include "labyrinth/floor_map.h"

#include <utility>

#include "runtime/numeric.h"

namespace game {

using con::Ext;

int ExtraOf(float value) { return con::CInt(con::Int(static_cast<Ext>(value) / 100)); }

const float& PartyPositionWord(const Game& g) {
  if (g.GameState[GameState::BonusFloor] != 0) return g.GameState[GameState::BonusPosition];
  return g.PartyState[PartyState::Position];
}

// std::as_const picks the const overload; without it this function would call itself forever. The
// cast is sound because g is not const here.
float& PartyPositionWord(Game& g) { return const_cast<float&>(PartyPositionWord(std::as_const(g))); }

int SquareAt(const Game& g, int x, int y) { return SquareAt(g.FloorMap, x, y); }

int SquareAt(const FloorGrid& map, int x, int y) { return CodeOf(map(Wrap20(x), Wrap20(y), FloorLayer::Square)); }

int WestWallOf(const FloorGrid& map, int x, int y) { return CodeOf(map(Wrap20(x), Wrap20(y), FloorLayer::West)); }

// For x = 19 this reads the west side of column 0.
int EastWallOf(const FloorGrid& map, int x, int y) { return CodeOf(map(Wrap20(x + 1), Wrap20(y), FloorLayer::West)); }

int SouthWallOf(const FloorGrid& map, int x, int y) { return CodeOf(map(Wrap20(x), Wrap20(y), FloorLayer::South)); }

int NorthWallOf(const FloorGrid& map, int x, int y) { return CodeOf(map(Wrap20(x), Wrap20(y + 1), FloorLayer::South)); }

namespace {
// Where the wall between (x, y) and its neighbour toward `facing` is stored:
// the south side of the northern square, the west side of the eastern one.
struct WallPlace {
  int x, y, layer;
};
WallPlace WallPlaceToward(int x, int y, int facing) {
  x = Wrap20(x), y = Wrap20(y);
  // The mask brings any facing into 0 to 3: 4 becomes north and -1 becomes west, which is the
  // default case.
  switch (facing & 3) {
    case Facing::North: return {x, Wrap20(y + 1), FloorLayer::South};
    case Facing::East: return {Wrap20(x + 1), y, FloorLayer::West};
    case Facing::South: return {x, y, FloorLayer::South};
    default: return {x, y, FloorLayer::West};
  }
}
}  // namespace

void SetWallToward(Game& g, int x, int y, int facing, int code) {
  WallPlace w = WallPlaceToward(x, y, facing);
  float& v = g.FloorMap(w.x, w.y, w.layer);
  v = WithCode(v, code);
}

// The extras of the two wall layers hold x and y: a west value of 1201 and a south value of 702
// give (12, 7).
std::pair<int, int> LinkOf(const Game& g, int x, int y) {
  x = Wrap20(x), y = Wrap20(y);
  return {ExtraOf(g.FloorMap(x, y, FloorLayer::West)), ExtraOf(g.FloorMap(x, y, FloorLayer::South))};
}

int SpringKindAt(const Game& g, int x, int y) {
  return ExtraOf(g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::Square));
}

int LairMarkAt(const Game& g, int x, int y) { return CodeOf(g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::Lair)); }

// ClearLair does not touch EncounterMarks, so a lair already cleared still answers true.
bool WasLairAt(const Game& g, int x, int y) { return CodeOf(g.EncounterMarks(Wrap20(x), Wrap20(y))) > 0; }

bool SealSquareSeals(const Game& g, int x, int y) {
  return g.FloorMap(Wrap20(x), Wrap20(y), FloorLayer::Square) < 100;
}

bool OnSpellSealSquare(const Game& g) {
  const float p = g.PartyState[PartyState::Position];
  return SquareAt(g, PositionX(p), PositionY(p)) == SquareCode::SpellSeal;
}

void EndFixedFight(Game& g) {
  const float word = PartyPositionWord(g);
  const int x = PositionX(word), y = PositionY(word);
  // A FixedFightKept square has another code and so passes through unchanged.
  if (SquareAt(g, x, y) != SquareCode::FixedFight) return;
  g.FloorMap(x, y, FloorLayer::Square) = SquareCode::Empty;
  g.FloorMap(x, y, FloorLayer::West) = static_cast<float>(WestWallOf(g.FloorMap, x, y));
  g.FloorMap(x, y, FloorLayer::South) = static_cast<float>(SouthWallOf(g.FloorMap, x, y));
  g.FloorMap(x, y, FloorLayer::Lair) = LairMark::Lair;
}

void ClearLair(Game& g) {
  const float word = PartyPositionWord(g);
  const int px = PositionX(word), py = PositionY(word);
  if (LairMarkAt(g, px, py) != LairMark::Lair) return;
  auto markCleared = [&](int x, int y) {
    float& v = g.FloorMap(x, y, FloorLayer::Lair);
    v = WithCode(v, LairMark::Cleared);
  };
  markCleared(px, py);

  // Sweep until nothing changes; a square cleared in a sweep already counts
  // for the squares after it. Only a passage of code 0 joins two lair
  // squares: an opening of code 16 or a door keeps the next lair closed. No
  // neighbour is looked for across the grid's edge.
  auto cleared = [&](int x, int y) { return LairMarkAt(g, x, y) == LairMark::Cleared; };
  const FloorGrid& map = g.FloorMap;
  const int last = kFloorSize - 1;
  // Each further sweep needs a square newly cleared, so the loop ends. A chain running toward
  // higher x is cleared in one sweep; one running toward lower x takes a sweep for each square.
  for (bool changed = true; changed;) {
    changed = false;
    for (int x = 0; x < kFloorSize; ++x) {
      for (int y = 0; y < kFloorSize; ++y) {
        if (LairMarkAt(g, x, y) != LairMark::Lair) continue;
        // The edge tests must stay, because the readers wrap: without x > 0, column 0 would join
        // column 19. Squares cleared by an earlier call count as cleared neighbours too.
        const bool joined = (x > 0 && cleared(x - 1, y) && WestWallOf(map, x, y) == WallCode::Open) ||
                            (x < last && cleared(x + 1, y) && EastWallOf(map, x, y) == WallCode::Open) ||
                            (y > 0 && cleared(x, y - 1) && SouthWallOf(map, x, y) == WallCode::Open) ||
                            (y < last && cleared(x, y + 1) && NorthWallOf(map, x, y) == WallCode::Open);
        if (!joined) continue;
        markCleared(x, y);
        changed = true;
      }
    }
  }
}

}  // namespace game
