/*
 * Checks the upkeep of the party's combat table: command words, the rebuild by CCHEC3, the
 * marching order restored by CCHEC4 and the hit point change set by CCHEC5. Party builds a fresh
 * Game with members in chosen roster slots, Give hands them items, the routine under test runs,
 * and Col reads the resulting row. Two indexes run side by side: roster slots address the member
 * tables, while party positions address PartyCombat, so several tests put a member in a slot
 * unlike its position to show up a mix-up. The item codec in GameState and ItemProps is shared
 * state, and what it holds after a call tells which item was decoded last.
 */
#include "game/party_combat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "game/items.h"
#include "game/tables.h"

using namespace game;
namespace PC = PartyCombat;

namespace {

// Both values are whole hundreds, so they can be added to a field whose lower two digits hold a
// stat: 10 becomes 1110 for a worn item and 110 for a carried one.
constexpr float kEquipped = 1100;  // identified and worn
constexpr float kCarried = 100;    // identified, not worn

// A party whose position p (1..) is roster slot slots[p - 1]; every member
// normal, level 1, class 0, stats 10 and no modifiers.
std::unique_ptr<Game> Party(const std::vector<int>& slots) {
  // An empty list gives a party of none, which some tests use to see that no row is touched.
  auto g = std::make_unique<Game>();
  FillRuleTables(*g);
  g->PartyState[PartyState::Count] = static_cast<float>(slots.size());
  for (size_t p = 0; p < slots.size(); ++p) {
    const int s = slots[p];
    // The party holds roster numbers counted from 1, while the member tables are indexed from 0,
    // so slot 4 is stored as 5.
    g->PartyState[PartyState::Members + static_cast<int>(p)] = static_cast<float>(s + 1);
    g->MemberStats(s, MemberStats::Condition) = 1;
    g->MemberValues(s, MemberValues::Level) = 1;
    for (int k = 0; k < Stat::Count; ++k) g->MemberStats(s, MemberStats::StatColumn(k)) = 10;
  }
  return g;
}

// Puts item n in slot j (1 to 8) of roster slot s with the given flags.
void Give(Game& g, int s, int j, float n, float flags) {
  g.MemberStats(s, MemberStats::ItemSlots + j - 1) = n;
  float& field = g.MemberStats(s, MemberStats::SlotFlagsColumn(j));
  // The remainder by 100 keeps the stat that shares the field and drops the earlier flags, so a
  // second Give on the same slot replaces them. A field of 1110 given kCarried becomes 10 + 100 =
  // 110.
  field = static_cast<float>(static_cast<int>(field) % 100) + flags;
}

// The row is the party position less one, not the roster slot.
float Col(const Game& g, int row, int c) { return g.PartyCombat(row, c); }

}  // namespace

// The command word: the kind in its units, an item's use the slot in its tens;
// whatever the tens hold, the kind is the units.
TEST(PartyCombat, CommandWordKindInTheUnitsItemSlotInTheTens) {
  auto g = std::make_unique<Game>();
  for (int n = 1; n <= 8; ++n) {
    SetItemCommand(*g, 2, n);
    // Slot 3 gives the word 34: tens 3 for the slot, units 4 for the use of an item.
    EXPECT_EQ(g->PartyCombat(2, PC::Command), 10 * n + 4) << "slot " << n;
    EXPECT_EQ(CommandKind(*g, 2), MemberCommand::Item) << "slot " << n;
    EXPECT_EQ(CommandItemSlot(*g, 2), n) << "slot " << n;
  }
  // The last two words carry a tens digit with a kind other than an item's use: 35 must still read
  // as Guard and 86 as Flee.
  const std::pair<float, int> words[] = {{0, MemberCommand::None}, {1, MemberCommand::Fight},
                                         {5, MemberCommand::Guard}, {6, MemberCommand::Flee},
                                         {35, MemberCommand::Guard}, {86, MemberCommand::Flee}};
  for (const auto& [word, kind] : words) {
    g->PartyCombat(4, PC::Command) = word;
    EXPECT_EQ(CommandKind(*g, 4), kind) << word;
  }
}

