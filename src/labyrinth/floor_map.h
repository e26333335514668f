#pragma once
// The floor the party stands on, as data: FloorMap (x, y, layer) over a
// 20 x 20 grid whose edges wrap, and EncounterMarks, the lair layer as the
// build left it. The parts of the game above this folder read both only
// through the readers below.
//
// Every value is code + 100 x extra. Readers always take the code MOD 100 so
// that an extra (a spring's kind, a stair's own square, a teleporter's
// destination) never changes what a square or a wall is.
#include <type_traits>
#include <utility>

#include "runtime/numeric.h"
#include "game/game.h"
#include "game/packed.h"

namespace game {

inline constexpr int kFloorSize = 20;

// A floor's four layers as FloorMap holds them; the map spell keeps a second
// one for the other floor it shows.
using FloorGrid = Arr3<float, kFloorSize, kFloorSize, 4>;
static_assert(std::is_same_v<FloorGrid, decltype(Game::FloorMap)>);

namespace FloorLayer {
inline constexpr int Square = 0;
inline constexpr int West = 1;   // the wall on the west side
inline constexpr int South = 2;  // the wall on the south side
inline constexpr int Lair = 3;
}  // namespace FloorLayer

namespace SquareCode {
inline constexpr int Empty = 0;
inline constexpr int Rock = 1;
inline constexpr int Pit = 3;
inline constexpr int Spinner = 4;
inline constexpr int SpellSeal = 5;
inline constexpr int Dark = 6;
inline constexpr int StairsUp = 7;
inline constexpr int StairsDown = 8;
inline constexpr int Teleporter = 9;
// The build makes none of 10, 17 and 20; the walk and the fight still know them.
inline constexpr int FixedFightKept = 10;  // a fixed fight that leaves its square as it was
inline constexpr int Spring = 14;
inline constexpr int Swamp = 17;
inline constexpr int FixedFight = 20;  // its fight, once ended, empties the square
inline constexpr int Encounter = 21;
inline constexpr int TrapPoison = 40;   // poison mist
inline constexpr int TrapBlind = 41;    // blinding light
inline constexpr int TrapSmell = 42;    // strange smell
inline constexpr int TrapStone = 43;    // mysterious power
inline constexpr int TrapDizzy = 44;
inline constexpr int TrapWeary = 45;
inline constexpr int TrapConfuse = 46;
inline constexpr int TrapDrain = 47;    // energy drain
inline constexpr int Bottom = 50;
}  // namespace SquareCode

namespace WallCode {
inline constexpr int Open = 0;
inline constexpr int Wall = 1;
inline constexpr int Door = 2;
inline constexpr int FalseWall = 3;
// One way: the kind holds only when looked through eastward, westward,
// northward or southward; from the other side it is a wall.
inline constexpr int DoorEast = 4, DoorWest = 5, DoorNorth = 6, DoorSouth = 7;
inline constexpr int OneWayEast = 8;    // open eastward (west sides)
inline constexpr int OneWayWest = 9;    // open westward (west sides)
inline constexpr int OneWayNorth = 10;  // open northward (south sides)
inline constexpr int OneWaySouth = 11;  // open southward (south sides)
inline constexpr int FalseEast = 12, FalseWest = 13, FalseNorth = 14, FalseSouth = 15;
inline constexpr int Opening = 16;  // open both ways, but not a lair passage
}  // namespace WallCode

namespace LairMark {
inline constexpr int None = 0;
inline constexpr int Lair = 1;
inline constexpr int Cleared = 2;
}  // namespace LairMark

// Facing digits of the position word.
namespace Facing {
inline constexpr int North = 0;
inline constexpr int East = 1;
inline constexpr int South = 2;
inline constexpr int West = 3;
}  // namespace Facing

// ---- Codes and extras -----------------------------------------------------------
// The code part of a stored value (value MOD 100). The map only ever holds
// small whole non-negative values, which take the short way; anything else
// goes through the full number rules.
inline int CodeOf(float value) {
  const int whole = static_cast<int>(value);
  if (whole >= 0 && whole < (1 << 24) && static_cast<float>(whole) == value) return whole % 100;
  return static_cast<int>(con::Mod(value, 100));
}
// The value with its code replaced and its extra kept.
inline float WithCode(float value, int code) {
  const int whole = static_cast<int>(value);
  if (whole >= 0 && whole < (1 << 24) && static_cast<float>(whole) == value)
    return static_cast<float>(whole / 100 * 100 + code);
  return con::Sng(con::Int(static_cast<con::Ext>(value) / 100) * 100 + code);
}
// The extra part of a stored value (INT(value / 100)).
int ExtraOf(float value);

// x or y wrapped onto the grid (any whole number, negative too).
inline int Wrap20(int v) { return ((v % kFloorSize) + kFloorSize) % kFloorSize; }

// ---- The position word (its parts are read by game/packed.h) -----------------------
// The word the party's square follows: the bonus labyrinth's while the party
// is in it, the normal labyrinth's otherwise. BonusFloor holds the floor the
// party entered the bonus labyrinth from, never below 0, and no save holds
// it: "not 0" and "above 0" are the same test here.
const float& PartyPositionWord(const Game& g);
float& PartyPositionWord(Game& g);

// ---- Readers ----------------------------------------------------------------------
// Every reader takes x and y onto the grid first (MOD 20), so a caller may
// pass a neighbour's coordinates unwrapped.
int SquareAt(const Game& g, int x, int y);
// The map spell reads the floor it shows, which may be another floor's copy:
// these take the layers themselves.
int SquareAt(const FloorGrid& map, int x, int y);
int WestWallOf(const FloorGrid& map, int x, int y);
int EastWallOf(const FloorGrid& map, int x, int y);
int SouthWallOf(const FloorGrid& map, int x, int y);
int NorthWallOf(const FloorGrid& map, int x, int y);
// A teleporter's destination, or the own square of stairs.
std::pair<int, int> LinkOf(const Game& g, int x, int y);
int SpringKindAt(const Game& g, int x, int y);
int LairMarkAt(const Game& g, int x, int y);
// Whether (x, y) was a lair when the floor was built.
bool WasLairAt(const Game& g, int x, int y);
// Whether the spell-seal square (x, y) seals the floor's spells when the
// party steps onto it: only while its stored value is below 100, the whole
// value and not its code (the build writes every seal square as exactly 5).
bool SealSquareSeals(const Game& g, int x, int y);
// Whether the party stands on a spell-seal square, where spells, magic items
// and miracles used outside a fight have no effect. The sheet and the chest
// take the square from PartyState.Position even inside the bonus labyrinth,
// where it holds the square the party left for it; the fight reads the
// square it keeps for itself.
bool OnSpellSealSquare(const Game& g);

// ---- Writers ---------------------------------------------------------------------
// The end of a fight won or talked out of, on the party's square (a flight,
// a duel with a member gone mad and the guardian's fight clear nothing): a
// fixed-fight square turns empty for good, its walls without their extras,
// and becomes a lair, for the clearing that follows.
void EndFixedFight(Game& g);
// Then the lair the party stands in is cleared: its mark and that of every
// lair square joined to it through walls of code 0 become 2. Unlike every
// other reading of the map, the clearing stops at the grid's edges.
void ClearLair(Game& g);

// Tests' seam: the tests lay out their hand-made floors with this, stepping
// as the walk does (StepPosition); the build writes its walls draw by draw.
// The wall between (x, y) and its neighbour in the given direction, keeping
// the extra of the layer it is stored in.
void SetWallToward(Game& g, int x, int y, int facing, int code);

}  // namespace game
