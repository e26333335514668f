// CHARA run whole under the headless front end: the member choice, the
// sheet with its menu, the three ways callers use it, and each item action
// on a small party.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "runtime/random.h"
#include "frontend/frontend_testing.h"
#include "frontend/window_typist.h"
#include "game/features.h"
#include "game/member_caps.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "sheet/chara.h"
#include "sheet_fixture.h"

namespace game {
namespace {

using testing::SheetFixture;
using testing_support::DrawnText;
using testing_support::kAnyGround;

std::string Shot(const std::string& name) { return "shot " + testing_support::ScreenFile(name + ".png") + "\n"; }

class Chara : public SheetFixture {
 protected:
  // Three members: a fighter, a samurai (class 7, who may identify) and a mage.
  void MakeParty(int size = 3) {
    const char* names[] = {"アレク", "ベル", "カイ"};
    const int classes[] = {0, 7, 2};
    for (int i = 0; i < size; ++i) {
      MakeCharacter(i, names[i], classes[i], 1, 10, 10);
      for (int k = 0; k < Stat::Count; ++k) g.MemberStats(i, MemberStats::StatColumn(k)) = static_cast<float>(10 + k);
      Join(i);
    }
  }
  int Weapon(bool cursed, int from = 1) {
    return FindItem([cursed](Game& g) { return Category(g) == 0 && Cursed(g) == cursed && !g.ItemProps[1] && !g.ItemProps[2]; }, from);
  }
};

TEST_F(Chara, FromTheCampTheSheetAndMenuThenBackToTheChoiceAndOut) {
  MakeParty();
  PutItem(1, 1, static_cast<float>(Weapon(false)), true, true);
  g.MemberValues(1, MemberValues::Gold) = 50;
  const bool returned = RunChara("type 2\n" + Shot("sheet_menu") + "type 0\n" + Shot("sheet_back") + "type 0\n");
  EXPECT_TRUE(returned);
  EXPECT_EQ(g.GameState[GameState::ChooserExtra], 1) << "left at 1 for the caller to clear";
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 1);
}

TEST_F(Chara, TheMenuAsDrawnForAMemberWhoCannotAct) {
  MakeParty();
  g.MemberStats(1, MemberStats::Condition) = 101;  // paralysed
  PutItem(1, 1, static_cast<float>(Weapon(false)), true, false);
  bool returned = RunChara("type 2\ntype 1\ntype 5\ntype 8\n" + Shot("sheet_menu_paralysed") + "type b\ntype 0\n");
  EXPECT_TRUE(returned) << "refused choices keep the menu waiting";
}

TEST_F(Chara, AMemberNamedInAdvanceEndsAtTheFirstBack) {
  MakeParty(2);
  g.GameState[GameState::MouseY] = 2000;
  g.GameState[GameState::CharaFromWalk] = 0;
  EXPECT_TRUE(RunScript("key Enter\n", [&] { CHARA(g); }));
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 1);
  EXPECT_NE(Row(0).find("ベル"), std::string::npos) << "the sheet stays: no party panel";
}

// Each action clears the sheet's lower rows before its question, the last
// row of known spells (row 20) too.
TEST_F(Chara, EachActionClearsTheLastRowOfSpells) {
  const char* actions[] = {"type 2\n", "type 3\n", "type 5\n", "type 7\n", "type 8\n"};
  for (const char* action : actions) {
    g = Game{};
    SetUp();
    MakeParty(3);
    for (int p = 1; p <= 8; ++p) SetSpellKnown(g, 1, p, true);  // the eighth on row 20
    g.MemberValues(1, MemberValues::Gold) = 10;
    PutItem(1, 1, static_cast<float>(Weapon(false)), false);
    const std::string name = std::string("sheet_cleared_") + action[5];
    RunChara(testing_support::Captured(std::string("type 2\n") + action + "CAPTURE\n", name));
    const std::string eighth = con::ToUtf8(g.SpellNames[8].substr(0, std::min<size_t>(8, g.SpellNames[8].size())));
    const std::string grid = testing_support::GridText(name);
    const size_t row20 = [&] {
      size_t at = 0;
      for (int r = 0; r < 20; ++r) at = grid.find('\n', at) + 1;
      return at;
    }();
    EXPECT_EQ(grid.substr(row20, grid.find('\n', row20) - row20).find(eighth), std::string::npos) << action << grid;
  }
}

