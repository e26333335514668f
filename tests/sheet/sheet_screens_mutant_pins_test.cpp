// Where the sheet's screens put and clear things: the member choice over
// what the caller left, the action questions over the sheet's spell points,
// the buttons of the member and recipient choices in the picture, and how
// long each refusal stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/frontend.h"
#include "console/testing.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/rare_items.h"
#include "game/screen_text.h"
#include "sheet/action_menu.h"
#include "sheet/actions.h"
#include "sheet/chara.h"
#include "sheet/chara_locals.h"
#include "sheet/identify.h"
#include "sheet/item_powers.h"
#include "game/features.h"
#include "game/items.h"
#include "sheet_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace sheet_screen_pins {

using testing_support::DrawnText;
using testing_support::kAnyGround;

class SheetScreenPins : public SheetFixture {
 protected:
  // `size` fighters of level 1, nothing held.
  void MakeParty(int size) {
    const char* names[] = {"ALEK", "BELL", "KAI", "DAN", "EMMA", "FINN"};
    g.PartyState[PartyState::Count] = 0;
    for (int i = 0; i < size; ++i) {
      MakeCharacter(i, names[i], 0, 1, 10, 10);
      for (int k = 0; k < 8; ++k) {
        g.MemberStats(i, MemberStats::StatSlot + k) = static_cast<float>(10 + k);
        g.MemberStats(i, MemberStats::ItemSlots + k) = 0;
      }
      g.MemberValues(i, MemberValues::Gold) = 100;
      Join(i);
    }
  }
  float Weapon() {
    return static_cast<float>(
        FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g) && !g.ItemProps[1] && !g.ItemProps[2]; }));
  }
  float ReturnRing() {
    return static_cast<float>(FindItem([](Game& g) {
      return Category(g) == 5 && static_cast<int>(g.ItemProps[ItemProps::MiracleUse]) % 100 == 9;
    }));
  }

  // The game time (hundredths) each script line's event took the game to
  // answer, from its handing over to the next wait for input, by line.
  std::map<int, int> AnswerTimes(const std::string& script) {
    con::testing::HeadlessRun run;
    run.script = script;
    std::map<int, int> spans;
    double handedAt = 0;
    int handedLine = 0;
    run.onInput = [&](bool handed, int line) {
      if (handed) {
        handedAt = con::Timer();
        handedLine = line;
      } else if (handedLine != 0) {
        spans[handedLine] = static_cast<int>(std::lround((con::Timer() - handedAt) * 100));
        handedLine = 0;
      }
    };
    g.GameState[GameState::MouseY] = 0;
    g.GameState[GameState::CharaFromWalk] = 0;
    con::testing::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      CHARA(g);
      return 0;
    });
    return spans;
  }
};

// The member choice clears the caller's last three rows, or from the walk the
// whole screen, and draws its buttons from y 300.
TEST_F(SheetScreenPins, TheMemberChoiceClearsWhatTheCallerLeft) {
  struct Case {
    float fromWalk;
    const char* expected;
  };
  const Case cases[] = {
      {0, R"(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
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
ppppppppppppppppppppppppppppppppp誰を見ますか ?　ppppppppppppppppppppppppppppppp
qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt
uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu
)"},
      {1, R"(















                                 誰を見ますか ?　
)"},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    MakeParty(2);
    g.GameState[GameState::MouseY] = 0;
    g.GameState[GameState::CharaFromWalk] = c.fromWalk;
    const std::string name = "chooser_over_" + std::to_string(static_cast<int>(c.fromWalk));
    EXPECT_TRUE(RunScript(testing_support::GridAndShot(name) + "type 0\n", [&] {
      for (int r = 0; r < 23; ++r) PrintAt(0, r, std::string(80, static_cast<char>('a' + r)));
      PrintAt(0, 23, std::string(79, 'x'));
      CHARA(g);
    }));
    EXPECT_TRUE(testing_support::ScreenIs(name, c.expected));
    EXPECT_TRUE(testing_support::ShotShows(
        name, {DrawnText{.x = 106, .y = 306, .text = " 1    ALEK", .ground = kAnyGround},
               DrawnText{.x = 106, .y = 354, .text = " 2    BELL", .ground = kAnyGround},
               DrawnText{.x = 526, .y = 381, .text = "0   戻る", .ground = kAnyGround}}));
  }
}

