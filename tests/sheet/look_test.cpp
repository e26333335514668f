// The character sheet: what stands where, the armour class it works out,
// and the words for place and condition.
#include "sheet/look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/numform.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "sheet/chara.h"
#include "sheet_fixture.h"

namespace game {
namespace {

using testing::SheetFixture;

// Gives the sheet tests one richly filled character whose numbers differ from field to field, so
// that a value drawn from the wrong column shows up as a wrong digit on the screen.
class Look : public SheetFixture {
 protected:
  // A priest-mage of the party at position 2, roster slot 4.
  void MakeFixtureCharacter() {
    // Slot 1 joins first so that slot 4 lands on row 1 of the party table. Roster slot and party
    // row then differ, and code that mixes up the two indexes cannot pass by luck.
    MakeCharacter(1, "ベル", 0, 1, 20, 20);
    Join(1);
    MakeCharacter(4, "アレクシア", 7, 2, 123, 456);
    Join(4);
    g.MemberStats(4, MemberStats::ClassCode) = MakeClassCode(7, 2, 3);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(4, MemberStats::StatColumn(k)) = static_cast<float>(10 + k);
    g.MemberFeatures(4, MemberFeatures::StatModifierColumn(Stat::Strength)) = 2;
    g.MemberFeatures(4, MemberFeatures::StatModifierColumn(Stat::Faith)) = -1;
    g.MemberValues(4, MemberValues::Level) = 12;
    g.MemberValues(4, MemberValues::Experience) = 98765;
    g.MemberValues(4, MemberValues::Gold) = 4321;
    g.MemberValues(4, MemberValues::Kills) = 77;
    g.MemberStats(4, MemberStats::ProtectionAC) = 2;
    // Columns 44 to 51 get 1 to 8 and columns 60 to 67 get 10 to 80; the sheet test reads both
    // runs back in row 10, left and right. Columns 68 to 75 get 99, read in row 12 under the
    // slash.
    for (int L = 1; L <= 8; ++L) {
      g.MemberStats(4, 43 + L) = static_cast<float>(L);
      g.MemberStats(4, 51 + L) = static_cast<float>(9);
      g.MemberStats(4, 59 + L) = static_cast<float>(L * 10);
      g.MemberStats(4, 67 + L) = static_cast<float>(99);
    }
    for (const int spell : {1, 2, 3, 31, 32, 45}) SetSpellKnown(g, 4, spell, true);
    // These are one more than the raw stats and ignore the modifiers. Strength is 10 with +2, yet
    // the sheet must show (11), not (12), which proves that the figure comes from the party table.
    for (int k = 0; k < Stat::Count; ++k)
      g.PartyCombat(1, PartyCombat::EffectiveStatColumn(k)) = static_cast<float>(11 + k);
    g.GameState[GameState::CurrentMember] = 4;
  }
};

TEST_F(Look, SheetOfAPartyMemberInTown) {
  MakeFixtureCharacter();
  // A code under 10 makes INT(code / 10) zero, so the sword adds nothing to the armour sum and the
  // mail alone accounts for it. Leaving out cursed items keeps their penalty out of the sum too.
  const int sword = FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g) && g.ItemProps[0] < 10; });
  const int mail = FindItem([](Game& g) { return Category(g) == 1 && !Cursed(g) && g.ItemProps[0] > 40; });
  const int life = FindItem([](Game& g) { return NameHas(g, "LIFE +"); });
  PutItem(4, 1, static_cast<float>(sword), true, true);
  PutItem(4, 2, static_cast<float>(mail), true, true);
  PutItem(4, 3, static_cast<float>(life), false);
  PutItem(4, 4, 9912, true);
  // Number 0 with the identified flag shows as a broken item; the same 0 without the flag leaves
  // the slot's cells blank.
  PutItem(4, 5, 0, true);  // broken
  LOOK(g);
  Screenshot("sheet_look");
  // The item block handles slot 8 last and leaves 0 + 10000 for an empty unidentified slot. This
  // has to be checked before the mail's number is stored in the same place below.
  EXPECT_EQ(g.GameState[GameState::ItemNumber], 10000) << "slot 8 empty";

  // The number shown is the roster slot plus one: slot 4 is No. 5.
  EXPECT_EQ(Row(0), "  Character  No.  5          Name   アレクシア                街にいる");
  EXPECT_EQ(Cells(1, 2, 9), S("クラス   "));
  EXPECT_EQ(Cells(1, 24, 12), S("レベル   12 "));
  EXPECT_EQ(Cells(2, 2, 18), S("ＨＰ　       123+/"));
  EXPECT_EQ(Cells(2, 20, 5), " 456 ");
  // Armour: 10 minus the two worn values, the protection taken off the shown one.
  g.GameState[GameState::ItemNumber] = static_cast<float>(mail);
  // Loads the mail's properties for the number just set. The armour value is INT(code / 10) mod
  // 1000: a code of 41 would give 4, so 6 in the party table and, with the protection of 2 taken
  // off, 4 on the sheet.
  ICAL(g);
  const int mailValue = static_cast<int>(g.ItemProps[0]) / 10 % 1000;
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::ArmourClass), static_cast<float>(10 - mailValue));
  EXPECT_EQ(Cells(2, 38, 12), S("ＡＣ     ") + con::NumExpr(10 - mailValue - 2));
  EXPECT_EQ(Cells(2, 62, 4), S("正常"));
  // Stats: value, modifier, effective value under them.
  EXPECT_EQ(Cells(3, 5, 4), "10+2");
  // Each stat takes ten cells, its value starting at column 5 + 10k. Faith is k = 3, hence 13 at
  // column 35.
  EXPECT_EQ(Cells(3, 35, 4), "13-1");
  EXPECT_EQ(Cells(3, 15, 4), "11  ");
  EXPECT_EQ(Cells(4, 4, 4), "(11)");
  EXPECT_EQ(Cells(5, 2, 14), S("経験値  98765 "));
  EXPECT_EQ(Cells(5, 26, 13), S("所持金  4321 "));
  EXPECT_EQ(Cells(5, 66, 5), "  77 ");
  EXPECT_EQ(Cells(6, 2, 1), "*");
  EXPECT_EQ(Cells(9, 3, 19), "GREEN MIRACLE STONE");
  EXPECT_EQ(Cells(6, 43, 11), "BROKEN ITEM");
  EXPECT_EQ(Cells(11, 40, 4), S("ＭＰ"));
  EXPECT_EQ(Cells(10, 0, 10), "   1    2 ");
  EXPECT_EQ(Cells(11, 3, 1), "/");
  EXPECT_EQ(Cells(12, 76, 4), "  99");
  EXPECT_EQ(Cells(10, 76, 4), "  80");
  // The name is cut to ten cells or padded to ten. The min keeps the unsigned count of blanks from
  // wrapping round when a name is longer than that.
  EXPECT_EQ(Cells(13, 0, 10), g.SpellNames[1].substr(0, 10) + std::string(10 - std::min<size_t>(10, g.SpellNames[1].size()), ' '));
  EXPECT_EQ(Cells(13, 40, 4), g.SpellNames[31].substr(0, 4));
  EXPECT_EQ(con::TextColour(), 7);
  for (int r = 21; r < 24; ++r) EXPECT_EQ(Row(r), "");
}