// A caller names a position as MouseY = 1000 x position; anything below
// 1000 is a pixel row, and the player chooses.
TEST_F(Chara, APositionIsNamedFromMouseY1000Up) {
  MakeParty(2);
  struct Case {
    float mouseY;
    const char* script;
    float member;
  };
  const Case cases[] = {{999, "type 2\ntype 0\ntype 0\n", 1}, {1000, "key Enter\n", 0}, {2999, "key Enter\n", 1}};
  for (const Case& c : cases) {
    g.GameState[GameState::MouseY] = c.mouseY;
    g.GameState[GameState::CharaFromWalk] = 0;
    g.GameState[GameState::CurrentMember] = -1;
    EXPECT_TRUE(RunScript(c.script, [&] { CHARA(g); })) << c.mouseY;
    EXPECT_EQ(g.GameState[GameState::CurrentMember], c.member) << c.mouseY;
  }
}

TEST_F(Chara, FromTheWalkEachSheetWaitsForAKeyOrClick) {
  MakeParty(1);
  g.GameState[GameState::MouseY] = 0;
  g.GameState[GameState::CharaFromWalk] = 1;
  EXPECT_TRUE(RunScript("wait 60\nclick 5 5\n", [&] { CHARA(g); }));
  EXPECT_EQ(Cells(23, 30, 17), "   Hit Any Key   ");
}

// The two prompts take turns every 40 passes and the count starts again
// after 400: the prompt after the 399th pass's comes 41 passes later.
TEST_F(Chara, FromTheWalkThePromptsStartAgainAfterFourHundredPasses) {
  MakeParty(1);
  struct Case {
    int wait;
    std::string_view prompt;
  };
  const Case cases[] = {{198, kClickLeftButton}, {199, kHitAnyKey}, {439, kClickLeftButton}, {440, kHitAnyKey}};
  for (const Case& c : cases) {
    g.GameState[GameState::MouseY] = 0;
    g.GameState[GameState::CharaFromWalk] = 1;
    EXPECT_TRUE(RunScript("wait " + std::to_string(c.wait) + "\nclick 5 5\n", [&] { CHARA(g); })) << c.wait;
    EXPECT_EQ(Cells(23, 30, 17), c.prompt) << c.wait;
  }
}

// The sheet in the window: a process of its own, as every test that opens
// the window has (the suite's name starting with Window says so).
class WindowChara : public Chara {};

// In the window the sheet's wait sleeps until its prompt is due to change
// (every 40 hundredths) rather than waking every hundredth; a key ends it.
TEST_F(WindowChara, FromTheWalkTheWindowSleepsBetweenThePrompts) {
  MakeParty(1);
  g.GameState[GameState::MouseY] = 0;
  g.GameState[GameState::CharaFromWalk] = 1;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  char name[] = "vorlanis";
  char* argv[] = {name, nullptr};
  int64_t sleeps = -1;
  double span = 0;
  bool returned = false;
  con::RunWindow(1, argv, [&] {
    InstallMouseClickHandler(g);
    const int64_t before = con::testing::WindowSleeps();
    const auto start = std::chrono::steady_clock::now();
    {
      // 1.2 s after the sheet first falls asleep waiting for the key.
      console_test::WindowTypist typist("k", 1200);
      CHARA(g);
    }
    span = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sleeps = con::testing::WindowSleeps() - before;
    returned = true;
    return 0;
  });
  EXPECT_TRUE(returned);
  // Polling each hundredth would make over a hundred.
  EXPECT_LE(sleeps, 5 + static_cast<int64_t>(4 * span)) << span << " s";
}

