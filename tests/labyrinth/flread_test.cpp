#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "game/error_handler.h"
#include "labyrinth/floor_files_fixture.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/flread.h"

using namespace game;

namespace {

// Marks every square of slot `slot` visited in the first column.
void Visit(Game& g, int slot) {
  for (int row = 0; row < 20; ++row) g.VisitedMap(slot, row, 0) = 11111;
}
bool Visited(const Game& g, int slot) { return g.VisitedMap(slot, 5, 0) == 11111; }

// A party standing on `floor`, having reached `deepest`.
std::unique_ptr<Game> PartyOn(int floor, int deepest) {
  auto g = floortest::NewGame(0);
  g->PartyState[PartyState::Count] = 1;
  g->PartyState[PartyState::Members] = 1;
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->PartyState[PartyState::DeepestFloor] = static_cast<float>(deepest);
  g->GameState[GameState::DeepestCheck] = DeepestCheckOf(static_cast<float>(deepest));
  g->PartyState[PartyState::Floor] = static_cast<float>(floor);
  g->GameState[GameState::LeftFloor] = 0;
  FLREAD(*g);  // from town
  return g;
}

// Moves the party as the stairs or a teleport do.
void MoveTo(Game& g, int floor, int arrival = 0, bool teleport = false) {
  g.PartyState[PartyState::PreviousFloor] = g.PartyState[PartyState::Floor];
  g.PartyState[PartyState::PreviousPosition] = g.PartyState[PartyState::Position];
  g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
  g.PartyState[PartyState::Floor] = static_cast<float>(floor);
  g.GameState[GameState::ArrivalSquare] = static_cast<float>(arrival);
  g.GameState[GameState::TeleportBuild] = teleport ? 1 : 0;
  FLREAD(g);
  g.GameState[GameState::TeleportBuild] = 0;
}

}  // namespace

TEST(DeepestCheck, FollowsTheDeepestFloor) {
  EXPECT_EQ(DeepestCheckOf(1), 3420);
  EXPECT_EQ(DeepestCheckOf(11), 3440);
  EXPECT_EQ(DeepestCheckOf(100), 3524);
  EXPECT_EQ(DeepestCheckOf(30000), 33440);
}

TEST_F(FloorFiles, StairsDownIntoANewGroupWriteTheGroupLeft) {
  auto g = PartyOn(10, 10);
  Visit(*g, 9);
  MoveTo(*g, 11, 1);
  EXPECT_TRUE(std::filesystem::exists("1D95I.DAT"));
  EXPECT_FALSE(std::filesystem::exists("2D95I.DAT"));
  EXPECT_EQ(g->PartyState[PartyState::DeepestFloor], 11);
  EXPECT_EQ(g->GameState[GameState::DeepestCheck], 3440);
  EXPECT_EQ(g->VisitedGroup, 2);
  for (int slot = 0; slot < 10; ++slot) EXPECT_FALSE(Visited(*g, slot));
  EXPECT_EQ(g->VisitedMap(0, 20, VisitedMap::FloorColumn), 11);
  EXPECT_EQ(g->GameState[GameState::ArrivalSquare], 0);
  // The party stands on the start square, the stairs up.
  const int p = static_cast<int>(g->PartyState[PartyState::Position]) % 10000;
  EXPECT_EQ(floortest::Code(*g, p / 100, p % 100, FloorLayer::Square), SquareCode::StairsUp);
  // The squares of floor 10 come back when the party returns.
  MoveTo(*g, 10, 2);
  EXPECT_TRUE(Visited(*g, 9));
  EXPECT_EQ(g->VisitedGroup, 1);
}