// The armour class falls by one at each step, and the steps widen. From 9 it drops once per 100
// levels up to level 10000 (9 - 100 = -91), then once per 1000 up to 1000000 (-91 - 990 = -1081),
// then once per 10000. Level 40190000 gives -1081 - 3919 = -5000, which is the floor: 40200000
// would be one lower but stays there. The cases sit on both sides of these edges.
TEST(PartyCombat, LevelArmourClassOfTheUnequippedFighterThief) {
  struct Case { double level; float ac; };
  const Case cases[] = {{1, 9},          {99, 9},         {100, 8},         {199, 8},
                        {900, 0},        {10000, -91},    {10001, -91},     {11000, -92},
                        {1000000, -1081}, {1000001, -1081}, {1010000, -1082},
                        {40190000, -5000}, {40200000, -5000}, {1e12, -5000}};
  for (const auto& c : cases) {
    auto g = Party({4});
    g->MemberStats(4, MemberStats::ClassCode) = 2106;  // class 6, neutral, race 2
    g->MemberValues(4, MemberValues::Level) = c.level;
    CCHEC3(*g);
    EXPECT_EQ(Col(*g, 0, PC::ArmourClass), c.ac) << c.level;
  }
}

// At level 150 the level rule gives 8 and a member without it has 10, so the result tells which
// path was taken. The ring adds no armour of its own, hence a plain 10. The helmet gives 10 - 1 =
// 9, not 7, because worn armour replaces the level rule rather than adding to it.
TEST(PartyCombat, WhatTurnsTheLevelRuleOff) {
  struct Case { int cls; float item; float flags; float ac; const char* what; };
  const Case cases[] = {
      {6, 0, 0, 8, "nothing worn"},
      {6, 17, kEquipped, 8, "a bag does not count as equipment"},
      {6, 18, kEquipped, 8, "nor a scroll"},
      {6, 19, kEquipped, 10, "a ring does"},
      {6, 13, kEquipped, 9, "a helmet of armour 1"},
      {6, 13, kCarried, 8, "a helmet carried but not worn"},
      {0, 0, 0, 10, "a fighter without the thief digit"},
      {3, 0, 0, 10, "a thief without the fighter digit"},
  };
  for (const auto& c : cases) {
    auto g = Party({0});
    g->MemberStats(0, MemberStats::ClassCode) = static_cast<float>(1000 + c.cls);
    g->MemberValues(0, MemberValues::Level) = 150;
    // Item 0 marks a case without an item, so the slot keeps the bare stat and no flags.
    if (c.item != 0) Give(*g, 0, 3, c.item, c.flags);
    CCHEC3(*g);
    EXPECT_EQ(Col(*g, 0, PC::ArmourClass), c.ac) << c.what;
  }
}

