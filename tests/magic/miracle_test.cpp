// WorkMiracle: each code's effect, what town refuses, and the common end; MRCH's
// codes without a menu.
#include "console/console.h"
#include "console/random.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "magic/spells.h"
#include "miracle_party.h"

namespace game::testing {
namespace {

class Miracle : public MiracleParty {
 protected:
  float Cond(int s) { return g.MemberStats(s, MemberStats::Condition); }
  // Two groups of monsters, some standing.
  void Monsters() {
    for (int grp = 0; grp < 2; ++grp) {
      g.MonsterGroupStats(grp, 0) = static_cast<float>(100 * (grp + 1));
      g.MonsterGroupStats(grp, 1) = static_cast<float>(grp);
      g.GroupAlive[grp] = 2;
      g.MonsterState(grp, 0, 1) = 10;
      g.MonsterState(grp, 1, 1) = 4;
      g.MonsterState(grp, 2, 1) = 0;
      g.MonsterState(grp, 0, 3) = 120;
    }
    g.GroupAlive[2] = 5;  // a count left over: set to 0 all the same
  }
};

TEST_F(Miracle, EveryMonsterDiesForTheCaster) {
  Monsters();
  Work(1);
  for (int grp = 0; grp < 4; ++grp) EXPECT_EQ(g.GroupAlive[grp], 0);
  EXPECT_EQ(g.MemberValues(2, MemberValues::Kills), 4);
  EXPECT_EQ(g.GameValues[GameValues::FightExperience], 2 * 100 + 2 * (200 + 10000));
  EXPECT_EQ(g.MonsterState(1, 1, 1), 0);
  EXPECT_EQ(g.MonsterState(1, 1, 8), 6);
  EXPECT_EQ(g.MonsterState(1, 2, 8), 0) << "a fallen monster is passed over";
  EXPECT_EQ(g.GroupLevel[0], 0) << "no spell-kill accounting";
}

TEST_F(Miracle, PartyEffects) {
  g.PartyCombat(2, PartyCombat::ArmourClass) = 3;
  Work(2);
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::ArmourClass), -47) << "the dead too";
  Work(3);
  EXPECT_EQ(Cond(2), 1) << "petrified and asleep: normal";
  EXPECT_EQ(Cond(1), 20000);
  g.MemberStats(2, MemberStats::Condition) = 10001;
  Work(4);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 50);
  EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 30);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 0);
  Points(1, 0, 1, 7);
  Points(1, 1, 0, 4);
  Work(5);
  EXPECT_EQ(magic::PointsNow(g, 1, 0, 8), 7) << "a dead member's points too";
  EXPECT_EQ(magic::PointsNow(g, 1, 1, 3), 4);
}

TEST_F(Miracle, MonsterSpellsSealedKeepingTheOtherDigits) {
  Monsters();
  Work(6);
  EXPECT_EQ(g.MonsterState(0, 0, 3), 121);
  EXPECT_EQ(g.MonsterState(0, 1, 3), 1);
  EXPECT_EQ(g.MonsterState(0, 2, 3), 0);
}

TEST_F(Miracle, TownRefusesTheCodesOfFightsAndPlaces) {
  g.PartyState[PartyState::Floor] = 0;
  Monsters();
  g.PartyCombat(0, PartyCombat::ArmourClass) = 3;
  for (int code : {1, 2, 6, 8, 9}) {
    Work(code);
    EXPECT_EQ(g.GameState[GameState::SpellCode], 53) << code;
  }
  EXPECT_EQ(g.GroupAlive[0], 2);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), 3);
  EXPECT_EQ(g.MonsterState(0, 0, 3), 120);
  Work(3);
  EXPECT_EQ(Cond(2), 1) << "curing works in town";
}

TEST_F(Miracle, OneFloorUpToASquareThatIsNotRock) {
  g.PartyState[PartyState::Position] = 20304;
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  g.GameState[GameState::ShopApproach] = 9;
  Work(8);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2000);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 4);
  const float p = g.PartyState[PartyState::Position];
  EXPECT_EQ(PositionFacing(p), 2);
  EXPECT_NE(static_cast<int>(g.FloorMap(PositionX(p), PositionY(p), 0)) % 100, 1);
  EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], p);
  EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 4);
  EXPECT_EQ(g.GameState[GameState::TeleportBuild], 0);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 0);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 0);
}

TEST_F(Miracle, FromFloorOneUpIsBackToTown) {
  for (int code : {8, 9}) {
    g.PartyState[PartyState::Floor] = 1;
    g.GameState[GameState::MemoryUses] = 7;
    Work(code);
    EXPECT_EQ(g.GameState[GameState::SpellCode], 2500) << code;
    EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
    EXPECT_EQ(g.GameState[GameState::LeftFloor], 1);
    EXPECT_EQ(g.GameState[GameState::MemoryUses], 0) << "KIKAN ran";
  }
}