TEST_F(Chara, GivingItemsMovesTheirFlagsAndKeepsBothPacked) {
  MakeParty(2);
  const float a = static_cast<float>(Weapon(false)), b = static_cast<float>(Weapon(false, 30)),
              c = static_cast<float>(Weapon(true));
  PutItem(0, 1, a, true);
  PutItem(0, 2, b, true, true);
  PutItem(0, 3, c, false, false, true);
  PutItem(1, 1, 9916, false);
  // Slot 3 first (an unidentified item with the curse digit), then slot 2
  // (worn: refused), then slot 1; the worn one is all that is left.
  EXPECT_TRUE(RunChara("type 1\ntype 3\ntype 3\ntype 2\ntype 1\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), b);
  EXPECT_EQ(Flags(0, 1), 1110);
  for (int n = 2; n <= 8; ++n) {
    EXPECT_EQ(Item(0, n), 0);
    EXPECT_EQ(Flags(0, n), 9 + n) << "the stats stay";
  }
  EXPECT_EQ(Item(1, 2), c);
  EXPECT_EQ(Flags(1, 2), 10011);
  EXPECT_EQ(Item(1, 3), a);
  EXPECT_EQ(Flags(1, 3), 112);
}

TEST_F(Chara, AGiftFillsTheGapOfAMemberWhoseLastSlotIsTaken) {
  MakeParty(3);
  const float a = static_cast<float>(Weapon(false));
  PutItem(0, 1, a, true);
  for (int n = 2; n <= 8; ++n) PutItem(1, n, 0, true);  // slot 1 free, seven broken items behind it
  EXPECT_TRUE(RunChara("type 1\ntype 3\ntype 2\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), 0);
  EXPECT_EQ(Item(1, 1), a);
  EXPECT_EQ(Flags(1, 1), 110);
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(Flags(1, n), 109 + n) << n;
}

TEST_F(Chara, GivingToAFullMemberOfThreeIsRefusedAndTheChoiceStays) {
  MakeParty(3);
  PutItem(0, 1, static_cast<float>(Weapon(false)), true);
  for (int n = 1; n <= 8; ++n) PutItem(2, n, 0, true);  // eight broken items
  EXPECT_TRUE(RunChara("type 1\ntype 3\n" + Shot("give_item_choice") + "type 1\ntype 3\ntype 2\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), 0);
  EXPECT_NE(Item(1, 1), 0);
}

TEST_F(Chara, GivingMoneyAllOrATypedAmount) {
  MakeParty(3);
  g.MemberValues(0, MemberValues::Gold) = 100;
  g.MemberValues(2, MemberValues::Gold) = 1;
  // Position 3, a typed amount: "-5" and "200" are asked again, "2.5" moves
  // its whole part only.
  EXPECT_TRUE(RunChara("type 1\ntype 2\ntype 3\ntype 2\ntype -5\nkey Enter\ntype 200\nkey Enter\n" + Shot("give_gold") +
                       "type 2.5\nkey Enter\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 98);
  EXPECT_EQ(g.MemberValues(2, MemberValues::Gold), 3);
  // Party of two: everything to the other member, refused past the cap.
  con::Cls();
  g.PartyState[PartyState::Count] = 2;
  g.MemberValues(1, MemberValues::Gold) = kGoldCap - 97;
  EXPECT_TRUE(RunChara("type 1\ntype 2\ntype 1\ntype 0\ntype 2\nkey Enter\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), kGoldCap - 97) << "one unit too many";
  g.MemberValues(0, MemberValues::Gold) = 97;
  EXPECT_TRUE(RunChara("type 1\ntype 2\nclick 200 373\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), kGoldCap);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
}

// A typed amount may fill the receiver's gold to the cap exactly, not one
// piece more.
TEST_F(Chara, ATypedAmountMayFillTheGoldCapExactly) {
  MakeParty(2);
  g.MemberValues(0, MemberValues::Gold) = 100;
  g.MemberValues(1, MemberValues::Gold) = kGoldCap - 97;
  EXPECT_TRUE(RunChara("type 1\ntype 2\ntype 2\ntype 98\nkey Enter\ntype 97\nkey Enter\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), kGoldCap);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 3);
}

TEST_F(Chara, ATypedAmountMayBeAllTheGiversGold) {
  MakeParty(2);
  g.MemberValues(0, MemberValues::Gold) = 50;
  EXPECT_TRUE(RunChara("type 1\ntype 2\ntype 2\ntype 50\nkey Enter\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.MemberValues(1, MemberValues::Gold), 50);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
}

// A full pack gives from its first slot: the other seven move up, the last
// one too, and slot 8 is left empty.
TEST_F(Chara, GivingFromAFullPackMovesTheLastItemUp) {
  MakeParty(2);
  for (int n = 1; n <= 8; ++n) PutItem(0, n, static_cast<float>(10 + n), true);
  EXPECT_TRUE(RunChara("type 1\ntype 3\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(1, 1), 11);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(Item(0, n), 11 + n) << n;
  EXPECT_EQ(Item(0, 8), 0);
}

TEST_F(Chara, EquippingACursedItemKeepsItOn) {
  MakeParty(2);
  const float sword = static_cast<float>(Weapon(false)), blade = static_cast<float>(Weapon(true));
  PutItem(0, 1, sword, true, true);
  PutItem(0, 2, blade, false);
  // Weapons: two buttons; the cursed one is chosen; no other category.
  EXPECT_TRUE(RunChara("type 1\ntype 4\n" + Shot("equip_weapons") + "type 2\ntype 0\ntype 0\n"));
  EXPECT_EQ(Flags(0, 1), 110) << "the sword came off";
  EXPECT_EQ(Flags(0, 2), 1011) << "the blade is on, still unidentified";
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Weapon), blade) << "combat values rebuilt";
  // Next time the weapons are passed over with the notice; "1" means nothing there.
  EXPECT_TRUE(RunChara("type 1\ntype 4\ntype 0\ntype 0\n"));
  EXPECT_EQ(Flags(0, 1), 110);
  EXPECT_EQ(Flags(0, 2), 1011);
}

// Equipping looks at all eight slots and offers all seven categories, the
// rings last; a key that names no row leaves the question waiting.
TEST_F(Chara, EquippingReachesTheLastSlotAndTheLastCategory) {
  const float plain = static_cast<float>(Weapon(false)), blade = static_cast<float>(Weapon(true));
  const float far = static_cast<float>(Weapon(false, 1000));  // its thousands digit read as flags: worn
  const float ring = static_cast<float>(FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); }));
  const float forMages = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 0 && !Cursed(g) && !ItemBansClass(g.ItemProps, 2);
  }));
  const float notForMages = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 0 && !Cursed(g) && ItemBansClass(g.ItemProps, 2);
  }));
  struct Case {
    const char* what;
    std::function<void()> put;
    const char* keys;
    float flags1, flags8;  // slots 1 and 8 afterwards (stats 10 and 17)
  };
  const std::vector<Case> cases = {
      {"a weapon in slot 8, behind a broken item",
       [&] {
         PutItem(0, 1, 0, true);
         PutItem(0, 8, plain, true);
       },
       "type 1\n", 110, 1117},
      {"a cursed weapon worn in slot 8 holds the weapons",
       [&] {
         PutItem(0, 1, plain, true, true);
         PutItem(0, 8, blade, true, true);
       },
       "type 1\n", 1110, 1117},
      {"a ring, the last category", [&] { PutItem(0, 1, ring, true); }, "type 1\n", 1110, 17},
      {"a key naming no row", [&] { PutItem(0, 1, plain, true); }, "type x\ntype 1\n", 1110, 17},
      {"a banned weapon worn in slot 8 comes off",
       [&] {
         g.MemberStats(0, MemberStats::ClassCode) = 102;
         PutItem(0, 1, forMages, true);
         PutItem(0, 8, notForMages, true, true);
       },
       "type 1\n", 1110, 117},
      // Read as a ninth slot, the hit points would be a worn cursed blade
      // (slot 1's number as its flags).
      {"the hit points after slot 8 are no item",
       [&] {
         g.MemberStats(0, MemberStats::HPPieces) = blade;
         PutItem(0, 1, far, true);
       },
       "type 1\n", 1110, 17},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    MakeParty(1);
    c.put();
    const float item1 = Item(0, 1);
    EXPECT_TRUE(RunChara(std::string("type 4\n") + c.keys + "type 0\n")) << c.what;
    EXPECT_EQ(Item(0, 1), item1) << c.what;
    EXPECT_EQ(Flags(0, 1), c.flags1) << c.what;
    EXPECT_EQ(Flags(0, 8), c.flags8) << c.what;
  }
}

TEST_F(Chara, EquippingNothingTakesTheCategoryOff) {
  MakeParty(2);
  const float sword = static_cast<float>(Weapon(false));
  PutItem(0, 1, sword, true, true);
  EXPECT_TRUE(RunChara("type 1\ntype 4\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Flags(0, 1), 110);
}

TEST_F(Chara, PuttingOnAWeaponTakesOffABannedOneAndSaysSo) {
  MakeParty(3);
  // The mage, member 3, wears a weapon its class may not use.
  const float banned = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 0 && !Cursed(g) && ItemBansClass(g.ItemProps, 2);
  }));
  const float staff = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 0 && !Cursed(g) && !ItemBansClass(g.ItemProps, 2);
  }));
  PutItem(2, 1, banned, true, true);
  PutItem(2, 2, staff, true);
  g.GameState[GameState::MessageTime] = 10000;  // the notice waits to be read
  const std::string grid = testing_support::OwnFile("take_off.txt");
  EXPECT_TRUE(RunChara("type 3\ntype 4\ntype 1\ngrid " + grid + "\ntype x\ntype 0\ntype 0\n"));
  const std::string shown = testing_support::ReadWholeFile(grid);
  std::filesystem::remove(grid);
  EXPECT_NE(shown.find("を外した"), std::string::npos);
  g.GameState[GameState::MessageTime] = 0;
  EXPECT_EQ(Flags(2, 1), 110) << "the weapon the mage may not use came off";
  EXPECT_EQ(Flags(2, 2), 1111);
  // With nothing chosen, the banned weapon stays the only one worn.
  PutItem(2, 1, banned, true, true);
  PutItem(2, 2, staff, true, true);
  EXPECT_TRUE(RunChara("type 3\ntype 4\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Flags(2, 1), 1110);
  EXPECT_EQ(Flags(2, 2), 111);
}

TEST_F(Chara, AWornCursedRingBlocksTheRingsAndTakesNothingOff) {
  MakeParty(2);
  const float ring = static_cast<float>(FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); }));
  const float cursed = static_cast<float>(FindItem([](Game& g) { return Category(g) == 5 && Cursed(g); }));
  PutItem(0, 1, ring, true, true);
  PutItem(0, 2, cursed, true, true, true);
  EXPECT_TRUE(RunChara("type 1\ntype 4\ntype 0\ntype 0\n"));
  EXPECT_EQ(Flags(0, 1), 1110) << "the ring before the cursed one stays on";
  EXPECT_EQ(Flags(0, 2), 11111);
}

TEST_F(Chara, DiscardingAsksAndMovesTheRestUp) {
  MakeParty(2);
  const float a = static_cast<float>(Weapon(false)), b = static_cast<float>(Weapon(false, 30));
  PutItem(0, 1, a, true, true);
  PutItem(0, 2, 0, true);  // broken: no question
  PutItem(0, 3, b, false);
  PutItem(0, 4, 9916, true);
  g.GameState[GameState::ConfirmDiscard] = 0;
  // Worn slot 1 refused; broken slot 2 goes at once; then slot 3 (now b)
  // is asked: "n", then again "y"; slot 3 (the rod) asked as "ROD".
  EXPECT_TRUE(RunChara("type 1\ntype 7\ntype 1\ntype 2\ntype 2\ntype n\ntype 2\n" + Shot("discard_question") + "grid " +
                       testing_support::ScreenFile("discard_question.txt") + "\n" +
                       "click 250 340\ntype 2\ntype y\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), a);
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(Flags(0, n), 9 + n);
  EXPECT_EQ(Item(0, 2), 0);
}

TEST_F(Chara, AnIdentifiedItem10000IsListedSoEachRowStaysItsSlot) {
  MakeParty(2);
  const float a = static_cast<float>(Weapon(false));
  PutItem(0, 1, 10000, true);
  PutItem(0, 2, a, true);
  g.GameState[GameState::ConfirmDiscard] = 1;
  EXPECT_TRUE(RunChara("type 1\ntype 7\ntype 2\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), 10000) << "row 2 is slot 2: the amulet in slot 1 stays";
  EXPECT_EQ(Item(0, 2), 0);
}

TEST_F(Chara, ARodIdentifiesThePartyAndBreaks) {
  MakeParty(2);
  g.PartyState[PartyState::Floor] = 3;
  const float b = static_cast<float>(Weapon(true));
  PutItem(0, 1, 9916, false);
  PutItem(1, 1, b, false, true, true);
  PutItem(1, 2, 0, true);
  PutItem(1, 8, b, false);
  g.MemberStats(1, MemberStats::HPPieces) = 12;  // the column after slot 8
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\n" + Shot("mystic_rod") + "type x\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), 0);
  EXPECT_EQ(Flags(0, 1), 110) << "broken";
  EXPECT_EQ(Flags(1, 1), 11110) << "identified, still worn and cursed";
  EXPECT_EQ(Flags(1, 2), 111) << "broken items are left alone";
  EXPECT_EQ(Flags(1, 8), 117) << "the last slot too";
  EXPECT_EQ(Item(1, 1), b) << "the hit points are no item: slot 1's number, read as their flags, stays";
  // The seventh and last flash (colour 15) stands while the message waits.
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile("mystic_rod.png"), width, height, rgb));
  EXPECT_EQ(rgb[5 * static_cast<size_t>(width) + 5], con::PaletteRgb(15));
}

TEST_F(Chara, AStoneSetsItsEffectForSomeFights) {
  MakeParty(2);
  g.PartyState[PartyState::Floor] = 3;
  for (const float stone : {9909.0f, 9910.0f}) {
    PutItem(0, 1, stone, true);
    EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\nclick 3 3\ntype 0\ntype 0\n"));
    const int effect = static_cast<int>(g.GameState[GameState::StoneEffect]);
    EXPECT_EQ(effect % 10, static_cast<int>(stone) - 9908);
    EXPECT_GE(effect / 10, 4);
    EXPECT_LE(effect / 10, 8);
  }
}

// A known stone takes the one draw for its effect: 10 x (INT(draw x 5) + 4)
// plus its colour.
TEST_F(Chara, AKnownStonesEffectTakesOneDraw) {
  MakeParty(2);
  g.PartyState[PartyState::Floor] = 3;
  PutItem(0, 1, 9909, true);
  const uint32_t state = drawpin::StateFor({drawpin::Between(0.6L, 0.8L), drawpin::Between(0, 0.2L)});
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\nclick 3 3\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.GameState[GameState::StoneEffect], 71);
  EXPECT_EQ(drawpin::DrawsSince(state), 1);
}

// Going back from the scroll's target question leaves the scroll unread.
TEST_F(Chara, AScrollsTargetQuestionGoesBack) {
  MakeParty(2);
  PutItem(1, 1, 18, false);
  EXPECT_TRUE(RunChara("type 2\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(1, 1), 18);
}

TEST_F(Chara, AScrollCastsOnTheChosenMemberAndIsUsedUp) {
  MakeParty(2);
  g.GameState[GameState::SpellCode] = 0;
  PutItem(1, 1, 18, false);  // grade 0: always used up
  g.GameState[GameState::MouseY] = 0;
  EXPECT_TRUE(RunChara("type 2\ntype 5\ntype 1\n" + Shot("chara_scroll_target") + "type 1\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.GameState[GameState::CasterTarget], 100) << "member in roster slot 1 on roster slot 0";
  EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 1);
  EXPECT_EQ(g.GameState[GameState::ItemCast], 0);
  EXPECT_EQ(Item(1, 1), 0);
  EXPECT_EQ(Flags(1, 1), 110);
}

// A scroll whose spell is lost, to the square or to a sealed floor, tells the
// player so in the reader's name and is still rolled for, with the one draw
// of that roll and no other.
TEST_F(Chara, AScrollReadWhereSpellsAreLostSaysSoAndMayBeUsedUp) {
  struct Case {
    float square, seal, item;
    bool usedUp;
  };
  // Item 18 (grade 0) is always used up, item 9018 (grade 9) 46 times in 100:
  // both read spell 1 on a member.
  const Case cases[] = {{105, 0, 18, true},  {105, 0, 9018, true}, {105, 0, 9018, false},
                        {0, 1, 9018, true},  {0, 1, 9018, false}};
  const std::string grid = testing_support::OwnFile("seal_scroll.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.square) + " " + std::to_string(c.seal) + " " + std::to_string(c.item));
    g.PartyState[PartyState::Count] = 0;
    MakeParty(2);
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 1207;
    g.FloorMap(12, 7, 0) = c.square;
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    g.GameState[GameState::SpellCode] = 0;
    g.GameState[GameState::MessageTime] = 10000;
    PutItem(1, 1, c.item, false);
    uint32_t state = 1;
    for (;; ++state) {
      con::SetRndState(state);
      if ((con::Int(con::Rnd() * 100) < 46 || c.item == 18) == c.usedUp) break;
    }
    con::SetRndState(state);
    EXPECT_TRUE(RunChara("type 2\ntype 5\ntype 1\ntype 1\ngrid " + grid + ".cast\nkey Enter\ngrid " + grid +
                         "\n" + Shot("sheet_scroll_lost") + "key Enter\ntype 0\ntype 0\n"));
    const uint32_t after = con::RndState();
    con::SetRndState(state);
    con::Rnd();
    EXPECT_EQ(after, con::RndState()) << "the roll's draw alone";
    const std::string cast = testing_support::ReadWholeFile(grid + ".cast");
    const std::string lost = testing_support::ReadWholeFile(grid);
    EXPECT_NE(cast.find("ベル は " + con::ToUtf8(g.SpellNames[1])), std::string::npos) << cast;
    EXPECT_NE(lost.find("しかし呪文は失われている"), std::string::npos) << lost;
    EXPECT_EQ(Item(1, 1), c.usedUp ? 0 : c.item);
    EXPECT_EQ(Flags(1, 1), c.usedUp ? 110 : 10);
    EXPECT_EQ(g.GameState[GameState::ItemCast], 0);
    EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 1);
  }
  std::filesystem::remove(grid);
  std::filesystem::remove(grid + ".cast");
}

TEST_F(Chara, AnUnwornRingCannotBeUsed) {
  MakeParty(2);
  const float ring = static_cast<float>(FindItem([](Game& g) { return Category(g) == 5; }));
  PutItem(0, 1, ring, true);
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), ring);
}

TEST_F(Chara, AReturnRingInTownIsRefusedAndKept) {
  MakeParty(2);
  const float ring = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 5 && static_cast<int>(g.ItemProps[ItemProps::MiracleUse]) % 100 == 9;
  }));
  PutItem(0, 1, ring, true, true);
  // Refused, the item prompt comes back; then out of the list, the menu and the choice.
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(Item(0, 1), ring);
  EXPECT_EQ(Flags(0, 1), 1110) << "still identified and worn";
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
}