// Armour lowers the class from 10 and a curse raises it, so plate mail of 6 gives 4. Repeated
// kinds differ in what adds up: two helmets both lower the class (10 - 1 - 2 = 7) and two rings
// both regenerate (3 - 2 = 1), but of two weapons the later one alone sets the bonus. In all these
// pairs the worn column ends up with the later item's number.
TEST(PartyCombat, EquipmentArmourRegenerationAndBonuses) {
  struct Item { int slot; float n; float flags; };
  struct Case {
    std::vector<Item> items;
    float ac, regeneration, strength, speed;
    std::array<float, 7> worn;  // columns 3..8 and 32
    const char* what;
  };
  const Case cases[] = {
      {{}, 10, 0, 10, 10, {}, "nothing"},
      {{{1, 12, kEquipped}}, 4, 0, 10, 10, {0, 12, 0, 0, 0, 0, 0}, "plate mail of armour 6"},
      {{{1, 1310, kEquipped}}, 11, 0, 10, 10, {0, 1310, 0, 0, 0, 0, 0}, "cursed, armour 5: +1"},
      {{{1, 3512, kEquipped}}, 13, 0, 10, 10, {0, 3512, 0, 0, 0, 0, 0}, "cursed, armour 25: +3"},
      {{{1, 41, kEquipped}}, 11, 0, 9, 10, {41, 0, 0, 0, 0, 0, 0}, "cursed staff: +1, strength -1"},
      {{{2, 259, kEquipped}}, 10, 3, 10, 10, {0, 0, 0, 0, 0, 259, 0}, "LIFE ring of 3"},
      {{{2, 139, kEquipped}}, 11, -2, 10, 10, {0, 0, 0, 0, 0, 139, 0}, "cursed DEATH ring of 2, armour +1"},
      {{{2, 259, kEquipped}, {6, 139, kEquipped}}, 11, 1, 10, 10, {0, 0, 0, 0, 0, 139, 0},
       "both rings count, the later one holds the column"},
      {{{2, 259, kCarried}}, 10, 0, 10, 10, {}, "a ring carried, not worn"},
      {{{2, 13, kEquipped}, {5, 33, kEquipped}}, 7, 0, 10, 10, {0, 0, 33, 0, 0, 0, 0},
       "two helmets: both armour, later column"},
      {{{1, 1, kEquipped}, {3, 2, kEquipped}}, 10, 0, 12, 10, {2, 0, 0, 0, 0, 0, 0},
       "two weapons: only the later one's bonus"},
      {{{4, 16, kEquipped}}, 9, 0, 10, 11, {0, 0, 0, 0, 0, 0, 16}, "shoes raise speed"},
      {{{4, 56, kEquipped}}, 11, 0, 10, 9, {0, 0, 0, 0, 0, 0, 56}, "cursed shoes lower it"},
      {{{7, 599, kEquipped}}, 10, 0, 10, 11, {0, 0, 0, 0, 0, 599, 0}, "POWER ring on stat 4"},
      {{{8, 0, kEquipped}}, 10, 0, 10, 10, {}, "a broken item in a worn slot"},
      {{{8, 12, kEquipped}}, 4, 0, 10, 10, {0, 12, 0, 0, 0, 0, 0}, "plate mail in slot 8"},
      {{{9, 12, 0}, {1, 1005, kCarried}}, 10, 0, 10, 10, {}, "nothing past slot 8 counts"},
      {{{1, 1452, kEquipped}}, 12, 0, 10, 10, {0, 1452, 0, 0, 0, 0, 0}, "cursed, armour 10: +2"},
  };
  // The order must match that of the worn array in the cases. The seventh entry, for shoes, is
  // column 32 and lies apart from the run 3 to 8.
  const int wornColumns[7] = {3, 4, 5, 6, 7, 8, 32};
  for (const auto& c : cases) {
    auto g = Party({2});
    for (const auto& it : c.items) Give(*g, 2, it.slot, it.n, it.flags);
    CCHEC3(*g);
    EXPECT_EQ(Col(*g, 0, PC::ArmourClass), c.ac) << c.what;
    EXPECT_EQ(Col(*g, 0, PC::Regeneration), c.regeneration) << c.what;
    EXPECT_EQ(Col(*g, 0, PC::EffectiveStatColumn(Stat::Strength)), c.strength) << c.what;
    EXPECT_EQ(Col(*g, 0, PC::EffectiveStatColumn(Stat::Agility)), c.speed) << c.what;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Col(*g, 0, wornColumns[i]), c.worn[i]) << c.what << " " << i;
  }
}

// An effective stat is the stored value without its flags, plus the member's modifier, plus the
// spell bonus. For k = 2 the stored 11105 counts as 5, so the sum is 5 + 2 + 20 = 27. Stat and
// modifier are read by roster slot 5, the bonus by party row 1.
TEST(PartyCombat, StatsDropTheFlagsAndAddModifiersAndSpellBonusesOnce) {
  auto g = Party({0, 5});
  for (int k = 0; k < Stat::Count; ++k) {
    g->MemberStats(5, MemberStats::StatColumn(k)) = 11100 + static_cast<float>(k + 3);
    g->MemberFeatures(5, MemberFeatures::StatModifierColumn(k)) = static_cast<float>(k % 2 ? -20 : 2);
    g->PartyCombat(1, PC::SpellStatBonusColumn(k)) = static_cast<float>(k * 10);
  }
  g->MemberStats(5, MemberStats::StatColumn(Stat::Strength)) = 99;
  g->MemberFeatures(5, MemberFeatures::StatModifier) = 5;
  g->PartyCombat(1, PC::SpellStatBonusColumn(Stat::Strength)) = 50;
  // The second call must give the same sums as the first: a rebuild that added to its own earlier
  // result would drift here.
  for (int call = 0; call < 2; ++call) {
    CCHEC3(*g);
    // 99 + 5 + 50, which also shows that the sum is not cut to the two digits a stored stat has.
    EXPECT_EQ(Col(*g, 1, PC::EffectiveStatColumn(Stat::Strength)), 154) << call;  // no upper bound
    for (int k = 1; k < Stat::Count; ++k)
      EXPECT_EQ(Col(*g, 1, PC::EffectiveStatColumn(k)), static_cast<float>(k + 3 + (k % 2 ? -20 : 2) + k * 10))
          << call << " " << k;
  }
  // This is the sum for k = 1: 4 - 20 + 10.
  EXPECT_EQ(Col(*g, 1, PC::EffectiveStatColumn(Stat::Health)), -6);  // no lower bound
}