TEST_F(FloorFiles, WithinAGroupNoFileIsTouchedAndTheMessageIsBlanked) {
  auto g = PartyOn(12, 20);
  Visit(*g, 1);
  for (int row : {12, 13}) {
    con::Locate(0, row);
    con::Print(std::string(80, 'x'));
  }
  for (int y = 0; y < 20; ++y) g->EncounterMarks(19, y) = 7;
  MoveTo(*g, 13, 1);
  EXPECT_FALSE(std::filesystem::exists("2D95I.DAT"));
  EXPECT_TRUE(Visited(*g, 1));
  EXPECT_EQ(con::GridRow(12), std::string(24, 'x') + std::string(44, ' ') + std::string(12, 'x'));
  EXPECT_EQ(con::GridRow(13), std::string(80, 'x'));
  EXPECT_EQ(g->VisitedMap(2, 20, VisitedMap::FloorColumn), 13);
  // The encounter marks are the new floor's lairs, to the last column.
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) EXPECT_EQ(g->EncounterMarks(x, y), g->FloorMap(x, y, FloorLayer::Lair)) << x << "," << y;
}

// The deepest floor entered again: its check stays as it was, and the
// group's squares of deeper floors, which another party may have left in
// the file, stay too.
TEST_F(FloorFiles, TheDeepestFloorEnteredAgainChangesNothingOfTheDeepest) {
  auto g = PartyOn(12, 20);
  for (int slot = 0; slot < 10; ++slot) {
    Visit(*g, slot);
    g->VisitedMap(slot, 20, VisitedMap::FloorColumn) = static_cast<float>(11 + slot);
  }
  MoveTo(*g, 3);  // group 2 is written
  g->PartyState[PartyState::DeepestFloor] = 15;
  g->GameState[GameState::DeepestCheck] = 1;
  MoveTo(*g, 15, 0, true);
  for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(Visited(*g, slot)) << "floor " << 11 + slot;
  EXPECT_EQ(g->PartyState[PartyState::DeepestFloor], 15);
  EXPECT_EQ(g->GameState[GameState::DeepestCheck], 1);
}

// A bonus floor of number 1 is a bonus floor too: drawn anew, not the normal one.
TEST_F(FloorFiles, TheFirstBonusFloorIsDrawnAnew) {
  auto g = PartyOn(1, 9);
  g->GameState[GameState::NoMapSave] = 1;
  const auto normal = g->FloorMap;
  g->GameState[GameState::BonusFloor] = 1;
  g->GameState[GameState::LeftFloor] = 1;
  FLREAD(*g);
  EXPECT_NE(g->FloorMap, normal);
}

TEST_F(FloorFiles, AFloorDeeperThanAnyReachedKeepsTheSquaresOfFloorsReached) {
  // Deepest 15; the party teleports from floor 3 to floor 18.
  auto g = PartyOn(11, 15);
  for (int floor = 11; floor <= 15; ++floor) {
    if (floor > 11) MoveTo(*g, floor, 1);
    Visit(*g, floor - 11);
  }
  MoveTo(*g, 3);  // group 2 is written
  MoveTo(*g, 18, 0, true);
  for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(Visited(*g, slot)) << "floor " << 11 + slot;
  for (int slot = 5; slot < 10; ++slot) EXPECT_FALSE(Visited(*g, slot));
  EXPECT_EQ(g->PartyState[PartyState::DeepestFloor], 18);
  EXPECT_EQ(g->GameState[GameState::DeepestCheck], DeepestCheckOf(18));
  EXPECT_EQ(con::GridRow(14).substr(24, 44), std::string(44, ' '));
}

TEST_F(FloorFiles, AGroupWithoutAFileStartsWithNoSquares) {
  auto g = floortest::NewGame(0);
  for (int slot = 0; slot < 10; ++slot) Visit(*g, slot);
  g->PartyState[PartyState::DeepestFloor] = 30;
  g->PartyState[PartyState::Floor] = 23;
  FLREAD(*g);
  for (int slot = 0; slot < 10; ++slot) EXPECT_FALSE(Visited(*g, slot));
  EXPECT_EQ(con::GridRow(12).substr(24, 44), std::string(44, ' '));
}

