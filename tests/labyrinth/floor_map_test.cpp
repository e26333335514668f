#include "labyrinth/floor_map.h"

#include <gtest/gtest.h>

#include <memory>

#include "labyrinth/floor_fixture.h"

namespace game {
namespace {

TEST(FloorMap, CodeAndExtraSplitAndWriteBackWithoutDisturbingEachOther) {
  struct Case { float value; int code, extra; };
  const Case cases[] = {
      {314, 14, 3},   // spring of kind 3
      {245, 45, 2},   // weariness trap over a former spring: the extra is ignored
      {1201, 1, 12},  // teleporter's west side: a wall, destination x 12
      {716, 16, 7},   // its south side: an opening, destination y 7
      {800, 0, 8}, {202, 2, 2}, {5, 5, 0}, {1999, 99, 19}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeOf(c.value), c.code) << c.value;
    EXPECT_EQ(ExtraOf(c.value), c.extra) << c.value;
  }
  EXPECT_EQ(WithCode(1201, 16), 1216);
  EXPECT_EQ(WithCode(7, 2), 2);
}

TEST(FloorMap, WallsWrapAtTheEdges) {
  auto g = std::make_unique<Game>();
  fixture::WalledFloor(*g);
  g->FloorMap(0, 4, FloorLayer::West) = 1200;  // wall between (19, 4) and (0, 4)
  g->FloorMap(6, 0, FloorLayer::South) = 2;    // door between (6, 19) and (6, 0)
  g->FloorMap(0, 0, FloorLayer::South) = 16;   // opening between (0, 19) and (0, 0)
  EXPECT_EQ(EastWallOf(g->FloorMap, 19, 4), 0);
  EXPECT_EQ(WestWallOf(g->FloorMap, 0, 4), 0);
  EXPECT_EQ(NorthWallOf(g->FloorMap, 6, 19), 2);
  EXPECT_EQ(SouthWallOf(g->FloorMap, 6, 0), 2);
  EXPECT_EQ(NorthWallOf(g->FloorMap, 0, 19), 16);
  EXPECT_EQ(SouthWallOf(g->FloorMap, 0, 0), 16);

  // Coordinates just off the grid are taken onto it.
  g->FloorMap(0, 19, FloorLayer::Square) = SquareCode::Pit;
  EXPECT_EQ(SquareAt(*g, 20, -1), SquareCode::Pit);
  EXPECT_EQ(WestWallOf(g->FloorMap, 20, 24), 0);

  SetWallToward(*g, 19, 4, Facing::East, WallCode::Door);  // keeps the extra 12
  EXPECT_EQ(g->FloorMap(0, 4, FloorLayer::West), 1202);
}

TEST(FloorMap, LinksSpringsAndLairMarksReadTheirOwnParts) {
  auto g = std::make_unique<Game>();
  fixture::WalledFloor(*g);
  g->FloorMap(3, 3, FloorLayer::Square) = SquareCode::Teleporter;
  g->FloorMap(3, 3, FloorLayer::West) = 1201;
  g->FloorMap(3, 3, FloorLayer::South) = 716;
  EXPECT_EQ(SquareAt(*g, 3, 3), SquareCode::Teleporter);
  EXPECT_EQ(LinkOf(*g, 3, 3), std::make_pair(12, 7));
  EXPECT_EQ(WestWallOf(g->FloorMap, 3, 3), WallCode::Wall);
  EXPECT_EQ(SouthWallOf(g->FloorMap, 3, 3), WallCode::Opening);

  g->FloorMap(8, 2, FloorLayer::Square) = SquareCode::StairsDown;
  g->FloorMap(8, 2, FloorLayer::West) = 800;
  g->FloorMap(8, 2, FloorLayer::South) = 202;
  EXPECT_EQ(LinkOf(*g, 8, 2), std::make_pair(8, 2));

  g->FloorMap(1, 1, FloorLayer::Square) = 314;
  EXPECT_EQ(SquareAt(*g, 1, 1), SquareCode::Spring);
  EXPECT_EQ(SpringKindAt(*g, 1, 1), 3);

  g->FloorMap(2, 2, FloorLayer::Lair) = 1;
  g->EncounterMarks(2, 2) = 1;
  EXPECT_EQ(LairMarkAt(*g, 2, 2), LairMark::Lair);
  EXPECT_TRUE(WasLairAt(*g, 2, 2));
  EXPECT_FALSE(WasLairAt(*g, 2, 3));
}

TEST(FloorMap, TheSpellSealIsReadByItsCodeUnderThePartyAndByItsWholeValueOnArrival) {
  auto g = std::make_unique<Game>();
  fixture::WalledFloor(*g);
  fixture::PlaceParty(*g, Facing::North, 5, 7);
  struct Case { float value; bool sealedHere, sealsOnArrival; };
  // 99.5 and 100 read as code 0 under the party; only the whole value
  // tells them apart.
  const Case cases[] = {
      {5, true, true}, {105, true, false}, {4.5f, true, true},
      {15, false, true}, {99.5f, false, true}, {100, false, false},
  };
  for (const auto& c : cases) {
    g->FloorMap(5, 7, FloorLayer::Square) = c.value;
    EXPECT_EQ(OnSpellSealSquare(*g), c.sealedHere) << c.value;
    EXPECT_EQ(SealSquareSeals(*g, 5, 7), c.sealsOnArrival) << c.value;
  }
  // Inside the bonus labyrinth the sheet and the chest still read the normal
  // labyrinth's position.
  g->FloorMap(5, 7, FloorLayer::Square) = SquareCode::Empty;
  g->FloorMap(1, 1, FloorLayer::Square) = SquareCode::SpellSeal;
  g->GameState[GameState::BonusFloor] = 3;
  g->GameState[GameState::BonusPosition] = MakePosition(0, 1, 1);
  EXPECT_FALSE(OnSpellSealSquare(*g));
  g->PartyState[PartyState::Position] = MakePosition(0, 1, 1);
  EXPECT_TRUE(OnSpellSealSquare(*g));
}

TEST(FloorMap, PositionWordIsReadOntoTheGridWhateverItHolds) {
  struct Case { float word; int facing, x, y; };
  const Case cases[] = {
      {10719, 1, 7, 19}, {0, 0, 0, 0}, {31900, 3, 19, 0},
      {40505, 0, 5, 5},   // facing 4 reads as north
      {72545, 3, 5, 5},   // facing 7 as west, x 25 and y 45 onto the grid
      {12099, 1, 0, 19},  // x 20 and y 99
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PositionFacing(c.word), c.facing) << c.word;
    EXPECT_EQ(PositionX(c.word), c.x) << c.word;
    EXPECT_EQ(PositionY(c.word), c.y) << c.word;
  }
  EXPECT_EQ(MakePosition(2, 13, 4), 21304);