TEST(PartyCombat, RebuildClearsSpellEffectsAndKeepsWorkingState) {
  auto g = Party({0, 1});
  // Each cell gets a different value other than 0, so a cleared, moved or overwritten cell can be
  // told from one left alone.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 37; ++c) g->PartyCombat(r, c) = static_cast<float>(1000 + 37 * r + c);
  const auto before = g->PartyCombat;
  Give(*g, 1, 1, 13, kEquipped);
  // A number that no item here has, so that the 13 expected at the end can only come from decoding
  // during the rebuild.
  g->GameState[GameState::ItemNumber] = 4242;
  CCHEC3(*g);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 37; ++c) {
      // These are the columns CCHEC3 may write, and only in rows of present members. Column 21
      // lies inside the run but is kept, as are the rows behind the party of two. A new rebuilt
      // column has to be added here.
      const bool rebuilt = r < 2 && ((c >= 3 && c <= 20) || c == 22 || c == 23 || c == 32);
      if (!rebuilt) {
        EXPECT_EQ(g->PartyCombat(r, c), before(r, c)) << r << " " << c;
      }
    }
  for (int c : {PC::SpellResistance, PC::Silenced, PC::DamageBonus, PC::HitBonus}) {
    EXPECT_EQ(Col(*g, 0, c), 0) << c;
    EXPECT_EQ(Col(*g, 1, c), 0) << c;
  }
  EXPECT_EQ(Col(*g, 1, PC::Helmet), 13);
  EXPECT_EQ(Col(*g, 1, PC::ArmourClass), 9);
  // The codec is left at the last item decoded.
  EXPECT_EQ(g->GameState[GameState::ItemNumber], 13);

  // With nobody in the party even row 0 keeps its old contents.
  auto empty = Party({});
  empty->PartyCombat = before;
  CCHEC3(*empty);
  EXPECT_EQ(empty->PartyCombat, before);
}

namespace {

// Fills rows 0..5 so that a row's columns 0..35 name the roster number of the
// member it belongs to, and column 36 names the position.
void TagRows(Game& g) {
  for (int p = 0; p < 6; ++p) {
    const float member = g.PartyState[PartyState::Members + p];
    // Roster number 12 tags column 5 with 1205, so a cell shows both its owner and its column.
    for (int c = 0; c < 36; ++c) g.PartyCombat(p, c) = member * 100 + static_cast<float>(c);
    // The tags are negative, from -1 to -6, and so cannot be mistaken for a member's tag.
    g.PartyCombat(p, PC::CommandEntered) = static_cast<float>(-1 - p);
  }
}

// After a reorder, columns 0 to 35 must have moved along with their member, while CommandEntered
// stays with the position. Rows behind the party are not looked at here.
void ExpectRowsFollowMembers(const Game& g, const char* what) {
  const int n = static_cast<int>(g.PartyState[PartyState::Count]);
  for (int p = 0; p < n; ++p) {
    const float member = g.PartyState[PartyState::Members + p];
    for (int c = 0; c < 36; ++c)
      EXPECT_EQ(g.PartyCombat(p, c), member * 100 + static_cast<float>(c)) << what << " " << p << " " << c;
    EXPECT_EQ(g.PartyCombat(p, PC::CommandEntered), static_cast<float>(-1 - p)) << what << " " << p;
  }
}

}  // namespace