// Town is floor 0 and only floor 0: a scroll of a spell kept from the town is
// refused there without a draw, and read from floor 1 on, then rolled for.
TEST_F(Chara, AScrollKeptFromTheTownIsReadFromFloorOne) {
  const float scroll = static_cast<float>(FindItem([](Game& g) {
    const int spell = static_cast<int>(g.ItemProps[ItemProps::SpellUse]) % 100;
    const int e = static_cast<int>(g.SpellTable(spell, SpellTable::Effect));
    const bool townOnly = spell <= 30 ? (e == 3 || e == 13 || e == 14 || e == 16) : e >= 14 && e != 15;
    return Category(g) == ItemCategory::BagOrScroll && spell > 0 && townOnly &&
           g.ItemProps[ItemProps::SpellUse] >= 10000;  // always used up
  }));
  struct Case {
    float floor;
    bool read;
  } cases[] = {{0, false}, {1, true}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    g.PartyState[PartyState::Count] = 0;
    MakeParty(2);
    g.PartyState[PartyState::Floor] = c.floor;
    g.PartyState[PartyState::Position] = 1207;
    g.GameState[GameState::SpellCode] = 0;
    PutItem(1, 1, scroll, true);
    const uint32_t state = con::RndState();
    EXPECT_TRUE(RunChara("type 2\ntype 5\ntype 1\ntype 0\ntype 0\ntype 0\n"));
    EXPECT_EQ(Item(1, 1), c.read ? 0 : scroll);
    if (!c.read) {
      EXPECT_EQ(drawpin::DrawsSince(state), 0);
    }
    EXPECT_EQ(g.PartyState[PartyState::Floor], c.floor);
  }
}

