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
namespace guild_clears {

using guild::Place;

using GuildClears = GuildFixture;

// Each row of the table enters one screen straight at its Place, plays a few keys and compares the
// whole grid with a picture. A letter in the picture is a cell the screen never wrote, a space or
// a missing line end is a cell it blanked, and the rest is its own text. A screen that starts to
// clear one cell more or less than before therefore fails here, even when its own text is
// unchanged.
TEST_F(GuildClears, EachScreenClearsItsPartOfTheOneBefore) {
  // One screen and one moment of it. The same Place may stand in several rows with different
  // scripts: ClassChoice is read on entry and again after going back, RenameCharacter before and
  // after the new name.
  struct Case {
    // Handed to both Captured and ScreenIs, so it ties the reading taken in the script to the
    // picture it is compared with. Give a new row a name of its own; it also labels the row when
    // it fails.
    const char* name;
    // The run starts here without the screens that normally lead up to it, so whatever they would
    // have left in g and t has to be set by hand in the loop. What the places clear differs:
    // DeleteCharacter, RenameCharacter and OperationsMenu leave rows a to u alone, blank v and w
    // except for the last column, and blank x whole; ClassChange keeps only rows a to f and blanks
    // everything from g down.
    Place from;
    // One command to a line, each line ended by a newline. Where CAPTURE stands decides what is
    // compared: with "type 0" ahead of it the reading is of the stat screen gone back to, not of
    // the class list. Keys after it, such as "type Z", only take the run onward and do not show in
    // the picture.
    const char* script;  // CAPTURE where the screen is read
    // The text starts with the newline after the opening bracket, so the row of a's sits on a line
    // of its own. Blanks at the end of a row are left out, as are empty rows after the last one
    // with text: the delete picture stops at w because x is blank. Empty rows in between must
    // stay, as g and h do in the class change. A full-width character takes two of the 80 columns,
    // so its row has fewer characters than a row of letters.
    const char* expected;
  };
  // The two class-choice pictures belong together. The first blanks 22 columns of rows i to w,
  // just the strip where the stat screen puts its UP and DOWN keys, and leaves the 16 columns to
  // the left, where the stat names and figures go. Going back fills the strip again, blanks the
  // numbers before the classes and writes each class's minimums: 剣士 shows 11, 11 and then zeros.
  // Each minimum is two columns wide with an untouched column after it, which is why single
  // letters stand between the figures.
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
  // The rows share one fixture object, so each starts by building its state afresh and none
  // depends on the order of the table.
  for (const Case& c : cases) {
    // Keys played by an earlier row may have changed the game: rename_done_over, for one, gives
    // the character in slot 0 a new name.
    g = Game{};
    // This also drops the choices and points of the row before. The bonus points are not set again
    // below, and the stat screen's picture shows them as 0.
    t = guild::TrainLocals{};
    // GoogleTest calls this once per test, not once per row, so it is called again by hand. It has
    // to follow the two assignments above, which would otherwise wipe out whatever it puts in g
    // and t.
    SetUp();
    // Class 1, alignment 1, race 0. Her name is in the rename picture as the present one. The
    // class-change picture lists all eight classes, her own 祈祷師 among them as number 2: the
    // numbers on the screen are the class codes plus one.
    MakeCharacter(0, "ALICE", 1, 1, 0);
    // A second member in the next slot; no picture shows this name.
    MakeCharacter(1, "BOB", 0, 1, 0);
    // The class choice and the stat screen work on the slot named here, so ALICE's record stands
    // in for a character being created.
    t.TrainNewSlot = 0;
    // The screens for an existing member take theirs from this one instead. Both slots are 0, so
    // every row is about ALICE.
    t.TrainSelectedSlot = 0;
    // The class test reads the alignment from here and not from the record, so it is kept the same
    // as the 1 given to ALICE above.
    t.TrainAlignment = 1;
    // The script gets its capture name first, then the screen is entered over the grid of letters.
    // The state above must be complete by this point, as the screen draws from it at once.
    RunOverLetters(testing_support::Captured(c.script, c.name), c.from);
    // An expectation rather than an assertion, so one wrong picture does not hide the rows after
    // it.
    EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected)) << c.name;
  }
}

}  // namespace guild_clears
}  // namespace game::testing