  auto g = std::make_unique<Game>();
  g->PartyState[PartyState::Position] = 10101;
  g->GameState[GameState::BonusPosition] = 20202;
  EXPECT_EQ(PartyPositionWord(*g), 10101);
  g->GameState[GameState::BonusFloor] = 37;
  EXPECT_EQ(PartyPositionWord(*g), 20202);
}

// Lair fixtures: a walled floor with lair squares marked 1 in FloorMap and
// EncounterMarks, the party standing on (px, py).
struct LairFloor {
  std::unique_ptr<Game> g = std::make_unique<Game>();
  LairFloor() { fixture::WalledFloor(*g); }
  void Lair(int x, int y) {
    g->FloorMap(x, y, FloorLayer::Lair) = 1;
    g->EncounterMarks(x, y) = 1;
  }
  void Fight(int x, int y) {
    fixture::PlaceParty(*g, Facing::North, x, y);
    ClearLair(*g);
  }
  int Mark(int x, int y) const { return LairMarkAt(*g, x, y); }
};

TEST(LairClearing, SpreadsThroughPassagesOfCodeZeroOnly) {
  struct Case { int wallCode; int farMark; };
  const Case cases[] = {{WallCode::Open, 2}, {WallCode::Opening, 1}, {WallCode::Door, 1}, {WallCode::OneWayEast, 1}};
  for (const auto& c : cases) {
    LairFloor f;
    f.Lair(2, 2), f.Lair(3, 2), f.Lair(4, 2);
    SetWallToward(*f.g, 2, 2, Facing::East, WallCode::Open);
    SetWallToward(*f.g, 3, 2, Facing::East, c.wallCode);
    f.Fight(3, 2);
    EXPECT_EQ(f.Mark(2, 2), 2) << c.wallCode;
    EXPECT_EQ(f.Mark(3, 2), 2) << c.wallCode;
    EXPECT_EQ(f.Mark(4, 2), c.farMark) << c.wallCode;
    EXPECT_EQ(f.g->EncounterMarks(2, 2), 1) << "the build's copy keeps the lair";
  }
}