// The two ways to choose a recipient, read in the picture: the member panel
// of giving money and the recipients of giving an item, each from y 295.
TEST_F(SheetScreenPins, TheRecipientsStandInTwoColumnsFromY295) {
  MakeParty(6);
  PutItem(0, 1, Weapon(), true, false);
  PutItem(4, 1, Weapon(), true, false);
  const std::string gold = "give_gold_six", item = "give_item_six";
  EXPECT_TRUE(RunChara("type 1\ntype 2\n" + testing_support::GridAndShot(gold) + "type 0\ntype 3\n" +
                       testing_support::GridAndShot(item) + "type 0\ntype 0\ntype 0\n"));
  EXPECT_TRUE(testing_support::ShotShows(
      gold, {DrawnText{.x = 106, .y = 306, .text = " 1    ALEK", .colour = 5, .ground = kAnyGround},
             DrawnText{.x = 310, .y = 402, .text = " 6    FINN", .ground = kAnyGround}}));
  const char* names[] = {"ALEK", "BELL", "KAI", "DAN", "EMMA", "FINN"};
  std::vector<DrawnText> texts{{.x = 526, .y = 316, .text = "0   戻る", .ground = kAnyGround}};
  for (int p = 1; p <= 6; ++p) {
    const int dx = 204 * ((p - 1) / 3), dy = 48 * ((p - 1) % 3);
    const int colour = p == 1 ? 5 : 13;
    const int held = p == 1 || p == 5 ? 1 : 0;
    texts.push_back({.x = 106 + dx, .y = 306 + dy, .text = " " + std::to_string(p) + "    " + names[p - 1],
                     .colour = colour, .ground = kAnyGround});
    texts.push_back({.x = 254 + dx, .y = 306 + dy, .text = " " + std::to_string(held) + " / 8", .colour = colour,
                     .ground = kAnyGround});
  }
  EXPECT_TRUE(testing_support::ShotShows(item, texts));
  // Each recipient but the giver is a button: its frame's corners in colour
  // 15, the pixels beyond them not.
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile(item + ".png"), width, height, rgb));
  auto at = [&](int x, int y) { return rgb[static_cast<size_t>(y) * width + x]; };
  const uint32_t frame = con::PaletteRgb(15);
  for (int p = 2; p <= 6; ++p) {
    const int dx = 204 * ((p - 1) / 3), dy = 48 * ((p - 1) % 3);
    const int x1 = 126 + dx, y1 = 295 + dy, x2 = 310 + dx, y2 = 335 + dy;
    EXPECT_EQ(at(x1, y1), frame) << p;
    EXPECT_EQ(at(x2, y2), frame) << p;
    EXPECT_NE(at(x2 + 1, y2 - 10), frame) << p;
    // the third row's frame ends on the picture's last line: nothing lies below it
    if (y2 + 1 < height) {
      EXPECT_NE(at(x2 - 10, y2 + 1), frame) << p;
    }
  }
}

