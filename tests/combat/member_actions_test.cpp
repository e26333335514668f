// A member's spell, item and dispel in the schedule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "common/test_folder.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party.h"
#include "turn_fixture.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;
using testing::StateWhere;
using testing::TextAt;

struct MemberActs : ::testing::Test {
  std::unique_ptr<FightParty> p;
  void SetUp() override {
    con::Cls();
    p = std::make_unique<FightParty>();
    p->Join(0, "ALICE", 2, 2, 5, 40);  // a priest
    p->Join(1, "BOB", 0, 2, 5, 40);
    p->Group(0, 3, 9);
    p->f.FightSlot = 1;
  }
  float& Command() { return p->g.PartyCombat(1, PartyCombat::Command); }
};

TEST(ItemCastMultiplier, FollowsTheScrollIndexAndTheThousands) {
  const float cases[][2] = {{5798, 1}, {9018, 512}, {19018, 512}, {1, 1}, {1018, 2}, {3038, 1}, {3058, 8},
                             {2001, 4}, {10001, 1}};
  for (const auto& c : cases) EXPECT_EQ(ItemCastMultiplier(c[0]), c[1]) << c[0];
}

// The 24 rows of a grid capture.
std::vector<std::string> Rows(const std::string& grid) {
  std::vector<std::string> rows;
  for (size_t from = 0, at; (at = grid.find('\n', from)) != std::string::npos; from = at + 1)
    rows.push_back(grid.substr(from, at - from));
  return rows;
}

// Runs the member's action with every message pause waiting for a key, and
// returns the screen's text at each of the first `pauses` pauses. With
// `state`, the action starts from that generator state and leaves the state
// it ends with there.
std::vector<std::string> ActionPauses(FightParty& p, int pauses, uint32_t* state = nullptr) {
  const auto dir = testing_support::OwnFolder() / "acts";
  std::filesystem::create_directories(dir);
  std::string script;
  for (int i = 0; i < pauses; ++i) script += "grid " + (dir / std::to_string(i)).string() + "\nkey Enter\n";
  p.g.GameState[GameState::MessageTime] = 10000;
  con::HeadlessRun run;
  run.script = script + "key Enter\nkey Enter\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p.g);
    if (state) con::SetRndState(*state);
    MemberNonMeleeAction(p.g, p.f);
    if (state) *state = con::RndState();
    return 0;
  });
  std::vector<std::string> screens;
  for (int i = 0; i < pauses; ++i) screens.push_back(testing_support::ReadWholeFile(dir / std::to_string(i)));
  std::filesystem::remove_all(dir);
  return screens;
}

TEST_F(MemberActs, ASpellLostToASealCostsItsPointsAndSaysSo) {
  int spell = 0;
  for (int s = 1; s <= 30 && spell == 0; ++s)
    if (p->g.SpellTable(s, SpellTable::Effect) != 15 && con::Mod(p->g.SpellTable(s, SpellTable::Flags), 10) != 0 &&
        con::Int(p->g.SpellTable(s, SpellTable::Flags) / 10000) == 0)
      spell = s;
  ASSERT_NE(spell, 0);
  struct Case { int square; float seal; bool lost; };
  const Case cases[] = {{0, 0, false}, {5, 0, true}, {0, 1, true}, {0, 2, true}};
  for (const Case& c : cases) {
    SetUp();
    p->f.FightSlot = 0;
    p->g.FloorMap(2, 3, 0) = static_cast<float>(c.square);
    p->f.FightSquareX = 2;
    p->f.FightSquareY = 3;
    p->g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    const int column = SpellPointsColumn(p->g, spell);
    p->g.MemberStats(0, column) = 5;
    p->g.PartyCombat(0, PartyCombat::Command) = 2;
    p->g.PartyCombat(0, PartyCombat::Spell) = static_cast<float>(spell);
    p->g.PartyCombat(0, PartyCombat::Target) = 1;
    p->g.PartyCombat(0, PartyCombat::Multiplier) = 2;
    const std::vector<std::string> screens = ActionPauses(*p, 2);
    EXPECT_EQ(p->g.MemberStats(0, column), 3) << c.square << " " << c.seal;
    EXPECT_NE(screens[0].find("ALICE は " + con::ToUtf8(p->g.SpellNames[spell]) + " X 2 を唱えた"), std::string::npos)
        << c.square << " " << c.seal << screens[0];
    EXPECT_EQ(screens[1].find("しかし呪文は失われている") != std::string::npos, c.lost)
        << c.square << " " << c.seal << screens[1];
    // The square keeps the lost spell as a member's.
    if (c.square == 5) {
      EXPECT_EQ(p->g.GameState[GameState::SpellCode], spell + 100);
    }
    EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 0);
  }
}

