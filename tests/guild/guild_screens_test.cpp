// The guild's screens run under the headless front end: what they draw, and
// where their keys and clicks lead.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "game/features.h"
#include "game/packed.h"
#include "guild_fixture.h"

namespace game::guild {
namespace {

// Drives the guild's screens with scripts of keys and clicks, then checks the text, the pixels and
// the game data they leave behind. A test prepares g and t through the fixture and gives Run a
// script, often with a Place to start from. Capture puts a grid command into that script and Grid
// reads the file it wrote, so a screen passed midway can be examined afterwards, while At, Cells
// and con::GridColour look at the screen as the run left it. Run is expected to be true where the
// script's last 0 leaves from the menu, and false where the script ends inside.
class GuildScreens : public game::testing::GuildFixture {
 protected:
  // A grid capture taken by a script ("grid " + GridPath(name)).
  static std::string GridPath(const std::string& name) { return testing_support::OwnFile("guild_" + name + ".txt"); }
  // Reads what the script wrote under the same name, so it has to come after the Run whose script
  // holds Capture(name).
  static std::string Grid(const std::string& name) {
    return testing_support::ReadWholeFile(GridPath(name));
  }
  // Row r of a grid capture (UTF-8, trailing blanks dropped).
  static std::string Row(const std::string& grid, int r) {
    // Steps over r newlines, so row 0 starts at the head of the text. The capture must hold row r:
    // a failed find gives npos, and npos + 1 is 0, which would start again from the first row.
    size_t at = 0;
    for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
    return grid.substr(at, grid.find('\n', at) - at);
  }
  // rfind with position 0 can match nowhere but at the start, so a long string is not searched
  // through.
  static bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
  // The size is compared first because the subtraction is unsigned: a string shorter than the tail
  // would otherwise give a huge offset and make compare throw.
  static bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  static std::string Capture(const std::string& name) { return "grid " + GridPath(name) + "\n"; }
  // Pixels of colour c in a rectangle.
  static int CountColour(int x1, int y1, int x2, int y2, int c) {
    // Both corners belong to the rectangle, and each comparison adds 0 or 1. The pixels are those
    // on the screen when this is called, not those of a capture.
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) == c;
    return n;
  }
  // Keys that spend up to ten points on each stat, stat `first` first.
  static std::string SpendAll(int first) {
    // One press for `first`, then ten for each stat from 1 to 8, 81 keys in all. Presses beyond
    // the points at hand, or beyond ten over a stat's base, change nothing, so the same keys serve
    // whatever number of points was given.
    std::string s = "type " + std::to_string(first) + "\n";
    for (int k = 1; k <= 8; ++k)
      for (int i = 0; i < 10; ++i) s += "type " + std::to_string(k) + "\n";
    return s;
  }
};

TEST_F(GuildScreens, MenuWithAnEmptyRosterRefusesTheRoster) {
  // With nobody on the roster the 2 and the click on its line must leave the menu standing,
  // because the closing 0 still has to leave from it for Run to be true.
  EXPECT_TRUE(Run(Capture("empty") + "type 2\nclick 300 225\ntype 7\ntype 0\n"));
  Screenshot("guild_menu_empty");
  const std::string grid = Grid("empty");
  EXPECT_EQ(Row(grid, 2), std::string(32, ' ') + "冒険者ギルド");
  EXPECT_EQ(Row(grid, 5), std::string(30, ' ') + "どれにしますか ?");
  EXPECT_EQ(Row(grid, 9), std::string(21, ' ') + "1   キャラクターを新規に作成する");
  EXPECT_EQ(Row(grid, 21), std::string(21, ' ') + "0   街に戻る");
  // GridColour takes the column first and the row second, the reverse of Cells. Colour 6 marks an
  // item that can be taken and 2 one that is closed: here items 1 and 3 are open and item 2, in
  // row 12, is closed.
  EXPECT_EQ(con::GridColour(21, 9), 6);
  EXPECT_EQ(con::GridColour(21, 12), 2);
  EXPECT_EQ(con::GridColour(21, 15), 6);
  EXPECT_EQ(At(400, 205), 0) << "no button behind item 2";
  EXPECT_EQ(At(400, 150), 1);
  EXPECT_EQ(At(181, 147), 1);
  EXPECT_EQ(At(180, 146), 15);
  EXPECT_EQ(At(518, 170), 1) << "item 5's grey outline";
  EXPECT_EQ(At(600, 190), 0) << "and no fill";
  EXPECT_EQ(At(5, 5), 2);
  EXPECT_EQ(At(20, 20), 0);
  EXPECT_GT(CountColour(508, 162, 517, 179, 12), 0) << "the olive digit of item 5";
  EXPECT_EQ(t.TrainRosterEmpty, 2);
}

TEST_F(GuildScreens, AFullRosterStillTakesCreationAndSaysNoSlotIsFree) {
  // Twenty characters fill every slot, 0 to 19, so creation finds no free one.
  for (int s = 0; s < 20; ++s) MakeCharacter(s, "C");
  g.GameState[GameState::MessageTime] = 10000;
  // Item 5 is clicked at its place although it is not drawn with a full roster. It must lead to
  // the same refusal as item 1, which is why the two captures are compared with one text below.
  EXPECT_TRUE(Run(Capture("full") + "type 1\n" + Capture("nofree") + "key Enter\nclick 560 170\n" +
                  Capture("nofree5") + "key Enter\ntype 0\n"));
  EXPECT_EQ(con::GridColour(21, 9), 2);
  EXPECT_EQ(At(400, 150), 0) << "no button behind item 1";
  EXPECT_EQ(At(518, 170), 0) << "item 5 not drawn";
  EXPECT_EQ(At(400, 205), 1);
  for (const char* name : {"nofree", "nofree5"})
    EXPECT_EQ(Row(Grid(name), 9), std::string(19, ' ') + "これ以上つくれません") << name;
  // The refused creations must not have written over anyone, so every slot is looked at.
  for (int s = 0; s < 20; ++s) EXPECT_EQ(g.MemberNames[s], "C");
}

TEST_F(GuildScreens, CreatingACharacterWithATypedName) {
  // The 4 and the 0 are no alignments and are passed over; the 3 is taken. Stat 2 gets its point
  // first because this race starts with 11 and 10 in the first two stats and the fighter needs 11
  // in both: as few as seven points would otherwise all go into stat 1 and leave the class step
  // closed. The last three keys take that step, choose the fighter and leave the guild.
  const bool left = Run("type 1\n" + Capture("name") + "type ABCDEFGHIJKLMNO\nkey Enter\n" + Capture("align") +
                        "type 4\ntype 0\ntype 3\n" + Capture("race") + "type 3\n" + Capture("alloc") +
                        SpendAll(2) + "type 0\ntype 1\ntype 0\n");
  EXPECT_TRUE(left);
  EXPECT_EQ(Row(Grid("name"), 3), std::string(12, ' ') + "キャラクター　 1");
  EXPECT_EQ(Row(Grid("name"), 12), std::string(29, ' ') + "１２字（全角６字）以内");
  EXPECT_NE(Row(Grid("name"), 9).find("名前は何にしますか ?"), std::string::npos);
  const std::string align = Grid("align");
  EXPECT_EQ(Row(align, 0), std::string(10, ' ') + "キャラクター　 1");
  // Fifteen letters were typed and twelve are kept, A to L, already on the screen that follows the
  // name.
  EXPECT_EQ(Row(align, 2), std::string(10, ' ') + "ABCDEFGHIJKL");
  EXPECT_EQ(Row(align, 3), "") << "the name entry's header is gone";
  EXPECT_EQ(Row(align, 9), std::string(27, ' ') + "性格は何にしますか ?");
  EXPECT_EQ(Row(align, 16), std::string(29, ' ') + "2       中立");
  const std::string race = Grid("race");
  EXPECT_EQ(Row(race, 5), std::string(10, ' ') + "Ｅ");
  EXPECT_EQ(Row(race, 7), std::string(27, ' ') + "種族は何にしますか ?");
  EXPECT_EQ(Row(race, 17), "   3    岩窟族            11   10    8   10    7   10    8    6");
  const std::string alloc = Grid("alloc");
  EXPECT_TRUE(StartsWith(Row(alloc, 5), std::string(10, ' ') + "Ｅ            岩窟族"));
  EXPECT_TRUE(StartsWith(Row(alloc, 8), "●体力度  11"));

  EXPECT_EQ(g.MemberNames[0], "ABCDEFGHIJKL");
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1);
  // The code is race * 1000 + alignment * 100 + class, with race and class counted from 0. The
  // third race, the third alignment and the first class give 2000 + 300 + 0.
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2300);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Level), 1);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 8);
  EXPECT_EQ(g.MemberValues(0, MemberValues::MaxHP), 8);
  // The gold differs from run to run, so its bounds are checked and not one amount.
  EXPECT_GE(g.MemberValues(0, MemberValues::Gold), 101);
  EXPECT_LE(g.MemberValues(0, MemberValues::Gold), 179);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 0);
  EXPECT_EQ(t.TrainBonusPoints, 0);
  // The number of bonus points also varies. What was spent is worked out from the stats
  // themselves, as the distance of each from its race's base; row 2 of RaceStats is the third
  // race, the one chosen by key 3.
  int spent = 0;
  for (int k = 0; k < Stat::Count; ++k) {
    const int over = StatOf(g.MemberStats(0, MemberStats::StatColumn(k))) - con::CInt(g.RaceStats(2, k));
    EXPECT_GE(over, 0);
    EXPECT_LE(over, 10);
    spent += over;
  }
  // Every point has been spent by now, TrainBonusPoints being 0, so this sum is the number that
  // was given. Even 38 fits into eight stats that take ten each.
  EXPECT_GE(spent, 7);
  EXPECT_LE(spent, 38);
}