// A sheet whose first spell points need four places (1234) reaches column 0
// of row 10: each action's question clears that row whole.
TEST_F(SheetScreenPins, EachActionsQuestionClearsTheSpellPointsRow) {
  struct Case {
    const char* keys;
    bool identifier;
  };
  const Case cases[] = {{"type 2\n", false}, {"type 3\n", false}, {"type 4\n", false}, {"type 5\n", false},
                        {"type 6\n", false}, {"type 7\n", false}, {"type 8\n", true}};
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    MakeParty(3);
    g.MemberStats(0, PointsNowColumn(0, 1)) = 1234;
    g.MemberStats(0, PointsMaxColumn(0, 1)) = 1234;
    const float sword = Weapon();
    PutItem(0, 1, sword, !c.identifier, false);
    PutItem(0, 4, sword, true, false);
    if (c.identifier) g.MemberStats(0, MemberStats::ClassCode) = 107;
    const std::string name = std::string("question_row10_") + c.keys[5];
    EXPECT_TRUE(RunChara("type 1\n" + std::string(c.keys) + testing_support::GridAndShot(name) +
                         "type 0\ntype 0\ntype 0\ntype 0\n"))
        << c.keys;
    const std::string grid = testing_support::GridText(name);
    size_t row10 = 0;
    for (int r = 0; r < 10; ++r) row10 = grid.find('\n', row10) + 1;
    EXPECT_EQ(grid.substr(row10, grid.find('\n', row10) - row10), "") << c.keys << grid;
    // The row above, slot 4's, stays.
    size_t row9 = 0;
    for (int r = 0; r < 9; ++r) row9 = grid.find('\n', row9) + 1;
    EXPECT_EQ(grid.substr(row9, grid.find('\n', row9) - row9), "   STAFF") << c.keys << grid;
  }
}