TEST_F(FloorFiles, FloorsOutsideTheLabyrinthAreRefused) {
  for (float floor : {30001.0f, 30000.5f, 0.0f, -3.0f}) {
    auto g = PartyOn(7, 7);
    const auto built = g->FloorMap;
    g->PartyState[PartyState::PreviousFloor] = 7;
    g->PartyState[PartyState::PreviousPosition] = 20305;
    g->PartyState[PartyState::Floor] = floor;
    g->GameState[GameState::LeftFloor] = 7;
    g->GameState[GameState::ArrivalSquare] = 2;
    FLREAD(*g);
    EXPECT_EQ(g->PartyState[PartyState::Floor], 7);
    EXPECT_EQ(g->PartyState[PartyState::Position], 20305);
    EXPECT_EQ(g->FloorMap, built);
    EXPECT_EQ(g->PartyState[PartyState::DeepestFloor], 7);
    EXPECT_EQ(g->GameState[GameState::ArrivalSquare], 0);
    EXPECT_FALSE(std::filesystem::exists("1D95I.DAT"));
  }
}

TEST_F(FloorFiles, AnUnreadableFileCountsAsNoSquaresAndTheGameGoesOn) {
  auto g = floortest::NewGame(0);
  for (int slot = 0; slot < 10; ++slot) Visit(*g, slot);
  g->VisitedMap(5, 20, VisitedMap::FloorColumn) = 6;
  g->VisitedMap(7, 9, 3) = 11111;
  std::filesystem::create_directory("1D95I.DAT");  // cannot be read as a file
  g->PartyState[PartyState::DeepestFloor] = 10;
  g->PartyState[PartyState::Floor] = 4;
  FLREAD(*g);
  for (int slot = 0; slot < 10; ++slot) EXPECT_FALSE(Visited(*g, slot));
  EXPECT_EQ(g->VisitedMap(3, 20, VisitedMap::FloorColumn), 4);
  EXPECT_EQ(g->VisitedMap(5, 20, VisitedMap::FloorColumn), 0) << "the headers go with the squares";
  EXPECT_EQ(g->VisitedMap(7, 9, 3), 0) << "every column goes";
  EXPECT_TRUE(prompts.empty());
}

TEST_F(FloorFiles, AViewingBuildLeavesThePartysFloorAlone) {
  auto g = PartyOn(4, 9);
  Visit(*g, 3);
  g->LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  const auto marks = g->EncounterMarks;
  const auto visited = g->VisitedMap;
  const float shopX = g->GameState[GameState::ShopX], shopY = g->GameState[GameState::ShopY];
  const float service = g->GameState[GameState::ShopService];
  const auto keptMap = g->FloorMap;

  g->GameState[GameState::ViewingOtherFloor] = 1;
  g->PartyState[PartyState::Floor] = 8;
  FLREAD(*g);
  g->GameState[GameState::ViewingOtherFloor] = 0;

  EXPECT_NE(g->FloorMap, keptMap);
  EXPECT_EQ(g->EncounterMarks, marks);
  EXPECT_EQ(g->VisitedMap, visited);
  EXPECT_EQ(g->LabyrinthFlags[LabyrinthFlags::SpellSeal], 1);
  EXPECT_EQ(g->GameState[GameState::ShopX], shopX);
  EXPECT_EQ(g->GameState[GameState::ShopY], shopY);
  EXPECT_EQ(g->GameState[GameState::ShopService], service);
  EXPECT_FALSE(std::filesystem::exists("1D95I.DAT"));
}

TEST_F(FloorFiles, TheBonusLabyrinthKeepsTheTableAndTheVisitedSquares) {
  auto g = PartyOn(5, 9);
  Visit(*g, 4);
  const auto table = g->RandomTable;
  const auto normal = g->FloorMap;
  g->BonusVisited.fill(11111);

  g->GameState[GameState::BonusFloor] = 5;
  g->GameState[GameState::LeftFloor] = 5;
  FLREAD(*g);  // entering: the group is written, the floor drawn anew
  EXPECT_TRUE(std::filesystem::exists("1D95I.DAT"));
  EXPECT_EQ(g->RandomTable, table);
  EXPECT_NE(g->FloorMap, normal);
  for (int y = 0; y < 20; ++y)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(g->BonusVisited(y, c), 0);
  EXPECT_TRUE(Visited(*g, 4));

  std::filesystem::remove("1D95I.DAT");  // leaving reads no file
  g->GameState[GameState::BonusFloor] = 0;
  // Whatever floor the walk left last (here one of another group), the way
  // back writes nothing: the group was written on the way in.
  g->GameState[GameState::LeftFloor] = 25;
  g->GameState[GameState::LeavingBonus] = 1;
  FLREAD(*g);
  g->GameState[GameState::LeavingBonus] = 0;
  EXPECT_FALSE(std::filesystem::exists("1D95I.DAT"));
  EXPECT_TRUE(Visited(*g, 4));
  EXPECT_EQ(g->RandomTable, table);
  EXPECT_EQ(g->FloorMap, normal);
}

