/*
 * Carves the corridors of a floor as a small state machine. CarveCorridors takes a first step and
 * then loops: probing the three squares around the heading, turning or going forward, trying a
 * room after a door step, and on a dead end restarting from a random free square. Position,
 * heading and marks live in FloorBuild, and CarveMarks tells the probes where the carving has
 * been. How many stream values are drawn depends on the branch taken, so an added, dropped or
 * reordered draw changes the rest of the floor.
 */
#include "labyrinth/floor_build.h"

namespace game {

namespace {

// Steps by heading: 0 north (+y), 1 east (+x), 2 south (-y), 3 west (-x).
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {1, 0, -1, 0};

// Cells 1..14 around the carving square as (right, ahead) in the frame of the
// carving heading.
constexpr int kCellRight[15] = {0, 1, 1, 0, -1, -1, 1, 2, 2, 1, 0, -1, -2, -2, -1};
// Cell 3 is the square straight ahead and cell 10 the one beyond it; the square directly behind is
// not among the fourteen.
constexpr int kCellAhead[15] = {0, 0, 1, 1, 1, 0, -1, 0, 1, 2, 2, 2, 1, 0, -1};

// Adding 4 lets callers pass heading - 1 or heading + 1 unreduced: -1 becomes 3, west. The grid
// wraps, so a neighbour always exists.
bool Marked(const FloorBuild& b, int heading) {
  const int h = (heading + 4) % 4;
  return b.CarveMarks[WrapNear20(b.CarveX + kDx[h])][WrapNear20(b.CarveY + kDy[h])] != CarveMark::Free;
}

float& Wall(Game& g, int x, int y, int layer) { return g.FloorMap(x, y, layer); }

enum class Next { Probe, RoomCheck, BranchStart, DeadEnd, Done };

// A forward step: the table value 0 makes a door step, which may open a room.
Next ForwardStep(Game& g, FloorBuild& b) {
  NextFloorRandom(g, b);
  if (StreamProduct(b, 100) > 0) {
    b.CarveWall = WallCode::Open;
    b.CarveMark = CarveMark::Corridor;
    CarveStep(g, b);
    return Next::Probe;
  }
  b.CarveWall = WallCode::Door;
  b.CarveMark = CarveMark::DoorEntry;
  CarveStep(g, b);
  return Next::RoomCheck;
}

// Needs at least one free side, which ProbeStep ensures. With the right side marked it goes left
// without a side draw; otherwise it draws, and a marked left side forces right. The step that
// follows therefore enters a free square.
Next Turn(Game& g, FloorBuild& b) {
  bool left = b.RightMarked;
  if (!left) {
    NextFloorRandom(g, b);  // the side draw
    left = StreamProduct(b, 10) > 5 && !b.LeftMarked;
  }
  b.CarveHeading = left ? (b.CarveHeading + 3) % 4 : (b.CarveHeading + 1) % 4;
  return ForwardStep(g, b);
}

Next ProbeStep(Game& g, FloorBuild& b) {
  ProbeMarks(b);
  if (b.AheadMarked && b.RightMarked && b.LeftMarked) return Next::DeadEnd;
  if (b.AheadMarked) return Turn(g, b);
  NextFloorRandom(g, b);  // the turn draw
  // A value of 0.65 gives 6.5 and turns if a side is free; 0.6 or less goes straight on. The draw
  // is spent even when both sides are marked.
  if (StreamProduct(b, 10) > 6 && (!b.RightMarked || !b.LeftMarked)) return Turn(g, b);
  return ForwardStep(g, b);
}

// The branch start: a random free square, tried until the 101st arrival here.
Next BranchStart(Game& g, FloorBuild& b) {
  for (;;) {
    // BranchCount covers the whole floor, not one branch: tries that hit a marked square count
    // too, which guarantees that the search ends.
    if (++b.BranchCount > 100) return Next::Done;
    NextFloorRandom(g, b);
    b.CarveX = StreamTimes(b, 20);
    NextFloorRandom(g, b);
    b.CarveY = StreamTimes(b, 20);
    if (b.CarveMarks[b.CarveX][b.CarveY] != CarveMark::Free) continue;
    NextFloorRandom(g, b);  // the heading draw
    b.CarveMarks[b.CarveX][b.CarveY] = CarveMark::Corridor;
    b.CarveHeading = StreamTimes(b, 4);
    ++b.Branches;
    return Next::Probe;
  }
}

}  // namespace

// A wall between two squares belongs to the northern or the eastern one. Going north or east, the
// step moves first and writes the wall of the square entered; going south or west, it writes the
// wall of the square being left and then moves. Swapping the order would open the wrong wall. The
// target's mark is overwritten untested.
void CarveStep(Game& g, FloorBuild& b) {
  switch (b.CarveHeading) {
    case 0: {
      b.CarveY = WrapNear20(b.CarveY + 1);
      float& w = Wall(g, b.CarveX, b.CarveY, FloorLayer::South);
      w = WithCode(w, b.CarveWall);
      break;
    }
    case 1: {
      b.CarveX = WrapNear20(b.CarveX + 1);
      float& w = Wall(g, b.CarveX, b.CarveY, FloorLayer::West);
      w = WithCode(w, b.CarveWall);
      break;
    }
    case 2: {
      float& w = Wall(g, b.CarveX, b.CarveY, FloorLayer::South);
      w = WithCode(w, b.CarveWall);
      b.CarveY = WrapNear20(b.CarveY - 1);
      break;
    }
    default: {
      float& w = Wall(g, b.CarveX, b.CarveY, FloorLayer::West);
      w = WithCode(w, b.CarveWall);
      b.CarveX = WrapNear20(b.CarveX - 1);
      break;
    }
  }
  b.CarveMarks[b.CarveX][b.CarveY] = b.CarveMark;
  if (b.StepTrace) b.StepTrace->emplace_back(b.CarveX, b.CarveY);
}

void ProbeMarks(FloorBuild& b) {
  b.AheadMarked = Marked(b, b.CarveHeading);
  b.RightMarked = Marked(b, b.CarveHeading + 1);
  b.LeftMarked = Marked(b, b.CarveHeading - 1);
}

// Turns each (right, ahead) pair into map steps. Heading east at (5, 5), cell 2 is one right and
// one ahead, so dx = 1 and dy = -1 give (6, 4). Offsets reach at most 2, within what WrapNear20
// can bring back.
void FillNeighbourCells(FloorBuild& b) {
  for (int k = 1; k <= 14; ++k) {
    const int r = kCellRight[k], a = kCellAhead[k];
    int dx = 0, dy = 0;
    switch (b.CarveHeading) {
      case 0: dx = r; dy = a; break;
      case 1: dx = a; dy = -r; break;
      case 2: dx = -r; dy = -a; break;
      default: dx = -a; dy = r; break;
    }
    const int x = WrapNear20(b.CarveX + dx), y = WrapNear20(b.CarveY + dy);
    b.NeighbourCells[k][0] = x;
    b.NeighbourCells[k][1] = y;
    b.NeighbourMarks[k] = b.CarveMarks[x][y];
  }
}

void CarveCorridors(Game& g, FloorBuild& b) {
  b.CarveWall = WallCode::Open;
  b.CarveMark = CarveMark::Corridor;
  CarveStep(g, b);
  b.BranchCount = 0;
  Next next = Next::Probe;
  for (;;) {
    switch (next) {
      case Next::Probe:
        next = ProbeStep(g, b);
        break;
      case Next::RoomCheck:
        FillNeighbourCells(b);
        // Cell 3 is straight ahead: when it is marked, no room is tried and the corridor goes on
        // from behind the door.
        if (b.NeighbourMarks[3] > 0) {
          next = Next::Probe;
        } else {
          next = ChooseRoom(g, b) == CarveNext::Probe ? Next::Probe : Next::DeadEnd;
        }
        break;
      case Next::DeadEnd:
        DeadEndStep(g, b);
        next = Next::BranchStart;
        break;
      case Next::BranchStart:
        next = BranchStart(g, b);
        break;
      case Next::Done:
        return;
    }
  }
}

}  // namespace game
