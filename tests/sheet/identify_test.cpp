// Identifying from the sheet: the chance, the three outcomes of a roll and
// the curse that binds an item cursed by nature.
#include "sheet/identify.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "common/draw_pins.h"
#include "runtime/random.h"
#include "game/rare_items.h"
#include "sheet/action_menu.h"
#include "sheet/chara.h"
#include "sheet/chara_locals.h"
#include "sheet_fixture.h"

namespace game {
namespace {

using testing::SheetFixture;

// Drives identifying, both by direct calls and through the sheet's menu, and checks the item
// flags, the message on row 12 and the use of the random generator. Tests that need a certain
// outcome first look for a generator state whose next draw falls in the wanted band, then make the
// attempt with no other draw in between. The expected flags add up by digit over a base of 10 or
// 11: 100 is identified, 1000 worn and 10000 cursed, so 11010 is cursed and worn but still
// unidentified.
class Identify : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    MakeCharacter(0, "A", 7, 1, 1, 1);
    // Knowledge 10 gives a chance of 50 at level 1, and the roll bands in the tests below count on
    // that 50.
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 10;  // 知識 10
    Join(0);
  }
  // A generator state whose next draw x 100 satisfies `want`.
  static uint32_t StateFor(const std::function<bool(float)>& want) {
    // Tries the states from 1 upward and does not end if no draw can meet the condition. The trial
    // draw moves the generator on, so the caller must set the returned state again before the
    // attempt.
    for (uint32_t st = 1;; ++st) {
      con::SetRndState(st);
      // The product is rounded to a single before it is compared, so a draw just under a bound can
      // land on it.
      if (want(static_cast<float>(100 * static_cast<long double>(con::Rnd())))) return st;
    }
  }
};

TEST_F(Identify, TheChanceGrowsWithKnowledgeAndLevelUpToTwentyFive) {
  // The expected values fit 30 + 2 x knowledge + a tenth of the level, the last cut to a whole
  // number and held to 25. Knowledge 18 gives 66 + 24 = 90 at level 249, 66 + 25 = 91 at level
  // 250, and still 91 at level 2500.
  const std::vector<std::tuple<int, double, float>> cases = {
      {10, 1, 50}, {18, 250, 91}, {18, 2500, 91}, {0, 1, 30}, {18, 249, 90}};
  for (const auto& [knowledge, level, chance] : cases) {
    // The digits from the hundreds up are not part of the stat: 1118 must count as knowledge 18.
    g.MemberStats(0, MemberStats::StatColumn(Stat::Knowledge)) = static_cast<float>(1100 + knowledge);
    g.MemberValues(0, MemberValues::Level) = level;
    EXPECT_EQ(IdentifyChance(g, 0), chance) << knowledge << " at level " << level;
  }
}

TEST_F(Identify, EachBandOfTheRoll) {
  const int plain = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  const int cursed = FindItem([](Game& g) { return Category(g) == 5 && Cursed(g); });
  struct Case {
    const char* what;
    std::function<bool(float)> roll;
    int item;
    float after;        // the chosen slot's flags
    const char* message;  // on row 12 from column 23
  };
  // With a chance of 50 the plain failure ends at INT((101 - 50) / 2) + 50 = 75. From there up the
  // item itself decides: a plain one merely fails, a cursed one binds itself on.
  const std::vector<Case> cases = {
      {"below the chance", [](float r) { return r < 50; }, plain, 110, ""},
      {"a plain failure", [](float r) { return r >= 50 && r < 75; }, cursed, 10, "    鑑別の試みは失敗した"},
      {"a bad roll on a plain item", [](float r) { return r >= 75 && r <= 95; }, plain, 10, "    鑑別の試みは失敗した"},
      {"a bad roll on a cursed item", [](float r) { return r >= 75 && r <= 95; }, cursed, 11010, "  アイテムの呪いにかかった"},
      {"above 95 even for a sure chance", [](float r) { return r > 95; }, cursed, 11010, "  アイテムの呪いにかかった"},
  };
  for (const Case& c : cases) {
    // Clears the message of the case before, since a success is expected to leave row 12 empty.
    con::Cls();
    // Puts the item back as unidentified, because the last attempt may have changed the flags.
    PutItem(0, 1, static_cast<float>(c.item), false);
    con::SetRndState(StateFor(c.roll));
    IdentifyAttempt(g, 0, 1);
    EXPECT_EQ(Flags(0, 1), c.after) << c.what;
    EXPECT_EQ(Row(12), std::string(*c.message ? 23 : 0, ' ') + c.message) << c.what;
  }
}