TEST_F(FloorFiles, TheReturnToTownWritesTheGroupVisitedMapHolds) {
  auto g = PartyOn(25, 25);
  Visit(*g, 4);
  g->GameState[GameState::LeftFloor] = 1;  // as the energy drain stores it
  g->PartyState[PartyState::Floor] = 1;
  KIKAN(*g);
  EXPECT_FALSE(std::filesystem::exists("1D95I.DAT"));
  ASSERT_TRUE(std::filesystem::exists("3D95I.DAT"));
  EXPECT_TRUE(Visited(*g, 4));
  VisitedArray back{};
  const GroupFileRead read = ReadGroupFileValues("3D95I.DAT", 3, 0, back);
  EXPECT_TRUE(read.slotValid[4]);
  EXPECT_EQ(back(4, 5, 0), 11111);
}

TEST(Kikan, OnlyFitMembersStayInMarchingOrder) {
  struct Case {
    std::vector<float> conditions;  // of the members at positions 1..n (roster slots 0..n-1)
    std::vector<float> party;       // roster numbers left, in order
    std::vector<float> numbers = {};  // the roster numbers at positions 1..n, when not 1..n
  };
  const Case cases[] = {
      {{1, 5, 5, 1, 1, 1}, {1, 4, 5, 6}},
      {{5, 5}, {}},
      {{1001, 1}, {1, 2}},
      {{1011, 1, 4}, {2}},
      {{}, {}},
      {{1, 1, 1, 1, 1, 5}, {1, 2, 3, 4, 5}},   // the sixth position is looked at too
      {{1001, 1}, {20, 2}, {20, 2}},           // the last roster slot is a member like any
      {{1, 1}, {2}, {21, 2}},                  // a number past the roster is dropped
  };
  for (const Case& c : cases) {
    Game g;
    g.GameState[GameState::NoMapSave] = 1;
    const int n = static_cast<int>(c.conditions.size());
    g.PartyState[PartyState::Count] = static_cast<float>(n);
    auto slot = [&](int i) { return c.numbers.empty() ? i : static_cast<int>(c.numbers[i]) - 1; };
    for (int i = 0; i < n; ++i) {
      g.PartyState[1 + i] = static_cast<float>(slot(i) + 1);
      if (slot(i) >= 20) continue;
      g.MemberStats(slot(i), MemberStats::Condition) = c.conditions[i];
      g.MemberStats(slot(i), MemberStats::LeftFloor) = 12;
      g.MemberStats(slot(i), MemberStats::LeftPosition) = 10305;
      g.MemberStats(slot(i), MemberStats::ProtectionAC) = 3;
    }
    for (int i = PartyState::PreviousFloor; i <= PartyState::IdentifySpell; ++i) g.PartyState[i] = 9;
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
    g.GameState[GameState::Affliction] = 2;
    KIKAN(g);
    EXPECT_EQ(g.PartyState[PartyState::Count], static_cast<float>(c.party.size()));
    for (int p = 1; p <= 6; ++p)
      EXPECT_EQ(g.PartyState[p], p <= static_cast<int>(c.party.size()) ? c.party[p - 1] : 0);
    for (int i = 0; i < n; ++i) {
      if (slot(i) >= 20) continue;
      EXPECT_EQ(g.MemberStats(slot(i), MemberStats::LeftFloor), 0);
      EXPECT_EQ(g.MemberStats(slot(i), MemberStats::ProtectionAC), 0);
      EXPECT_EQ(g.MemberStats(slot(i), MemberStats::Condition), c.conditions[i] == 1001 ? 1 : c.conditions[i]);
    }
    for (int i = PartyState::PreviousFloor; i <= PartyState::IdentifySpell; ++i) EXPECT_EQ(g.PartyState[i], 0);
    EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 0);
    EXPECT_EQ(g.GameState[GameState::Affliction], 0);
  }
}