TEST_F(Miracle, MaximumHitPointsOfTheWearerRiseBy10To20) {
  for (int i = 0; i < 30; ++i) {
    const double before = g.MemberValues(2, MemberValues::MaxHP);
    Work(10, 2);
    const double rise = g.MemberValues(2, MemberValues::MaxHP) - before;
    EXPECT_GE(rise, 10);
    EXPECT_LE(rise, 20);
  }
  EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 3);
  Work(10, 0);  // no wearer: nothing
}

TEST_F(Miracle, ClassChangeUnequipsEverythingAndLearnsForACastingClass) {
  PutItem(0, 1, 5, true, true, true);
  PutItem(0, 2, 6, true, true);
  g.MemberStats(0, MemberStats::ClassCode) = 2100;  // race 2, alignment 1, fighter
  g.MemberValues(0, MemberValues::Level) = 10;
  const uint32_t state = con::RndState();
  Work(25, 1);  // class 6 casts nothing
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2106);
  EXPECT_EQ(Flags(0, 1), 10100 + static_cast<int>(Flags(0, 1)) % 100) << "cursed, no longer equipped";
  EXPECT_EQ(Item(0, 1), 5);
  EXPECT_EQ(con::RndState(), state);
  Work(26, 1);  // samurai: both schools
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2107);
  EXPECT_EQ(magic::PointsMax(g, 0, 0, 1), 5);
  EXPECT_EQ(magic::PointsMax(g, 0, 1, 2), 3);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 0);
  EXPECT_EQ(g.GameState[GameState::SpellPick], 0);
  EXPECT_EQ(Cells(17, 23, 20), std::string(20, ' ')) << "the common end blanks the new-spell line";
  Work(11, 1);
  Work(27, 1);  // beyond the eighth class: nothing
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2107);
}

TEST_F(Miracle, CommonEndAsksForOneRedrawOfTheParty) {
  g.GameState[GameState::ScreenMode] = 2;
  Work(15);
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 2) << "5 for CCHEC2, which sets it back";
  EXPECT_EQ(g.PartyState[PartyState::Members + 2], 2) << "the dead member stays behind";
}

TEST_F(Miracle, ReviveTheOnlyDeadMemberWithoutAQuestion) {
  Work(7);
  EXPECT_EQ(Cond(1), 1);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 1);
  EXPECT_EQ(g.MemberValues(1, MemberValues::MaxHP), 40);
  g.MemberStats(1, MemberStats::Condition) = 30000;  // lost: cannot be revived
  Work(7);
  EXPECT_EQ(Cond(1), 30000);
}

TEST_F(Miracle, TheChooserTakesOnlyTheDead) {
  MakeCharacter(3, "ドナ", 3, 1, 0, 20, 25000);
  Join(3);
  // A living member's digit and box change nothing; then the soul by a click.
  ASSERT_TRUE(RunScript("type 1\nclick 300 230\n" + Shot("miracle_revive") + "click 396 310\n",
                        [&] { Work(7); }));
  EXPECT_EQ(Cond(3), 1);
  EXPECT_EQ(Cond(1), 20000);
  // "0" goes back.
  MakeCharacter(3, "ドナ", 3, 1, 0, 20, 25000);
  ASSERT_TRUE(RunScript("type 0\n", [&] { Work(7); }));
  EXPECT_EQ(Cond(3), 25000);
  ASSERT_TRUE(RunScript("click 211 268\nclick 500 130\n", [&] { Work(7); }));
  EXPECT_EQ(Cond(1), 20000);
}

TEST_F(Miracle, ChoiceOfASpellsCodeWithoutAMenu) {
  g.GameState[GameState::MiracleSpell] = 50;
  std::vector<int> seen(9, 0);
  for (int i = 0; i < 400; ++i) {
    MRCH(g);
    const int c = static_cast<int>(g.GameState[GameState::CellOrMiracle]);
    ASSERT_GE(c, 1);
    ASSERT_LE(c, 7);
    ++seen[c];
  }
  for (int c = 1; c <= 7; ++c) EXPECT_GT(seen[c], 0) << c;
  g.SpellTable(50, SpellTable::Target) = 1;
  g.SpellTable(50, SpellTable::Power) = 9;
  MRCH(g);
  EXPECT_EQ(g.GameState[GameState::CellOrMiracle], 9);
}

TEST_F(Miracle, SpellOf53OffersThreeDifferentCodes) {
  g.ClassNames[0] = S("戦士");
  g.GameState[GameState::MiracleSpell] = 53;
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(RunScript((round == 0 ? Shot("miracle_offers") : std::string()) + "type 4\ntype 2\n", [&] { MRCH(g); }));
    const float a = g.GameState[2], b = g.GameState[3], c = g.GameState[4];
    EXPECT_TRUE(a != b && b != c && a != c);
    for (float v : {a, b, c}) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 8);
    }
    EXPECT_EQ(g.GameState[GameState::CellOrMiracle], b);
  }
  // The list form: codes 1, 2 and 3 in order; a click on the third button's edge.
  g.SpellTable(53, SpellTable::Power) = 3;
  ASSERT_TRUE(RunScript("click 300 285\nclick 440 370\n", [&] { MRCH(g); }));
  EXPECT_EQ(g.GameState[GameState::CellOrMiracle], 3);
}

}  // namespace
}  // namespace game::testing