// How long each refusal and notice stands before the game goes on, in
// hundredths: the answer to the key that brings it.
TEST_F(SheetScreenPins, EachRefusalStandsItsTime) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string script;
    int line;  // the script line whose answer is timed
    int hundredths;
  };
  const Case cases[] = {
      {"using an unworn weapon", [&] { PutItem(0, 1, Weapon(), true, false); },
       "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 31},
      {"a ring refused in town", [&] { PutItem(0, 1, ReturnRing(), true, true); },
       "type 1\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 31},
      {"giving a worn item",
       [&] {
         PutItem(0, 1, Weapon(), true, true);
         PutItem(0, 2, Weapon(), true, false);
       },
       "type 1\ntype 3\ntype 2\ntype 1\ntype 0\ntype 0\ntype 0\ntype 0\n", 4, 51},
      {"giving to a full member",
       [&] {
         PutItem(0, 1, Weapon(), true, false);
         for (int n = 1; n <= 8; ++n) PutItem(1, n, Weapon(), true, false);
       },
       "type 1\ntype 3\ntype 2\ntype 0\ntype 0\ntype 0\n", 3, 51},
      {"giving to the full other of two",
       [&] {
         // The menu offers the gift only while the other's last slot is
         // free of an item number above 0: a number below 0 fills it too.
         g.PartyState[PartyState::Count] = 2;
         PutItem(0, 1, Weapon(), true, false);
         for (int n = 1; n <= 7; ++n) PutItem(1, n, Weapon(), true, false);
         PutItem(1, 8, -1, false);
       },
       "type 1\ntype 3\ntype 0\ntype 0\n", 2, 51},
      {"discarding a worn item", [&] { PutItem(0, 1, Weapon(), true, true); },
       "type 1\ntype 7\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 51},
      {"equipping over a worn curse", [&] { PutItem(0, 1, Weapon(), true, true, true); },
       "type 1\ntype 4\ntype 0\ntype 0\ntype 0\n", 2, 51},
      {"the rod's flashes",
       [&] {
         PutItem(0, 1, static_cast<float>(MysticRod), true, false);
         g.PartyState[PartyState::Floor] = 3;
       },
       "type 1\ntype 6\ntype 1\ntype x\ntype 0\ntype 0\ntype 0\n", 3, 141},
      // Nothing to refuse: a scroll is read unworn (its target asked at
      // once), and a broken item has nothing to use.
      {"reading a scroll", [&] { PutItem(0, 1, 18, true, false); }, "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\ntype 0\n",
       3, 1},
      {"using unworn armour of class code 61",
       [&] {
         PutItem(0, 1, static_cast<float>(FindItem([](Game& g) {
                   return static_cast<int>(g.ItemProps[ItemProps::ClassCode]) == 61;
                 })),
                 true, false);
       },
       "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\n", 3, 31},
      {"using a broken item", [&] { PutItem(0, 1, 0, true, false); }, "type 1\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\n", 3,
       1},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    MakeParty(3);
    c.prepare();
    const std::map<int, int> spans = AnswerTimes(c.script);
    ASSERT_TRUE(spans.count(c.line)) << c.what;
    EXPECT_EQ(spans.at(c.line), c.hundredths) << c.what;
  }
}

// Identifying takes both abilities of the class table: the 祈祷師 (class 1)
// has only one of them, the 賢導師 (class 7) both.
TEST_F(SheetScreenPins, OnlyAClassWithBothAbilitiesMayIdentify) {
  struct Case {
    float code;
    bool canIdentify;
  };
  for (const Case& c : {Case{101, false}, Case{102, false}, Case{107, true}, Case{104, false}}) {
    MakeParty(1);
    g.MemberStats(0, MemberStats::ClassCode) = c.code;
    CharaLocals locals;
    locals.sheetMemberRow = 0;
    EXPECT_EQ(ReadActionMenuState(g, locals).canIdentify, c.canIdentify) << c.code;
  }
}

// A curse found by identifying binds the item on and takes off the other
// worn, uncursed items of its category.
TEST_F(SheetScreenPins, ACurseFoundTakesOffTheOtherWornItemsOfItsCategory) {
  MakeParty(1);
  g.MemberStats(0, MemberStats::ClassCode) = 107;
  const int cursed = FindItem([](Game& g) { return Category(g) == 5 && Cursed(g); });
  const int plain = FindItem([](Game& g) {
    return Category(g) == 5 && !Cursed(g) && static_cast<int>(g.ItemProps[ItemProps::ClassCode]) % 11 != 5;
  });
  PutItem(0, 1, static_cast<float>(cursed), false);
  PutItem(0, 2, static_cast<float>(plain), true, true);
  const uint32_t state = drawpin::StateFor({drawpin::At(0.95L)});
  IdentifyAttempt(g, 0, 1);
  EXPECT_EQ(drawpin::DrawsSince(state), 1);
  EXPECT_EQ(Flags(0, 1), 11010) << "bound on";
  EXPECT_EQ(Flags(0, 2), 111) << "taken off";
}

// The list of items to identify names the first unknown item first.
TEST_F(SheetScreenPins, TheFirstUnknownItemIsTheFirstToIdentify) {
  MakeParty(1);
  g.MemberStats(0, MemberStats::ClassCode) = 107;
  const int plain = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  PutItem(0, 1, static_cast<float>(plain), false);
  PutItem(0, 2, static_cast<float>(plain), false);
  const uint32_t state = drawpin::StateFor({drawpin::Under(0.5L)});
  EXPECT_TRUE(RunChara("type 8\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(drawpin::DrawsSince(state), 1);
  EXPECT_EQ(Flags(0, 1), 110);
  EXPECT_EQ(Flags(0, 2), 11);
}

// The rod identifies the items of every member, its holder at position 1 too.
TEST_F(SheetScreenPins, TheRodIdentifiesItsHoldersOwnItems) {
  MakeParty(2);
  g.PartyState[PartyState::Floor] = 3;
  const float sword = Weapon();
  PutItem(0, 1, static_cast<float>(MysticRod), true);
  PutItem(0, 2, sword, false);
  PutItem(1, 1, sword, false);
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\ntype x\ntype 0\ntype 0\n"));
  EXPECT_EQ(Flags(0, 2), 111);
  EXPECT_EQ(Flags(1, 1), 110);
}

// An unknown stone's colour: INT(draw x 7) turns it, and a turn that lands
// on red (1) with the second draw over 3 tenths takes a third draw for one of
// the five colours from purple (2): 2 + INT(draw x 5).
TEST_F(SheetScreenPins, AnUnknownStonesColourAndItsDraws) {
  using drawpin::Between;
  struct Case {
    int stone;  // its colour when known
    drawpin::Window turn, second, third;
    int colour, draws;
  };
  const Case cases[] = {
      {1, Between(0, 0.14L), Between(0.31L, 1), Between(0.17L, 0.19L), 2, 3},
      {1, Between(0, 0.14L), Between(0.31L, 1), Between(0.81L, 0.99L), 6, 3},
      {1, Between(0, 0.14L), Between(0, 0.29L), drawpin::Any(), 1, 2},
      {0, Between(0.15L, 0.28L), Between(0.31L, 1), Between(0.17L, 0.19L), 2, 3},
  };
  for (const Case& c : cases) {
    const uint32_t state = drawpin::StateFor({c.turn, c.second, c.third});
    EXPECT_EQ(StoneColour(static_cast<float>(FirstStone + c.stone), false), c.colour) << c.stone << " " << c.third.lo;
    EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.stone << " " << c.third.lo;
  }
}

// A known stone flashes the whole picture in colour 2 x its colour + 3.
TEST_F(SheetScreenPins, AStoneFlashesInItsColour) {
  for (const int k : {0, 4, 6}) {
    MakeParty(1);
    g.PartyState[PartyState::Floor] = 3;
    PutItem(0, 1, static_cast<float>(FirstStone + k), true, false);
    const std::string name = "stone_flash_" + std::to_string(k);
    EXPECT_TRUE(RunChara("type 6\ntype 1\n" + testing_support::GridAndShot(name) + "type x\ntype 0\n"));
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile(name + ".png"), width, height, rgb));
    EXPECT_EQ(rgb[5 * static_cast<size_t>(width) + 5], con::PaletteRgb(2 * k + 3)) << k;
  }
}

// A worn ring's miracle uses the ring up while INT(its use value / 100),
// which is 100, is over the draw x 100: always, the last draw too; the roll
// is the last draw made.
TEST_F(SheetScreenPins, ARingsMiracleUsesItUpOnEveryDraw) {
  MakeParty(2);
  const float ring = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 5 && static_cast<int>(g.ItemProps[ItemProps::MiracleUse]) % 100 == 10;
  }));
  for (const drawpin::Window roll : {drawpin::Under(1), drawpin::At(0.99L), drawpin::Between(0, 0.01L)}) {
    PutItem(1, 1, ring, true, true);
    const uint32_t state = drawpin::StateFor({drawpin::Any(), roll});
    EXPECT_TRUE(RunChara("type 2\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
    EXPECT_EQ(drawpin::DrawsSince(state), 2) << "the miracle's draw and the roll";
    EXPECT_EQ(Item(1, 1), 0) << roll.lo;
  }
  // Worn by the first of the party, it works as well.
  PutItem(0, 1, ring, true, true);
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), 0);
  EXPECT_GT(g.MemberValues(0, MemberValues::MaxHP), 10);
}

