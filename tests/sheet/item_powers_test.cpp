// Using an item's power from the sheet: a miracle stone's colour and its
// flash, a ring's miracle and a scroll's spell, each used up on its roll, and
// the rows each clears before it speaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/rare_items.h"
#include "sheet/chara_locals.h"
#include "sheet/item_powers.h"
#include "sheet_fixture.h"

namespace game::testing {
namespace {

using testing_support::DrawnText;
using testing_support::kAnyGround;

using ItemPowers = SheetFixture;

// An unknown stone's colour: INT(draw x 7) turns it, and a turn that lands
// on red (1) with the second draw over 3 tenths takes a third draw for one of
// the five colours from purple (2): 2 + INT(draw x 5).
TEST_F(ItemPowers, AnUnknownStonesColourAndItsDraws) {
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
    EXPECT_EQ(StoneColour(static_cast<float>(FirstStone + c.stone), false), c.colour) << c.stone << " " << c.third;
    EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.stone << " " << c.third;
  }
}

// A known stone flashes the whole picture in colour 2 x its colour + 3.
TEST_F(ItemPowers, AStoneFlashesInItsColour) {
  for (const int k : {0, 4, 6}) {
    MakeFighters(1);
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
TEST_F(ItemPowers, ARingsMiracleUsesItUpOnEveryDraw) {
  MakeFighters(2);
  const float ring = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 5 && static_cast<int>(g.ItemProps[ItemProps::MiracleUse]) % 100 == 10;
  }));
  for (const drawpin::Window roll : {drawpin::Under(1), drawpin::At(0.99L), drawpin::Between(0, 0.01L)}) {
    PutItem(1, 1, ring, true, true);
    const uint32_t state = drawpin::StateFor({drawpin::Any(), roll});
    EXPECT_TRUE(RunChara("type 2\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
    EXPECT_EQ(drawpin::DrawsSince(state), 2) << "the miracle's draw and the roll";
    EXPECT_EQ(Item(1, 1), 0) << roll;
  }
  // Worn by the first of the party, it works as well.
  PutItem(0, 1, ring, true, true);
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), 0);
  EXPECT_GT(g.MemberValues(0, MemberValues::MaxHP), 10);
}

// The miracle that takes the party back to town ends the sheet at once.
TEST_F(ItemPowers, TheReturnRingsMiracleEndsTheSheet) {
  MakeFighters(2);
  g.PartyState[PartyState::Floor] = 3;
  g.GameState[GameState::NoMapSave] = 1;
  PutItem(0, 1, ReturnRing(), true, true);
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\n"));
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
}

// A grade-0 scroll is used up on every draw of its roll, the last too.
TEST_F(ItemPowers, AGradeNoughtScrollIsUsedUpOnEveryDraw) {
  for (const drawpin::Window roll : {drawpin::Under(1), drawpin::At(0.99L)}) {
    MakeFighters(2);
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 1207;
    g.FloorMap(12, 7, 0) = 105;  // the square swallows the spell: the roll is the one draw
    g.GameState[GameState::SpellCode] = 0;
    PutItem(1, 1, 18, false);
    const uint32_t state = drawpin::StateFor({roll});
    EXPECT_TRUE(RunChara("type 2\ntype 5\ntype 1\ntype 1\nkey Enter\nkey Enter\ntype 0\ntype 0\n"));
    EXPECT_EQ(drawpin::DrawsSince(state), 1);
    EXPECT_EQ(Item(1, 1), 0) << roll;
  }
}

// A scroll's priest spell in the labyrinth is cast without a question on the
// reader (effects 13 to 17, and under 4 with target 1) or on the reader's
// party (target 3): the caster and target are both the reader's roster slot
// (1), or the slot and nobody.
TEST_F(ItemPowers, AScrollsSpellFindsItsTargetByItsEffect) {
  struct Case {
    int spell;  // its effect and target
    float casterTarget;
  };
  const Case cases[] = {{12, 101},  // 13, 3
                        {4, 101},   // 16, 1
                        {5, 101},   // 3, 1
                        {3, 100}};  // 3, 3
  for (const Case& c : cases) {
    MakeFighters(2);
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
TEST_F(ItemPowers, TheMiracleAndTheSpellsClearUnderTheItemList) {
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
    MakeFighters(2);
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 1207;
    g.GameState[GameState::SpellCode] = 0;
    g.GameState[GameState::MessageTime] = 10000;
    const int spell = c.spell;
    const float item = static_cast<float>(FindItem([spell](Game& g) {
      return Category(g) == ItemCategory::BagOrScroll && static_cast<int>(g.ItemProps[ItemProps::SpellUse]) % 100 == spell;
    }));
    PutItem(1, 1, item, true);
    PutItem(1, 4, PlainWeapon(), true);
    g.MemberStats(1, PointsNowColumn(0, 1)) = 1234;
    RunChara(testing_support::Captured(c.script, c.name) + "key Enter\nkey Enter\nkey Enter\ntype 0\ntype 0\ntype 0\ntype 0\n");
    g.GameState[GameState::MessageTime] = 0;
    EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected)) << c.name;
  }
}

// A miracle cast from the sheet clears rows 13 to 22 whole and row 23 but
// for its last cell before anything is said; a miracle that can do nothing
// here says so on row 12 over what stood there.
TEST_F(ItemPowers, TheSheetsMiracleClearsTheLowerRowsBeforeItsRefusal) {
  MakeFighters(1);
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

// Rows 10 to 23 are cleared whole before the miracle, whose own end clears
// only the middle of rows 7 to 21: row 9 keeps its text at both ends. The
// return to town ends the sheet, so nothing is drawn over them after.
TEST_F(ItemPowers, TheRingsMiracleClearsEveryRowBelow9) {
  MakeCharacter(0, "アレク", 0, 1, 5, 50);
  Join(0);
  g.PartyState[PartyState::Floor] = 3;
  g.GameState[GameState::NoMapSave] = 1;
  const int ring = FindItem([](Game& game) {
    return Category(game) == 5 && static_cast<int>(game.ItemProps[ItemProps::MiracleUse]) % 100 == 9;
  });
  PutItem(0, 1, static_cast<float>(ring), true, true);
  g.GameState[GameState::CurrentMember] = 0;
  CharaLocals c;
  c.chosenSlot = 1;
  con::Cls();
  testing_support::MarkRows(0, 23, 'x', 'o');
  // Used up never (0 in the hundreds), so that no broken ring is shown over the rows.
  ItemPropValues props = ItemPropsOf(static_cast<float>(ring));
  props[ItemProps::MiracleUse] = 9;
  PowerNext next = PowerNext::Prompt;
  ASSERT_TRUE(RunScript("", [&] { next = MiraclePower(g, c, props); }));
  EXPECT_EQ(next, PowerNext::End);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
  for (int r = 0; r < 24; ++r) {
    if (r == 18) continue;  // the party's one row, drawn again at the end
    std::string row = r < 10 ? testing_support::MarkedRow(r, 'x', 'o') : std::string(80, ' ');
    if (r >= 7 && r <= 9) row.replace(20, 50, 50, ' ');  // the miracle's own end
    EXPECT_EQ(con::GridRow(r), row) << r;
  }
}


}  // namespace
}  // namespace game::testing
