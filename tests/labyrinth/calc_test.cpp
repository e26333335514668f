#include "labyrinth/calc.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/errors.h"
#include "labyrinth/floor_fixture.h"

namespace game {
namespace {

TEST(Calc, WallKindOfEveryCodeByLookDirection) {
  const char* kinds = "DFOW";  // door, false wall, open, wall
  // Rows: wall code; columns: looking north, east, south, west.
  const struct { int code; const char* byLook; } table[] = {
      {0, "OOOO"},  {1, "WWWW"},  {2, "DDDD"},  {3, "FFFF"},  {4, "WDWW"},  {5, "WWWD"},
      {6, "DWWW"},  {7, "WWDW"},  {8, "WOWW"},  {9, "WWWO"},  {10, "OWWW"}, {11, "WWOW"},
      {12, "WFWW"}, {13, "WWWF"}, {14, "FWWW"}, {15, "WWFW"}, {16, "OOOO"}, {17, "WWWW"},
      {50, "WWWW"}, {99, "WWWW"},
  };
  for (const auto& row : table)
    for (int look = 0; look < 4; ++look)
      EXPECT_EQ(kinds[WallKindOf(row.code, look)], row.byLook[look]) << "code " << row.code << " look " << look;
}

// The rule behind the offset tables: cell k of row r looks at the wall
// between S and S + F (front), S + L and S + L + F, S + R and S + R + F,
// S and S + L, S and S + R, where S is r steps ahead; the square behind is
// the second of the pair.
CellPlace ByTheRule(int f, int x, int y, int cell) {
  const int dx[4] = {0, 1, 0, -1}, dy[4] = {1, 0, -1, 0};
  int r = cell / 5, k = cell % 5, L = (f + 3) % 4, R = (f + 1) % 4;
  int sx = x + r * dx[f], sy = y + r * dy[f];
  int ax = sx, ay = sy, dir = f;
  if (k == 1) ax += dx[L], ay += dy[L];
  if (k == 2) ax += dx[R], ay += dy[R];
  if (k == 3) dir = L;
  if (k == 4) dir = R;
  int bx = ax + dx[dir], by = ay + dy[dir];
  // The wall lies in the northern square's south side or the eastern one's west side.
  int wx = dir == 0 || dir == 1 ? bx : ax, wy = dir == 0 || dir == 1 ? by : ay;
  int layer = dir % 2 == 0 ? FloorLayer::South : FloorLayer::West;
  auto w = [](int v) { return ((v % 20) + 20) % 20; };
  return {w(wx), w(wy), layer, w(bx), w(by), dir};
}

TEST(Calc, PlaceOfEveryCellFollowsTheRuleAndWraps) {
  struct Case { int facing, x, y, cell; CellPlace want; };
  const Case cases[] = {
      // Facing north from (7, 19): the wall ahead is the south side of (7, 0).
      {0, 7, 19, 0, {7, 0, 2, 7, 0, 0}},
      // Facing west from (0, 5): row 3 lies across the west edge.
      {3, 0, 5, 15, {17, 5, 1, 16, 5, 3}},
      {3, 0, 5, 18, {17, 5, 2, 17, 4, 2}},
      // Each position once for each facing, from (10, 10), row 1.
      {0, 10, 10, 6, {9, 12, 2, 9, 12, 0}},  {0, 10, 10, 8, {10, 11, 1, 9, 11, 3}},
      {0, 10, 10, 9, {11, 11, 1, 11, 11, 1}}, {1, 10, 10, 5, {12, 10, 1, 12, 10, 1}},
      {1, 10, 10, 7, {12, 9, 1, 12, 9, 1}},  {1, 10, 10, 9, {11, 10, 2, 11, 9, 2}},
      {2, 10, 10, 5, {10, 9, 2, 10, 8, 2}},  {2, 10, 10, 6, {11, 9, 2, 11, 8, 2}},
      {2, 10, 10, 8, {11, 9, 1, 11, 9, 1}},  {3, 10, 10, 7, {9, 11, 1, 8, 11, 3}},
      {3, 10, 10, 9, {9, 11, 2, 9, 11, 0}},
      // Corners: the square behind lies across both edges.
      {2, 0, 0, 11, {1, 18, 2, 1, 17, 2}},   {1, 19, 19, 6, {1, 0, 1, 1, 0, 1}},
      {0, 19, 19, 19, {0, 2, 1, 0, 2, 1}},   {3, 0, 0, 16, {17, 19, 1, 16, 19, 3}},
  };
  auto same = [](const CellPlace& a, const CellPlace& b) {
    return a.wallX == b.wallX && a.wallY == b.wallY && a.layer == b.layer && a.behindX == b.behindX &&
           a.behindY == b.behindY && a.look == b.look;
  };
  for (const auto& c : cases) {
    CellPlace got = PlaceOfCell(c.facing, c.x, c.y, c.cell);
    EXPECT_TRUE(same(got, c.want)) << "facing " << c.facing << " at " << c.x << "," << c.y << " cell " << c.cell
                                   << ": wall " << got.wallX << "," << got.wallY << " layer " << got.layer
                                   << " behind " << got.behindX << "," << got.behindY << " look " << got.look;
    EXPECT_TRUE(same(ByTheRule(c.facing, c.x, c.y, c.cell), c.want)) << "the table row itself";
  }
  for (int f = 0; f < 4; ++f)
    for (int cell = 0; cell < 20; ++cell)
      for (int p : {0, 1, 10, 18, 19}) {
        EXPECT_TRUE(same(PlaceOfCell(f, p, 19 - p, cell), ByTheRule(f, p, 19 - p, cell)))
            << "facing " << f << " cell " << cell << " at " << p;
      }
}

struct CalcFloor {
  std::unique_ptr<Game> g = std::make_unique<Game>();
  CalcFloor() { fixture::WalledFloor(*g); }
  std::pair<int, int> Cell(int facing, int x, int y, int cell) {
    fixture::PlaceParty(*g, facing, x, y);
    CalcCell(*g, cell);
    return {static_cast<int>(g->ViewCells[cell]), static_cast<int>(g->ViewCells[cell + 20])};
  }
};

TEST(Calc, OneWayPassageOpensOnlyInItsOwnDirection) {
  CalcFloor f;
  f.g->FloorMap(5, 5, FloorLayer::West) = WallCode::OneWayEast;
  f.g->FloorMap(5, 5, FloorLayer::Square) = SquareCode::Pit;
  f.g->FloorMap(4, 5, FloorLayer::Square) = SquareCode::Spinner;
  EXPECT_EQ(f.Cell(Facing::East, 4, 5, 0), std::make_pair(WallKind::Open, SquareCode::Pit));
  EXPECT_EQ(f.Cell(Facing::West, 5, 5, 0), std::make_pair(WallKind::Wall, SquareCode::Spinner));
  EXPECT_EQ(f.Cell(Facing::North, 4, 5, 4), std::make_pair(WallKind::Open, SquareCode::Pit));
  EXPECT_EQ(f.Cell(Facing::North, 5, 5, 3), std::make_pair(WallKind::Wall, SquareCode::Spinner));
}

TEST(Calc, ReadsCodesOnlyAndReportsTheSquareBehindAnyWall) {
  CalcFloor f;
  f.g->FloorMap(3, 4, FloorLayer::South) = 1203;  // a destination in the hundreds
  f.g->FloorMap(3, 4, FloorLayer::Square) = 314;      // a spring of kind 3
  EXPECT_EQ(f.Cell(Facing::North, 3, 3, 0), std::make_pair(WallKind::FalseWall, SquareCode::Spring));
  f.g->FloorMap(3, 4, FloorLayer::South) = 1;
  f.g->FloorMap(3, 4, FloorLayer::Square) = SquareCode::Dark;
  EXPECT_EQ(f.Cell(Facing::North, 3, 3, 0), std::make_pair(WallKind::Wall, SquareCode::Dark));
}

TEST(Calc, FollowsTheBonusPositionInTheBonusLabyrinth) {
  CalcFloor f;
  SetWallToward(*f.g, 12, 12, Facing::East, WallCode::Door);
  f.g->PartyState[PartyState::Position] = MakePosition(Facing::East, 1, 1);
  f.g->GameState[GameState::BonusFloor] = 12;
  f.g->GameState[GameState::BonusPosition] = MakePosition(Facing::East, 12, 12);
  CalcCell(*f.g, 0);
  EXPECT_EQ(f.g->ViewCells[0], WallKind::Door);
}

TEST(Calc, FacingOfFourOrMoreIsTakenModFour) {
  CalcFloor f;
  f.g->FloorMap(6, 7, FloorLayer::South) = WallCode::OneWayNorth;
  f.g->FloorMap(6, 7, FloorLayer::Square) = SquareCode::Teleporter;
  f.g->PartyState[PartyState::Position] = 40606;  // facing 4: north
  CalcCell(*f.g, 0);
  EXPECT_EQ(f.g->ViewCells[0], WallKind::Open);
  EXPECT_EQ(f.g->ViewCells[20], SquareCode::Teleporter);
}

TEST(Calc, WritesOnlyTheTwoElementsOfItsCell) {
  CalcFloor f;
  fixture::Corridor(*f.g, 4, 4, Facing::North, 5);
  fixture::PlaceParty(*f.g, Facing::North, 4, 4);
  for (int i = 0; i < 40; ++i) f.g->ViewCells[i] = 77;
  f.g->GameState[GameState::CellOrMiracle] = 7;
  auto before = std::make_unique<Game>(*f.g);
  CALC(*f.g);
  for (int i = 0; i < 40; ++i) {
    if (i == 7 || i == 27) continue;
    EXPECT_EQ(f.g->ViewCells[i], 77) << i;
  }
  EXPECT_EQ(f.g->ViewCells[7], WallKind::Wall);
  EXPECT_EQ(f.g->ViewCells[27], SquareCode::Empty);
  EXPECT_TRUE(f.g->GameState == before->GameState);
  EXPECT_TRUE(f.g->PartyState == before->PartyState);
  EXPECT_TRUE(f.g->FloorMap == before->FloorMap);
  EXPECT_TRUE(f.g->EncounterMarks == before->EncounterMarks);
  EXPECT_TRUE(f.g->MemberStats == before->MemberStats);

  // A cell outside 0..19 is the subscript error, with nothing written.
  f.g->GameState[GameState::CellOrMiracle] = 20;
  try {
    CALC(*f.g);
    ADD_FAILURE() << "cell 20 accepted";
  } catch (const con::RuntimeError& e) {
    EXPECT_EQ(e.number, con::err::SubscriptOutOfRange);
  }
  EXPECT_EQ(f.g->ViewCells[20], 77);
}

}  // namespace
}  // namespace game
