#include <array>
#include <bit>

#include "labyrinth/floor_build.h"

namespace game {

namespace {

constexpr int kSquares = kFloorSize * kFloorSize;

// Squares by number x * 20 + y; the four neighbours west, east, south, north
// across the wrapped edges.
struct Neighbours {
  std::array<std::array<int16_t, 4>, kSquares> of{};
  constexpr Neighbours() {
    for (int x = 0; x < kFloorSize; ++x) {
      for (int y = 0; y < kFloorSize; ++y) {
        const int xw = x == 0 ? 19 : x - 1, xe = x == 19 ? 0 : x + 1;
        const int ys = y == 0 ? 19 : y - 1, yn = y == 19 ? 0 : y + 1;
        of[x * kFloorSize + y] = {static_cast<int16_t>(xw * kFloorSize + y), static_cast<int16_t>(xe * kFloorSize + y),
                                  static_cast<int16_t>(x * kFloorSize + ys), static_cast<int16_t>(x * kFloorSize + yn)};
      }
    }
  }
};
constexpr Neighbours kNeighbours;

// Only code 0 joins two squares here: doors, code-16 openings and one-way
// walls all keep a lair closed. open[s] has bit d set when side d of square s
// (0 west, 1 east, 2 south, 3 north) is open.
void ReadOpenWalls(const Game& g, std::array<uint8_t, kSquares>& open) {
  std::array<bool, kSquares> west{}, south{};
  for (int s = 0; s < kSquares; ++s) {
    west[s] = CodeOf(g.FloorMap.v[s * 4 + FloorLayer::West]) == WallCode::Open;
    south[s] = CodeOf(g.FloorMap.v[s * 4 + FloorLayer::South]) == WallCode::Open;
  }
  for (int s = 0; s < kSquares; ++s) {
    const auto& n = kNeighbours.of[s];
    open[s] = static_cast<uint8_t>(west[s] | west[n[1]] << 1 | south[s] << 2 | south[n[3]] << 3);
  }
}

bool IsRoom(int mark) { return mark == CarveMark::Room || mark == CarveMark::DoorEntry; }

void SetLair(Game& g, int square) {
  float& lair = g.FloorMap.v[square * 4 + FloorLayer::Lair];
  lair = WithCode(lair, 1);
}

}  // namespace

void MarkLairs(Game& g, FloorBuild& b) {
  if (b.BuildFloor == 1) g.FloorMap(0, 1, FloorLayer::South) = 0;

  std::array<uint8_t, kSquares> open;
  ReadOpenWalls(g, open);
  std::array<int, kSquares> marks;
  for (int s = 0; s < kSquares; ++s) marks[s] = b.CarveMarks[s / kFloorSize][s % kFloorSize];
  std::array<int16_t, kSquares> queue;

  // A room square that a chain of open walls joins to any square outside the
  // rooms belongs to the corridors; the rest are closed rooms. The chain
  // starts at a room square with an open wall to a square outside the rooms.
  int head = 0, tail = 0;
  for (int s = 0; s < kSquares; ++s) {
    if (!IsRoom(marks[s])) continue;
    for (unsigned m = open[s]; m != 0; m &= m - 1) {
      if (!IsRoom(marks[kNeighbours.of[s][std::countr_zero(m)]])) {
        queue[tail++] = static_cast<int16_t>(s);
        break;
      }
    }
  }
  for (int i = 0; i < tail; ++i) marks[queue[i]] = CarveMark::Corridor;
  while (head < tail) {
    const int s = queue[head++];
    for (unsigned m = open[s]; m != 0; m &= m - 1) {
      const int n = kNeighbours.of[s][std::countr_zero(m)];
      if (IsRoom(marks[n])) {
        marks[n] = CarveMark::Corridor;
        queue[tail++] = static_cast<int16_t>(n);
      }
    }
  }
  for (int s = 0; s < kSquares; ++s) {
    if (IsRoom(marks[s])) SetLair(g, s);
    marks[s] = 0;
  }

  // Every open-wall region of at most 7 squares is a closed area: a lair.
  for (int start = 0; start < kSquares; ++start) {
    if (marks[start] != 0) continue;
    head = 0;
    tail = 1;
    queue[0] = static_cast<int16_t>(start);
    marks[start] = 1;
    while (head < tail) {
      const int s = queue[head++];
      for (unsigned m = open[s]; m != 0; m &= m - 1) {
        const int n = kNeighbours.of[s][std::countr_zero(m)];
        if (marks[n] == 0) {
          marks[n] = 1;
          queue[tail++] = static_cast<int16_t>(n);
        }
      }
    }
    const bool small = tail <= 7;
    for (int i = 0; i < tail; ++i) {
      marks[queue[i]] = small ? 3 : 2;
      if (small) SetLair(g, queue[i]);
    }
  }
  for (int s = 0; s < kSquares; ++s) b.CarveMarks[s / kFloorSize][s % kFloorSize] = marks[s];
}

}  // namespace game