TEST_F(FloorFiles, EveryGroupFileWriteDrawsExactlyTenValues) {
  for (bool town : {false, true}) {
    auto g = floortest::NewGame(0);
    g->GameState[GameState::LeftFloor] = 4;
    g->GameState[GameState::NoMapSave] = town ? 1 : 0;  // KIKAN draws even when it writes nothing
    con::SetRndState(4321);
    for (int i = 0; i < 10; ++i) con::Rnd();
    const uint32_t afterTen = con::RndState();
    con::SetRndState(4321);
    if (town) {
      KIKAN(*g);
    } else {
      MWRIT(*g);
    }
    EXPECT_EQ(con::RndState(), afterTen) << (town ? "KIKAN" : "MWRIT");
  }
}

TEST_F(FloorFiles, TheBonusFloorIsBuiltFromATableDrawnAfterTheClockAndTheFirstMember) {
  // The first member in roster slot 0 or 19 (the last): gold piece 100,
  // experience piece 10, mage points 4, level piece 3; the clock's seconds
  // are 37. (100 MOD 29) x (37 MOD 7 + 1) + 37 = 76; (5 MOD 19) x 3 + 10 MOD 7
  // = 18; (4 MOD 17) x (37 MOD 13 + 1) + 3 MOD 13 = 51: 145 draws discarded,
  // then the table, every value at i MOD 7 = 37 MOD 7 = 2 mirrored. A number
  // past the roster counts as nobody: 37 + 15 = 52 draws.
  // Mage points 17 and level piece 13 add nothing: 76 + 18 = 94. On floor
  // 4001 (4001 MOD 19 = 11) the second count is 36: 163 draws discarded, an
  // odd number, and the floor's first value is the table's first, drawn
  // right after them. From state 104 a value of the table that the build
  // reads at one of its bounds would lie across it if drawn x 10001.
  struct Case {
    int number, discarded;
    float mage, level;
    int floor = 5;
    uint32_t state = 99;
  };
  for (const Case& c : {Case{1, 145, 4, 3}, Case{20, 145, 4, 3}, Case{21, 52, 4, 3}, Case{1, 94, 17, 13},
                        Case{1, 163, 4, 3, 4001}, Case{1, 145, 4, 3, 5, 104}}) {
    const int number = c.number, discarded = c.discarded;
    SCOPED_TRACE(number);
    SCOPED_TRACE(c.floor);
    auto g = PartyOn(c.floor, 9);
    g->GameState[GameState::NoMapSave] = 1;  // no draws for the group file
    g->PartyState[PartyState::Members] = static_cast<float>(number);
    if (number <= 20) {
      g->MemberStats(number - 1, 29) = 100;
      g->MemberStats(number - 1, 26) = 10;
      g->MemberStats(number - 1, 61) = c.mage;
      g->MemberStats(number - 1, 4) = c.level;
    }
    const auto normal = g->RandomTable;
    const float position = g->PartyState[PartyState::Position];

    con::SetRndState(c.state);
    for (int i = 0; i < discarded; ++i) con::Rnd();
    Game expected = *g;
    for (int i = 0; i <= 4000; ++i) {
      const float v = static_cast<float>(static_cast<int>(con::Rnd() * 10000.0L));
      expected.RandomTable[i] = i % 7 == 2 ? 9999 - v : v;
    }
    const uint32_t afterTable = con::RndState();
    FloorBuild b = floortest::NewBuild(c.floor);
    b.Bonus = true;
    BuildFloorLayout(expected, b);

    con::SetRndState(c.state);
    con::HeadlessRun run;
    run.clock = "26/12/12 05:00:37";
    con::RunHeadless(run, [&] {
      g->GameState[GameState::BonusFloor] = 5;
      g->GameState[GameState::LeftFloor] = static_cast<float>(c.floor);
      FLREAD(*g);
      return 0;
    });
    EXPECT_EQ(g->FloorMap, expected.FloorMap);
    EXPECT_EQ(con::RndState(), afterTable);  // the bonus build draws no shop square
    EXPECT_EQ(g->RandomTable, normal);
    EXPECT_EQ(g->PartyState[PartyState::Position], position);
  }
}