TEST_F(GuildScreens, ProvisionalNamingThenCancelFreesTheSlot) {
  // Slots 0 to 4 are taken, so the new character gets slot 5, which the screens show as number 6.
  for (int s = 0; s < 5; ++s) MakeCharacter(s, "C");
  // Set to something other than 0 beforehand, so that the check for 0 after the cancel shows that
  // it was cleared.
  g.GameState[GameState::EncounterKind] = 4;
  // Item 5 goes past the name entry: the slot's number, " 6", stands in as the name. The two 1s
  // answer alignment and race, and Z on the stat screen cancels.
  EXPECT_FALSE(Run("click 560 170\ntype 1\ntype 1\n" + Capture("alloc") + "type Z\n"));
  EXPECT_EQ(Row(Grid("alloc"), 0), std::string(10, ' ') + "キャラクター　 6");
  EXPECT_EQ(Row(Grid("alloc"), 2), std::string(10, ' ') + " 6");
  // A cancelled creation leaves the slot as if never used, with condition 0 and an empty name, so
  // the next creation can have it.
  EXPECT_EQ(g.MemberStats(5, MemberStats::Condition), 0);
  EXPECT_EQ(g.MemberNames[5], "");
  EXPECT_EQ(g.GameState[GameState::EncounterKind], 0);
  EXPECT_EQ(t.TrainRosterEmpty, 0) << "back at the menu";
}

TEST_F(GuildScreens, StatAllocationScreen) {
  // The arguments after the name are class, alignment and race, here fighter, neutral and race 0.
  MakeCharacter(0, "A", 0, 2, 0);  // race 0: 9 9 9 7 8 7 11 10
  t.TrainNewSlot = 0;
  t.TrainAlignment = 2;
  t.TrainBonusPoints = 3;
  t.TrainStatCursor = 1;
  // The 1 raises stat 1 from 9 to 10 and leaves 2 points. Down moves the cursor to stat 2, and
  // Left, the side of UP, raises it from 9 to 10 and leaves 1. The 0 is refused because a point is
  // left, so capture b still shows the stat screen.
  EXPECT_FALSE(Run(Capture("a") + "type 1\nkey Down\nkey Left\ntype 0\n" + Capture("b") + "type C\n",
                   Place::StatAllocation));
  Screenshot("guild_stat_allocation");
  const std::string a = Grid("a");
  EXPECT_EQ(Row(a, 8), "●体力度   9     1   UP     A  DOWN");
  EXPECT_TRUE(EndsWith(Row(a, 18), std::string(12, ' ') + "ボーナスポイント   3"));
  // Cells takes row, column and width and reads the screen at the end of the run, where 1 of the 3
  // points is left; capture a was taken before the first key.
  EXPECT_EQ(Cells(18, 47, 20), S("ボーナスポイント   1")) << "on the last screen";
  EXPECT_EQ(Row(a, 19), std::string(43, ' ') + "どの能力値を変更しますか ?");
  EXPECT_EQ(Row(a, 1), std::string(46, ' ') + "剣士       11 11  0  0  0  0  0  0");
  EXPECT_TRUE(EndsWith(Row(a, 22), "DOWN     0  クラスを選択する   Z  登録取り止め"));
  const std::string b = Grid("b");
  EXPECT_TRUE(StartsWith(Row(b, 8), "  体力度  10"));
  // Stat k stands in row 2k + 6, so stat 2 is in row 10. The mark at the left is the cursor, which
  // Down moved off stat 1.
  EXPECT_TRUE(StartsWith(Row(b, 10), "●健康度  10"));
  // "C" lowered stat 3, which stood at its base: nothing changed.
  EXPECT_EQ(t.TrainBonusPoints, 1);
  EXPECT_EQ(StatOf(g.MemberStats(0, MemberStats::StatColumn(Stat::Knowledge))), 9);
  EXPECT_EQ(con::GridColour(17, 8), 6) << "UP open";
  EXPECT_EQ(con::GridColour(28, 8), 6) << "DOWN open above the base";
  EXPECT_EQ(con::GridColour(28, 12), 2) << "DOWN closed at the base";
  EXPECT_EQ(con::GridColour(40, 22), 2) << "class step closed while points are left";
  // Class n stands in row 2n - 1. The fighter asks 11 and 11, and both stats have only reached 10.
  EXPECT_EQ(con::GridColour(46, 1), 2) << "fighter not allowed yet";
  EXPECT_EQ(con::GridColour(57, 1), 6) << "its minimums are not barred";
  EXPECT_EQ(con::GridColour(57, 9), 2) << "護法騎士 is closed to neutral";
  // The mark is still at stat 2: lowering stat 3 by its letter did not take the cursor along.
  EXPECT_EQ(con::GridColour(0, 10), 5);
  EXPECT_EQ(At(160, 140), 1) << "UP box of stat 1";
  EXPECT_EQ(At(250, 212), 0) << "no DOWN box for stat 2's neighbour 3";
}