// The miracle that takes the party back to town ends the sheet at once.
TEST_F(SheetScreenPins, TheReturnRingsMiracleEndsTheSheet) {
  MakeParty(2);
  g.PartyState[PartyState::Floor] = 3;
  g.GameState[GameState::NoMapSave] = 1;
  PutItem(0, 1, ReturnRing(), true, true);
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\n"));
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
}

// A grade-0 scroll is used up on every draw of its roll, the last too.
TEST_F(SheetScreenPins, AGradeNoughtScrollIsUsedUpOnEveryDraw) {
  for (const drawpin::Window roll : {drawpin::Under(1), drawpin::At(0.99L)}) {
    MakeParty(2);
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 1207;
    g.FloorMap(12, 7, 0) = 105;  // the square swallows the spell: the roll is the one draw
    g.GameState[GameState::SpellCode] = 0;
    PutItem(1, 1, 18, false);
    const uint32_t state = drawpin::StateFor({roll});
    EXPECT_TRUE(RunChara("type 2\ntype 5\ntype 1\ntype 1\nkey Enter\nkey Enter\ntype 0\ntype 0\n"));
    EXPECT_EQ(drawpin::DrawsSince(state), 1);
    EXPECT_EQ(Item(1, 1), 0) << roll.lo;
  }
}

// The features view of a member with every feature at its first setting
// sends the player to the guild, beside the blinking prompt.
TEST_F(SheetScreenPins, TheFeaturesViewOfTheFirstSettingsPointsToTheGuild) {
  MakeParty(1);
  SetDefaultFeatures(g, 0);
  EXPECT_TRUE(RunChara("type 9\nwait 60\n" + testing_support::GridAndShot("features_default") + "type x\ntype 0\n"));
  const std::string grid = testing_support::GridText("features_default");
  EXPECT_TRUE(grid.ends_with("\n    変更は冒険者ギルドで" + std::string(37, ' ') + "Click Left Button\n")) << grid;
}