TEST_F(MemberActs, AnItemIsUsedUpByChanceAndCastsWithItsPower) {
  // A scroll of the first thousand: always used up when it is read.
  float scroll = 0;
  for (int d = 17; d < 1000 && scroll == 0; d += 20) {
    p->g.GameState[GameState::ItemNumber] = static_cast<float>(d + 1);
    ICAL(p->g);
    if (con::Int(p->g.ItemProps[ItemProps::SpellUse] / 100) == 100) scroll = static_cast<float>(d + 1);
  }
  ASSERT_NE(scroll, 0);
  p->g.MemberStats(1, MemberStats::ItemSlots + 2) = scroll;
  p->g.MemberStats(1, MemberStats::SlotFlagsColumn(3)) = 1114;
  Command() = 34;
  p->f.FightChosenItem[1] = scroll;
  p->g.PartyCombat(1, PartyCombat::Spell) = 12;
  p->g.GameState[GameState::PowerMultiplier] = 3;
  p->g.GameState[GameState::SpellCode] = 99;
  ActionPauses(*p, 2);
  EXPECT_EQ(p->g.MemberStats(1, MemberStats::ItemSlots + 2), 0);
  EXPECT_EQ(p->g.MemberStats(1, MemberStats::SlotFlagsColumn(3)), 114);
  EXPECT_EQ(Command(), 0);
  EXPECT_NE(p->g.GameState[GameState::SpellCode], 99);
  EXPECT_EQ(p->g.GameState[GameState::PowerMultiplier], 1);
}

// The use-up roll from a later slot, at its edge: a scroll used up 46 times
// in 100 (4601 / 100) is used up on any draw below 0.46 and on none from it.
// The spell is lost to the square, so the roll is the only draw.
TEST_F(MemberActs, TheUseUpRollAtItsEdgeFromALaterSlot) {
  const float scroll = 9018;
  p->g.GameState[GameState::ItemNumber] = scroll;
  ICAL(p->g);
  ASSERT_EQ(p->g.ItemProps[ItemProps::SpellUse], 4601);
  struct Case { drawpin::Window draw; bool usedUp; };
  for (const Case& c : {Case{drawpin::Between(0.456L, 0.46L), true}, Case{drawpin::At(0.46L), false}}) {
    SetUp();
    p->g.FloorMap(0, 0, 0) = 5;
    p->g.MemberStats(1, MemberStats::ItemSlots + 5) = scroll;
    p->g.MemberStats(1, MemberStats::SlotFlagsColumn(6)) = 1114;
    Command() = 64;
    p->f.FightChosenItem[1] = scroll;
    p->g.PartyCombat(1, PartyCombat::Spell) = 12;
    uint32_t state = drawpin::StateFor({c.draw});
    const uint32_t before = state;
    ActionPauses(*p, 2, &state);
    con::SetRndState(before);
    con::Rnd();
    EXPECT_EQ(state, con::RndState()) << c.usedUp;
    EXPECT_EQ(p->g.MemberStats(1, MemberStats::ItemSlots + 5), c.usedUp ? 0 : scroll) << c.usedUp;
  }
}

