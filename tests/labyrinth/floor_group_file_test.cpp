#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/failing_folder.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/errors.h"
#include "runtime/random.h"
#include "console/console_testing.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "labyrinth/floor_files_fixture.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/flread.h"

using namespace game;

namespace {

// A group with marks in every slot and the headers of group `group`.
void FillGroup(Game& g, int group, unsigned seed) {
  for (int slot = 0; slot < 10; ++slot) {
    for (int row = 0; row < 20; ++row) {
      for (int column = 0; column < 4; ++column) {
        int v = 0;
        for (int digit = 0, p = 1; digit < 5; ++digit, p *= 10) {
          seed = seed * 1103515245u + 12345u;
          if ((seed >> 16) % 3 == 0) v += p;
        }
        g.VisitedMap(slot, row, column) = static_cast<float>(v);
      }
    }
    g.VisitedMap(slot, 20, VisitedMap::FloorColumn) = static_cast<float>(FloorOfSlot(group, slot));
    g.VisitedMap(slot, 20, VisitedMap::StartColumn) = static_cast<float>(slot * 100 + 19);
    g.VisitedMap(slot, 20, VisitedMap::EndColumn) = static_cast<float>(1900 + slot);
  }
  g.VisitedGroup = group;
  g.VisitedLabyrinth = static_cast<int>(g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn));
}

bool SameSquares(const VisitedArray& a, const VisitedArray& b, int slot) {
  for (int row = 0; row <= 20; ++row)
    for (int column = (row == 20 ? 1 : 0); column < 4; ++column)
      if (a(slot, row, column) != b(slot, row, column)) return false;
  return true;
}

void SetLabyrinth(Game& g, int labyrinth) {
  g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = static_cast<float>(labyrinth);
}

}  // namespace