TEST_F(Identify, ACurseTakesOffTheOtherUncursedItemsOfItsKind) {
  const int plain = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  const int cursed = FindItem([](Game& g) { return Category(g) == 5 && Cursed(g); });
  const int sword = FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g); });
  PutItem(0, 1, static_cast<float>(plain), true, true);
  PutItem(0, 2, static_cast<float>(cursed), true, true, true);
  PutItem(0, 3, static_cast<float>(sword), true, true);
  PutItem(0, 4, static_cast<float>(cursed), false);
  // A roll above 95 reaches the curse test whatever the chance is.
  con::SetRndState(StateFor([](float r) { return r > 95; }));
  IdentifyAttempt(g, 0, 4);
  EXPECT_EQ(Flags(0, 1), 110) << "the other ring came off";
  EXPECT_EQ(Flags(0, 2), 11110) << "an already cursed ring stays on";
  EXPECT_EQ(Flags(0, 3), 1110) << "another category is untouched";
  EXPECT_EQ(Flags(0, 4), 11010) << "bound on, still unidentified";
}

// The curse looks at all eight slots and at item 1, passes over a broken
// item, and leaves alone the column after slot 8 (the hit points, which
// read as an item would name item 1's slot's number as its flags).
TEST_F(Identify, ACurseReachesEveryItemOfItsKindAndNothingBeyond) {
  const int cursed = FindItem([](Game& g) { return Category(g) == 0 && Cursed(g); });
  const int far = FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g); }, 1000);
  const int near = FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g); });
  // Slot 2 below gets the literal number 1, so the test holds only if item 1 is an uncursed item
  // of the category that the curse clears.
  ASSERT_EQ(near, 1);
  PutItem(0, 1, static_cast<float>(far), true);
  PutItem(0, 2, 1, true, true);
  PutItem(0, 3, 0, true, true);  // broken, its flags kept
  PutItem(0, 4, static_cast<float>(cursed), false);
  PutItem(0, 8, static_cast<float>(far), true, true);
  // Hit points of 1 equal the number of item 1, so a loop that ran one column too far would find a
  // match here.
  g.MemberStats(0, MemberStats::HPPieces) = 1;
  con::SetRndState(StateFor([](float r) { return r > 95; }));
  IdentifyAttempt(g, 0, 4);
  EXPECT_EQ(Flags(0, 4), 11010) << "a weapon's class code is 10000 when cursed";
  EXPECT_EQ(Flags(0, 2), 110) << "item 1 came off";
  EXPECT_EQ(Flags(0, 3), 1110) << "the broken item is passed over";
  EXPECT_EQ(Flags(0, 8), 110) << "slot 8 came off";
  EXPECT_EQ(Item(0, 1), far) << "slot 1's number untouched";
}

TEST_F(Identify, ASpecialItemFailsWithoutADraw) {
  PutItem(0, 1, 9909, false);
  // Any known state will do: finding it unchanged after the attempt shows that nothing was drawn.
  con::SetRndState(1234);
  IdentifyAttempt(g, 0, 1);
  EXPECT_EQ(con::RndState(), 1234u);
  EXPECT_EQ(Flags(0, 1), 10);
  EXPECT_EQ(Row(12), std::string(23, ' ') + "    鑑別の試みは失敗した");
}

TEST_F(Identify, TheListShowsOnlyUnidentifiedItemsAndAKeyPicksByRow) {
  const int ring = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  PutItem(0, 1, static_cast<float>(ring), true);
  PutItem(0, 2, static_cast<float>(ring), false);
  PutItem(0, 3, 9916, false);
  PutItem(0, 4, 0, true);
  PutItem(0, 5, static_cast<float>(ring), false);
  con::SetRndState(StateFor([](float r) { return r < 50; }));
  g.GameState[GameState::MouseY] = 0;
  // Slots 2, 3 and 5 are unidentified and make rows 1 to 3. Key 4 names no row and must change
  // nothing; key 3 then picks slot 5.
  EXPECT_TRUE(RunScript(
      "type 1\ntype 8\nshot " + testing_support::ScreenFile("identify_list.png") + "\ntype 4\ntype 3\ntype 0\ntype 0\n",
      [&] { CHARA(g); }));
  EXPECT_EQ(Flags(0, 5), 110) << "row 3 is slot 5";
  EXPECT_EQ(Flags(0, 2), 10);
}

// With nothing unidentified the action ends at once, without a question.
TEST_F(Identify, WithNothingToIdentifyTheMenuComesBackAtOnce) {
  const int ring = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  PutItem(0, 1, static_cast<float>(ring), true);
  g.GameState[GameState::MouseY] = 0;
  EXPECT_TRUE(RunScript("type 1\ntype 8\ntype 0\n", [&] { CHARA(g); }));
}

