// Using an item on the chest: the member and item choice by key and click,
// the two scrolls that act, and the chance of using them up.
#include "monsters/chest_use_item.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/test_folder.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "monster_fixture.h"

namespace game {
namespace {

// The item list of the member chosen and the reading that the scroll gave,
// read whole.
constexpr char kUseItemList[] = R"(



                              どのアイテムを使いますか ?


                                              0   戻る
)";
constexpr char kUseItemRead[] = R"(






                                              0   戻る


                              罠は GAS BOMB WITH A LONG NAME です









                                                                   GAS BOMB WIT
)";


constexpr float kReadScroll = 258;      // scroll index 12, always used up
constexpr float kRemoveScroll = 478;    // scroll index 23, always used up
constexpr float kKeptReadScroll = 9258; // index 12, used up 46 times in 100

class UseItem : public testing::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    for (int k = 0; k < 15; ++k) g.TrapNames[k] = "TRAP" + std::to_string(k);
    g.TrapNames[3] = "GAS BOMB WITH A LONG NAME";
    g.PartyState[PartyState::Position] = 10000 + 5 * 100 + 7;
  }
  void Give(int slot, int k, float item, bool identified) {
    g.MemberStats(slot, MemberStats::ItemSlots + k - 1) = item;
    g.MemberStats(slot, MemberStats::SlotFlagsColumn(k)) = (identified ? 100 : 0) + 12;
  }
  // Runs ChestUseItem under a script from the random state `seed`.
  ChestStep Run(const std::string& script, uint32_t seed, std::string* grid = nullptr) {
    ChestStep step = ChestStep::Menu;
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      g.GameState[GameState::MessageTime] = 0;
      con::SetRndState(seed);
      step = ChestUseItem(g, f);
      if (grid) *grid = con::GridUtf8();
      return 0;
    });
    return step;
  }
  // A state whose next draw x 100 is below `below` (or not, when `want` is false).
  static uint32_t SeedWhere(bool want, double below, int skip = 0) {
    for (uint32_t seed = 1;; ++seed) {
      con::SetRndState(seed);
      for (int i = 0; i < skip; ++i) con::Rnd();
      if ((con::Rnd() * 100.0 < below) == want) return seed;
    }
  }
};

TEST_F(UseItem, ReadingTheTrapWithAListedScrollChosenByKey) {
  Member(0, "ONE", 0);
  Member(1, "TWO", 3);
  Give(1, 1, 5, true);
  Give(1, 2, kReadScroll, false);
  f.ChestTrap = 3;
  std::string grid;
  // Member 2, then "3" (no third row) and "1" (refused quietly), then the scroll.
  // Draw 1: the use-up (always); draw 2: a true reading below 95.
  const uint32_t seed = SeedWhere(true, 95, 1);
  const ChestStep step =
      Run("type 2\n" + testing_support::GridAndShot("use_item_list.txt") + "type 3\ntype 1\ntype 2\n", seed, &grid);
  EXPECT_TRUE(testing_support::ScreenIs("use_item_list.txt", kUseItemList));
  std::ofstream(testing_support::OwnFile("use_item_read.txt")) << grid;
  EXPECT_TRUE(testing_support::ScreenIs("use_item_read.txt", kUseItemRead));
  EXPECT_EQ(step, ChestStep::Menu);
  EXPECT_EQ(g.MemberStats(1, MemberStats::ItemSlots + 1), 0);  // used up: a broken item
  EXPECT_EQ(g.MemberStats(1, MemberStats::SlotFlagsColumn(2)), 112);
  EXPECT_EQ(g.MemberStats(1, MemberStats::ItemSlots), 5);
  const std::string reading = con::Sjis("罠は GAS BOMB WITH A LONG NAME です");
  EXPECT_EQ(con::GridRow(9).substr(30, reading.size()), reading);
  EXPECT_EQ(con::GridColour(30, 9), 6);
  EXPECT_EQ(con::GridRow(19).substr(67, 12), "GAS BOMB WIT");  // cut to 12 bytes in the panel field
  EXPECT_EQ(con::GridColour(67, 19), 7);
}

TEST_F(UseItem, ARandomReadingNeverShowsKindZeroAndMayClaimNoTrap) {
  Member(0, "ONE", 0);
  Give(0, 1, kReadScroll, true);
  f.ChestTrap = 0;
  for (uint32_t seed = 1, found = 0; found < 3 && seed < 5000; ++seed) {
    con::SetRndState(seed);
    con::Rnd();
    if (con::Rnd() * 100.0 < 95) continue;  // a true reading
    int shown;
    do shown = static_cast<int>(con::Rnd() * 15.0L + 1);
    while (shown == 5 || shown == 9 || shown == 12);
    ++found;
    Give(0, 1, kReadScroll, true);
    Run("type 1\n", seed);
    const std::string row9 = con::GridRow(9).substr(30);
    if (shown == 15) {
      EXPECT_EQ(row9.substr(0, 22), con::Sjis("罠は仕掛けられていない"));
      EXPECT_EQ(con::GridRow(18).substr(67, 8), con::Sjis("罠は無い"));
    } else {
      EXPECT_EQ(row9.substr(0, 5 + g.TrapNames[shown].size()), con::Sjis("罠は ") + g.TrapNames[shown]);
    }
  }
}