TEST(FloorGroupFileName, FollowsTheGroupAndTheLabyrinth) {
  struct Case {
    int group, labyrinth;
    const char* name;
  };
  const Case cases[] = {
      {1, 0, "1D95I.DAT"},    {2, 0, "2D95I.DAT"},       {10, 0, "AD95I.DAT"},
      {16, 0, "10D95I.DAT"},  {3000, 0, "BB8D95I.DAT"},  {2, 1, "295R2.DAT"},
      {3000, 998, "BB895R3E7.DAT"}, {1, -1, "195R0.DAT"}, {1, -2, "195RFFFFFFFF.DAT"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloorGroupFileName(c.group, c.labyrinth), c.name);
}

TEST_F(FloorFiles, AGroupWrittenAndReadBackHoldsTheSameSquares) {
  for (int labyrinth : {0, 1, 13, 998, -1, -1000}) {
    Game g;
    SetLabyrinth(g, labyrinth);
    FillGroup(g, 2, static_cast<unsigned>(labyrinth + 77));
    const VisitedArray before = g.VisitedMap;
    g.GameState[GameState::LeftFloor] = 15;
    MWRIT(g);
    EXPECT_TRUE(prompts.empty());
    const std::string name = FloorGroupFileName(2, labyrinth);
    EXPECT_EQ(g.NameSlots[14], name);
    EXPECT_EQ(g.GameState[GameState::FilePhase], 3);
    for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(SameSquares(g.VisitedMap, before, slot));  // plain again

    VisitedArray back{};
    const GroupFileRead read = ReadGroupFileValues(name, 2, labyrinth, back);
    EXPECT_TRUE(read.found);
    for (int slot = 0; slot < 10; ++slot) {
      EXPECT_TRUE(read.slotValid[slot]) << "labyrinth " << labyrinth << " slot " << slot;
      EXPECT_TRUE(SameSquares(back, before, slot)) << "labyrinth " << labyrinth << " slot " << slot;
    }
  }
}

TEST_F(FloorFiles, TheFileHoldsEightHundredFortyScrambledLines) {
  Game g;
  FillGroup(g, 1, 5);
  g.VisitedMap(4, 3, 2) = 0;
  g.GameState[GameState::LeftFloor] = 7;
  con::SetRndState(con::kRndInitialState);
  MWRIT(g);
  const std::string bytes = Bytes("1D95I.DAT");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\x1A');
  const std::vector<std::string> lines = Lines("1D95I.DAT");
  ASSERT_EQ(lines.size(), 840u);
  EXPECT_EQ(JoinLines(lines), bytes);

  // The first draw 740 / 10000 gives the key INT(0.074 * 7000) + 2000 = 2518.
  const int key = 2518;
  EXPECT_EQ(lines[800], " " + std::to_string(key + 405) + " ");
  EXPECT_EQ(std::atoi(lines[800].c_str()), g.VisitedMap(0, 20, 0));
  // (slot 4, row 3, column 2) is line 40 * 3 + 10 * 2 + 4 + 1, a plain 0.
  EXPECT_EQ(std::atoi(lines[40 * 3 + 10 * 2 + 4].c_str()), key % 463 + 9821 + 6 + 0);
  // Header floor of slot 0 (line 811): the divisor of row 20 is 480.
  EXPECT_EQ(std::atoi(lines[810].c_str()), 1 + key % 480 + 9821 + 3 + 0);
  // The header of the floor left is set before the write.
  EXPECT_EQ(g.VisitedMap(6, 20, VisitedMap::FloorColumn), 7);
}

// Each further labyrinth takes 1100 off every offset.
TEST(FloorGroupFile, TheOffsetOfEachCellAndLabyrinth) {
  struct Case { int key, slot, row, column, labyrinth; double offset; };
  for (const Case c : {Case{2518, 0, 0, 0, 0, 10039}, Case{2518, 0, 0, 0, 1, 8939}, Case{2518, 1, 3, 2, 2, 7831}})
    EXPECT_EQ(static_cast<double>(FloorFileOffset(c.key, c.slot, c.row, c.column, c.labyrinth)), c.offset)
        << c.labyrinth;
}

TEST_F(FloorFiles, NumbersOfSevenDigitsAreWrittenInFull) {
  Game g;
  SetLabyrinth(g, -1000);  // offsets above a million
  FillGroup(g, 1, 9);
  g.GameState[GameState::LeftFloor] = 1;
  MWRIT(g);
  const std::vector<std::string> lines = Lines("195RFFFFFC19.DAT");
  ASSERT_EQ(lines.size(), 840u);
  EXPECT_EQ(lines[0].find('E'), std::string::npos) << lines[0];
  EXPECT_GT(std::atoi(lines[0].c_str()), 1000000);

  // From 1E+15 on, the short form again: a float holds no more digits.
  g.VisitedMap(0, 0, 0) = 1e15f;
  MWRIT(g);
  EXPECT_EQ(Lines("195RFFFFFC19.DAT")[0], " 1E+15 ");
}

TEST_F(FloorFiles, SpoiltFilesLoseOnlyTheSlotsTheySpoil) {
  Game g;
  FillGroup(g, 3, 11);
  const VisitedArray before = g.VisitedMap;
  g.GameState[GameState::LeftFloor] = 25;
  MWRIT(g);
  const std::vector<std::string> good = Lines("3D95I.DAT");

  struct Case {
    const char* what;
    std::function<std::vector<std::string>(std::vector<std::string>)> spoil;
    std::vector<int> lost;
  };
  const Case cases[] = {
      {"a header naming another floor",
       [](std::vector<std::string> l) {
         l[810 + 4] = " " + std::to_string(std::atoi(l[810 + 4].c_str()) + 1) + " ";
         return l;
       },
       {4}},
      {"a square value of 11112",
       [&](std::vector<std::string> l) {
         l[40 * 7 + 10 * 1 + 2] =
             " " + std::to_string(std::atoi(l[40 * 7 + 10 * 1 + 2].c_str()) + 11112 -
                                  static_cast<int>(before(2, 7, 1))) + " ";
         return l;
       },
       {2}},
      {"a square value of -1",
       [&](std::vector<std::string> l) {
         l[40 * 0 + 10 * 3 + 9] = " " + std::to_string(std::atoi(l[30 + 9].c_str()) - 1 -
                                                       static_cast<int>(before(9, 0, 3))) + " ";
         return l;
       },
       {9}},
      {"a file cut short after line 835",
       [](std::vector<std::string> l) {
         l.resize(835);
         return l;
       },
       {5, 6, 7, 8, 9}},
      {"a value more than the file holds",
       [](std::vector<std::string> l) {
         l.push_back(" 77 ");
         return l;
       },
       {}},
      {"changed decoys",
       [](std::vector<std::string> l) {
         for (int i = 801; i < 810; ++i) l[i] = " 123456 ";
         return l;
       },
       {}},
      {"a key out of range",
       [](std::vector<std::string> l) {
         l[800] = " 9405 ";
         return l;
       },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    Put("3D95I.DAT", JoinLines(c.spoil(good)));
    VisitedArray back = before;
    const GroupFileRead read = ReadGroupFileValues("3D95I.DAT", 3, 0, back);
    for (int slot = 0; slot < 10; ++slot) {
      const bool lost = std::find(c.lost.begin(), c.lost.end(), slot) != c.lost.end();
      EXPECT_EQ(read.slotValid[slot], !lost) << c.what << ", slot " << slot;
      if (lost) {
        for (int row = 0; row <= 20; ++row)
          for (int column = 0; column < 4; ++column) EXPECT_EQ(back(slot, row, column), 0) << c.what;
      } else {
        EXPECT_TRUE(SameSquares(back, before, slot)) << c.what << ", slot " << slot;
      }
    }
  }

  // A decoy too large to hold is read as 0, whatever stands there.
  std::vector<std::string> huge = good;
  huge[801] = " 1E+30 ";
  Put("3D95I.DAT", JoinLines(huge));
  VisitedArray decoy = before;
  ReadGroupFileValues("3D95I.DAT", 3, 0, decoy);
  EXPECT_EQ(decoy(1, 20, 0), 0);

  // A missing file: nothing is read and nothing changes here.
  VisitedArray untouched = before;
  EXPECT_FALSE(ReadGroupFileValues("4D95I.DAT", 4, 0, untouched).found);
  EXPECT_EQ(untouched, before);
}

// A file cut short loses the slot whose value is the first missing, even in
// a labyrinth whose offsets are below 0, where a missing value taken as 0
// would read back as a fair square.
TEST_F(FloorFiles, TheFirstMissingValueLosesItsSlotInEveryLabyrinth) {
  Game g;
  SetLabyrinth(g, 10);
  FillGroup(g, 3, 11);
  g.GameState[GameState::LeftFloor] = 25;
  MWRIT(g);
  const std::string name = FloorGroupFileName(3, 10);
  std::vector<std::string> lines = Lines(name);
  ASSERT_EQ(lines.size(), 840u);
  lines.resize(835);  // slot 5's last value (line 835) is the first missing
  Put(name, JoinLines(lines));
  VisitedArray back{};
  const auto read = ReadGroupFileValues(name, 3, 10, back);
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(read.slotValid[slot], slot < 5) << slot;
}

// The writer draws its key from 2000 to 8999; a file scrambled whole with a
// key just outside that is refused, one with a key at either end is read.
TEST_F(FloorFiles, OnlyAKeyFrom2000To8999OpensTheFile) {
  Game g;
  FillGroup(g, 5, 13);
  const VisitedArray plain = g.VisitedMap;
  for (const auto& [key, read] : {std::pair{1999, false}, {2000, true}, {8999, true}, {9000, false}}) {
    VisitedArray scrambled = plain;
    ScrambleVisited(scrambled, key, 0, 1);
    scrambled(0, VisitedMap::HeaderRow, VisitedMap::KeyColumn) = static_cast<float>(key + kKeyCellOffset);
    WriteGroupFileValues("5D95I.DAT", scrambled);
    VisitedArray back{};
    const GroupFileRead r = ReadGroupFileValues("5D95I.DAT", 5, 0, back);
    for (int slot = 0; slot < 10; ++slot) {
      EXPECT_EQ(r.slotValid[slot], read) << "key " << key << ", slot " << slot;
      EXPECT_EQ(SameSquares(back, plain, slot), read) << "key " << key << ", slot " << slot;
    }
  }
}

// Before any floor was entered, the group written is the one of the floor
// left, when that is a floor from 1 to 30000; a group already entered is
// written whatever floor was left.
TEST_F(FloorFiles, TheGroupWrittenIsTheOneEnteredElseTheFloorLefts) {
  struct Case {
    int visited;
    float left;
    const char* file;  // "": nothing written
  };
  const Case cases[] = {
      {0, 0, ""},    {0, 1, "1D95I.DAT"}, {0, 30000, "BB8D95I.DAT"}, {0, 30001, ""},
      {0, 1.5f, ""}, {1, 0, "1D95I.DAT"},
  };
  for (const Case& c : cases) {
    Game g;
    g.VisitedGroup = c.visited;
    g.GameState[GameState::LeftFloor] = c.left;
    MWRIT(g);
    EXPECT_EQ(g.NameSlots[14], c.file) << c.visited << " " << c.left;
  }
}

// Clearing a slot's squares empties its twenty rows, every column, and
// leaves its header and the other slots alone.
TEST(FloorGroupFile, ClearingASlotEmptiesItsRowsOnly) {
  VisitedArray map;
  for (int slot = 0; slot < 10; ++slot)
    for (int row = 0; row <= VisitedMap::HeaderRow; ++row)
      for (int column = 0; column < 4; ++column) map(slot, row, column) = 11111;
  ClearVisitedRows(map, 3);
  for (int slot = 0; slot < 10; ++slot)
    for (int row = 0; row <= VisitedMap::HeaderRow; ++row)
      for (int column = 0; column < 4; ++column)
        EXPECT_EQ(map(slot, row, column), slot == 3 && row < VisitedMap::HeaderRow ? 0 : 11111)
            << slot << " " << row << " " << column;
}

TEST_F(FloorFiles, AFailedWriteIsRetriedAndNeverLeavesVisitedMapScrambled) {
  Game g;
  FillGroup(g, 1, 21);
  const VisitedArray before = g.VisitedMap;
  Put("1D95I.DAT", "old contents\r\n");
  // The disk fills up in the middle of the write; the player makes room.
  con::testing::FailWritesAfter(100);
  mend = [](Game&) {
    EXPECT_EQ(Bytes("1D95I.DAT"), "old contents\r\n");  // the old file is still whole
    con::testing::FailWritesAfter(-1);
  };
  g.GameState[GameState::LeftFloor] = 3;
  MWRIT(g);
  ASSERT_EQ(prompts, std::vector<int>{con::err::DiskFull});
  for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(SameSquares(g.VisitedMap, before, slot));
  EXPECT_EQ(Lines("1D95I.DAT").size(), 840u);
}

// A file that can never be written (here a folder holds its name) keeps
// nobody in the prompt: after a retry fails too, the player may go on, and
// leaving the group or returning to town completes without the file.
TEST_F(FloorFiles, AWriteThatAlwaysFailsCanBeGivenUpAfterARetry) {
  const std::function<void(Game&)> writers[] = {MWRIT, KIKAN};
  for (const auto& write : writers) {
    std::filesystem::create_directory("1D95I.DAT");
    Game g;
    FillGroup(g, 1, 7);
    g.PartyState[PartyState::Floor] = 3;
    g.GameState[GameState::LeftFloor] = 3;
    const VisitedArray before = g.VisitedMap;
    prompts.clear();
    offers.clear();
    goOn = true;
    write(g);
    EXPECT_EQ(prompts, (std::vector<int>{con::err::PathAccess, con::err::PathAccess}));
    EXPECT_EQ(offers, (std::vector<bool>{false, true})) << "the first failure is only retried";
    for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(SameSquares(g.VisitedMap, before, slot));
    EXPECT_TRUE(std::filesystem::is_directory("1D95I.DAT"));
    std::filesystem::remove("1D95I.DAT");
  }
}

namespace {

// A fault of a game folder and the words a player is told of it.
struct GroupWriteFailure {
  testing_support::Fault fault;
  const char* words;
};

// On a game folder that fails as a player's can, the group's write says
// what went wrong in words, the disk's message or the file's name, never a
// bare number; the retry that fails too offers to go on, and the old file
// and the squares in memory stay as they were.
void ExpectGroupWriteFailuresSaidInWordsAndLeavable(const std::vector<GroupWriteFailure>& cases) {
  using testing_support::Fault;
  SetFloorFileRetryPrompt(nullptr);  // the screen's own prompt
  const std::pair<const char*, std::function<void(Game&)>> writers[] = {{"leaving the group", MWRIT},
                                                                         {"back to town", KIKAN}};
  int made = 0;
  for (const auto& [writer, writeOf] : writers) {
    // clang before 16 lets no lambda name a structured binding, as C++20 allows.
    const std::function<void(Game&)>& write = writeOf;
    for (const GroupWriteFailure& c : cases) {
      SCOPED_TRACE(std::string(writer) + ", " + testing_support::FaultName(c.fault));
      const std::filesystem::path dir = std::filesystem::current_path() / ("failing" + std::to_string(++made));
      testing_support::FailingFolder folder(dir, c.fault);
      std::ofstream(dir / "1D95I.DAT", std::ios::binary) << "old";
      Game g;
      FillGroup(g, 1, 7);
      g.PartyState[PartyState::Floor] = 3;
      g.GameState[GameState::LeftFloor] = 3;
      const VisitedArray before = g.VisitedMap;
      std::map<int, std::string> screens;
      con::HeadlessRun run;
      run.dir = dir.string();
      run.script = "key Enter\ntype n\n";
      // The screen each key meets.
      run.onInput = [&](bool handed, int line) {
        if (handed) screens[line] = con::GridUtf8();
      };
      folder.Break("1D95I.DAT");
      bool returned = false;
      con::RunHeadless(run, [&] {
        InstallMouseClickHandler(g);
        con::Cls();
        write(g);
        returned = true;
        return 0;
      });
      folder.Heal();

      EXPECT_TRUE(returned);
      for (int line : {1, 2}) {
        EXPECT_NE(screens[line].find(c.words), std::string::npos) << screens[line];
        for (const char* number : {"75", "67", "73"})
          EXPECT_EQ(screens[line].find(number), std::string::npos) << screens[line];
      }
      EXPECT_EQ(screens[1].find("記録せずに先へ進みます"), std::string::npos) << "only retried at first\n" << screens[1];
      EXPECT_NE(screens[2].find("記録せずに先へ進みます"), std::string::npos) << screens[2];
      if (c.fault == Fault::FolderInPlace) {
        EXPECT_TRUE(std::filesystem::is_directory(dir / "1D95I.DAT"));
      } else {
        EXPECT_EQ(testing_support::ReadWholeFile(dir / "1D95I.DAT"), "old");
      }
      for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(SameSquares(g.VisitedMap, before, slot)) << slot;
    }
  }
}

}  // namespace

TEST_F(FloorFiles, EveryFailureOfAGroupWriteIsSaidInWordsAndCanBeLeft) {
  using testing_support::Fault;
  ExpectGroupWriteFailuresSaidInWordsAndLeavable({
      {Fault::FullDiskByHook, "ＤＩＳＫにスペースがないです"},
      {Fault::ReadOnlyDiskByHook, "ＤＩＳＫが書き込み禁止です"},
      {Fault::FolderInPlace, "1D95I.DAT に書き込めませんでした（前のままです）"},
      {Fault::SizeLimit, "1D95I.DAT に書き込めませんでした（前のままです）"},
  });
}

TEST_F(FloorFiles, AGroupWriteOnARealFullOrReadOnlyDiskIsSaidInWordsAndCanBeLeft) {
  SKIP_UNLESS_REAL_DISKS();
  using testing_support::Fault;
  ExpectGroupWriteFailuresSaidInWordsAndLeavable({
      {Fault::FullDisk, "ＤＩＳＫにスペースがないです"},
      {Fault::ReadOnlyDisk, "ＤＩＳＫが書き込み禁止です"},
  });
}

TEST_F(FloorFiles, AGroupIsWrittenUnderTheLabyrinthItWasReadIn) {
  Game g;
  FillGroup(g, 3000, 41);  // the bottom of the first labyrinth
  SetLabyrinth(g, 1);      // the party has moved on to the next labyrinth
  g.GameState[GameState::LeftFloor] = 30000;
  KIKAN(g);
  EXPECT_TRUE(std::filesystem::exists("BB8D95I.DAT"));
  EXPECT_FALSE(std::filesystem::exists("BB895R2.DAT"));
  VisitedArray back{};
  EXPECT_TRUE(ReadGroupFileValues("BB8D95I.DAT", 3000, 0, back).slotValid[9]);
}

TEST_F(FloorFiles, WithMapRecordingOffNothingIsWritten) {
  Game g;
  FillGroup(g, 1, 31);
  g.GameState[GameState::NoMapSave] = 1;
  g.GameState[GameState::LeftFloor] = 3;
  con::SetRndState(777);
  const VisitedArray before = g.VisitedMap;
  MWRIT(g);
  EXPECT_EQ(con::RndState(), 777u);
  EXPECT_EQ(g.VisitedMap, before);
  EXPECT_EQ(g.GameState[GameState::FilePhase], 0);

  // KIKAN draws its ten values all the same and keeps the squares plain.
  KIKAN(g);
  EXPECT_NE(con::RndState(), 777u);
  EXPECT_EQ(g.GameState[GameState::FilePhase], 3);
  for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(SameSquares(g.VisitedMap, before, slot));
  EXPECT_FALSE(std::filesystem::exists("1D95I.DAT"));
}
