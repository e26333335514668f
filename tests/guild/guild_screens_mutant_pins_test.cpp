// What each guild screen clears of the one before: each is entered over a
// grid full of letters (row r all of the r-th letter), so every cell it
// leaves standing and every cell it blanks shows in the one reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "game/choices.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "guild/class_change.h"
#include "guild/class_choice.h"
#include "guild/create_character.h"
#include "guild/feature_change.h"
#include "guild_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace guild_screen_pins {

using guild::Place;

// Inherits the game `g`, the training state `t` and MakeCharacter from GuildFixture.
// RunOverLetters here hides the fixture's function of the same name, so the tests below call this
// one. They set slots and counters by hand, enter the guild at the place under test, and read the
// grid, the pixels or the member tables once the script has been played.
class GuildScreenPins : public GuildFixture {
 protected:
  // Runs the guild from `from` over a full grid, the script after it.
  void RunOverLetters(const std::string& script, Place from) {
    con::testing::HeadlessRun run;
    run.script = script;
    // Everything is captured by reference, so what the guild changes in `g` and `t` is still there
    // for the test to check after RunHeadless returns. A script that runs out inside the guild
    // ends the run without reaching the return below.
    con::testing::RunHeadless(run, [&] {
      // Goes in before the guild is entered, since some scripts hold click lines as well as typed
      // ones.
      InstallMouseClickHandler(g);
      // Full rows of 80, from 'a' on row 0 to 'w' on row 22. A letter still standing in a reading
      // therefore names its own row, and a blank cell can only come from the screen under test.
      for (int r = 0; r < 23; ++r) PrintAt(0, r, std::string(80, static_cast<char>('a' + r)));
      // 'x' is 'a' + 23, so the lettering runs on into the bottom row. This row is one letter
      // short, which leaves the grid's last cell unwritten by the fill.
      PrintAt(0, 23, std::string(79, 'x'));
      // Enters the guild directly at `from`. The screens that would normally come first are
      // skipped, so the test must have set whatever they would have left in `t`.
      guild::RunTrain(g, t, from);
      return 0;
    });
  }
};