// The use-up roll comes first and is the item's only draw when the spell is
// lost, to the square or to a sealed floor; the player is told in the user's
// name that the spell is lost.
TEST_F(MemberActs, AnItemWhoseSpellIsLostIsStillRolledForAndSaysSo) {
  // A scroll of the last grade: used up 46 times in 100.
  float scroll = 0;
  for (int d = 9017; d < 10000 && scroll == 0; d += 20) {
    p->g.GameState[GameState::ItemNumber] = static_cast<float>(d + 1);
    ICAL(p->g);
    if (con::Int(p->g.ItemProps[ItemProps::SpellUse] / 100) == 46) scroll = static_cast<float>(d + 1);
  }
  ASSERT_NE(scroll, 0);
  struct Case { float square, seal; bool usedUp; };
  const Case cases[] = {{5, 0, true}, {5, 0, false}, {0, 1, true}, {0, 1, false}, {5, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.square) + " " + std::to_string(c.seal) + " " + std::to_string(c.usedUp));
    SetUp();
    p->g.FloorMap(0, 0, 0) = c.square;
    p->g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    p->g.MemberStats(1, MemberStats::ItemSlots + 2) = scroll;
    p->g.MemberStats(1, MemberStats::SlotFlagsColumn(3)) = 1114;
    Command() = 34;
    p->f.FightChosenItem[1] = scroll;
    p->g.PartyCombat(1, PartyCombat::Spell) = 12;
    p->g.GameState[GameState::SpellCode] = 0;  // as a won fight leaves it
    uint32_t state = StateWhere([&] { return (46 > con::Rnd() * 100) == c.usedUp; });
    const uint32_t before = state;
    const std::vector<std::string> screens = ActionPauses(*p, 2, &state);
    con::SetRndState(before);
    con::Rnd();
    EXPECT_EQ(state, con::RndState()) << "the roll's draw alone";
    EXPECT_EQ(p->g.MemberStats(1, MemberStats::ItemSlots + 2), c.usedUp ? 0 : scroll);
    EXPECT_EQ(p->g.MemberStats(1, MemberStats::SlotFlagsColumn(3)), c.usedUp ? 114 : 1114);
    EXPECT_EQ(Command(), 0);
    if (c.square == 5) {
      EXPECT_EQ(p->g.GameState[GameState::SpellCode], 112);
    }
    // The cast line stands where a fight's cast lines stand, above the loss.
    const std::vector<std::string> first = Rows(screens[0]), second = Rows(screens[1]);
    ASSERT_EQ(first.size(), 24u);
    ASSERT_EQ(second.size(), 24u);
    EXPECT_NE(first[7].find("BOB は " + con::ToUtf8(p->g.SpellNames[12])), std::string::npos) << screens[0];
    EXPECT_NE(second[10].find("しかし呪文は失われている"), std::string::npos) << screens[1];
  }
}