// An unidentified weapon is listed by its kind; once put on, its curse names
// it in full.
TEST_F(Chara, PuttingOnAnUnidentifiedCursedWeaponNamesItInFull) {
  MakeParty(1);
  const float cursed = static_cast<float>(FindItem([](Game& g) { return Category(g) == 0 && Cursed(g); }));
  PutItem(0, 1, cursed, false);
  const std::string fullName = ItemNameOf(g, cursed);
  const std::string listedName = ItemNameOf(g, cursed + 10000);
  ASSERT_NE(fullName, listedName);
  g.GameState[GameState::MessageTime] = 10000;  // the notice waits to be read
  const std::string list = testing_support::OwnFile("cursed_list.txt");
  const std::string notice = testing_support::OwnFile("cursed_notice.txt");
  EXPECT_TRUE(RunChara("type 1\ntype 4\ngrid " + list + "\ntype 1\ngrid " + notice + "\ntype x\ntype 0\ntype 0\n"));
  g.GameState[GameState::MessageTime] = 0;
  const std::string listed = testing_support::ReadWholeFile(list), told = testing_support::ReadWholeFile(notice);
  EXPECT_NE(listed.find(listedName), std::string::npos) << listed;
  EXPECT_NE(told.find("アイテム (" + fullName + ") は呪われている !"), std::string::npos) << told;
  EXPECT_EQ(Flags(0, 1), 1010) << "worn, still unidentified";
}