// The stat screen at its bounds: UP opens with a point left and below ten
// over the race's base; the class step opens with no point left and some
// class open, and only then goes on to the class choice.
TEST_F(GuildScreens, TheStatScreensStepsAtTheirBounds) {
  // Each case gives the state of the screen on entry, the colours expected of stat 1's UP and of
  // the class step, and whether 0 then goes on. Colour 6 is open and 2 closed.
  struct Case {
    const char* what;
    int points, strength, health;  // race 0's base is 9 for both
    int upColour, stepColour;
    bool toClassChoice;
  };
  // With base 9, a strength of 18 is nine over and may still rise, while 19 is ten over and may
  // not, though a point is left. The first and last cases both have no point left and differ only
  // in the stats: 11 and 11 open the fighter, 9 and 9 open no class.
  const Case cases[] = {
      {"no point left, a fighter", 0, 11, 11, 2, 6, true},
      {"one point left", 1, 11, 11, 6, 2, false},
      {"nine over the base", 1, 18, 9, 6, 2, false},
      {"ten over the base", 1, 19, 9, 2, 2, false},
      {"no point left, no class open", 0, 9, 9, 2, 2, false},
  };
  for (const Case& c : cases) {
    // Made anew for each case, since the Z at the end of the one before has freed slot 0.
    MakeCharacter(0, "A", 0, 1, 0);
    // StatSlot is the column of the first stat, strength; the others are reached through
    // StatColumn.
    g.MemberStats(0, MemberStats::StatSlot) = static_cast<float>(c.strength);
    g.MemberStats(0, MemberStats::StatColumn(Stat::Health)) = static_cast<float>(c.health);
    t.TrainNewSlot = 0;
    t.TrainAlignment = 1;
    t.TrainBonusPoints = c.points;
    t.TrainStatCursor = 1;
    // This run only draws the screen. The colours have to be read before the next run, whose keys
    // replace what is shown.
    EXPECT_FALSE(Run("wait 5\n", Place::StatAllocation)) << c.what;
    EXPECT_EQ(con::GridColour(16, 8), c.upColour) << c.what;
    EXPECT_EQ(con::GridColour(40, 22), c.stepColour) << c.what;
    // "0", then "Z" cancels from whichever screen the "0" left.
    EXPECT_FALSE(Run("type 0\n" + Capture("step") + "type Z\n", Place::StatAllocation)) << c.what;
    // The prompt of the class choice ends row 20, where the stat screen has none, so this tells
    // which screen the 0 led to.
    EXPECT_EQ(EndsWith(Row(Grid("step"), 20), "どのクラスにしますか ?"), c.toClassChoice) << c.what;
    // Z frees the slot from either screen, so this holds whether or not the 0 went on.
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 0) << c.what;
  }
}

TEST_F(GuildScreens, ClassChoiceGoesBackAndThenTakesAClass) {
  MakeCharacter(0, "A", 0, 1, 2);  // race 2, good, 健康 raised: fighter allowed
  // Race 2 starts with 11 and 10 in the first two stats. Raising the second to 11 meets the
  // fighter's minimums exactly, while its 信仰 of 10 keeps the priest, who needs 11, out of reach.
  g.MemberStats(0, MemberStats::StatColumn(Stat::Health)) = 11;
  t.TrainNewSlot = 0;
  t.TrainAlignment = 1;
  t.TrainBonusPoints = 0;
  t.TrainStatCursor = 3;
  // The 2 takes no class, so the 0 can still go back to the stat screen for capture d. There the
  // click at 400, 400 takes the class step again, and the click at 400, 30 chooses the fighter in
  // the first line.
  EXPECT_FALSE(Run("type 0\n" + Capture("c") + "type 2\nclick 400 45\ntype 0\n" + Capture("d") +
                       "click 400 400\nclick 400 30\n",
                   Place::StatAllocation));
  const std::string c = Grid("c");
  // substr counts bytes, not cells: a blank, the digit and three blanks are 5, and two characters
  // of 3 bytes each make 11. The start, 41, equals the column because only blanks come before it.
  EXPECT_EQ(Row(c, 1).substr(41, 11), " 1   剣士");
  EXPECT_TRUE(EndsWith(Row(c, 20), std::string(15, ' ') + "どのクラスにしますか ?"));
  EXPECT_EQ(Row(c, 22), "  魅力度   6" + std::string(28, ' ') + "0  能力値増減に戻る   Z  登録取り止め");
  EXPECT_TRUE(EndsWith(Row(Grid("d"), 19), std::string(10, ' ') + "どの能力値を変更しますか ?"));
  // The class lines are the odd rows 1 to 15 and the names begin at column 46. On the stat screen
  // everything to the left of them must be blank, or the choice's digits were not cleared on the
  // way back.
  for (int r = 1; r <= 15; r += 2) EXPECT_EQ(Row(Grid("d"), r).substr(0, 46), std::string(46, ' ')) << "no digit left in row " << r;
  EXPECT_TRUE(StartsWith(Row(Grid("d"), 12), "●"));
  // Race 2, good and the first class give 2000 + 100 + 0.
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2100);
  EXPECT_EQ(g.MemberValues(0, MemberValues::MaxHP), 8);
  // Both screens whole.
  EXPECT_TRUE(testing_support::GridFileIs(GridPath("c"), R"(

                                          1   剣士       11 11  0  0  0  0  0  0

                                          2   祈祷師      0  0  0 11  0  0  0 11

                                          3   術士        0  0 11  0  0  0 11  0

                                          4   斥候        0  0  0  0 11 11  0  0
  体力度  11
                                          5   護法騎士   13 12  0 13  0  0  0 12
  健康度  11
                                          6   術剣士     13 12 13  0  0  0 12  0
●知識度   8
                                          7   影刃       13 12  0  0 13 12  0  0
  信仰度  10
                                          8   賢導師      0  0 13 13  0  0 12 12
  敏捷度   7

  器用度  10                                   ボーナスポイント   0

  幸運度   8                                 どのクラスにしますか ?

  魅力度   6                            0  能力値増減に戻る   Z  登録取り止め
)"));
  // The newline that follows the opening bracket is not a row. The empty line after it is row 0,
  // and the first class stands in row 1, as in the single checks above.
  EXPECT_TRUE(testing_support::GridFileIs(GridPath("d"), R"(

                                              剣士       11 11  0  0  0  0  0  0

                                              祈祷師      0  0  0 11  0  0  0 11

                                              術士        0  0 11  0  0  0 11  0

                                              斥候        0  0  0  0 11 11  0  0
  体力度  11     1   UP     A  DOWN
                                              護法騎士   13 12  0 13  0  0  0 12
  健康度  11     2   UP     B  DOWN
                                              術剣士     13 12 13  0  0  0 12  0
●知識度   8     3   UP     C  DOWN
                                              影刃       13 12  0  0 13 12  0  0
  信仰度  10     4   UP     D  DOWN
                                              賢導師      0  0 13 13  0  0 12 12
  敏捷度   7     5   UP     E  DOWN

  器用度  10     6   UP     F  DOWN            ボーナスポイント   0
                                           どの能力値を変更しますか ?
  幸運度   8     7   UP     G  DOWN          （増減に矢印キーも使えます）

  魅力度   6     8   UP     H  DOWN     0  クラスを選択する   Z  登録取り止め
)"));
}

// A class is taken only when each of the eight minimums is met (the last,
// 魅力, too) and the class is open to the alignment.
TEST_F(GuildScreens, AClassIsTakenOnlyWithEveryMinimumMetAndItsAlignmentOpen) {
  // `alignment` and `charm` are what varies; `code` is the class code after the key. A refused
  // class leaves the starting code, alignment * 100 for race 0 and the first class.
  struct Case {
    const char* what;
    int alignment, charm;
    const char* key;
    float code;
  };
  // The priest needs 11 in 信仰 and in 魅力, so a charm of 10 alone turns 101 back into 100. The
  // scout's minimums are met in both of the last cases; only the alignment differs, and good keeps
  // 100 where neutral gets 203.
  const Case cases[] = {
      {"priest", 1, 13, "2", 101},
      {"priest, 魅力 under 11", 1, 10, "2", 100},
      {"neutral scout", 2, 13, "4", 203},
      {"good scout", 1, 13, "4", 100},
  };
  for (const Case& c : cases) {
    MakeCharacter(0, "A", 0, c.alignment, 0);
    // All the stats are set to 13 first and charm after them, since the loop would otherwise write
    // over the case's value. 13 is the highest minimum of any class, so charm alone can fall
    // short.
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 13;
    g.MemberStats(0, MemberStats::StatColumn(Stat::Charm)) = static_cast<float>(c.charm);
    t.TrainNewSlot = 0;
    t.TrainAlignment = c.alignment;
    t.TrainBonusPoints = 0;
    EXPECT_FALSE(Run(std::string("type ") + c.key + "\n", Place::ClassChoice)) << c.what;
    EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), c.code) << c.what;
  }
}