// A thief that flees earlier in the round takes the first unequipped item of
// a member, and the items behind it move up one slot. The member who chose an
// item uses it only while its slot still holds that item: otherwise the turn
// passes without the use-up roll and without the cast, and the round's draws
// are the theft's alone.
TEST(MemberItemAfterTheft, TheChosenItemIsUsedOnlyWhileItsSlotStillHoldsIt) {
  // Scrolls that are always used up when read: a used one cannot pass unseen.
  std::vector<float> scrolls;
  {
    FightParty probe;
    for (int d = 17; d < 1000 && scrolls.size() < 3; d += 20) {
      probe.g.GameState[GameState::ItemNumber] = static_cast<float>(d + 1);
      ICAL(probe.g);
      if (con::Int(probe.g.ItemProps[ItemProps::SpellUse] / 100) == 100) scrolls.push_back(static_cast<float>(d + 1));
    }
  }
  ASSERT_EQ(scrolls.size(), 3u);
  const float a = scrolls[0], b = scrolls[1], c = scrolls[2];
  struct Case {
    const char* what;
    float bob[3];  // BOB's items in slots 1 to 3 (unequipped)
    int chosen;    // the slot BOB chose
    int robbed;    // the party position the thief picks
    bool used;
  };
  const Case cases[] = {
      {"the chosen scroll stolen, the other moved into its slot", {a, b, 0}, 1, 2, false},
      {"the only scroll stolen, its slot empty", {a, 0, 0}, 1, 2, false},
      {"the scroll ahead stolen, a third moved into the chosen slot", {a, b, c}, 2, 2, false},
      {"the scroll ahead stolen, the chosen slot left empty", {a, b, 0}, 2, 2, false},
      {"a copy of the chosen scroll moved into its slot", {a, a, 0}, 1, 2, true},
      {"the other member robbed", {a, b, 0}, 1, 1, true},
  };
  // The round: the thief (group 0's first monster) flees at tick 300 on floor
  // 30000, where its gate passes after three draws; BOB reads at tick 200.
  auto build = [](const Case& k) {
    auto p = std::make_unique<FightParty>();
    con::Cls();
    p->Join(0, "ALICE", 0, 2, 5, 40);
    p->Join(1, "BOB", 0, 2, 5, 40);
    p->Group(0, 1, 9);
    for (int r = 0; r < 2; ++r)
      for (int s = 0; s < Stat::Count; ++s) p->g.PartyCombat(r, PartyCombat::EffectiveStatColumn(s)) = 0;
    p->g.PartyState[PartyState::Floor] = 30000;
    p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 3000;
    p->g.MonsterState(0, 0, MonsterState::Action) = 4;
    p->g.ActionOrder(1, 0) = 300;
    p->g.ActionOrder(0, 1) = 200;
    p->g.MemberStats(0, MemberStats::ItemSlots) = 101;
    p->g.MemberStats(0, MemberStats::StatSlot) = 115;
    for (int j = 0; j < 3; ++j) {
      p->g.MemberStats(1, MemberStats::ItemSlots + j) = k.bob[j];
      p->g.MemberStats(1, MemberStats::SlotFlagsColumn(j + 1)) = k.bob[j] != 0 ? 115 : 15;
    }
    p->g.PartyCombat(1, PartyCombat::Command) = static_cast<float>(10 * k.chosen + 4);
    p->g.PartyCombat(1, PartyCombat::Spell) = 12;
    p->f.FightChosenItem[1] = k.bob[k.chosen - 1];
    p->g.GameState[GameState::SpellCode] = 99;
    return p;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Pass the gate (three draws), pick the member, fail its agility and luck.
    const uint32_t start = StateWhere([&] {
      con::Rnd();
      con::Rnd();
      if (!(con::Rnd() * 50000 <= 30000)) return false;
      return con::Int(con::Rnd() * 2) + 1 == k.robbed;
    });
    for (int i = 0; i < 6; ++i) con::Rnd();
    const uint32_t afterTheft = con::RndState();

    // What BOB's turn alone draws from there, with the theft already done.
    auto reference = build(k);
    RemoveItem(reference->g, RosterSlotAt(reference->g, k.robbed), 1);
    reference->f.FightSlot = 1;
    con::SetRndState(afterTheft);
    MemberNonMeleeAction(reference->g, reference->f);
    const uint32_t afterTurn = con::RndState();

    auto p = build(k);
    con::SetRndState(start);
    EXPECT_EQ(InitiativeSchedule(p->g, p->f), FightGo::On);
    EXPECT_EQ(p->g.MonsterState(0, 0, MonsterState::HP), 0) << "the thief fled";
    EXPECT_EQ(p->g.PartyCombat(1, PartyCombat::Command), 0);
    Game& g = p->g;
    if (k.used) {
      EXPECT_NE(afterTurn, afterTheft) << "the use-up roll at least";
      EXPECT_EQ(con::RndState(), afterTurn);
      EXPECT_EQ(g.MemberStats(1, MemberStats::ItemSlots + k.chosen - 1), 0) << "read and used up";
      EXPECT_NE(g.GameState[GameState::SpellCode], 99) << "cast";
    } else {
      EXPECT_EQ(con::RndState(), afterTheft) << "the theft's six draws and nothing more";
      EXPECT_EQ(g.GameState[GameState::SpellCode], 99) << "nothing cast";
      // BOB keeps everything the thief left him, where the theft moved it.
      for (int j = 1; j <= 3; ++j) {
        const float left = j < 3 ? k.bob[j] : 0;
        EXPECT_EQ(g.MemberStats(1, MemberStats::ItemSlots + j - 1), left) << j;
        EXPECT_EQ(g.MemberStats(1, MemberStats::SlotFlagsColumn(j)), left != 0 ? 115 : 15) << j;
      }
    }
  }
}