// The sheet at its edges: the party's first member (row 0), a modifier of
// +1, the widest count of kills that keeps its column, spell 30 among the
// priest's, armour worn in slot 8, and the hit points after it not read as
// a ninth slot.
TEST_F(Look, TheSheetAtItsEdges) {
  MakeCharacter(0, "A", 0, 1, 5, 5);
  Join(0);
  g.PartyState[PartyState::Floor] = 5;
  g.GameState[GameState::CurrentMember] = 0;
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(0, MemberStats::StatColumn(k)) = 10;
  g.MemberFeatures(0, MemberFeatures::StatModifier) = 1;
  // Eleven nines come out exactly only if the count is kept as a double; a float would round them
  // to 99999997952.
  g.MemberValues(0, MemberValues::Kills) = 99999999999.0;
  SetSpellKnown(g, 0, 30, true);
  const int mail = FindItem([](Game& g) { return Category(g) == 1 && !Cursed(g) && g.ItemProps[0] > 40; });
  const int far = FindItem([](Game& g) { return Category(g) == 0 && !Cursed(g); }, 1000);
  PutItem(0, 1, static_cast<float>(far), true);
  PutItem(0, 8, static_cast<float>(mail), true, true);
  g.MemberStats(0, MemberStats::HPPieces) = static_cast<float>(mail);
  // A marker that LOOK has to overwrite, since this character is in the party. For one outside it,
  // the same kind of marker must survive.
  g.PartyCombat(0, PartyCombat::ArmourClass) = 55;
  LOOK(g);
  g.GameState[GameState::ItemNumber] = static_cast<float>(mail);
  ICAL(g);
  const int mailValue = static_cast<int>(g.ItemProps[0]) / 10 % 1000;
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), static_cast<float>(10 - mailValue));
  EXPECT_EQ(Cells(0, 62, 6), S("迷宮内"));
  EXPECT_EQ(Cells(3, 5, 4), "10+1");
  EXPECT_EQ(Cells(5, 66, 13), "  99999999999");
  const std::string spell30 = g.SpellNames[30].substr(0, std::min<size_t>(10, g.SpellNames[30].size()));
  EXPECT_EQ(Cells(13, 0, spell30.size()), spell30);
}

