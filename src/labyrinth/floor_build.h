#pragma once
// Building one floor from its number and RandomTable.
//
// A floor is never stored: it is rebuilt on every visit, so every draw of the
// floor's stream, every test and every loop order below decides the floor.
// The steps run in this order: PrepareFloor, CarveCorridors (with its rooms
// and dead ends), PlaceDoorsAndWalls, PlaceSquareEvents, MarkLairs,
// PlaceDeepFloorSquares. Each continues the stream where the one before left it.
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/numeric.h"
#include "game/game.h"
#include "labyrinth/floor_map.h"

namespace game {

inline constexpr int kLastFloor = 30000;

// Marks of CarveMarks during the carving.
namespace CarveMark {
inline constexpr int Free = 0;
inline constexpr int Corridor = 1;
inline constexpr int DeadEndDoor = 2;
inline constexpr int Room = 4;
inline constexpr int DoorEntry = 5;
}  // namespace CarveMark

// The working state of one floor change: created zero-filled for every call
// of FLREAD and discarded when it returns.
struct FloorBuild {
  int BuildFloor = 0;
  int FloorSlot = 0;
  // Which kind of build: a bonus build runs on the refilled table and leaves
  // the party's state alone; a viewing build (the map spell) only shows a floor
  // and has no side effect on the party's floor either.
  bool Bonus = false;
  bool Viewing = false;

  int StreamPointer = 0;
  int StreamStride = 0;
  float StreamValue = 0;
  int RandomX = 0, RandomY = 0;
  int64_t Draws = 0;  // Tests' seam: stream values drawn so far

  int CarveX = 0, CarveY = 0, CarveHeading = 0;
  int CarveWall = 0, CarveMark = 0;
  int BranchCount = 0;
  bool AheadMarked = false, RightMarked = false, LeftMarked = false;
  int EndX = 0, EndY = 0;
  int DeadEnds = 0;  // Tests' seam: dead ends met
  int Branches = 0;  // Tests' seam: branches started at the branch start
  // Tests' seam: when set, every square entered by a carving step is appended.
  std::vector<std::pair<int, int>>* StepTrace = nullptr;

  int CarveMarks[kFloorSize][kFloorSize] = {};      // (x, y)
  int TeleportLanding[kFloorSize][kFloorSize] = {};  // (x, y)
  int NeighbourCells[15][2] = {};                    // rows 1..14: x, y
  int NeighbourMarks[15] = {};                       // 1..14

  // Whether this build belongs to the party's own floor: only then does it
  // touch the spell seal, the shop, the header of VisitedMap and the arrival.
  bool PartyFloor() const { return !Bonus && !Viewing; }
};

// A coordinate at most one grid width off, brought back into 0..19.
inline int WrapNear20(int v) { return v < 0 ? v + kFloorSize : v >= kFloorSize ? v - kFloorSize : v; }

// ---- The floor random stream ----------------------------------------------------------
void StartFloorStream(FloorBuild& b);
void NextFloorRandom(const Game& g, FloorBuild& b);
void RandomSquare(const Game& g, FloorBuild& b);
// INT(StreamValue * n), the product carried with the wide significand.
// Both factors are never negative here, so truncation is INT.
inline int StreamTimes(const FloorBuild& b, int n) {
  return static_cast<int>(static_cast<con::Ext>(b.StreamValue) * n);
}
inline con::Ext StreamProduct(const FloorBuild& b, int n) { return static_cast<con::Ext>(b.StreamValue) * n; }

// ---- The steps of the build ------------------------------------------------------------
void PrepareFloor(Game& g, FloorBuild& b);
void CarveCorridors(Game& g, FloorBuild& b);
void DeadEndStep(Game& g, FloorBuild& b);
void CarveStep(Game& g, FloorBuild& b);
void ProbeMarks(FloorBuild& b);
void FillNeighbourCells(FloorBuild& b);
void StampWideRoom(Game& g, FloorBuild& b);
void StampRightRoom(Game& g, FloorBuild& b);
void StampLeftRoom(Game& g, FloorBuild& b);
// Where the carving goes after a room decision or a room's exit.
enum class CarveNext { Probe, DeadEnd };
CarveNext ChooseRoom(Game& g, FloorBuild& b);
void PlaceDoorsAndWalls(Game& g, FloorBuild& b);
void PlaceSquareEvents(Game& g, FloorBuild& b);
void MarkLairs(Game& g, FloorBuild& b);
void PlaceDeepFloorSquares(Game& g, FloorBuild& b);

// The whole build of b.BuildFloor into g.FloorMap, from PrepareFloor to the
// deep-floor squares. b must be fresh (zero-filled) apart from BuildFloor,
// FloorSlot and the kind of build.
void BuildFloorLayout(Game& g, FloorBuild& b);

}  // namespace game