// The miracle of a ring works on its own wearer, whoever stands where.
TEST_F(Chara, ARingsMiracleRaisesItsWearersHitPoints) {
  MakeParty(3);
  const float ring = static_cast<float>(FindItem([](Game& g) {
    return Category(g) == 5 && static_cast<int>(g.ItemProps[ItemProps::MiracleUse]) % 100 == 10;
  }));
  PutItem(1, 1, ring, true, true);
  g.GameState[GameState::EncounterKind] = 3;  // what a fight left in the cell does not matter
  const double before[] = {g.MemberValues(0, MemberValues::MaxHP), g.MemberValues(1, MemberValues::MaxHP),
                           g.MemberValues(2, MemberValues::MaxHP)};
  EXPECT_TRUE(RunChara("type 2\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_EQ(g.MemberValues(0, MemberValues::MaxHP), before[0]);
  EXPECT_GE(g.MemberValues(1, MemberValues::MaxHP), before[1] + 10);
  EXPECT_LE(g.MemberValues(1, MemberValues::MaxHP), before[1] + 20);
  EXPECT_EQ(g.MemberValues(2, MemberValues::MaxHP), before[2]);
  // Worn by the last of the party, it works as well.
  PutItem(2, 1, ring, true, true);
  EXPECT_TRUE(RunChara("type 3\ntype 6\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  EXPECT_GE(g.MemberValues(2, MemberValues::MaxHP), before[2] + 10);
}

TEST_F(Chara, TheFeaturesViewMarksEachChoice) {
  MakeParty(2);
  const int chosen[7] = {1, 2, 0, 4, 3, 1, 2};
  for (int group = 0; group < 7; ++group) g.MemberFeatures(0, group) = static_cast<float>(chosen[group]);
  const std::string picture = testing_support::OwnFile("features_view.png");
  EXPECT_TRUE(RunChara("type 1\ntype 9\nshot " + picture + "\ngrid " + testing_support::ScreenFile("features.txt") +
                       "\nclick 3 3\ntype 0\ntype 0\n"));
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(picture, width, height, rgb));
  auto at = [&](int x, int y) { return rgb[static_cast<size_t>(y) * width + x]; };
  // A mark is a button: its frame in colour 15 and its inside in colour 1,
  // over the row above the choice's text; an unmarked choice stays black there.
  for (int group = 0; group < 7; ++group) {
    for (int k = 0; k < (group == 0 ? 4 : 5); ++k) {
      const bool marked = k == chosen[group];
      const int x = 128 * k + 12, y = 13 + 54 * group;
      EXPECT_EQ(at(x, y), con::PaletteRgb(marked ? 15 : 0)) << "group " << group << " choice " << k;
      EXPECT_EQ(at(x + 104, y + 27), con::PaletteRgb(marked ? 15 : 0)) << "group " << group << " choice " << k;
      EXPECT_EQ(at(x + 2, y + 2), con::PaletteRgb(marked ? 1 : 0)) << "group " << group << " choice " << k;
    }
  }
}

// A value past a group's last choice (group 0 has four) marks no fifth box.
TEST_F(Chara, TheFeaturesViewMarksNothingPastAGroupsChoices) {
  MakeParty(2);
  g.MemberFeatures(0, 0) = 4;
  const std::string picture = testing_support::OwnFile("features_view_past.png");
  EXPECT_TRUE(RunChara("type 1\ntype 9\nshot " + picture + "\nclick 3 3\ntype 0\ntype 0\n"));
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(picture, width, height, rgb));
  EXPECT_EQ(rgb[13 * static_cast<size_t>(width) + 128 * 4 + 12], con::PaletteRgb(0));
}

// The member choice clears the caller's last three rows, or from the walk the
// whole screen, and draws its buttons from y 300.
TEST_F(Chara, TheMemberChoiceClearsWhatTheCallerLeft) {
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
    MakeFighters(2);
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

// The features view of a member with every feature at its first setting
// sends the player to the guild, beside the blinking prompt.
TEST_F(Chara, TheFeaturesViewOfTheFirstSettingsPointsToTheGuild) {
  MakeFighters(1);
  SetDefaultFeatures(g, 0);
  EXPECT_TRUE(RunChara("type 9\nwait 60\n" + testing_support::GridAndShot("features_default") + "type x\ntype 0\n"));
  const std::string grid = testing_support::GridText("features_default");
  EXPECT_TRUE(grid.ends_with("\n    変更は冒険者ギルドで" + std::string(37, ' ') + "Click Left Button\n")) << grid;
}

// Each marked choice of the features view is framed whole: its right edge at
// x 128 k + 116 and its foot at y 54 g + 40, nothing beyond.
TEST_F(Chara, TheFeaturesViewFramesEachMarkWhole) {
  MakeFighters(1);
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

// Putting a weapon on takes off the worn one the class may not use, and says
// so under the list until a key.
TEST_F(Chara, TheTakenOffNoticeStandsUnderTheList) {
  MakeFighters(3);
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

// The equipment lists answer clicks inside their rows and back button only:
// a hit puts the sword on (then "0" goes on to the next kind) or, on the back
// button, goes on with it off; a miss leaves the key after it to answer.
TEST_F(Chara, TheEquipmentListsAnswerInsideTheirBoxes) {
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
    MakeFighters(1);
    PutItem(0, 1, PlainWeapon(), true, false);
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    EXPECT_TRUE(RunChara("type 4\nclick " + at + "\n" + c.after + "type 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\ntype 0\n"))
        << at;
    EXPECT_EQ(Flags(0, 1), c.flags) << "a click at " << at;
  }
}

// The window sleeps from one prompt to the next and wakes just as each is
// due: read at each of its sleeps, row 23 shows nothing, then the two
// prompts by turns. The key comes once four prompts have shown, or after ten
// sleeps whatever they showed (a prompt missed at its time comes again only
// after the count starts again, 400 passes on).
TEST_F(WindowChara, FromTheWalkTheWindowWakesForEachPrompt) {
  MakeFighters(1);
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

}  // namespace
}  // namespace game