TEST_F(Identify, AnItemInTheLastSlotIsListed) {
  const int ring = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  PutItem(0, 1, static_cast<float>(ring), true);
  PutItem(0, 8, static_cast<float>(ring), false);
  con::SetRndState(StateFor([](float r) { return r < 50; }));
  g.GameState[GameState::MouseY] = 0;
  // Slot 8 holds the one unidentified item, so it stands on row 1 and key 1 picks it.
  EXPECT_TRUE(RunScript("type 1\ntype 8\ntype 1\ntype 0\n", [&] { CHARA(g); }));
  EXPECT_EQ(Flags(0, 8), 110);
}

// Identifying takes both abilities of the class table: the 祈祷師 (class 1)
// has only one of them, the 賢導師 (class 7) both.
TEST_F(Identify, OnlyAClassWithBothAbilitiesMayIdentify) {
  struct Case {
    float code;
    bool canIdentify;
  };
  // Code 101 stands for class 1 and 107 for class 7.
  for (const Case& c : {Case{101, false}, Case{102, false}, Case{107, true}, Case{104, false}}) {
    MakeFighters(1);
    g.MemberStats(0, MemberStats::ClassCode) = c.code;
    CharaLocals locals;
    locals.sheetMemberRow = 0;
    EXPECT_EQ(ReadActionMenuState(g, locals).canIdentify, c.canIdentify) << c.code;
  }
}

// A curse found by identifying binds the item on and takes off the other
// worn, uncursed items of its category.
TEST_F(Identify, ACurseFoundTakesOffTheOtherWornItemsOfItsCategory) {
  MakeFighters(1);
  g.MemberStats(0, MemberStats::ClassCode) = 107;
  const int cursed = FindItem([](Game& g) { return Category(g) == 5 && Cursed(g); });
  const int plain = FindItem([](Game& g) {
    return Category(g) == 5 && !Cursed(g) && static_cast<int>(g.ItemProps[ItemProps::ClassCode]) % 11 != 5;
  });
  PutItem(0, 1, static_cast<float>(cursed), false);
  PutItem(0, 2, static_cast<float>(plain), true, true);
  // Unlike the fixture's own StateFor, this one leaves the generator at the state it returns, so
  // the attempt can follow directly.
  const uint32_t state = drawpin::StateFor({drawpin::At(0.95L)});
  IdentifyAttempt(g, 0, 1);
  EXPECT_EQ(drawpin::DrawsSince(state), 1);
  EXPECT_EQ(Flags(0, 1), 11010) << "bound on";
  // The base of slot 2 is 11 here, so 111 means identified and no longer worn.
  EXPECT_EQ(Flags(0, 2), 111) << "taken off";
}

// The list of items to identify names the first unknown item first.
TEST_F(Identify, TheFirstUnknownItemIsTheFirstToIdentify) {
  MakeFighters(1);
  g.MemberStats(0, MemberStats::ClassCode) = 107;
  const int plain = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g); });
  PutItem(0, 1, static_cast<float>(plain), false);
  PutItem(0, 2, static_cast<float>(plain), false);
  const uint32_t state = drawpin::StateFor({drawpin::Under(0.5L)});
  EXPECT_TRUE(RunChara("type 8\ntype 1\ntype 0\ntype 0\ntype 0\n"));
  // A single draw over the whole script shows that just one attempt was made.
  EXPECT_EQ(drawpin::DrawsSince(state), 1);
  EXPECT_EQ(Flags(0, 1), 110);
  EXPECT_EQ(Flags(0, 2), 11);
}

// The rod identifies the items of every member, its holder at position 1 too.
TEST_F(Identify, TheRodIdentifiesItsHoldersOwnItems) {
  MakeFighters(2);
  g.PartyState[PartyState::Floor] = 3;
  const float sword = PlainWeapon();
  PutItem(0, 1, static_cast<float>(MysticRod), true);
  PutItem(0, 2, sword, false);
  PutItem(1, 1, sword, false);
  EXPECT_TRUE(RunChara("type 1\ntype 6\ntype 1\ntype x\ntype 0\ntype 0\n"));
  // The same sword lies with the holder and with the other member. The two results differ only in
  // their base, 11 for slot 2 and 10 for slot 1.
  EXPECT_EQ(Flags(0, 2), 111);
  EXPECT_EQ(Flags(1, 1), 110);
}

}  // namespace
}  // namespace game