TEST_F(MemberActs, ADispelDestroysUndeadWithoutCredit) {
  p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 9000;
  p->g.GroupUnidentified[0] = 0;
  p->g.GroupNames(0, 0) = "ZOMBIE";
  p->g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Faith)) = 60;
  p->g.PartyCombat(1, PartyCombat::Target) = 2;
  Command() = 3;
  StateWhere([] {
    for (int m = 0; m < 3; ++m) {
      if (con::Rnd() * 20 > 19) return false;
      con::Rnd();
    }
    return true;
  });
  MemberNonMeleeAction(p->g, p->f);
  EXPECT_EQ(TextAt(24, 7), Sj("BOB は"));
  EXPECT_EQ(TextAt(24, 9), Sj("ZOMBIE の 解呪を行った"));
  EXPECT_EQ(TextAt(26, 13), Sj(" 3  匹の ZOMBIE の呪いを解いた"));
  EXPECT_EQ(p->g.GroupAlive[0], 0);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(p->g.MonsterState(0, m, MonsterState::HP), 0);
  EXPECT_EQ(p->g.GameValues[GameValues::FightExperience], 0);
  EXPECT_EQ(p->g.MemberValues(1, MemberValues::Kills), 0);
  EXPECT_EQ(Command(), 0);
}

TEST_F(MemberActs, ADispelFailsOnTheLivingTheUnknownAndTheUnlucky) {
  struct Case { float type, unidentified, faith; };
  const Case cases[] = {{8, 0, 60}, {9, 1, 60}, {9, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    p->g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = c.type * 1000;
    p->g.GroupUnidentified[0] = c.unidentified;
    p->g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Faith)) = c.faith;
    Command() = 3;
    MemberNonMeleeAction(p->g, p->f);
    EXPECT_EQ(TextAt(30, 13), Sj("しかし　効果は無かった")) << c.type;
    EXPECT_EQ(p->g.GroupAlive[0], 3) << c.type;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A member casting the random miracle (spell 50) from party slot 0.
std::unique_ptr<FightParty> MiracleCaster(float square, float seal) {
  auto p = std::make_unique<FightParty>();
  con::Cls();
  p->Join(0, "ALICE", 1, 2, 500, 40);
  p->Join(1, "BOB", 0, 2, 5, 40);
  p->Group(0, 3, 9);
  p->g.MonsterGroupStats(0, MonsterGroupStats::Exp) = 10;
  p->g.FloorMap(0, 0, 0) = square;
  p->g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = seal;
  p->g.MemberStats(0, SpellPointsColumn(p->g, 50)) = 3;
  p->g.PartyCombat(0, PartyCombat::Command) = 2;
  p->g.PartyCombat(0, PartyCombat::Spell) = 50;
  p->g.PartyCombat(0, PartyCombat::Multiplier) = 1;
  p->f.FightSlot = 0;
  return p;
}

TEST(MemberMiracle, OnASealSquareTheCastIsShownAndPaidButLost) {
  ASSERT_EQ(FightParty().g.SpellTable(50, SpellTable::Effect), 15);
  auto p = MiracleCaster(5, 0);
  const std::vector<std::string> screens = ActionPauses(*p, 2);
  EXPECT_NE(screens[0].find("ALICE は"), std::string::npos) << screens[0];
  EXPECT_NE(screens[1].find("しかし呪文は失われている"), std::string::npos) << screens[1];
  EXPECT_EQ(p->g.MemberStats(0, SpellPointsColumn(p->g, 50)), 2);
  EXPECT_EQ(p->g.GameState[GameState::MiracleSpell], 50);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(p->g.MonsterState(0, m, MonsterState::HP), 9);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 0);
}