TEST_F(GuildScreens, RosterScreenListsAndChooses) {
  MakeCharacter(0, "アレク", 0, 1, 0);
  MakeCharacter(1, "ベル", 2, 3, 4);
  // Three digits show that the level is set flush right in its column, under the 1 of the line
  // above.
  g.MemberValues(1, MemberValues::Level) = 123;
  // Classes and races are counted from 0: class 7 is the eighth, 賢導師, and race 1 the second, 森霊族.
  MakeCharacter(2, "カイ", 7, 2, 1);
  g.MemberStats(2, MemberStats::Condition) = 20000;
  EXPECT_FALSE(Run(Capture("r") + "type 4\ntype d\nclick 50 80\nclick 11 40\ntype 2\n", Place::RosterScreen));
  const std::string r = Grid("r");
  EXPECT_EQ(Row(r, 0), "   キャラクター名　　クラス　    　      　    レベル");
  EXPECT_EQ(Row(r, 1), "1  アレク           Ｇ  剣士    平原族               1                正常");
  EXPECT_EQ(Row(r, 2), "2  ベル             Ｅ  術士    小足族             123                正常");
  EXPECT_EQ(Row(r, 3), "3  カイ             Ｎ  賢導師  森霊族               1                死亡");
  EXPECT_EQ(Row(r, 22), std::string(19, ' ') + "どのキャラクターですか ?       0    戻る");
  // The count is of the characters listed. The selected slot is counted from 0, so key 2 stands
  // for slot 1.
  EXPECT_EQ(t.TrainListCount, 3);
  EXPECT_EQ(t.TrainSelectedSlot, 1);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 1) << "the sheet was asked for slot 1";
}

