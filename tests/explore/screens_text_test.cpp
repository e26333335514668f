// The text of the walk's event screens, read whole from the grid: the trap
// squares' messages, the pit with a death, the spring's question and its
// outcome, the rock, the stairs down, and the entrance of a later labyrinth.
#include <string>

#include "common/grid_text.h"
#include "explore/entrance.h"
#include "explore/view_refresh.h"
#include "game/save_file.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"

namespace game {
namespace {

using testing_support::GridAndShot;
using testing_support::GridText;
using testing_support::Screen;

// The walk screen of floor 1 under the event, with the party of two.
constexpr char kPoisonFog[] = R"(









                                  毒の霧だ !


                                Click Left Button





   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
// This text ends at the key prompt, with no party rows. The trap test calls RedrawView before this
// trap as before the others, so the blank rows are part of what is checked.
constexpr char kBlindingLight[] = R"(









                                謎の光に包まれた !

                                眩しくて眼が見えない


                                Click Left Button
)";
// No party rows here either, and both the message and the prompt stand a row or more lower than in
// the fog's screen.
constexpr char kStrangeSmell[] = R"(










                                奇妙な香りがする !



                                Click Left Button
)";
constexpr char kStrangePower[] = R"(









                              不思議な力を感じた !


                                Click Left Button





   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
constexpr char kDizziness[] = R"(









                              めまいがするようだ !


                                Click Left Button





   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
constexpr char kWeariness[] = R"(









                              身体がだるい !


                                Click Left Button





   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
constexpr char kConfusion[] = R"(









                              頭がぼんやりする !


                                Click Left Button





   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
// The panel still holds the hit points from before the fall, 30 and 1; the loss shows only in
// kPitDeath.
constexpr char kPit[] = R"(









                                  落とし穴だ !


                                Click Left Button





   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
// The fall costs M0 four points, 30 to 26. M1 had 1 and is shown at 0, not below it, while the
// condition column still reads 正常.
constexpr char kPitDeath[] = R"(









                                  落とし穴だ !
                          M1 は死んだ

                                Click Left Button





   M0                                  10           26 / 40           正常
   M1                                  10            0 / 40           正常
)";
// Only the party's rows are in the grid, now with the digits that pick a member; the question's
// own words do not appear in this text.
constexpr char kSpring[] = R"(


















1  M0                                  10           30 / 40           正常
2  M1                                  10            1 / 40           正常
)";
// The digits are gone from the panel again, and the name is that of the member picked, M1 for the
// key 2.
constexpr char kSpringOutcome[] = R"(










                          M1 に何かが起こった







   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
constexpr char kRock[] = R"(











                               岩の中にいる !!
)";

constexpr char kStairsDown[] = R"(








                                下り階段があります

                                  下りますか ?







   M0                                  10           30 / 40           正常
   M1                                  10            1 / 40           正常
)";
// Both numbers are one above the stored ones: labyrinth 1 is shown as 2, and an adventure count of
// 7 as 8.
constexpr char kEntranceSecond[] = R"(


                         パーティーは、第 2 の


                         ｢ヴォルランの迷宮｣ に入っていきます


                              8 回目の冒険です






                   移動中に使用する Ｋｅｙ                       MOUSE使用時の
                                                               画面上Click位置
 ７･Ｇ･／　直進する　 ８･Ｆ･↑  前進する　 ９･Ｐ･＊  扉を開く

 ４･Ｌ･←　左を向く　 ２･Ｂ･↓　後を向く   ６･Ｒ･→　右を向く

 １･Ｚ･＝　休息する   ３･Ｍ　地図を見る（呪文使用時のみ）

       （ ５･Ｙ･＋  Ｙｅｓ　　０･Ｎ･－　Ｎｏ ）
)";

// Seats M0 with 30 hit points and M1 with 1, the figures the expected panels spell out. M1's
// single point is what makes the pit deadly for him, so changing either member means changing the
// screens above.
class WalkScreens : public testing::WalkFixture {
 protected:
  // GoogleTest makes a new fixture for each test, so this starts fresh there, but the loop over
  // the traps carries one state from case to case.
  WalkState w;
  void SetUp() override {
    WalkFixture::SetUp();
    Member(0, 1, 30);
    Member(1, 1, 1);
    BuildFloor(1);
    g.PartyState[PartyState::Position] = 0;
  }
};