// Each marked choice of the features view is framed whole: its right edge at
// x 128 k + 116 and its foot at y 54 g + 40, nothing beyond.
TEST_F(SheetScreenPins, TheFeaturesViewFramesEachMarkWhole) {
  MakeParty(1);
  const int chosen[7] = {1, 2, 0, 4, 3, 1, 2};
  for (int group = 0; group < 7; ++group) g.MemberFeatures(0, group) = static_cast<float>(chosen[group]);
  EXPECT_TRUE(RunChara("type 9\n" + testing_support::GridAndShot("features_frames") + "type x\ntype 0\n"));
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile("features_frames.png"), width, height, rgb));
  auto at = [&](int x, int y) { return rgb[static_cast<size_t>(y) * width + x]; };
  const uint32_t frame = con::PaletteRgb(15);
  for (int group = 0; group < 7; ++group) {
    const int x1 = 128 * chosen[group] + 12, y1 = 13 + 54 * group, x2 = 128 * chosen[group] + 116, y2 = 40 + 54 * group;
    EXPECT_EQ(at(x2, y1 + 13), frame) << group;
    EXPECT_EQ(at(x1 + 52, y2), frame) << group;
    EXPECT_NE(at(x2 + 1, y1 + 13), frame) << group;
    EXPECT_NE(at(x1 + 52, y2 + 1), frame) << group;
  }
}

// A scroll's priest spell in the labyrinth is cast without a question on the
// reader (effects 13 to 17, and under 4 with target 1) or on the reader's
// party (target 3): the caster and target are both the reader's roster slot
// (1), or the slot and nobody.
TEST_F(SheetScreenPins, AScrollsSpellFindsItsTargetByItsEffect) {
  struct Case {
    int spell;  // its effect and target
    float casterTarget;
  };
  const Case cases[] = {{12, 101},  // 13, 3
                        {4, 101},   // 16, 1
                        {5, 101},   // 3, 1
                        {3, 100}};  // 3, 3
  for (const Case& c : cases) {
    MakeParty(2);
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 1207;
    g.GameState[GameState::SpellCode] = 0;
    g.GameState[GameState::CasterTarget] = 0;
    const int spell = c.spell;
    const float scroll = static_cast<float>(FindItem([spell](Game& g) {
      return Category(g) == ItemCategory::BagOrScroll && static_cast<int>(g.ItemProps[ItemProps::SpellUse]) % 100 == spell;
    }));
    PutItem(1, 1, scroll, true);
    EXPECT_TRUE(RunChara("type 2\ntype 5\ntype 1\nkey Enter\nkey Enter\nkey Enter\ntype 0\ntype 0\ntype 0\ntype 0\n"))
        << c.spell;
    EXPECT_EQ(g.GameState[GameState::CasterTarget], c.casterTarget) << c.spell;
  }
}