// A full roster lists all twenty, 1 to 9 and then A to K.
TEST_F(GuildScreens, AFullRosterListsEveryPlaceWithItsKey) {
  // The three remainders run through all eight classes, three alignments and five races at
  // different paces. For s = 19 they give class 3, alignment 2 and race 4, the neutral scout of
  // the last race in line K.
  for (int s = 0; s < 20; ++s) MakeCharacter(s, std::string("C") + static_cast<char>('A' + s), s % 8, 1 + s % 3, s % 5);
  // A level of its own marks the last slot, so line K cannot pass with another slot's values.
  g.MemberValues(19, MemberValues::Level) = 7;
  EXPECT_FALSE(Run(Capture("full_roster"), Place::RosterScreen));
  EXPECT_TRUE(testing_support::GridFileIs(GridPath("full_roster"), R"(
   キャラクター名　　クラス　    　      　    レベル
1  CA               Ｇ  剣士    平原族               1                正常
2  CB               Ｎ  祈祷師  森霊族               1                正常
3  CC               Ｅ  術士    岩窟族               1                正常
4  CD               Ｇ  斥候    湖畔族               1                正常
5  CE               Ｎ  護法騎士小足族               1                正常
6  CF               Ｅ  術剣士  平原族               1                正常
7  CG               Ｇ  影刃    森霊族               1                正常
8  CH               Ｎ  賢導師  岩窟族               1                正常
9  CI               Ｅ  剣士    湖畔族               1                正常
A  CJ               Ｇ  祈祷師  小足族               1                正常
B  CK               Ｎ  術士    平原族               1                正常
C  CL               Ｅ  斥候    森霊族               1                正常
D  CM               Ｇ  護法騎士岩窟族               1                正常
E  CN               Ｎ  術剣士  湖畔族               1                正常
F  CO               Ｅ  影刃    小足族               1                正常
G  CP               Ｇ  賢導師  平原族               1                正常
H  CQ               Ｎ  剣士    森霊族               1                正常
I  CR               Ｅ  祈祷師  岩窟族               1                正常
J  CS               Ｇ  術士    湖畔族               1                正常
K  CT               Ｎ  斥候    小足族               7                正常

                   どのキャラクターですか ?       0    戻る
)"));
  EXPECT_EQ(t.TrainListCount, 20);
}

TEST_F(GuildScreens, TypedNamesLeaveTheScreenWhereItWas) {
  // Renaming at the bottom of the sheet, with a comma first: asked again in place.
  MakeCharacter(0, "OLD", 0, 1, 0);
  t.TrainSelectedSlot = 0;
  // The name with the comma is refused and the question asked once more, which capture "again"
  // shows before NEW is typed.
  EXPECT_FALSE(Run("wait 5\n" + Capture("before") + "type 1\ntype A,B\nkey Enter\n" + Capture("again") +
                       "type NEW\nkey Enter\n" + Capture("after"),
                   Place::ShowChosenCharacter));
  const std::string before = Grid("before"), after = Grid("after");
  EXPECT_EQ(g.MemberNames[0], "NEW");
  // OLD and NEW are equally long, so the rest of the row must stay in its columns. Row 0 before
  // the renaming has to contain OLD, as replace throws when find has failed.
  EXPECT_EQ(Row(after, 0), Row(before, 0).replace(Row(before, 0).find("OLD"), 3, "NEW"));
  // Rows 1 to 20 belong to the sheet and must not move. The rows below them hold the question and
  // may differ.
  for (int r = 1; r < 21; ++r) EXPECT_EQ(Row(after, r), Row(before, r)) << r;
  EXPECT_EQ(Row(Grid("again"), 22), std::string(19, ' ') + "新しい名前は何にしますか ?");
  EXPECT_EQ(Row(Grid("again"), 23).substr(0, 21), std::string(21, ' ')) << "nothing scrolled up";

  // A name long enough to wrap at creation: no trace of it on the next screen.
  EXPECT_FALSE(Run("type 1\ntype " + std::string(70, 'N') + "\nkey Enter\n" + Capture("align")));
  const std::string align = Grid("align");
  // Of the seventy letters twelve are kept, and they may appear in this row but not in the rows
  // where the entry had wrapped.
  EXPECT_EQ(Row(align, 2), std::string(10, ' ') + std::string(12, 'N'));
  for (int r = 9; r <= 12; ++r) EXPECT_EQ(Row(align, r).find('N'), std::string::npos) << r;
  // The longest line (255 bytes) wraps down to row 12, which is cleared too.
  EXPECT_FALSE(Run("type 1\ntype " + std::string(255, 'N') + "\nkey Enter\n" + Capture("align_longest")));
  const std::string longest = Grid("align_longest");
  // Goes one row beyond the last one the longest line reaches.
  for (int r = 9; r <= 13; ++r) EXPECT_EQ(Row(longest, r).find('N'), std::string::npos) << r;
}

TEST_F(GuildScreens, ACharacterLeftInTheLabyrinthIsShownItCannotBeDeletedAndToldWhy) {
  MakeCharacter(0, "LOST", 0, 1, 0);
  MakeCharacter(1, "B", 0, 1, 0);
  // The party consists of slot 1 alone, so slot 0 is held back by its own floor number and not by
  // being a member.
  Join(1);
  g.MemberStats(0, MemberStats::LeftFloor) = 7;  // left behind; the party is in town
  t.TrainSelectedSlot = 0;
  EXPECT_FALSE(Run("wait 5\n" + Capture("menu"), Place::ShowChosenCharacter));
  EXPECT_EQ(At(141, 428), 0) << "no box for operation 2";
  EXPECT_GT(CountColour(129, 408, 370, 425, 5), 0) << "labels 2 and 3 in red";
  EXPECT_GT(CountColour(168, 378, 500, 395, 7), 0) << "the note";
  // The first run only showed the operations; this one starts again from the same place and asks
  // for the deletion. The note, drawn in colour 7 until then, turns to 13.
  EXPECT_FALSE(Run("type 2\n", Place::ShowChosenCharacter));
  EXPECT_GT(CountColour(168, 378, 500, 395, 13), 0) << "the refusal lights the note";
  EXPECT_EQ(g.MemberNames[0], "LOST");
}

TEST_F(GuildScreens, OperationsForAMemberInTheLabyrinth) {
  MakeCharacter(0, "OLD", 0, 1, 0);
  MakeCharacter(1, "B", 0, 1, 0);
  Join(0);
  // The party and the member are on the same floor, unlike the character who was left behind in
  // the test above.
  g.PartyState[PartyState::Floor] = 3;
  g.MemberStats(0, MemberStats::LeftFloor) = 3;
  g.MemberStats(0, MemberStats::FeatureChanges) = 13;
  t.TrainSelectedSlot = 0;
  // The 2, the 3, the click and the 6 must leave the operations menu in place, because the 1 after
  // them means renaming only there.
  EXPECT_FALSE(Run("type 2\ntype 3\nclick 200 420\ntype 6\ntype 1\ntype NEWNAME\nkey Enter\n" + Capture("o"),
                   Place::ShowChosenCharacter));
  Screenshot("guild_operations_labyrinth");
  EXPECT_EQ(g.MemberNames[0], "NEWNAME");
  EXPECT_EQ(Cells(0, 36, 7), "NEWNAME");
  EXPECT_EQ(con::GridColour(36, 0), 6);
  EXPECT_EQ(At(141, 428), 0) << "no box for operation 2";
  EXPECT_EQ(At(13, 428), 1);
  EXPECT_GT(CountColour(168, 378, 500, 395, 7), 0) << "the note";
  EXPECT_GT(CountColour(129, 408, 370, 425, 5), 0) << "labels 2 and 3 in red";
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 100) << "no class change for a member in the labyrinth";
}

TEST_F(GuildScreens, OperationsInTownAndAnEmptyRenameKeepsTheName) {
  MakeCharacter(0, "KEEP", 0, 1, 0);
  t.TrainSelectedSlot = 0;
  // Enter at once gives an empty name, which counts as no change and is not stored.
  EXPECT_FALSE(Run("type 1\nkey Enter\n" + Capture("o"), Place::ShowChosenCharacter));
  EXPECT_EQ(g.MemberNames[0], "KEEP");
  // In town the counterpart of the two labyrinth tests holds: operation 2 has its box, and the
  // note is not drawn at all.
  EXPECT_EQ(At(141, 428), 1);
  EXPECT_EQ(CountColour(168, 378, 500, 395, 7), 0);
}

TEST_F(GuildScreens, DeletingThroughTheQuestion) {
  MakeCharacter(0, "A");
  MakeCharacter(1, "B");
  MakeCharacter(2, "C");
  // The order of joining is the order in the party: slot 2 comes first and slot 1, the one to be
  // deleted, second.
  Join(2);
  Join(1);
  t.TrainSelectedSlot = 1;
  // The first question is answered with N, which keeps the character, so the operation has to be
  // chosen again before the deletion goes through.
  EXPECT_FALSE(Run("type 2\ntype N\ntype 2\ntype x\nclick 290 420\nclick 220 407\n" + Capture("r"),
                   Place::ShowChosenCharacter));
  EXPECT_EQ(g.MemberNames[0], "A");
  // The slots close up: C moves from slot 2 to slot 1, and slot 2 becomes free.
  EXPECT_EQ(g.MemberNames[1], "C");
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 0);
  EXPECT_EQ(g.PartyState[PartyState::Count], 1);
  // The party holds slot numbers plus 1. C was entered as 3 and must now read 2, having moved to
  // slot 1, and the place that B had in the party is emptied.
  EXPECT_EQ(g.PartyState[1], 2);
  EXPECT_EQ(g.PartyState[2], 0);
  EXPECT_EQ(Row(Grid("r"), 3), "");
  EXPECT_EQ(Row(Grid("r"), 2).substr(0, 4), "2  C");
}