TEST_F(UseItem, RemovingTheTrapSucceedsOnHalfTheDrawsButNeverOnASealSquare) {
  // It fails when its draw x 100 is above 50: the draw of exactly a half
  // still succeeds. The scroll's own draw comes first. The floor's seal of
  // spells, which stops the disarm spell, does not stop the scroll.
  Member(0, "ONE", 0);
  struct Case { drawpin::Window draw; bool sealSquare, floorSealed; ChestStep step; const char* message; };
  for (const Case c : {Case{drawpin::Under(0.5L), false, false, ChestStep::Opening, "罠の解除に成功した"},
                       Case{drawpin::At(0.5L), false, false, ChestStep::Opening, "罠の解除に成功した"},
                       Case{drawpin::Over(0.5L), false, false, ChestStep::Menu, "罠は解除できなかった"},
                       Case{drawpin::Under(0.5L), true, false, ChestStep::Menu, "罠は解除できなかった"},
                       Case{drawpin::Under(0.5L), false, true, ChestStep::Opening, "罠の解除に成功した"}}) {
    Give(0, 1, kRemoveScroll, true);
    g.FloorMap(5, 7, 0) = c.sealSquare ? 105 : 1;
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.floorSealed ? 1 : 0;
    // A party of one: the list at once; a click on row 1 chooses the scroll.
    const uint32_t seed = drawpin::StateFor({drawpin::Any(), c.draw});
    const ChestStep step = Run("click 400 140\n", seed);
    EXPECT_EQ(step, c.step) << c.message;
    EXPECT_EQ(con::GridRow(9).substr(30, con::Sjis(c.message).size()), con::Sjis(c.message));
    EXPECT_EQ(drawpin::DrawsSince(seed), 2) << c.message;
  }
}

TEST_F(UseItem, AnIdentifyingScrollOnASealSquareReturnsSilentlyPerhapsUsedUp) {
  Member(0, "ONE", 0);
  Give(0, 1, kKeptReadScroll, true);
  g.FloorMap(5, 7, 0) = 5;
  const uint32_t kept = SeedWhere(false, 46);
  EXPECT_EQ(Run("type 1\n", kept), ChestStep::Menu);
  EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), kKeptReadScroll);
  EXPECT_EQ(con::GridRow(9), std::string(80, ' '));
  EXPECT_EQ(Run("type 1\n", SeedWhere(true, 46)), ChestStep::Menu);
  EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), 0);
}

// The reading is true under 95 in 100: a draw just under 0.95 reads the
// trap, the next one above draws a kind to show.
TEST_F(UseItem, TheScrollReadsTrueUnder95In100) {
  Member(0, "ONE", 0);
  f.ChestTrap = 3;
  struct Case { drawpin::Window draw; bool right; };
  for (const Case c : {Case{drawpin::Under(0.95L), true}, Case{drawpin::Over(0.95L), false}}) {
    Give(0, 1, kReadScroll, true);
    const uint32_t seed = drawpin::StateFor({drawpin::Any(), c.draw, drawpin::Below(4.0L / 15)});
    EXPECT_EQ(Run("type 1\n", seed), ChestStep::Menu);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.right ? 2 : 3) << c.right;
  }
}

// The kept scroll is used up while its draw x 100 is under 46: the draw
// just under 0.46 breaks it, the next one above keeps it.
TEST_F(UseItem, TheKeptScrollIsUsedUpUnderItsChance) {
  Member(0, "ONE", 0);
  g.FloorMap(5, 7, 0) = 5;  // a seal square: the reading itself is silent
  struct Case { drawpin::Window draw; float after; };
  for (const Case c : {Case{drawpin::Under(0.46L), 0}, Case{drawpin::Over(0.46L), kKeptReadScroll}}) {
    Give(0, 1, kKeptReadScroll, true);
    const uint32_t seed = drawpin::StateFor({c.draw});
    EXPECT_EQ(Run("type 1\n", seed), ChestStep::Menu);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), c.after);
    EXPECT_EQ(drawpin::DrawsSince(seed), 1);
  }
}