// One table covers all the screens. Each case starts from a fresh game with the same two
// characters, so no reading depends on the case before it or on the order of the table.
TEST_F(GuildScreenPins, EachScreenClearsItsPartOfTheOneBefore) {
  struct Case {
    // Ties the capture made during the run to the comparison after it, and tells the cases apart
    // in a failure message.
    const char* name;
    Place from;
    const char* script;  // CAPTURE where the screen is read
    // The text opens with a line break, so that grid row 0 starts on a line of its own. Blanks at
    // the end of a row are not written out: in class_choice_over the v row stops after 40 cells
    // because the rest was cleared.
    const char* expected;
  };
  // Two pairs show a screen and what follows it. Class choice blanks columns 16 to 37 of rows 8 to
  // 22, where the UP and DOWN buttons stand, and going back with 0 fills the same columns again.
  // Renaming leaves its questions on the bottom rows, and finishing it clears them and writes the
  // new name at column 36 of row 0. A lone v or w at the right end marks a clearing that stops one
  // cell short of the edge. The class change leaves only rows 0 to 5 standing.
  const Case cases[] = {
      {"class_choice_over", Place::ClassChoice, "CAPTURE\ntype Z\n", R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb 1   剣士bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ddddddddddddddddddddddddddddddddddddddddd 2   祈祷師dddddddddddddddddddddddddddd
eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
fffffffffffffffffffffffffffffffffffffffff 3   術士ffffffffffffffffffffffffffffff
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh 4   斥候hhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
iiiiiiiiiiiiiiii                      iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
jjjjjjjjjjjjjjjj                      jjj 5   護法騎士jjjjjjjjjjjjjjjjjjjjjjjjjj
kkkkkkkkkkkkkkkk                      kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
llllllllllllllll                      lll 6   術剣士llllllllllllllllllllllllllll
mmmmmmmmmmmmmmmm                      mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm
nnnnnnnnnnnnnnnn                      nnn 7   影刃nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
oooooooooooooooo                      oooooooooooooooooooooooooooooooooooooooooo
pppppppppppppppp                      ppp 8   賢導師pppppppppppppppppppppppppppp
qqqqqqqqqqqqqqqq                      qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
rrrrrrrrrrrrrrrr                      rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
ssssssssssssssss                      ssssssssssssssssssssssssssssssssssssssssss
tttttttttttttttt                      ttttt                            ttttttttt
uuuuuuuuuuuuuuuu                      uu     どのクラスにしますか ?
vvvvvvvvvvvvvvvv                      vv
wwwwwwwwwwwwwwww                      ww0  能力値増減に戻る   Z  登録取り止め
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
)"},
      {"class_choice_back_over", Place::ClassChoice, "type 0\nCAPTURE\ntype Z\n", R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb     剣士bbbbbbb11b11b 0b 0b 0b 0b 0b 0
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
ddddddddddddddddddddddddddddddddddddddddd     祈祷師ddddd 0d 0d 0d11d 0d 0d 0d11
eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
fffffffffffffffffffffffffffffffffffffffff     術士fffffff 0f 0f11f 0f 0f 0f11f 0
●gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh     斥候hhhhhhh 0h 0h 0h 0h11h11h 0h 0
ii体力度   9iiii 1   UP     A  DOWN   iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
jjjjjjjjjjjjjjjj                      jjj     護法騎士jjj13j12j 0j13j 0j 0j 0j12
kk健康度   9kkkk 2   UP     B  DOWN   kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
llllllllllllllll                      lll     術剣士lllll13l12l13l 0l 0l 0l12l 0
mm知識度   9mmmm 3   UP     C  DOWN   mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm
nnnnnnnnnnnnnnnn                      nnn     影刃nnnnnnn13n12n 0n 0n13n12n 0n 0
oo信仰度   7oooo 4   UP     D  DOWN   oooooooooooooooooooooooooooooooooooooooooo
pppppppppppppppp                      ppp     賢導師ppppp 0p 0p13p13p 0p 0p12p12
qq敏捷度   8qqqq 5   UP     E  DOWN   qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
rrrrrrrrrrrrrrrr                      rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
ss器用度   7ssss 6   UP     F  DOWN   sssssssssボーナスポイント   0 ssssssssssss
tttttttttttttttt                      tttttどの能力値を変更しますか ?  ttttttttt
uu幸運度  11uuuu 7   UP     G  DOWN   uu     （増減に矢印キーも使えます）
vvvvvvvvvvvvvvvv                      vv
ww魅力度  10wwww 8   UP     H  DOWN   ww0  クラスを選択する   Z  登録取り止め
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
)"},
      {"delete_over", Place::DeleteCharacter, "CAPTURE\ntype N\n", R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll
mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp
qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt
uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu
                                                                               v
                                                                               w
)"},
      {"rename_over", Place::RenameCharacter, "CAPTURE\nkey Enter\n", R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll
mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp
qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt
uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu
                                                                               v
                   新しい名前は何にしますか ?                                  w
                     １２字（全角６字）以内       現在  ALICE
)"},
      {"rename_done_over", Place::RenameCharacter, "type NEWNAME\nkey Enter\nCAPTURE\n", R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaNEWNAME     aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll
mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp
qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt
uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu
                                                                               v
                                                                               w
)"},
      {"operations_over", Place::OperationsMenu, "CAPTURE\n", R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh
iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii
jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll
mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp
qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt
uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu
                                                                               v
                                                                               w
)"},
      {"class_change_over", Place::ClassChange, "CAPTURE\n", R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee
ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff


          1      剣士

          2      祈祷師

          3      術士

          4      斥候                  新しいクラスは何にしますか ?

          5      護法騎士

          6      術剣士                           0    戻る

          7      影刃

          8      賢導師
)"},
  };
  // The reset, the characters and the slots are all redone inside the loop, because a screen may
  // change any of them: rename_done_over, for one, renames the character in slot 0.
  for (const Case& c : cases) {
    // `g` is a reference to the fixture's game, so this replaces the contents of that object and
    // leaves the fixture's pointer to it as it was.
    g = Game{};
    t = guild::TrainLocals{};
    // GoogleTest calls SetUp once per test, not once per case. The assignment above emptied the
    // name tables, the rule tables and the default features, so they must be filled again before a
    // character is made: MakeCharacter copies its stats from the race table.
    SetUp();
    // Class 1, alignment 1 and race 0 give the class code 1 + 100 + 0 = 101, which the roster
    // lists as Ｇ, 祈祷師, 平原族.
    MakeCharacter(0, "ALICE", 1, 1, 0);
    MakeCharacter(1, "BOB", 0, 1, 0);
    // The new slot and the selected slot both point at ALICE, so the creation screens and the
    // screens for an existing character work on the same one. That is why the rename prompt shows
    // ALICE as the present name.
    t.TrainNewSlot = 0;
    t.TrainSelectedSlot = 0;
    t.TrainAlignment = 1;
    // Captured prepares the script so that the screen is read where CAPTURE stands. Any lines
    // after that point only carry the guild on and do not affect the reading.
    RunOverLetters(testing_support::Captured(c.script, c.name), c.from);
    EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected)) << c.name;
  }
}