TEST_F(GuildScreens, ExchangingPlaces) {
  MakeCharacter(0, "A");
  MakeCharacter(1, "B");
  MakeCharacter(2, "C");
  t.TrainSelectedSlot = 0;
  // Neither 5 nor L names anyone, the roster holding three and the keys ending at K, so the
  // question stays until the 3 gives slot 2.
  EXPECT_FALSE(Run("type 4\n" + Capture("x") + "type 5\ntype L\ntype 3\n" + Capture("r"),
                   Place::ShowChosenCharacter));
  const std::string x = Grid("x");
  EXPECT_EQ(Row(x, 22), std::string(11, ' ') + "A                  誰と変更しますか ?");
  EXPECT_EQ(g.MemberNames[0], "C");
  EXPECT_EQ(g.MemberNames[2], "A");
  EXPECT_EQ(Row(Grid("r"), 1).substr(0, 4), "1  C");
}

// Exchanges named by key at the roster's ends: the first place, the last of
// a full roster, and a free place, whose key is not taken.
TEST_F(GuildScreens, ExchangingByKeyAtTheRostersEnds) {
  // `first` and `last` bound the slots that are filled, `chosen` is the slot being moved and
  // `other` the one its keys name, all counted from 0.
  struct Case {
    const char* what;
    int first, last, chosen;
    const char* keys;
    int other;
  };
  // Keys 1 to 9 stand for slots 0 to 8 and A to K for 9 to 19, so K is the last. In the third case
  // slot 0 is free: the 1 is passed over and the 3, slot 2, is taken.
  const Case cases[] = {
      {"the last with the first, the roster full", 0, 19, 19, "type 1\n", 0},
      {"the first with the last, the roster full", 0, 19, 0, "type K\n", 19},
      {"a free first place is passed over", 1, 2, 1, "type 1\ntype 3\n", 2},
  };
  for (const Case& c : cases) {
    // The cases share one game, so the whole roster is emptied first; the twenty of the second
    // case would otherwise fill the free place that the third one needs.
    for (int s = 0; s < 20; ++s) {
      g.MemberNames[s] = "";
      g.MemberStats(s, MemberStats::Condition) = 0;
    }
    // The name is the letter of the slot, A for 0 up to T for 19, so after the exchange it tells
    // where a character came from.
    for (int s = c.first; s <= c.last; ++s) MakeCharacter(s, std::string(1, static_cast<char>('A' + s)));
    t.TrainSelectedSlot = c.chosen;
    EXPECT_FALSE(Run(std::string("type 4\n") + c.keys, Place::ShowChosenCharacter)) << c.what;
    EXPECT_EQ(g.MemberNames[c.chosen], std::string(1, static_cast<char>('A' + c.other))) << c.what;
    EXPECT_EQ(g.MemberNames[c.other], std::string(1, static_cast<char>('A' + c.chosen))) << c.what;
    // Only the case with a free first place gets here: the key that was passed over must not have
    // put anyone there.
    if (c.first > 0) {
      EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 0) << c.what;
    }
  }
}

// Every class may be taken by its key, the first one's "1" as well.
TEST_F(GuildScreens, ChangingIntoTheFirstClassByItsKey) {
  MakeCharacter(0, "A", 1, 1, 0);  // a good priest
  // 13 meets every class's minimums, so nothing but the key decides. The code goes from 101, the
  // priest, to 100.
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 13;
  t.TrainSelectedSlot = 0;
  EXPECT_FALSE(Run("type 3\ntype 1\n", Place::ShowChosenCharacter));
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 100);
}

TEST_F(GuildScreens, ExchangingWithNobodyElseGoesBackToTheMenu) {
  MakeCharacter(0, "A");
  t.TrainSelectedSlot = 0;
  // With one character there is nobody to exchange with and the 4 comes straight back to the
  // operations. The 0 is then taken there and leads to the roster, whose heading the capture
  // shows.
  EXPECT_FALSE(Run("type 4\ntype 0\n" + Capture("r"), Place::ShowChosenCharacter));
  EXPECT_EQ(Row(Grid("r"), 0), "   キャラクター名　　クラス　    　      　    レベル");
}

TEST_F(GuildScreens, ChangingClassThroughTheList) {
  MakeCharacter(0, "A", 0, 1, 0);
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 13;
  t.TrainSelectedSlot = 0;
  // The 1 is the class already held and the 4, the scout, is closed to a good character. Neither
  // is taken: the code ends at 101, the priest, and not at 100 or 103.
  EXPECT_FALSE(Run("type 3\n" + Capture("c") + "type 1\ntype 4\nclick 95 180\ntype 2\n", Place::ShowChosenCharacter));
  Screenshot("guild_class_change");
  const std::string c = Grid("c");
  EXPECT_EQ(Row(c, 8), std::string(9, ' ') + " 1      剣士");
  EXPECT_EQ(Row(c, 14), "          4      斥候                  新しいクラスは何にしますか ?");
  EXPECT_TRUE(EndsWith(Row(c, 18), std::string(27, ' ') + "0    戻る"));
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 101);
  // Changing class costs the points gained: strength falls from 13 to 9, where race 0 starts.
  EXPECT_EQ(StatOf(g.MemberStats(0, MemberStats::StatSlot)), 9) << "back to the race's base";
}