// The cast shown puts the party in order first: a lost member ahead of the
// caster leaves it, and the caster's own row, now the first, is the one whose
// command is spent.
TEST(MemberMiracle, TheCastersRowFollowsItWhenAMemberAheadLeaves) {
  auto p = std::make_unique<FightParty>();
  con::Cls();
  p->Join(1, "BOB", 0, 2, 5, 40);
  p->Join(0, "ALICE", 1, 2, 500, 40);
  p->g.MemberStats(1, MemberStats::Condition) = Cond::Lost;
  p->Group(0, 3, 9);
  p->g.FloorMap(0, 0, 0) = 5;
  p->g.MemberStats(0, SpellPointsColumn(p->g, 50)) = 3;
  p->g.PartyCombat(1, PartyCombat::Command) = 2;
  p->g.PartyCombat(1, PartyCombat::Spell) = 50;
  p->g.PartyCombat(1, PartyCombat::Multiplier) = 1;
  p->f.FightSlot = 1;
  ActionPauses(*p, 2);
  ASSERT_EQ(PartySize(p->g), 1);
  EXPECT_EQ(RosterSlotAt(p->g, 1), 0);
  EXPECT_EQ(p->g.MemberStats(0, SpellPointsColumn(p->g, 50)), 2);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 0);
  EXPECT_EQ(p->f.FightSlot, 0);
}

// Levels drained since the spell was chosen leave a caster of level 1
// nothing to pay a level-cost spell with: it is not cast and costs nothing.
TEST(MemberMiracle, ACasterDrainedToLevelOneCannotCastIt) {
  auto p = MiracleCaster(0, 0);
  p->g.MemberValues(0, MemberValues::Level) = 1;
  p->g.MemberValues(0, MemberValues::Experience) = 7;
  const std::vector<std::string> screens = ActionPauses(*p, 1);
  EXPECT_NE(screens[0].find("唱えることができない"), std::string::npos) << screens[0];
  EXPECT_EQ(p->g.MemberStats(0, SpellPointsColumn(p->g, 50)), 3);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Level), 1);
  EXPECT_EQ(p->g.MemberValues(0, MemberValues::Experience), 7);
  EXPECT_NE(p->g.GameState[GameState::MiracleSpell], 50) << "no miracle was offered";
  EXPECT_EQ(p->g.GameState[GameState::SpellCode], 150) << "a member's spell, not cast";
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Command), 0);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(p->g.MonsterState(0, m, MonsterState::HP), 9);
}

TEST(MemberMiracle, ASealedFloorDoesNotStopAMiracle) {
  // The first state at which the random miracle is the one that ends every monster.
  for (uint32_t s = 1; s < 400; ++s) {
    auto p = MiracleCaster(0, 1);
    con::SetRndState(s);
    MemberNonMeleeAction(p->g, p->f);
    if (p->g.GameState[GameState::CellOrMiracle] != 1) continue;
    for (int m = 0; m < 3; ++m) EXPECT_EQ(p->g.MonsterState(0, m, MonsterState::HP), 0);
    EXPECT_EQ(p->g.GroupAlive[0], 0);
    EXPECT_EQ(p->g.GameValues[GameValues::FightExperience], 30);
    EXPECT_EQ(p->g.MemberValues(0, MemberValues::Kills), 3);
    return;
  }
  FAIL() << "no state gave the miracle of code 1";
}

}  // namespace
}  // namespace game
