#include "labyrinth/floor_build.h"

namespace game {

namespace {

// Only code 0 joins two squares here: doors, code-16 openings and one-way
// walls all keep a lair closed.
struct OpenWalls {
  // open[x][y][d]: the wall on side d of (x, y) is open; d = 0 west, 1 east, 2 south, 3 north.
  bool open[kFloorSize][kFloorSize][4];
};
constexpr int kSideDx[4] = {-1, 1, 0, 0};
constexpr int kSideDy[4] = {0, 0, -1, 1};

void ReadOpenWalls(const Game& g, OpenWalls& w) {
  for (int x = 0; x < kFloorSize; ++x) {
    for (int y = 0; y < kFloorSize; ++y) {
      w.open[x][y][0] = CodeOf(g.FloorMap(x, y, FloorLayer::West)) == WallCode::Open;
      w.open[x][y][1] = CodeOf(g.FloorMap(Wrap20(x + 1), y, FloorLayer::West)) == WallCode::Open;
      w.open[x][y][2] = CodeOf(g.FloorMap(x, y, FloorLayer::South)) == WallCode::Open;
      w.open[x][y][3] = CodeOf(g.FloorMap(x, Wrap20(y + 1), FloorLayer::South)) == WallCode::Open;
    }
  }
}

bool IsRoom(int mark) { return mark == CarveMark::Room || mark == CarveMark::DoorEntry; }

void SetLair(Game& g, int x, int y) {
  float& lair = g.FloorMap(x, y, FloorLayer::Lair);
  lair = WithCode(lair, 1);
}

}  // namespace

void MarkLairs(Game& g, FloorBuild& b) {
  if (b.BuildFloor == 1) g.FloorMap(0, 1, FloorLayer::South) = 0;

  OpenWalls w;
  ReadOpenWalls(g, w);
  auto& marks = b.CarveMarks;
  int queue[kFloorSize * kFloorSize][2];

  // A room square that a chain of open walls joins to any square outside the
  // rooms belongs to the corridors; the rest are closed rooms.
  int head = 0, tail = 0;
  for (int x = 0; x < kFloorSize; ++x) {
    for (int y = 0; y < kFloorSize; ++y) {
      if (!IsRoom(marks[x][y])) {
        queue[tail][0] = x;
        queue[tail][1] = y;
        ++tail;
      }
    }
  }
  while (head < tail) {
    const int x = queue[head][0], y = queue[head][1];
    ++head;
    for (int d = 0; d < 4; ++d) {
      if (!w.open[x][y][d]) continue;
      const int nx = Wrap20(x + kSideDx[d]), ny = Wrap20(y + kSideDy[d]);
      if (!IsRoom(marks[nx][ny])) continue;
      marks[nx][ny] = CarveMark::Corridor;
      queue[tail][0] = nx;
      queue[tail][1] = ny;
      ++tail;
    }
  }
  for (int x = 0; x < kFloorSize; ++x) {
    for (int y = 0; y < kFloorSize; ++y) {
      if (IsRoom(marks[x][y])) SetLair(g, x, y);
      marks[x][y] = 0;
    }
  }

  // Every open-wall region of at most 7 squares is a closed area: a lair.
  for (int sx = 0; sx < kFloorSize; ++sx) {
    for (int sy = 0; sy < kFloorSize; ++sy) {
      if (marks[sx][sy] != 0) continue;
      head = 0;
      tail = 1;
      queue[0][0] = sx;
      queue[0][1] = sy;
      marks[sx][sy] = 1;
      while (head < tail) {
        const int x = queue[head][0], y = queue[head][1];
        ++head;
        for (int d = 0; d < 4; ++d) {
          if (!w.open[x][y][d]) continue;
          const int nx = Wrap20(x + kSideDx[d]), ny = Wrap20(y + kSideDy[d]);
          if (marks[nx][ny] != 0) continue;
          marks[nx][ny] = 1;
          queue[tail][0] = nx;
          queue[tail][1] = ny;
          ++tail;
        }
      }
      const bool small = tail <= 7;
      for (int i = 0; i < tail; ++i) {
        const int x = queue[i][0], y = queue[i][1];
        marks[x][y] = small ? 3 : 2;
        if (small) SetLair(g, x, y);
      }
    }
  }
}

}  // namespace game