TEST_F(Look, APresetPositionOutsideThePartyIsASubscriptError) {
  MakeFixtureCharacter();
  for (const float y : {3000.f, 7000.f}) {
    g.GameState[GameState::MouseY] = y;
    g.GameState[GameState::CurrentMember] = 4;
    // Returning normally reaches ADD_FAILURE. Only the runtime error is caught, so another kind of
    // exception still fails the test.
    try {
      CHARA(g);
      ADD_FAILURE() << y;
    } catch (const con::RuntimeError& e) {
      EXPECT_EQ(e.number, con::err::SubscriptOutOfRange) << y;
    }
    EXPECT_EQ(g.GameState[GameState::CurrentMember], 4) << "nothing read for the bad position";
  }
}

TEST_F(Look, ACharacterOutsideThePartyLeavesThePartyTableAlone) {
  MakeFixtureCharacter();
  MakeCharacter(9, "ソト", 6, 3, 5, 5);
  g.MemberStats(9, MemberStats::LeftFloor) = 3;
  g.GameState[GameState::CurrentMember] = 9;
  g.PartyCombat(0, PartyCombat::ArmourClass) = 55;
  g.PartyCombat(1, PartyCombat::ArmourClass) = 66;
  g.GameState[GameState::Affliction] = 2;
  LOOK(g);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), 55);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::ArmourClass), 66);
  // The effective stats live in the party table, where this character has no row, so the line
  // carries a lone question mark instead of figures.
  EXPECT_EQ(Row(4), "                                            (？)");
  EXPECT_EQ(Cells(0, 62, 8), std::string(8, ' ')) << "alive, left in the labyrinth: no word";
}

TEST_F(Look, UnarmouredClassSixFollowsTheLevel) {
  MakeCharacter(0, "A", 6, 1, 1, 1);
  // The values fit 9 - INT(level / 100) up to 10000, then one less per 1000 levels up to a
  // million, then one less per 10000, with a floor of -5000. Level 150 gives 9 - 1 = 8; 20000
  // gives -91 - 10 = -101; 1010000 gives -1081 - 1 = -1082.
  const std::vector<std::pair<double, float>> cases = {
      {1, 9}, {150, 8}, {10000, -91}, {10001, -91}, {20000, -101}, {1000001, -1081}, {1009999, -1081},
      {1010000, -1082}, {1e9, -5000}};
  for (const auto& [level, ac] : cases) {
    g.MemberValues(0, MemberValues::Level) = level;
    EXPECT_EQ(SheetItemPass(g, 0).armourClass, ac) << "level " << level;
  }
  // Any worn item, even one without armour value, uses the armour sum.
  const int ring = FindItem([](Game& g) { return Category(g) == 5 && !Cursed(g) && g.ItemProps[0] < 10; });
  PutItem(0, 1, static_cast<float>(ring), true, true);
  // The loop left the level at 1e9, for which the level rule gives -5000, so 10 can only come from
  // the armour sum.
  EXPECT_EQ(SheetItemPass(g, 0).armourClass, 10);
  // So does a worn bag or scroll, which the party's own table passes over
  // (PartyCombat.WhatTurnsTheLevelRuleOff): the sheet reads its own edge.
  const int bag = FindItem([](Game& g) { return Category(g) == ItemCategory::BagOrScroll && !Cursed(g); });
  PutItem(0, 1, static_cast<float>(bag), true, true);
  EXPECT_EQ(SheetItemPass(g, 0).armourClass, 10);
}