TEST_F(WalkScreens, EachTrapSquareShowsItsMessage) {
  struct Case {
    int code;
    const char* expected;
  };
  // Code 42 is left out because it leads on to a fight; it has a test of its own whose script
  // stops at the message.
  const Case cases[] = {
      {40, kPoisonFog}, {41, kBlindingLight}, {43, kStrangePower}, {44, kDizziness}, {45, kWeariness}, {46, kConfusion},
  };
  for (const Case& c : cases) {
    const std::string name = "trap_" + std::to_string(c.code) + ".txt";
    // An earlier trap may have changed a condition, and the next panel must read 正常 again. Hit
    // points are not put back, so the 30 and 1 in the later screens also show that the traps
    // before them took none.
    for (const int slot : {0, 1}) g.MemberStats(slot, MemberStats::Condition) = 1;
    // The grid is taken while the message waits, and only then does the key answer it.
    Run(GridAndShot(name) + "type x\n", [&] {
      RedrawView(g, w);
      TrapSquare(g, w, c.code);
    });
    // EXPECT lets the loop go on after a mismatch, and the code tells which trap failed.
    EXPECT_EQ(GridText(name), Screen(c.expected)) << c.code;
  }
}

TEST_F(WalkScreens, TheStrangeSmellShowsItsMessageBeforeTheFight) {
  // With no key after the capture, the script runs out at the prompt and the fight is never
  // played.
  Run(GridAndShot("trap_42.txt"), [&] {
    RedrawView(g, w);
    TrapSquare(g, w, 42);
  });
  EXPECT_EQ(GridText("trap_42.txt"), Screen(kStrangeSmell));
}

TEST_F(WalkScreens, ThePitAndADeathInIt) {
  g.GameState[GameState::MessageTime] = 10000;
  // The first key ends the pit's message and brings up the death, so the second capture must come
  // after it.
  Run(GridAndShot("pit.txt") + "type x\n" + GridAndShot("pit_death.txt") + "type x\ntype x\n", [&] {
    RedrawView(g, w);
    PitSquare(g, w);
  });
  EXPECT_EQ(GridText("pit.txt"), Screen(kPit));
  EXPECT_EQ(GridText("pit_death.txt"), Screen(kPitDeath));
}

// A member already dead when the party falls is not told dead again: the
// fall ends at the first key, with no pause for him.
TEST_F(WalkScreens, ThePitTellsNoDeathOfTheDead) {
  g.GameState[GameState::MessageTime] = 10000;
  // Condition and hit points are both set, so that M1 enters the fall already dead.
  g.MemberStats(1, MemberStats::Condition) = 20000;
  g.MemberValues(1, MemberValues::HP) = 0;
  bool ended = false;
  Run("type x\n", [&] {
    PitSquare(g, w);
    // Reached only if PitSquare returns on the single key; a further wait for M1 would use up the
    // script and leave this false.
    ended = true;
  });
  EXPECT_TRUE(ended);
  // The living member still pays for the fall: 30 less 4.
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 26);
}

TEST_F(WalkScreens, TheSpringAsksWhoAndTellsThatSomethingHappened) {
  g.GameState[GameState::MessageTime] = 10000;
  g.FloorMap(0, 0, 0) = 214;
  // The square in the walk state has to be the one whose map cell was just written.
  w.SquareX = 0;
  w.SquareY = 0;
  Run(GridAndShot("spring.txt") + "type 2\n" + GridAndShot("spring_outcome.txt") + "type x\n", [&] {
    RedrawView(g, w);
    SpringSquare(g, w);
  });
  EXPECT_EQ(GridText("spring.txt"), Screen(kSpring));
  EXPECT_EQ(GridText("spring_outcome.txt"), Screen(kSpringOutcome));
}

TEST_F(WalkScreens, TheRock) {
  g.GameState[GameState::MessageTime] = 10000;
  // There is no RedrawView first, and the expected screen has no party rows.
  Run(GridAndShot("rock.txt") + "type x\n", [&] { RockSquare(g); });
  EXPECT_EQ(GridText("rock.txt"), Screen(kRock));
}

TEST_F(WalkScreens, TheStairsDownAsk) {
  w.SquareX = 0;
  w.SquareY = 0;
  // The answer is no, so the test covers the question alone and not the descent.
  Run(GridAndShot("stairs_down.txt") + "type n\n", [&] {
    RedrawView(g, w);
    StairsDownSquare(g, w);
  });
  EXPECT_EQ(GridText("stairs_down.txt"), Screen(kStairsDown));
}

// From the second labyrinth on, the entrance names its number.
TEST_F(WalkScreens, TheEntranceOfTheSecondLabyrinth) {
  GlobalCell(g, GlobalRow::LabyrinthNumber) = 1;
  g.GameState[GameState::MonsterPicturesOff] = 1;
  g.GameValues[GameValues::AdventureCount] = 7;
  g.ResumeFlag = 0;
  // The script holds nothing but the capture, so the run ends at this screen and what follows the
  // entrance is not tested.
  Run(GridAndShot("entrance_second.txt"), [&] { EnterLabyrinth(g, w, false); });
  EXPECT_EQ(GridText("entrance_second.txt"), Screen(kEntranceSecond));
}

}  // namespace
}  // namespace game