// The class change screen whole: the sheet's top rows stay where they were.
TEST_F(GuildScreens, TheClassChangeScreen) {
  MakeCharacter(0, "A", 0, 1, 0);
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 13;
  t.TrainSelectedSlot = 0;
  EXPECT_FALSE(Run("wait 5\ntype 3\n" + Capture("class_change"), Place::ShowChosenCharacter));
  EXPECT_TRUE(testing_support::GridFileIs(GridPath("class_change"), R"(
  Character  No.  1          Name   A                         街にいる
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　         0 / 0                ＡＣ      10            正常
体力 13   健康 13   知識 13   信仰 13   敏捷 13   器用 13   幸運 13   魅力 13

  経験値  0               所持金  0               倒したモンスター  0


          1      剣士

          2      祈祷師

          3      術士

          4      斥候                  新しいクラスは何にしますか ?

          5      護法騎士

          6      術剣士                           0    戻る

          7      影刃

          8      賢導師
)"));
}

TEST_F(GuildScreens, ChoosingNewFeatures) {
  MakeCharacter(0, "A");
  SetFeatures(g, 0, {2, 0, 0, 0, 0, 0, 0});
  t.TrainSelectedSlot = 0;
  const int pick[7] = {1, 0, 1, 3, 4, 0, 2};
  std::string clicks;
  // Options are cells 128 wide and groups rows 54 high, and the click goes to the middle. Group 3
  // with option 3 gives 448 across and 189 down.
  for (int gr = 0; gr < 6; ++gr)
    clicks += "click " + std::to_string(128 * pick[gr] + 64) + " " + std::to_string(54 * gr + 27) + "\n";
  // The last group's click is kept apart so that the script can try to confirm while that group is
  // still open.
  const std::string last = "click " + std::to_string(128 * pick[6] + 64) + " " + std::to_string(54 * 6 + 27) + "\n";
  // The click at 580, 25 falls on the fifth place of group 0, which has four options, and chooses
  // nothing. After six groups, the click at 64, 27 tries another option in group 0, already
  // chosen, and the 1 tries to confirm too early; both are passed over. Only after the last group
  // does the question of capture "ok" appear, and the final 1 answers it.
  EXPECT_FALSE(Run("type 5\n" + Capture("q") + "type 1\nclick 580 25\n" + Capture("c") + clicks +
                       "click 64 27\ntype 1\n" + last + Capture("ok") + "type 1\n",
                   Place::ShowChosenCharacter));
  Screenshot("guild_features");
  const std::string q = Grid("q");
  EXPECT_EQ(Row(q, 0).substr(63), "あと 3回 変更可能");
  EXPECT_EQ(Row(q, 23), std::string(10, ' ') + "どうしますか ?");
  EXPECT_EQ(Row(q, 1), "  男性　右利き　　女性　右利き　　男性　左利き　　女性　左利き");
  EXPECT_EQ(Row(q, 22), " 体力  5   健康 -3   知識  0   信仰  1   敏捷 -3   器用  0   幸運 -4   魅力 -2");
  // The sums start again from 0 when the choosing begins, as no group is chosen yet; the line
  // above shows those of the old features.
  EXPECT_EQ(Row(Grid("c"), 22), " 体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0");
  EXPECT_EQ(Row(Grid("c"), 23), std::string(10, ' ') + "どれを選択しますか ?");
  EXPECT_EQ(Row(Grid("ok"), 23), std::string(10, ' ') + "これでよろしいですか ?");
  const FeatureChoices want = {1, 0, 1, 3, 4, 0, 2};
  // The stored modifiers must be those that belong to the new choices, so they are worked out
  // again from the same seven options.
  const StatChanges mods = BuildModifiers(want);
  for (int gr = 0; gr < 7; ++gr) EXPECT_EQ(g.MemberFeatures(0, gr), want[static_cast<size_t>(gr)]) << gr;
  for (int k = 0; k < Stat::Count; ++k)
    EXPECT_EQ(g.MemberFeatures(0, MemberFeatures::StatModifierColumn(k)), mods[static_cast<size_t>(k)]) << k;
  EXPECT_EQ(g.MemberStats(0, MemberStats::FeatureChanges), 1);
}

// The last change left, taken with the first option of every group and
// confirmed at the top row of the "1" button.
TEST_F(GuildScreens, TheLastChangeTakesTheFirstOptionsAndAClickAtTheButtonsTop) {
  MakeCharacter(0, "A");
  // No group starts at option 0, so each 0 found afterwards must come from a click.
  SetFeatures(g, 0, {2, 3, 3, 3, 3, 3, 3});
  // Two changes are counted, which leaves one of the three.
  g.MemberStats(0, MemberStats::FeatureChanges) = 2;
  t.TrainSelectedSlot = 0;
  std::string clicks;
  for (int gr = 0; gr < 7; ++gr) clicks += "click 64 " + std::to_string(54 * gr + 27) + "\n";
  EXPECT_FALSE(Run("type 5\n" + Capture("last") + "type 1\n" + clicks + "click 400 411\n", Place::ShowChosenCharacter));
  EXPECT_EQ(Row(Grid("last"), 0).substr(63), "あと 1回 変更可能");
  for (int gr = 0; gr < 7; ++gr) EXPECT_EQ(g.MemberFeatures(0, gr), 0) << gr;
  EXPECT_EQ(g.MemberStats(0, MemberStats::FeatureChanges), 3);
}

// While choosing, every option of an open group is framed: group 0's four,
// not the fifth place of its row.
TEST_F(GuildScreens, ChoosingFramesEachGroupsOwnOptions) {
  MakeCharacter(0, "A");
  t.TrainSelectedSlot = 0;
  EXPECT_FALSE(Run("type 5\ntype 1\n", Place::ShowChosenCharacter));
  // A framed option has colour 15 at 12 across and 13 down within its cell of 128 by 54. The same
  // point is used for the fourth and the fifth place of group 0.
  EXPECT_EQ(At(128 * 3 + 12, 13), 15) << "the fourth";
  EXPECT_EQ(At(128 * 4 + 12, 13), 0) << "no fifth";
}

TEST_F(GuildScreens, HoldingUsesAChangeAndCancellingKeepsTheFeatures) {
  MakeCharacter(0, "A");
  SetFeatures(g, 0, {2, 0, 0, 0, 0, 0, 0});
  t.TrainSelectedSlot = 0;
  // Seven choices and eight stat modifiers make fifteen values, kept here to compare after each
  // cancel.
  float had[15];
  for (int k = 0; k < 15; ++k) had[k] = g.MemberFeatures(0, k);
  // The right-hand button on the first question holds the features. That is counted as a change
  // although nothing is altered.
  EXPECT_FALSE(Run("type 5\nclick 500 420\n", Place::ShowChosenCharacter));
  EXPECT_EQ(g.MemberStats(0, MemberStats::FeatureChanges), 1);
  EXPECT_EQ(g.MemberFeatures(0, 0), 2) << "held: unchanged";
  // A cancel with one group already chosen, by key and by the right-hand button alike.
  for (const char* cancel : {"type 0\n", "click 500 420\n"}) {
    EXPECT_FALSE(Run(std::string("type 5\ntype 1\nclick 64 27\n") + cancel, Place::ShowChosenCharacter));
    // Still the 1 from holding above: unlike holding, a cancel is not counted.
    EXPECT_EQ(g.MemberStats(0, MemberStats::FeatureChanges), 1) << cancel;
    for (int k = 0; k < 15; ++k) EXPECT_EQ(g.MemberFeatures(0, k), had[k]) << cancel << k;
  }
}

TEST_F(GuildScreens, NoChangeLeftOnlyShowsTheFeatures) {
  MakeCharacter(0, "A");
  // The last digit, 3, means that no change is left, so operation 5 shows the features and waits
  // for a key without asking anything.
  g.MemberStats(0, MemberStats::FeatureChanges) = 13;
  SetFeatures(g, 0, {3, 4, 4, 4, 4, 4, 4});
  t.TrainSelectedSlot = 0;
  EXPECT_FALSE(Run("type 5\nwait 10\n" + Capture("v") + "type x\n", Place::ShowChosenCharacter));
  const std::string v = Grid("v");
  EXPECT_EQ(Row(v, 23), std::string(61, ' ') + "   Hit Any Key");
  EXPECT_EQ(Row(v, 0), "") << "no count of changes";
  EXPECT_EQ(g.MemberStats(0, MemberStats::FeatureChanges), 13);
  EXPECT_EQ(g.MemberFeatures(0, 0), 3);
}

TEST_F(GuildScreens, ExperienceTable) {
  // The a closes the table, as any key does, and the 0 then leaves from the menu, which makes Run
  // true.
  EXPECT_TRUE(Run("type 3\nwait 10\n" + Capture("e") + "type a\ntype 0\n"));
  const std::string e = Grid("e");
  EXPECT_TRUE(StartsWith(Row(e, 0), " LEVEL   剣士"));
  EXPECT_TRUE(StartsWith(Row(e, 2), "   2       1000"));
  // Bytes and columns agree in this row, which has only digits and blanks up to here. The number
  // is set flush right in nine cells.
  EXPECT_EQ(Row(e, 3).substr(33, 9), "     1511");
  EXPECT_TRUE(StartsWith(Row(e, 21), "21以降"));
  EXPECT_EQ(Row(e, 22), std::string(32, ' ') + "   Hit Any Key");
}

// A long new name is cut to its first twelve bytes.
TEST_F(GuildScreens, ANewNameIsCutToTwelveBytes) {
  MakeCharacter(0, "ALICE", 1, 1, 0);
  t.TrainSelectedSlot = 0;
  RunOverLetters("type ABCDEFGHIJKLMN\nkey Enter\nwait 5\n", Place::RenameCharacter);
  EXPECT_EQ(g.MemberNames[0], "ABCDEFGHIJKL");
}

// Exchanging places needs someone else on the roster: with two characters
// (the first free place the third) the list is shown, the chosen one dimmed.
TEST_F(GuildScreens, ExchangingWithTwoOnTheRosterListsThemTheChosenDimmed) {
  MakeCharacter(0, "ALICE", 1, 1, 0);
  MakeCharacter(1, "BOB", 0, 1, 0);
  t.TrainSelectedSlot = 1;
  // Captured puts the command for a capture called "exchange_two" in place of the word CAPTURE,
  // and ScreenIs looks it up by that name.
  RunOverLetters(testing_support::Captured("CAPTURE\nwait 5\n", "exchange_two"), Place::ChangeRosterOrder);
  EXPECT_TRUE(testing_support::ScreenIs("exchange_two", R"(

1  ALICE            Ｇ  祈祷師  平原族               1                正常
2  BOB              Ｇ  剣士    平原族               1                正常



















           BOB                誰と変更しますか ?
)"));
  // Slot 1 is listed in row 2. Column 3 is where the name begins, so it is the name's colour that
  // is compared.
  EXPECT_EQ(con::GridColour(3, 2), 2) << "the chosen one, dimmed";
  EXPECT_EQ(con::GridColour(3, 1), 6) << "the other";
}

// The operations strip offers to change the features while fewer than three
// changes are counted in the last digit; the digits above it count nothing.
TEST_F(GuildScreens, TheFeatureChangeIsOfferedByTheLastDigitOfTheCount) {
  struct Case {
    float changes;
    const char* label;
  };
  // The last digits are 0, 2 and 3: the first two are under three and offer a change, the third
  // offers only a look. The 1 in front would make every one of them ten or more if the whole
  // number counted.
  for (const Case& c : {Case{10, "の変更"}, Case{12, "の変更"}, Case{13, "を見る"}}) {
    // The cases share one test body, and the test framework calls SetUp once before it. Each case
    // therefore clears both states and calls SetUp itself, in this order, so that what SetUp puts
    // in is not wiped out again.
    g = Game{};
    t = guild::TrainLocals{};
    SetUp();
    MakeCharacter(0, "ALICE", 1, 1, 0);
    g.MemberStats(0, MemberStats::FeatureChanges) = c.changes;
    t.TrainSelectedSlot = 0;
    RunOverLetters("wait 5\n", Place::OperationsMenu);
    EXPECT_TRUE(testing_support::PictureNowShows(
        "operations_changes", {testing_support::DrawnText{.x = 561, .y = 408, .text = c.label,
                                                          .ground = testing_support::kAnyGround}}))
        << c.changes;
  }
}

// With no bonus point left every UP button is cleared away whole, from the
// top row of its frame.
TEST_F(GuildScreens, TheLastPointClosesEveryUpButtonWhole) {
  MakeCharacter(0, "A", 0, 1, 0);
  t.TrainNewSlot = 0;
  t.TrainAlignment = 1;
  t.TrainBonusPoints = 1;
  t.TrainStatCursor = 1;
  // The single point goes into stat 1, which leaves none, and every stat's UP has to close at
  // once, not just the one that was raised.
  RunOverLetters("type 1\nwait 5\n", Place::StatAllocation);
  for (int k = 1; k <= 8; ++k) {
    // The frame of stat k starts 36 rows below the one before: 138 for stat 1 and 390 for stat 8.
    // The three points are on its top edge and at its lower right corner, 30 rows down.
    const int top = 36 * k + 102;
    EXPECT_EQ(At(152, top), 0) << k;
    EXPECT_EQ(At(176, top), 0) << k;
    EXPECT_EQ(At(200, top + 30), 0) << k;
  }
}

// A class is refused at the choice when its first minimum (体力) is not met.
TEST_F(GuildScreens, TheClassChoiceRefusesAClassShortOfItsFirstMinimum) {
  MakeCharacter(0, "A", 0, 1, 0);
  // Strength is one short of the fighter's 11 and health meets it exactly, so the first minimum
  // alone decides.
  g.MemberStats(0, MemberStats::StatSlot) = 10;
  g.MemberStats(0, MemberStats::StatColumn(Stat::Health)) = 11;
  t.TrainNewSlot = 0;
  t.TrainAlignment = 1;
  RunOverLetters("type 1\nwait 5\n", Place::ClassChoice);
  // A class that is taken gives the character hit points and gold, so 0 in both shows that the
  // refusal came before anything was handed out.
  EXPECT_EQ(g.MemberValues(0, MemberValues::MaxHP), 0) << "no starting values";
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
}

// While choosing, a group once chosen shows only its choice and takes no
// other: group 2 chosen at its second option frames nothing at its first,
// and group 4, chosen at its middle option, keeps it against a later click.
TEST_F(GuildScreens, AChosenGroupShowsItsChoiceAndTakesNoOther) {
  MakeCharacter(0, "A");
  SetDefaultFeatures(g, 0);
  t.TrainSelectedSlot = 0;
  // 192, 135 is option 1 of group 2, and 320, 243 is option 2 of group 4. The click at 64, 243
  // then asks for option 0 of group 4 and is passed over. The script ends with groups still open,
  // so the checks see the choosing in progress.
  RunOverLetters("type 5\ntype 1\nclick 192 135\nclick 320 243\nclick 64 243\nwait 5\n", Place::ShowChosenCharacter);
  EXPECT_EQ(At(128 + 12, 54 * 2 + 13), 15) << "group 2's choice";
  EXPECT_EQ(At(12, 54 * 2 + 13), 0) << "not its first option";
  EXPECT_EQ(At(12, 54 * 1 + 13), 15) << "group 1, open";
  EXPECT_EQ(g.MemberFeatures(0, 2), 1);
  EXPECT_EQ(g.MemberFeatures(0, 4), 2);
}

// The cursor of the stat screen moves up with the up key (byte 30).
TEST_F(GuildScreens, TheUpKeyMovesTheStatCursorUpOne) {
  MakeCharacter(0, "A", 0, 1, 0);
  t.TrainNewSlot = 0;
  t.TrainAlignment = 1;
  t.TrainBonusPoints = 3;
  // Starts at 3, so that one step up ends at 2, clear of either end of the list.
  t.TrainStatCursor = 3;
  RunOverLetters("key 30\nwait 5\n", Place::StatAllocation);
  EXPECT_EQ(t.TrainStatCursor, 2);
}

}  // namespace
}  // namespace game::guild