TEST_F(Look, CursedWornItemsOfSmallArmourMakeTheClassOneWorse) {
  MakeCharacter(0, "A", 0, 1, 1, 1);
  const int blade = FindItem([](Game& g) { return Category(g) == 0 && Cursed(g); });
  PutItem(0, 1, static_cast<float>(blade), true, true, true);
  EXPECT_EQ(SheetItemPass(g, 0).armourClass, 11);
  PutItem(0, 1, static_cast<float>(blade), true, false, false);
  EXPECT_EQ(SheetItemPass(g, 0).armourClass, 10) << "carried, not worn";
  // A cursed worn item of armour a makes it INT(a / 10) + 1 worse.
  const int plate = FindItem([](Game& g) {
    const int code = static_cast<int>(g.ItemProps[ItemProps::ClassCode]);
    // A code of 10100 passes: INT(10100 / 10) is 1010, and mod 1000 that is 10. The penalty is
    // then INT(10 / 10) + 1 = 2, which turns 10 into 12.
    return code > 9999 && (code / 10) % 1000 == 10;
  });
  PutItem(0, 1, static_cast<float>(plate), true, true, true);
  EXPECT_EQ(SheetItemPass(g, 0).armourClass, 12) << "armour 10";
}

TEST_F(Look, CarriedRingsGiveTheSignBesideTheHitPoints) {
  MakeCharacter(0, "A", 0, 1, 1, 1);
  Join(0);
  g.GameState[GameState::CurrentMember] = 0;
  const int life = FindItem([](Game& g) { return NameHas(g, "LIFE +"); });
  // NameSlots still holds the name of the ring just found, so the amount must be cut out before
  // the next search overwrites it. A DEATH ring of the same amount then cancels the LIFE ring
  // exactly, and the sign goes blank.
  const std::string amount = g.NameSlots[0].substr(g.NameSlots[0].find('+') + 1);
  const int death = FindItem([&](Game& g) { return NameHas(g, ("DEATH -" + amount).c_str()); });
  PutItem(0, 1, static_cast<float>(life), false);
  LOOK(g);
  EXPECT_EQ(Cells(2, 18, 2), "+/");
  PutItem(0, 2, static_cast<float>(death), true);
  LOOK(g);
  EXPECT_EQ(Cells(2, 18, 2), " /");
  PutItem(0, 1, 0, false);
  LOOK(g);
  EXPECT_EQ(Cells(2, 18, 2), "-/");
}

TEST_F(Look, PlaceAndConditionWords) {
  struct Case {
    float condition, leftFloor, partyFloor;
    bool inParty;
    const char* place;  // at (62, 0)
    const char* at59;   // 3 cells at (59, 2) then the word at 62
    const char* word;
  };
  // In the party, the place follows the party's floor. Outside it, a floor left behind shows as
  // the labyrinth only for the dead. Poison alone stands at column 62, but moves to 59 when a
  // graver word needs that place: 1101 shows both poison and paralysis.
  const std::vector<Case> cases = {
      {1, 0, 0, true, "街にいる", "   ", "正常"},
      {1, 0, 1, true, "迷宮内", "   ", "正常"},
      {1, 0, 5, true, "迷宮内", "   ", "正常"},
      {1001, 0, 5, true, "迷宮内", "   ", "毒"},
      {1101, 0, 5, true, "迷宮内", "毒", "麻痺"},
      {11000, 0, 5, true, "迷宮内", "毒", "石化"},
      {20000, 4, 0, false, "迷宮内", "   ", "死亡"},
      {20000, 1, 0, false, "迷宮内", "   ", "死亡"},
      {20000, 0, 0, false, "街にいる", "   ", "死亡"},
      {25000, 0, 0, false, "街にいる", "   ", "霊魂"},
      {30000, 4, 0, false, "", "   ", "消失"},
      {1, 4, 0, false, "", "   ", "正常"},
      {11, 0, 0, false, "街にいる", "   ", ""},
  };
  for (const Case& c : cases) {
    con::Cls();
    // Without this, slot 2 would still be in the party from an earlier case, and the cases outside
    // the party would take their place from the party's floor.
    g.PartyState.fill(0);
    MakeCharacter(2, "A", 0, 1, 1, 1, c.condition);
    g.MemberStats(2, MemberStats::LeftFloor) = c.leftFloor;
    g.PartyState[PartyState::Floor] = c.partyFloor;
    if (c.inParty) Join(2);
    g.GameState[GameState::CurrentMember] = 2;
    LOOK(g);
    const std::string place = S(c.place);
    // The padding relies on S giving one byte per cell and at most eight of them; the town's word,
    // four double-width characters, fills the field exactly.
    EXPECT_EQ(Cells(0, 62, 8), place + std::string(8 - place.size(), ' ')) << c.condition;
    const std::string at59 = S(c.at59);
    EXPECT_EQ(Cells(2, 59, at59.size()), at59) << c.condition;
    const std::string word = S(c.word);
    EXPECT_EQ(Cells(2, 62, 4), word + std::string(4 - word.size(), ' ')) << c.condition;
  }
}

}  // namespace
}  // namespace game