TEST(LairClearing, RepeatsSweepsUntilTheWholeWindingLairIsCleared) {
  // A lair that winds back west and south, against the sweep's order, with a
  // lair next to it behind a closed wall.
  LairFloor f;
  const int lair[][2] = {{9, 9}, {8, 9}, {7, 9}, {7, 8}, {7, 7}, {8, 7}};
  for (auto& s : lair) f.Lair(s[0], s[1]);
  fixture::Corridor(*f.g, 9, 9, Facing::West, 2);
  fixture::Corridor(*f.g, 7, 9, Facing::South, 2);
  fixture::Corridor(*f.g, 7, 7, Facing::East, 1);
  f.Lair(9, 7);  // beside (8, 7) and a wall between them
  f.Fight(9, 9);
  for (auto& s : lair) EXPECT_EQ(f.Mark(s[0], s[1]), 2) << s[0] << "," << s[1];
  EXPECT_EQ(f.Mark(9, 7), 1);
}

TEST(LairClearing, StopsAtTheEdgesOfTheGrid) {
  // Two lair squares on either side of an edge, the wall between them open:
  // every other reading of the map joins them, the clearing does not.
  struct Case { int fx, fy, lx, ly, facing; };
  const Case cases[] = {
      {19, 7, 0, 7, Facing::East}, {0, 7, 19, 7, Facing::West},
      {4, 0, 4, 19, Facing::South}, {4, 19, 4, 0, Facing::North},
  };
  for (const auto& c : cases) {
    LairFloor f;
    f.Lair(c.fx, c.fy), f.Lair(c.lx, c.ly);
    SetWallToward(*f.g, c.fx, c.fy, c.facing, WallCode::Open);
    f.Fight(c.fx, c.fy);
    EXPECT_EQ(f.Mark(c.fx, c.fy), 2) << c.fx << "," << c.fy;
    EXPECT_EQ(f.Mark(c.lx, c.ly), 1) << c.fx << "," << c.fy;
  }
}

TEST(LairClearing, TakesTheFirstColumnAndRowInTheNextSweep) {
  // Column 0 joins only after column 1 is cleared later in the same sweep:
  // the next sweep takes it.
  LairFloor w;
  w.Lair(0, 5), w.Lair(1, 5), w.Lair(2, 5);
  fixture::Corridor(*w.g, 0, 5, Facing::East, 2);
  w.Fight(2, 5);
  EXPECT_EQ(w.Mark(0, 5), 2);
  EXPECT_EQ(w.Mark(1, 5), 2);
  // The same along a column, row 0 joining after row 1.
  LairFloor h;
  h.Lair(5, 0), h.Lair(5, 1), h.Lair(5, 2);
  fixture::Corridor(*h.g, 5, 0, Facing::North, 2);
  h.Fight(5, 2);
  EXPECT_EQ(h.Mark(5, 0), 2);
  EXPECT_EQ(h.Mark(5, 1), 2);
}

TEST(LairClearing, ChangesNothingOffALairAndKeepsExtras) {
  LairFloor f;
  f.Lair(5, 5);
  f.g->FloorMap(5, 6, FloorLayer::Lair) = 2;  // cleared earlier
  SetWallToward(*f.g, 5, 5, Facing::North, WallCode::Open);
  f.Fight(5, 6);
  EXPECT_EQ(f.Mark(5, 5), 1) << "a fight on a cleared square clears nothing";

  LairFloor e;
  e.g->FloorMap(3, 3, FloorLayer::Lair) = 101;  // an extra, were one ever there
  e.Fight(3, 3);
  EXPECT_EQ(e.g->FloorMap(3, 3, FloorLayer::Lair), 102);

  // In the bonus labyrinth the party's square is the bonus position's.
  LairFloor b;
  b.Lair(12, 12);
  b.g->PartyState[PartyState::Position] = MakePosition(0, 1, 1);
  b.g->GameState[GameState::BonusFloor] = 40;
  b.g->GameState[GameState::BonusPosition] = MakePosition(0, 12, 12);
  ClearLair(*b.g);
  EXPECT_EQ(b.Mark(12, 12), 2);
}

}  // namespace
}  // namespace game