// A scroll's spell clears the rows under the list of items before its target
// question and its message; the list's last row (slot 4, row 9) stays.
TEST_F(SheetScreenPins, TheMiracleAndTheSpellsClearUnderTheItemList) {
  struct Case {
    const char* name;
    int spell;
    std::string script;  // CAPTURE where the screen is read
    const char* expected;
  };
  const Case cases[] = {
      {"scroll_target", 1, "type 2\ntype 5\ntype 1\nCAPTURE\n", R"(
  Character  No.  2          Name   BELL                      迷宮内
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   SCROLL of ORUNA


   STAFF




                       呪文の対象はだれにしますか ?         0   戻る

1  ALEK             Ｇ  剣士           10           10 / 10           正常
2  BELL             Ｇ  剣士           10           10 / 10           正常
)"},
      {"scroll_on_member", 1, "type 2\ntype 5\ntype 1\ntype 1\nCAPTURE\n", R"(
  Character  No.  2          Name   BELL                      迷宮内
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   SCROLL of ORUNA


   STAFF




                        BELL は ORUNA を唱えた
)"},
      {"scroll_on_self", 5, "type 2\ntype 5\ntype 1\nCAPTURE\n", R"(
  Character  No.  2          Name   BELL                      迷宮内
  クラス   剣士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   SCROLL of GARDO


   STAFF




                        BELL は GARDO を唱えた
)"},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    MakeParty(2);
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 1207;
    g.GameState[GameState::SpellCode] = 0;
    g.GameState[GameState::MessageTime] = 10000;
    const int spell = c.spell;
    const float item = static_cast<float>(FindItem([spell](Game& g) {
      return Category(g) == ItemCategory::BagOrScroll && static_cast<int>(g.ItemProps[ItemProps::SpellUse]) % 100 == spell;
    }));
    PutItem(1, 1, item, true);
    PutItem(1, 4, Weapon(), true);
    g.MemberStats(1, PointsNowColumn(0, 1)) = 1234;
    RunChara(testing_support::Captured(c.script, c.name) + "key Enter\nkey Enter\nkey Enter\ntype 0\ntype 0\ntype 0\ntype 0\n");
    g.GameState[GameState::MessageTime] = 0;
    EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected)) << c.name;
  }
}

// Putting a weapon on takes off the worn one the class may not use, and says
// so under the list until a key.
TEST_F(SheetScreenPins, TheTakenOffNoticeStandsUnderTheList) {
  MakeParty(3);
  g.MemberStats(2, MemberStats::ClassCode) = 102;  // a mage
  const float banned = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 0 && !Cursed(g) && ItemBansClass(g.ItemProps, 2);
  }));
  const float staff = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 0 && !Cursed(g) && !ItemBansClass(g.ItemProps, 2);
  }));
  PutItem(2, 1, banned, true, true);
  PutItem(2, 2, staff, true);
  g.GameState[GameState::MessageTime] = 10000;
  EXPECT_TRUE(RunChara("type 3\ntype 4\ntype 1\n" + testing_support::GridAndShot("taken_off") + "type x\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\n"));
  g.GameState[GameState::MessageTime] = 0;
  EXPECT_TRUE(testing_support::ScreenIs("taken_off", R"(
  Character  No.  3          Name   KAI                       街にいる
  クラス   術士         レベル   1               性格   Ｇ    種族   平原族
  ＨＰ　        10 / 10               ＡＣ      10            正常
体力 10   健康 11   知識 12   信仰 13   敏捷 14   器用 15   幸運 16   魅力 17
    ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)      ( 0)
  経験値  0               所持金  100             倒したモンスター  0
   MACE
  *STAFF



                  武器 はどれを使用しますか ?             0   何も使用しない








                   アイテム (MACE) を外した
)"));
}