TEST_F(FloorFiles, ADiskThatIsNotReadyIsAskedForAgainBeforeTheGroupIsRead) {
  {
    auto earlier = PartyOn(4, 9);
    Visit(*earlier, 3);
    earlier->GameState[GameState::LeftFloor] = 4;
    MWRIT(*earlier);
  }
  std::filesystem::rename("1D95I.DAT", "kept.dat");
  // A socket in the file's place cannot be opened: the platform reports 72.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, "1D95I.DAT");
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  mend = [](Game&) {
    std::filesystem::remove("1D95I.DAT");
    std::filesystem::rename("kept.dat", "1D95I.DAT");
  };
  auto g = PartyOn(4, 9);
  ::close(fd);
  EXPECT_EQ(prompts, std::vector<int>{con::err::DiskNotReady2});
  EXPECT_TRUE(Visited(*g, 3));
}

TEST_F(FloorFiles, TheMovingMessageStandsWhileTheGroupLeftIsWritten) {
  auto g = PartyOn(5, 30);
  std::string shown;
  con::testing::FailWritesAfter(0);
  mend = [&](Game&) {
    shown = con::GridRow(14).substr(24, 37);
    con::testing::FailWritesAfter(-1);
  };
  MoveTo(*g, 25, 0, true);  // a teleport: the message line is row 14
  EXPECT_EQ(shown, con::Sjis("         移動しています              "));
  EXPECT_EQ(con::GridRow(14).substr(24, 44), std::string(44, ' '));
}

// The encounter marks start each floor as its lairs, on every square to the
// map's last row and column: marks left from the floor before never stay.
TEST_F(FloorFiles, EveryEncounterMarkStartsAsTheNewFloorsLair) {
  auto g = PartyOn(7, 7);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) g->EncounterMarks(x, y) = 9;
  MoveTo(*g, 8);
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) EXPECT_EQ(g->EncounterMarks(x, y), g->FloorMap(x, y, FloorLayer::Lair)) << x << "," << y;
}

// The refusal starts below a half: a request of exactly 0.5 is built, not
// sent back to the floor left.
TEST_F(FloorFiles, ARequestOfAHalfIsBuiltNotRefused) {
  auto g = PartyOn(7, 7);
  g->PartyState[PartyState::PreviousFloor] = 7;
  g->PartyState[PartyState::PreviousPosition] = 20305;
  g->PartyState[PartyState::Position] = 10101;
  g->PartyState[PartyState::Floor] = 0.5f;
  g->GameState[GameState::LeftFloor] = 7;
  FLREAD(*g);
  EXPECT_EQ(g->PartyState[PartyState::Floor], 0.5f);
  EXPECT_NE(g->PartyState[PartyState::Position], 20305);
}

// A fault that the floor change cannot get past shows its number from column
// 70 of row 22, and the game stays there until the window is closed. The
// fault is forced by a shop seed outside the random table, which the game
// itself never sets.
TEST_F(FloorFiles, AFaultTheFloorChangeCannotGetPastShowsItsNumberAndStays) {
  auto g = PartyOn(5, 9);
  g->LabyrinthFlags[LabyrinthFlags::ShopSeed] = 4001;
  std::string rows[3];
  bool returned = false;
  con::HeadlessRun run;
  run.script = "close\n";
  const int exitCode = con::RunHeadless(run, [&] {
    con::Cls();
    try {
      MoveTo(*g, 6);
      returned = true;
    } catch (const con::ProgramEnd&) {
      for (int r = 0; r < 3; ++r) rows[r] = con::GridRow(21 + r);
      throw;
    }
    return 0;
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(exitCode, kErrorExitCode);
  EXPECT_EQ(rows[0], std::string(80, ' '));
  EXPECT_EQ(rows[1], std::string(70, ' ') + " 9 " + std::string(7, ' '));
  EXPECT_EQ(rows[2], std::string(80, ' '));
}