TEST(PartyCombat, MarchingOrderRestoresEveryArrangementOfSix) {
  const std::array<int, 6> order = {3, 7, 1, 12, 5, 20};
  // This must start in ascending order, since next_permutation stops after the last arrangement
  // and would otherwise miss the earlier ones. Six different numbers give 6! = 720 rounds.
  std::array<int, 6> arrangement = {1, 3, 5, 7, 12, 20};
  int seen = 0;
  do {
    // The slots passed here serve to set the count to six; the loop below overwrites the roster
    // numbers.
    auto g = Party({0, 1, 2, 3, 4, 5});
    for (int p = 0; p < 6; ++p) {
      g->PartyState[PartyState::Members + p] = static_cast<float>(arrangement[static_cast<size_t>(p)]);
      g->MarchOrder[p] = static_cast<float>(order[static_cast<size_t>(p)]);
    }
    TagRows(*g);
    CCHEC4(*g);
    for (int p = 0; p < 6; ++p)
      ASSERT_EQ(g->PartyState[PartyState::Members + p], order[static_cast<size_t>(p)]) << seen;
    ExpectRowsFollowMembers(*g, "permutation");
    ++seen;
  } while (std::next_permutation(arrangement.begin(), arrangement.end()));
  EXPECT_EQ(seen, 720);
}

// Members named in the order come first, in its sequence, and the others follow as they stood.
// With party 9, 2, 6 and order 2, 11, the 2 moves to the front, 11 matches nobody and is passed
// over, and 9 and 6 keep their sequence. Zeros and repeated names in the order must neither move
// anyone twice nor keep the routine from ending.
TEST(PartyCombat, MarchingOrderEndsWhateverTheOrderHolds) {
  struct Case {
    std::vector<float> party;
    std::array<float, 6> march;
    std::vector<float> expected;
    const char* what;
  };
  const Case cases[] = {
      {{}, {1, 2, 0, 0, 0, 0}, {}, "empty party"},
      {{4}, {0, 0, 0, 0, 0, 0}, {4}, "one member"},
      {{5, 3, 4}, {3, 4, 5, 0, 0, 0}, {3, 4, 5}, "the three of the example"},
      {{9, 2, 6}, {2, 11, 6, 9, 0, 0}, {2, 6, 9}, "a member dropped and taken out of the order"},
      {{9, 2, 6}, {2, 11, 0, 0, 0, 0}, {2, 9, 6}, "members missing from the order keep their order"},
      {{9, 2, 6}, {0, 0, 0, 0, 0, 0}, {9, 2, 6}, "no order at all"},
      {{9, 2, 6}, {6, 6, 2, 9, 9, 2}, {6, 2, 9}, "the order names members twice"},
      {{7, 7, 3}, {3, 7, 0, 0, 0, 0}, {3, 7, 7}, "the party holds a member twice"},
      {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}, "no member in the order"},
      {{1, 2}, {0, 0, 0, 0, 0, 2}, {2, 1}, "the order's sixth place counts"},
  };
  for (const auto& c : cases) {
    auto g = Party({});
    g->PartyState[PartyState::Count] = static_cast<float>(c.party.size());
    for (size_t p = 0; p < c.party.size(); ++p)
      g->PartyState[PartyState::Members + static_cast<int>(p)] = c.party[p];
    for (int k = 0; k < 6; ++k) g->MarchOrder[k] = c.march[static_cast<size_t>(k)];
    // The cell after the six positions holds a floor, which may match a
    // number of the order: it is no member.
    g->PartyState[PartyState::PreviousFloor] = 9;
    // The rows are tagged once the party is set, because the tags are made from its roster
    // numbers.
    TagRows(*g);
    const auto rowsBehind = g->PartyCombat;
    CCHEC4(*g);
    for (size_t p = 0; p < c.expected.size(); ++p)
      EXPECT_EQ(g->PartyState[PartyState::Members + static_cast<int>(p)], c.expected[p]) << c.what << " " << p;
    ExpectRowsFollowMembers(*g, c.what);
    for (int r = static_cast<int>(c.party.size()); r < 6; ++r)
      for (int col = 0; col < 37; ++col) EXPECT_EQ(g->PartyCombat(r, col), rowsBehind(r, col)) << c.what;
  }
}