// The rows of the list answer clicks from x 230 to 580; every slot, the
// eighth and a broken item included, is a row, and a key chooses the slot of
// its number among them.
TEST_F(UseItem, TheRowsOfTheListToTheLastSlot) {
  Member(0, "ONE", 0);
  // The hit points as the roster stores them, in the columns after the items.
  g.MemberStats(0, MemberStats::HPPieces) = 10;
  struct Case {
    const char* what;
    const char* input;
    int slot;  // of the scroll; the other slots hold a sword (5), or nothing
    bool full;
    int broken;  // the slot of a broken item after a sword in slot 1 (the scroll unidentified), or 0
    int used;
  };
  const Case cases[] = {
      {"the row's left edge", "click 230 140", 1, false, 0, 2},
      {"left of the row", "click 229 140", 1, false, 0, 0},
      {"the row's right edge", "click 580 140", 1, false, 0, 2},
      {"right of the row", "click 581 140", 1, false, 0, 0},
      {"the eighth slot by its key", "type 8", 8, true, 0, 2},
      {"after a broken item", "type 3", 3, false, 2, 2},
      // The keys go by the count of rows, not by the slots: the scroll alone
      // in slot 2 is one row, and its key 2 is above that count.
      {"a key above the count of rows", "type 2", 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    for (int k = 1; k <= 8; ++k) Give(0, k, c.full ? 5 : 0, false);
    if (c.broken > 0) {
      Give(0, 1, 5, false);
      Give(0, c.broken, 0, true);
    }
    Give(0, c.slot, kRemoveScroll, c.broken == 0);
    const uint32_t seed = drawpin::StateFor({drawpin::Any(), drawpin::Any()});
    Run(std::string(c.input) + "\ntype 0\ntype 0\n", seed);
    EXPECT_EQ(drawpin::DrawsSince(seed), c.used) << c.what;
  }
}

TEST_F(UseItem, AMemberWithoutItemsIsAskedAgainAndBackLeavesForTheMenu) {
  Member(0, "ONE", 0);
  const uint32_t seed = con::RndState();
  const std::string asked = testing_support::OwnFile("chest_use_item_ask.txt");
  EXPECT_EQ(Run("wait 5\ngrid " + asked + "\ntype 0\n", seed), ChestStep::Menu);
  EXPECT_EQ(DrawsSince(seed), 0);
  const std::string question = testing_support::ReadWholeFile(asked);
  // With nothing to list, the only member is not taken for granted: the
  // question who is to use an item comes, and no list or back button stands.
  EXPECT_NE(question.find("誰のアイテムを使いますか ?"), std::string::npos) << question;
  EXPECT_EQ(question.find("戻る"), std::string::npos) << question;
  EXPECT_EQ(question.find("どのアイテムを使いますか"), std::string::npos) << question;
}

TEST_F(UseItem, ClicksBetweenRowsAndTheBackButton) {
  Member(0, "ONE", 0);
  Member(1, "TWO", 0);
  Give(0, 1, kRemoveScroll, true);
  Give(0, 2, 5, true);
  // Between rows 1 and 2 (y 156), beyond the list (y 317), then the back button, then "0" to leave.
  const uint32_t seed = con::RndState();
  EXPECT_EQ(Run("type 1\nclick 400 156\nclick 400 317\nclick 400 110\nclick 450 150\n", seed), ChestStep::Menu);
  EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), kRemoveScroll);
  EXPECT_EQ(DrawsSince(seed), 0);
}

TEST_F(UseItem, OnlyTheTwoScrollsActAndOtherItemsOfTheirIndexDoNothing) {
  Member(0, "ONE", 0);
  Member(1, "TWO", 0);
  struct Case { float item; const char* what; };
  // Index 12 or 23 in kinds other than the scroll; each is refused and the
  // list waits on, so "0" goes back and "0" again leaves.
  for (const Case c : {Case{241, "staff, index 12"}, Case{461, "staff, index 23"}, Case{259, "ring, index 12"},
                       Case{479, "ring, index 23"}, Case{9241, "staff of a high tier"}}) {
    Give(0, 1, c.item, true);
    f.ChestTrap = 3;
    const uint32_t seed = con::RndState();
    EXPECT_EQ(Run("type 1\ntype 1\ntype 0\ntype 0\n", seed), ChestStep::Menu) << c.what;
    EXPECT_EQ(DrawsSince(seed), 0) << c.what;
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots), c.item) << c.what;
    EXPECT_EQ(con::GridRow(9), std::string(80, ' ')) << c.what;
  }
}

TEST_F(UseItem, OnlyAMemberAbleToActCanBeChosen) {
  Member(0, "ONE", 0);
  Member(1, "TWO", 0);
  struct Case { float condition; bool acts; };
  // Dead, soul, petrified, paralysed, asleep are asked for again; the
  // poisoned and the well act.
  for (const Case c : {Case{20000, false}, Case{25000, false}, Case{10001, false}, Case{101, false}, Case{11, false},
                       Case{1001, true}, Case{1, true}}) {
    g.MemberStats(0, MemberStats::Condition) = c.condition;
    Give(0, 1, kRemoveScroll, true);
    const uint32_t seed = con::RndState();
    Run("type 1\ntype 1\ntype 0\n", seed);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ItemSlots) == 0, c.acts) << c.condition;  // always used up when used
    EXPECT_EQ(DrawsSince(seed) > 0, c.acts) << c.condition;
  }
}

TEST_F(UseItem, TheNoteInThePanelNeverCutsACharacterInTwo) {
  Member(0, "ONE", 0);
  Give(0, 1, kReadScroll, true);
  g.TrapNames[4] = "ABCDEFGHIJK" + con::Sjis("毒罠");
  f.ChestTrap = 4;
  Run("type 1\n", SeedWhere(true, 95, 1));
  EXPECT_EQ(con::GridRow(18).substr(67, 12), "ABCDEFGHIJK ");
}

}  // namespace
}  // namespace game