// A long new name is cut to its first twelve bytes.
TEST_F(GuildScreenPins, ANewNameIsCutToTwelveBytes) {
  // Fourteen letters are typed, so M and N must be lost. The limit counts bytes: the prompt's own
  // wording equates 12 narrow characters with 6 full-width ones, which take two bytes each in
  // CP932.
  MakeCharacter(0, "ALICE", 1, 1, 0);
  t.TrainSelectedSlot = 0;
  RunOverLetters("type ABCDEFGHIJKLMN\nkey Enter\nwait 5\n", Place::RenameCharacter);
  // Checks the name stored in the member table, not what the screen shows.
  EXPECT_EQ(g.MemberNames[0], "ABCDEFGHIJKL");
}

// Exchanging places needs someone else on the roster: with two characters
// (the first free place the third) the list is shown, the chosen one dimmed.
TEST_F(GuildScreenPins, ExchangingWithTwoOnTheRosterListsThemTheChosenDimmed) {
  // Slots 0 and 1 are filled from the front, leaving slot 2 as the first free place.
  MakeCharacter(0, "ALICE", 1, 1, 0);
  MakeCharacter(1, "BOB", 0, 1, 0);
  // Slots count from 0 and the list from 1, so slot 1 is BOB, number 2 in the list and named again
  // in the question at the bottom.
  t.TrainSelectedSlot = 1;
  RunOverLetters(testing_support::Captured("CAPTURE\nwait 5\n", "exchange_two"), Place::ChangeRosterOrder);
  // No letter of the fill is left anywhere, so this screen clears the whole grid before it lists
  // the roster.
  EXPECT_TRUE(testing_support::ScreenIs("exchange_two", R"(

1  ALICE            Ｇ  祈祷師  平原族               1                正常
2  BOB              Ｇ  剣士    平原族               1                正常



















           BOB                誰と変更しますか ?
)"));
  // GridColour takes the column first and then the row, the reverse of the fixture's Cells. Column
  // 3 is the first letter of a name, and grid row 2 is BOB's line because row 0 is blank.
  EXPECT_EQ(con::GridColour(3, 2), 2) << "the chosen one, dimmed";
  EXPECT_EQ(con::GridColour(3, 1), 6) << "the other";
}

// The operations strip offers to change the features while fewer than three
// changes are counted in the last digit; the digits above it count nothing.
TEST_F(GuildScreenPins, TheFeatureChangeIsOfferedByTheLastDigitOfTheCount) {
  // Ten and twelve end in 0 and 2, both under three, so the change is offered. Thirteen ends in 3,
  // so the features can only be viewed. Comparing the whole number with three would withhold the
  // offer in all the cases.
  struct Case {
    float changes;
    const char* label;
  };
  for (const Case& c : {Case{10, "の変更"}, Case{12, "の変更"}, Case{13, "を見る"}}) {
    // The same fresh start as in the screen table above: emptying the game also empties its
    // tables, so SetUp has to follow before the character is made.
    g = Game{};
    t = guild::TrainLocals{};
    SetUp();
    MakeCharacter(0, "ALICE", 1, 1, 0);
    // Set after the reset and MakeCharacter, since the reset would wipe it.
    g.MemberStats(0, MemberStats::FeatureChanges) = c.changes;
    t.TrainSelectedSlot = 0;
    RunOverLetters("wait 5\n", Place::OperationsMenu);
    // The label is looked for in the picture at its pixel position, because it is the drawn text
    // that differs between the cases. The count is printed on failure to tell them apart.
    EXPECT_TRUE(testing_support::PictureNowShows(
        "operations_changes", {testing_support::DrawnText{.x = 561, .y = 408, .text = c.label,
                                                          .ground = testing_support::kAnyGround}}))
        << c.changes;
  }
}

// With no bonus point left every UP button is cleared away whole, from the
// top row of its frame.
TEST_F(GuildScreenPins, TheLastPointClosesEveryUpButtonWhole) {
  MakeCharacter(0, "A", 0, 1, 0);
  t.TrainNewSlot = 0;
  t.TrainAlignment = 1;
  // A single point, so the one UP press in the script spends the last of them and the screen must
  // take all the UP buttons away.
  t.TrainBonusPoints = 1;
  t.TrainStatCursor = 1;
  // 1 is the UP key of the first stat, as the stat screen labels it. The wait gives the screen
  // time to be redrawn before the pixels are read.
  RunOverLetters("type 1\nwait 5\n", Place::StatAllocation);
  // The buttons stand 36 pixels apart, one for each of the eight stats: the top is at 138 for the
  // first and 390 for the eighth.
  for (int k = 1; k <= 8; ++k) {
    const int top = 36 * k + 102;
    // Two points on the top edge and one near the lower right are read for each button. Colour 0
    // at all three means that the frame went along with the label; clearing only the text row
    // would leave the edge behind.
    EXPECT_EQ(At(152, top), 0) << k;
    EXPECT_EQ(At(176, top), 0) << k;
    EXPECT_EQ(At(200, top + 30), 0) << k;
  }
}

// A class is refused at the choice when its first minimum (体力) is not met.
TEST_F(GuildScreenPins, TheClassChoiceRefusesAClassShortOfItsFirstMinimum) {
  // MakeCharacter fills the stats from the race, so the two that matter here are overwritten after
  // it.
  MakeCharacter(0, "A", 0, 1, 0);
  // The stat screen lists the minimums of 剣士 as 11 and 11, then zeros. With 10 and 11 the second
  // is just met and the first is missed by one, so only the check of the first can refuse the
  // class.
  g.MemberStats(0, MemberStats::StatSlot) = 10;
  g.MemberStats(0, MemberStats::StatSlot + 1) = 11;
  t.TrainNewSlot = 0;
  t.TrainAlignment = 1;
  RunOverLetters("type 1\nwait 5\n", Place::ClassChoice);
  // MakeCharacter sets the level but neither hit points nor gold, so both stay 0 unless the class
  // was accepted and the starting values were given.
  EXPECT_EQ(g.MemberValues(0, MemberValues::MaxHP), 0) << "no starting values";
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
}

// Each school's spells are drawn for on its own stat: the mage school's on
// 知識, the priest school's on 信仰. Spell 32's chance is 60 plus twice the
// stat over 10: 50 at 5, 70 at 15; a draw just over a half meets only 70.
TEST_F(GuildScreenPins, TheMageSchoolDrawsOnKnowledge) {
  struct Case {
    float knowledge, faith;
    bool known;
  };
  // The two stats are swapped between the cases. Drawing on the wrong one would turn both results
  // round, so neither case could pass by luck. The chances are 60 + 2 × (15 − 10) = 70 and 60 + 2
  // × (5 − 10) = 50.
  const Case cases[] = {{15, 5, true}, {5, 15, false}};
  for (const Case& c : cases) {
    // A class change to 術士: one draw for each of spells 31 to 34.
    MakeCharacter(0, "A", 0, 1, 0);
    // The stat columns follow the order of the stat screen: 体力, 健康, 知識, 信仰. Offsets 2 and 3 are
    // therefore knowledge and faith.
    g.MemberStats(0, MemberStats::StatSlot + 2) = c.knowledge;
    g.MemberStats(0, MemberStats::StatSlot + 3) = c.faith;
    // Slot 0 is used again by the second case, and MakeCharacter does not touch the spells.
    // Without this, spell 32 learned in the first case would still be known in the second.
    for (int p = 31; p <= 34; ++p) SetSpellKnown(g, 0, p, false);
    // The spells are drawn for in order from 31, so the second draw is the one for spell 32. Only
    // that draw is fixed, just over a half; the first may be anything.
    uint32_t state = drawpin::StateFor({drawpin::Any(), drawpin::Over(0.5L)});
    // Classes count from 0 here, so 2 is 術士, shown as number 3 on the choice screens.
    guild::ChangeClassOf(g, 0, 2);
    // The count guards the set-up: with one draw for each of four spells, the fixed second draw
    // did fall to spell 32. A further draw placed ahead of them would shift it to another spell.
    EXPECT_EQ(drawpin::DrawsSince(state), 4) << c.knowledge;
    EXPECT_EQ(SpellKnown(g, 0, 32), c.known) << "a change, 知識 " << c.knowledge;
    // A new 術士: the hit points' draw and the gold's two come first.
    MakeCharacter(2, "NEW", 0, 1, 0);
    // The reset comes before the class code and the stats are written, so that the values below
    // are the ones GiveStartingValues works from.
    guild::ResetNewCharacter(g, 2);
    // By MakeCharacter's formula this is class 0, alignment 1, race 1. The class digit is still 0
    // because the new class is handed to GiveStartingValues separately.
    g.MemberStats(2, MemberStats::ClassCode) = 1100;
    // All eight stats get a plain 10 first, and then the two under test are set apart from it.
    for (int k = 0; k < 8; ++k) g.MemberStats(2, MemberStats::StatSlot + k) = 10;
    g.MemberStats(2, MemberStats::StatSlot + 2) = c.knowledge;
    g.MemberStats(2, MemberStats::StatSlot + 3) = c.faith;
    // One draw for hit points, two for gold and one for spell 31 come first, which makes spell
    // 32's the fifth.
    state = drawpin::StateFor({drawpin::Any(), drawpin::Any(), drawpin::Any(), drawpin::Any(), drawpin::Over(0.5L)});
    guild::GiveStartingValues(g, 2, 2);
    // 1 + 2 + 4 = 7: hit points, gold and the four spells.
    EXPECT_EQ(drawpin::DrawsSince(state), 7) << c.knowledge;
    EXPECT_EQ(SpellKnown(g, 2, 32), c.known) << "a new one, 知識 " << c.knowledge;
  }
}

// While choosing, a group once chosen shows only its choice and takes no
// other: group 2 chosen at its second option frames nothing at its first,
// and group 4, chosen at its middle option, keeps it against a later click.
TEST_F(GuildScreenPins, AChosenGroupShowsItsChoiceAndTakesNoOther) {
  MakeCharacter(0, "A");
  SetDefaultFeatures(g, 0);
  t.TrainSelectedSlot = 0;
  // 5 and then 1 lead from the character's screen into the choosing. An option is 128 pixels wide
  // and a group 54 high, so the clicks fall on group 2 option 1 (192 = 128 + 64, 135 = 108 + 27),
  // group 4 option 2 (320 = 256 + 64, 243 = 216 + 27) and group 4 option 0, the one that must be
  // ignored.
  RunOverLetters("type 5\ntype 1\nclick 192 135\nclick 320 243\nclick 64 243\nwait 5\n", Place::ShowChosenCharacter);
  // Each reading is taken 12 pixels right of and 13 below the corner of an option, where its frame
  // shows as 15 when drawn and 0 when not.
  EXPECT_EQ(At(128 + 12, 54 * 2 + 13), 15) << "group 2's choice";
  EXPECT_EQ(At(12, 54 * 2 + 13), 0) << "not its first option";
  // Group 1 was never clicked, so its options are still framed. This also shows that the 0 above
  // comes from group 2 being settled and not from a misplaced reading.
  EXPECT_EQ(At(12, 54 * 1 + 13), 15) << "group 1, open";
  EXPECT_EQ(g.MemberFeatures(0, 2), 1);
  // Still option 2 from the earlier click; had the later click counted, this would be 0.
  EXPECT_EQ(g.MemberFeatures(0, 4), 2);
}

// The cursor of the stat screen moves up with the up key (byte 30).
TEST_F(GuildScreenPins, TheUpKeyMovesTheStatCursorUpOne) {
  MakeCharacter(0, "A", 0, 1, 0);
  t.TrainNewSlot = 0;
  t.TrainAlignment = 1;
  t.TrainBonusPoints = 3;
  // Starting at 3 leaves room above and below, so a step up gives 2, a step down would give 4, and
  // a key that was ignored would leave 3.
  t.TrainStatCursor = 3;
  RunOverLetters("key 30\nwait 5\n", Place::StatAllocation);
  EXPECT_EQ(t.TrainStatCursor, 2);
}

// A feature cell answers a click up to its frame's right edge and not a pixel
// beyond it.
TEST(FeatureCellPins, ACellAnswersUpToItsRightEdge) {
  // Uses no fixture: the click lookup needs only the table of cells and a point, not a game or a
  // headless run.
  struct Case {
    int x, y, cell;
  };
  // A cell's number is ten times its group plus its option, and -1 means that no cell was hit. The
  // last answering pixel is 128 × option + 116: 116 for cell 0, 244 for cell 11 and 628 for cell
  // 64. Each is paired with the pixel right after it, which already falls in the gap.
  const Case cases[] = {{244, 65, 11}, {245, 65, -1}, {628, 335, 64}, {629, 335, -1}, {116, 11, 0}, {117, 11, -1}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(guild::FeatureCells(), c.x, c.y), c.cell) << c.x << " " << c.y;
}

}  // namespace guild_screen_pins
}  // namespace game::testing