// Unlike the regeneration of the rebuild, this sum counts carried items whether worn, merely
// identified or unidentified: two rings of 3 give 6, and +2 with a cursed 2 gives 0. For the dead,
// the souls and the lost the change is 0 and the hit points themselves are set to 0; the petrified
// keep both.
TEST(PartyCombat, HitPointChangeOfTheCarriedItems) {
  struct Item { int slot; float n; float flags; };
  struct Case { std::vector<Item> items; float condition; float change; double hp; const char* what; };
  const Case cases[] = {
      {{}, 1, 0, 50, "nothing carried"},
      {{{1, 159, kCarried}, {2, 139, kCarried}}, 1, 0, 50, "+2 and a cursed 2, unequipped"},
      {{{1, 259, kCarried}, {8, 259, kEquipped}}, 1, 6, 50, "two of 3"},
      {{{1, 1, kCarried}, {2, 19, kCarried}, {3, 79, 0}}, 1, 0, 50, "items of value 0"},
      {{{1, 259, 0}}, 1, 3, 50, "unidentified counts too"},
      {{{1, 259, kCarried}}, 20000, 0, 0, "dead"},
      {{{1, 259, kCarried}}, 25000, 0, 0, "soul"},
      {{{1, 259, kCarried}}, 30000, 0, 0, "lost"},
      {{{1, 259, kCarried}}, 10101, 3, 50, "petrified keeps hit points and items"},
      {{{1, 139, kCarried}}, 1001, -2, 50, "poisoned, cursed ring"},
      {{{1, 59, kCarried}}, 1, 1, 50, "the least LIFE ring, +1"},
  };
  for (const auto& c : cases) {
    auto g = Party({0, 9});
    g->MemberStats(9, MemberStats::Condition) = c.condition;
    g->MemberValues(9, MemberValues::HP) = 50;
    for (const auto& it : c.items) Give(*g, 9, it.slot, it.n, it.flags);
    // The first member has a ring of 3 in every case, so its row must read 3 whatever the second
    // member's condition or items are.
    Give(*g, 0, 1, 259, kCarried);
    // A stale value, so that an expected 0 proves the column was written and not just skipped.
    g->PartyCombat(1, PC::HPChange) = 77;
    CCHEC5(*g);
    EXPECT_EQ(Col(*g, 0, PC::HPChange), 3) << c.what;
    EXPECT_EQ(Col(*g, 1, PC::HPChange), c.change) << c.what;
    EXPECT_EQ(g->MemberValues(9, MemberValues::HP), c.hp) << c.what;
  }
}

TEST(PartyCombat, HitPointChangeSkipsEmptySlotsAndDecodesBrokenOnes) {
  auto g = Party({3});
  Give(*g, 3, 1, 259, kCarried);
  Give(*g, 3, 2, 0, kCarried);  // broken: decoded as 0
  // Slots 3 to 8 empty: set, but not decoded.
  CCHEC5(*g);
  EXPECT_EQ(Col(*g, 0, PC::HPChange), 3);
  EXPECT_EQ(g->GameState[GameState::ItemNumber], 0);
  // The ring leaves 300 here, so 0 shows that slot 2 was decoded after it.
  EXPECT_EQ(g->ItemProps[ItemProps::DiceCount], 0);  // the broken item, not the ring

  auto none = Party({});
  none->PartyCombat(0, PC::HPChange) = 5;
  CCHEC5(*none);
  EXPECT_EQ(Col(*none, 0, PC::HPChange), 5);
}

// An item number of 0 is ambiguous, and the hundreds digit of the flags settles it: 0 means an
// empty slot that is skipped, anything else a broken item that is decoded. Flags of 1000 and 10000
// have a 0 there and count as empty, while 1200 and 11900 have 2 and 9 and count as broken.
TEST(PartyCombat, HitPointChangeTellsEmptyFromBrokenByTheHundredsDigitAlone) {
  struct Case { float flags; bool decoded; };
  const Case cases[] = {{0, false}, {1000, false}, {10000, false}, {100, true},
                        {200, true}, {1200, true}, {11900, true}};
  for (const auto& c : cases) {
    auto g = Party({3});
    Give(*g, 3, 1, 259, kCarried);
    Give(*g, 3, 2, 0, c.flags);
    CCHEC5(*g);
    // Neither an empty slot nor a broken item changes the sum, so the ring's 3 stands in all cases
    // and the codec has to tell them apart.
    EXPECT_EQ(Col(*g, 0, PC::HPChange), 3) << c.flags;
    // Only a decoded slot 2 leaves the codec at item 0 rather than the ring.
    EXPECT_EQ(g->ItemProps[ItemProps::DiceCount], c.decoded ? 0 : 300) << c.flags;
  }
}