// The item lists' back button answers up to its right edge and its foot.
TEST(ItemListClicks, TheBackButtonAnswersUpToItsEdges) {
  struct Case {
    int x, y, value;
  };
  const Case cases[] = {{604, 260, 0}, {605, 260, -1}, {570, 283, 0}, {570, 284, -1}, {540, 240, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(ItemListChoices(1), c.x, c.y), c.value) << c.x << " " << c.y;
}

// The equipment lists answer clicks inside their rows and back button only:
// a hit puts the sword on (then "0" goes on to the next kind) or, on the back
// button, goes on with it off; a miss leaves the key after it to answer.
TEST_F(SheetScreenPins, TheEquipmentListsAnswerInsideTheirBoxes) {
  struct Case {
    int x, y;
    const char* after;
    float flags;
  };
  const Case cases[] = {
      {170, 240, "type 0\n", 1110}, {169, 240, "type 0\n", 110},   // the row's left edge
      {300, 231, "type 0\n", 1110}, {300, 230, "type 0\n", 110},   // its top
      {300, 253, "type 0\n", 1110}, {300, 254, "type 0\n", 110},   // its foot
      {476, 200, "type 1\n", 110},  {475, 200, "type 1\n", 1110},  // the back button's left edge
      {628, 200, "type 1\n", 110},  {629, 200, "type 1\n", 1110},  // its right edge
      {550, 192, "type 1\n", 110},  {550, 191, "type 1\n", 1110},  // its top
      {550, 222, "type 1\n", 110},  {550, 223, "type 1\n", 1110},  // its foot
  };
  for (const Case& c : cases) {
    MakeParty(1);
    PutItem(0, 1, Weapon(), true, false);
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    EXPECT_TRUE(RunChara("type 4\nclick " + at + "\n" + c.after + "type 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\n"))
        << at;
    EXPECT_EQ(Flags(0, 1), c.flags) << "a click at " << at;
  }
}

// The sheet from the walk in the window: a process of its own, as every test
// that opens the window has (the suite's name starting with Window says so).
class WindowSheetScreenPins : public SheetScreenPins {};

// The window sleeps from one prompt to the next and wakes just as each is
// due: read at each of its sleeps, row 23 shows nothing, then the two
// prompts by turns. The key comes once four prompts have shown, or after ten
// sleeps whatever they showed (a prompt missed at its time comes again only
// after the count starts again, 400 passes on).
TEST_F(WindowSheetScreenPins, FromTheWalkTheWindowWakesForEachPrompt) {
  MakeParty(1);
  g.GameState[GameState::MouseY] = 0;
  g.GameState[GameState::CharaFromWalk] = 1;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  std::vector<std::string> shown;
  int sleeps = 0;
  bool returned = false;
  con::RunWindow(1, argv, [&] {
    InstallMouseClickHandler(g);
    con::testing::SetWindowSleepHook([&](bool forInput) {
      if (!forInput) return;
      const std::string prompt = Cells(23, 30, 17);
      if (shown.empty() || shown.back() != prompt) shown.push_back(prompt);
      if (++sleeps == 10 || shown.size() == 5) con::testing::WindowText("k");
    });
    CHARA(g);
    con::testing::SetWindowSleepHook({});
    returned = true;
    return 0;
  });
  EXPECT_TRUE(returned);
  const std::string none(17, ' ');
  const std::vector<std::string> expected = {none, std::string(kHitAnyKey), std::string(kClickLeftButton),
                                             std::string(kHitAnyKey), std::string(kClickLeftButton)};
  EXPECT_EQ(shown, expected);
}

// A miracle cast from the sheet clears rows 13 to 22 whole and row 23 but
// for its last cell before anything is said; a miracle that can do nothing
// here says so on row 12 over what stood there.
TEST_F(SheetScreenPins, TheSheetsMiracleClearsTheLowerRowsBeforeItsRefusal) {
  MakeParty(1);
  g.PartyState[PartyState::Floor] = 3;
  g.SpellTable(1, SpellTable::Target) = 1;
  g.SpellTable(1, SpellTable::Power) = 1;  // a miracle idle outside a fight
  g.GameState[GameState::SpellCode] = 1;
  const std::string name = "sheet_miracle_refused.txt";
  CharaLocals c;
  RunScript(testing_support::PauseGridAndShot(name), [&] {
    con::Color(7);
    for (int row = 10; row <= 22; ++row) PrintAt(0, row, std::string(80, '#'));
    PrintAt(0, 23, std::string(79, '#'));
    PrintAt(79, 23, "#");
    MiracleSpell(g, c, 0);
  });
  std::vector<std::string> rows;
  std::string all = testing_support::ReadWholeFile(testing_support::OwnFile(name));
  for (size_t at = 0; (at = all.find('\n')) != std::string::npos; all.erase(0, at + 1)) rows.push_back(all.substr(0, at));
  ASSERT_EQ(rows.size(), 24u) << all;
  EXPECT_EQ(rows[12].substr(0, 21), std::string(21, '#')) << "the refusal's row keeps what stood before it";
  EXPECT_NE(rows[12].find("この場所では効果がない"), std::string::npos) << rows[12];
  for (int row = 13; row <= 22; ++row) EXPECT_EQ(rows[row], "") << row;
  EXPECT_EQ(rows[23], std::string(79, ' ') + "#");
}

}  // namespace sheet_screen_pins
}  // namespace game::testing
