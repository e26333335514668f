#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/numeric.h"
#include "game/save_file.h"
#include "labyrinth/floor_test_util.h"

using namespace game;

namespace {

// The indexes a build of `floor` reads first, on a table that holds its own indexes.
std::vector<int> IndexesRead(int floor, int count) {
  auto g = std::make_unique<Game>();
  for (int i = 0; i <= 4000; ++i) g->RandomTable[i] = static_cast<float>(i);
  FloorBuild b = floortest::NewBuild(floor);
  StartFloorStream(b);
  std::vector<int> read;
  for (int i = 0; i < count; ++i) {
    NextFloorRandom(*g, b);
    read.push_back(con::CInt(static_cast<con::Ext>(b.StreamValue) * 10000));
  }
  return read;
}

// StreamValue as a draw of table value t leaves it.
FloorBuild DrawOf(int t) {
  auto g = std::make_unique<Game>();
  g->RandomTable[0] = static_cast<float>(t);
  FloorBuild b = floortest::NewBuild(1);
  StartFloorStream(b);
  NextFloorRandom(*g, b);
  return b;
}

}  // namespace

TEST(FloorStream, BoundaryFloorsStartAndStep) {
  struct Case {
    int floor;
    int pointer, stride;
    std::vector<int> first;
  };
  const Case cases[] = {
      {1, 0, 1, {0, 1, 2, 3}},
      {2, 1, 1, {1, 2, 3}},
      {4000, 3999, 1, {3999, 4000, 1, 2}},
      {4001, 0, 2, {0, 2, 4}},
      {4002, 1, 2, {1, 3, 5}},
      {8000, 3999, 2, {3999, 1, 3, 5}},
      {8001, 0, 3, {0, 3, 6}},
      {8002, 1, 3, {1, 4, 7}},
      {12000, 3999, 3, {3999, 2, 5}},
      {12001, 0, 4, {0, 4, 8}},
      {12002, 1, 4, {1, 5, 9}},
      {16000, 3999, 4, {3999, 3, 7}},
      {16001, 0, 5, {0, 5, 10}},
      {16002, 1, 5, {1, 6, 11}},
      {20000, 3999, 5, {3999, 4, 9}},
      {20001, 0, 6, {0, 6, 12}},
      {20002, 1, 6, {1, 7, 13}},
      {24000, 3999, 6, {3999, 5, 11}},
      {24001, 0, 7, {0, 7, 14}},
      {24002, 1, 7, {1, 8, 15}},
      {28000, 3999, 7, {3999, 6, 13}},
      {28001, 0, 8, {0, 8, 16}},
      {28002, 1, 8, {1, 9, 17}},
      {30000, 1999, 8, {1999, 2007}},
  };
  for (const Case& c : cases) {
    FloorBuild b = floortest::NewBuild(c.floor);
    StartFloorStream(b);
    EXPECT_EQ(b.StreamPointer, c.pointer) << "floor " << c.floor;
    EXPECT_EQ(b.StreamStride, c.stride) << "floor " << c.floor;
    EXPECT_EQ(IndexesRead(c.floor, static_cast<int>(c.first.size())), c.first) << "floor " << c.floor;
  }
}

TEST(FloorStream, IndexFourThousandIsReadAndZeroSkippedAfterTheWrap) {
  // Floor 4001 runs 0, 2, ..., 4000, then 2 again.
  const std::vector<int> read = IndexesRead(4001, 2003);
  EXPECT_EQ(read[2000], 4000);
  EXPECT_EQ(read[2001], 2);
}

TEST(FloorStream, ProductsAreTakenOnTheSingleValueWithoutRoundingBack) {
  // INT(v * 20) is INT(t / 500) except for six table values, one less there.
  for (int t = 0; t <= 9999; ++t) {
    const FloorBuild b = DrawOf(t);
    int expected = t / 500;
    if (t == 3500 || t == 4500 || t == 6500 || t == 7000 || t == 9000 || t == 9500) --expected;
    ASSERT_EQ(StreamTimes(b, 20), expected) << "t " << t;
    ASSERT_EQ(StreamTimes(b, 4), t / 2500) << "t " << t;
  }
}

TEST(FloorStream, ThresholdTies) {
  struct Case {
    int t, times;
    con::Ext bound;
    bool below;  // v * times <= bound
  };
  const Case cases[] = {
      {6000, 10, 6, false},   // turn and room tests: 6000 counts as above 6
      {5999, 10, 6, true},
      {5000, 10, 5, true},    // side draw: 5000 is not above 5
      {5001, 10, 5, false},
      {5000, 60, 30, true},   // spinner on floors below 1000
      {2000, 50, 10, false},  // pit on floors below 1000
      {8000, 50, 40, false},  // pit on floor 30000
      {3000, 100, 30, false}, // trap 40 on floor 3000
      {2999, 100, 30, true},
      {5000, 100, 50, true},  // trap 40 on floor 5000
      {3333, 60, 20, true},   // teleporter below floor 1000
      {3334, 60, 20, false},
  };
  for (const Case& c : cases) {
    const FloorBuild b = DrawOf(c.t);
    EXPECT_EQ(StreamProduct(b, c.times) <= c.bound, c.below) << "t " << c.t << " x " << c.times;
  }
  EXPECT_EQ(StreamTimes(DrawOf(9999), 20), 19);
  EXPECT_EQ(StreamTimes(DrawOf(9999), 4), 3);
  EXPECT_EQ(StreamTimes(DrawOf(0), 20), 0);
}

TEST(RandomTable, FilledFromTheGeneratorPerLabyrinth) {
  auto g0 = floortest::NewGame(0);
  const float first[] = {740, 9264, 891, 1858, 1422, 4346, 6995, 6258, 5911, 4091};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g0->RandomTable[i], first[i]);

  // Labyrinth 1 takes the values from the 4,002nd draw on.
  con::SetRndState(con::kRndInitialState);
  for (int i = 0; i < 4001; ++i) con::Rnd();
  const float next = static_cast<float>(con::Int(static_cast<con::Ext>(con::Rnd()) * 10000));
  auto g1 = floortest::NewGame(1);
  EXPECT_EQ(g1->RandomTable[0], next);

  // A labyrinth number above 998 is the first labyrinth.
  auto g999 = floortest::NewGame(999);
  EXPECT_EQ(g999->RandomTable, g0->RandomTable);
  EXPECT_EQ(g999->MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn), 0);
}

// Labyrinth n's table is made after n x 4001 draws; a number past 998 is
// taken as 0.
TEST(RandomTable, TheLabyrinthNumberMovesTheTableUpTo998) {
  struct Case {
    float number, kept;
  };
  const Case cases[] = {{997, 997}, {998, 998}, {999, 0}};
  auto g = std::make_unique<Game>();
  for (const Case& c : cases) {
    constexpr uint32_t kFrom = 12345;
    con::SetRndState(kFrom);
    for (long i = 0; i < static_cast<long>(c.kept) * 4001; ++i) con::Rnd();
    const float first = con::Sng(con::Int(static_cast<con::Ext>(con::Rnd()) * 10000));
    GlobalCell(*g, GlobalRow::LabyrinthNumber) = c.number;
    con::SetRndState(kFrom);
    FillRandomTable(*g);
    EXPECT_EQ(GlobalCell(*g, GlobalRow::LabyrinthNumber), c.kept) << c.number;
    EXPECT_EQ(g->RandomTable[0], first) << c.number;
  }
}
