// The routines that every cast shares.
#include "magic/cast_shared.h"

#include "console/console.h"
#include "game/items.h"
#include "game/party_combat.h"
#include "sheet/sheet_fixture.h"

namespace game::testing {
namespace {

class CastSharedTest : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    MakeCharacter(0, "アリス", 1, 1, 10, 10);
    MakeCharacter(1, "ボブ", 2, 1, 10, 10);
    Join(0);
    Join(1);
  }
  // An item whose spell resistance is `percent`, or 0 when none has it.
  int ResistantItem(int percent) {
    for (int n = 1; n <= 9900; ++n) {
      g.GameState[GameState::ItemNumber] = static_cast<float>(n);
      ICAL(g);
      if (static_cast<int>(g.ItemProps[ItemProps::Attribute]) % 1000 == percent) return n;
    }
    return 0;
  }
};

TEST_F(CastSharedTest, PassWallWrapsByFacingAndStaysPutInTheBonusLabyrinth) {
  struct Case {
    float from, to;
  } cases[] = {{11907, 10007}, {519, 500}, {20300, 20319}, {30007, 31907}, {1203, 1204}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Position] = c.from;
    g.GameState[GameState::BonusFloor] = 0;
    SplFrame f;
    PassWallStep(g, f);
    EXPECT_EQ(g.PartyState[PartyState::Position], c.to) << c.from;
  }
  g.PartyState[PartyState::Position] = 11907;
  g.GameState[GameState::BonusFloor] = 3;
  SplFrame f;
  PassWallStep(g, f);
  EXPECT_EQ(g.PartyState[PartyState::Position], 11907);
}

TEST_F(CastSharedTest, EquipmentResistanceCountsEveryItemAndCapsAt80ThenAt95) {
  // Carried, not equipped, still counts.
  int item = 0;
  int percent = 0;
  for (int p : {50, 40, 30, 25, 20, 15, 10, 5}) {
    if ((item = ResistantItem(p)) != 0) {
      percent = p;
      break;
    }
  }
  ASSERT_NE(item, 0);
  for (int n = 1; n <= 8; ++n) PutItem(0, n, static_cast<float>(item), false, false);
  const int raw = 8 * percent;
  g.PartyCombat(0, PartyCombat::SpellResistance) = 20;
  struct Case {
    float condition;
    float want;
  } cases[] = {{1, std::min(95.f, std::min(80.f, float(raw)) + 20)},
               {1001, std::min(95.f, std::min(80.f, float(raw)) + 20)},
               {11, std::min(80.f, float(raw))},
               {20000, std::min(80.f, float(raw))}};
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::Condition) = c.condition;
    SplFrame f;
    f.target = 1;
    EquipmentResistance(g, f);
    EXPECT_EQ(f.resist, c.want) << c.condition;
  }
  // Empty slots: the bonus alone.
  g.PartyCombat(1, PartyCombat::SpellResistance) = 40;
  g.MemberStats(1, MemberStats::Condition) = 1001;
  SplFrame f;
  f.target = 2;
  EquipmentResistance(g, f);
  EXPECT_EQ(f.resist, 40);
}

TEST_F(CastSharedTest, LevelTermsFloorAtZero) {
  g.MonsterGroupStats(2, 2) = 250;
  g.MemberStats(0, MemberStats::LeftFloor) = 1;
  SplFrame f;
  f.target = 2;
  f.caster = 0;
  MonsterLevelResistance(g, f);
  EXPECT_EQ(f.levelTerm, 3);  // 2 x 2 - 1
  g.MonsterGroupStats(2, 2) = 99;
  MonsterLevelResistance(g, f);
  EXPECT_EQ(f.levelTerm, 0);

  g.MonsterGroupStats(1, 2) = 300;
  g.MemberStats(1, MemberStats::LeftFloor) = 0;
  g.MemberStats(1, MemberStats::StatSlot + 4) = 1118;  // agility 18 under item flags
  SplFrame m;
  m.target = 2;
  m.caster = 1;
  MemberLevelResistance(g, m);
  EXPECT_EQ(m.levelTerm, 7);  // (0 - 3) x 3 + 16
  g.MemberStats(1, MemberStats::StatSlot + 4) = 9;
  MemberLevelResistance(g, m);
  EXPECT_EQ(m.levelTerm, 0);
}

TEST_F(CastSharedTest, KillByASpellCountsKillExperienceAndGroupLevel) {
  g.MemberValues(0, MemberValues::Kills) = 999999999999.0;
  g.MonsterGroupStats(1, 0) = 1234;
  g.MonsterGroupStats(1, 1) = 2;
  g.GroupAlive[1] = 1;
  g.GroupLevel[1] = 7;
  g.GameValues[GameValues::FightExperience] = 100;
  SplFrame f;
  f.target = 1;
  f.caster = 0;
  CountMonsterKill(g, f);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), 999999999999.0);
  EXPECT_EQ(g.GameValues[GameValues::FightExperience], 21334);
  EXPECT_EQ(g.GroupLevel[1], 8);
  EXPECT_EQ(g.GroupAlive[1], 0);
  CountMonsterKill(g, f);
  EXPECT_EQ(g.GroupAlive[1], 0);
}

TEST_F(CastSharedTest, EndOfACastClearsTheCastersMultiplierAndItsLines) {
  g.PartyCombat(1, PartyCombat::Multiplier) = 1005;
  g.PartyCombat(0, PartyCombat::Multiplier) = 3;
  g.GameState[GameState::PowerMultiplier] = 5;
  g.GameState[GameState::SpellCode] = 1000;  // a teleport out of a fight that moved the party
  for (int r = 7; r <= 16; ++r) {
    con::Locate(0, r);
    con::Print(std::string(79, 'x'));
  }
  SplFrame f;
  f.memberCast = true;
  f.casterSlot = 1;
  EndSpellCast(g, f);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::Multiplier), 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 3);
  EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 0);
  EXPECT_EQ(Cells(7, 8, 71), "x" + std::string(70, ' '));
  EXPECT_EQ(Cells(16, 19, 3), "xxx");

  // A cast outside a fight: rows 14 and 16 from column 19, 50 wide.
  g.GameState[GameState::SpellCode] = 26;
  SplFrame monster;  // a monster's cast leaves the party's rows alone
  EndSpellCast(g, monster);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 3);
  EXPECT_EQ(Cells(16, 18, 52), "x" + std::string(50, ' ') + "x");
}

TEST_F(CastSharedTest, MessagePlacesInAndOutOfAFight) {
  g.GameState[GameState::SpellCode] = 14;
  LocateSpellMessage(g);
  EXPECT_EQ(con::CursorCol(), 24);
  EXPECT_EQ(con::CursorRow(), 16);
  g.GameState[GameState::SpellCode] = 114;
  LocateSpellMessage(g);
  EXPECT_EQ(con::CursorRow(), 9);

  g.MemberValues(1, MemberValues::HP) = 1234.5;
  SplFrame f;
  f.target = 2;
  RedrawMemberHP(g, f);
  EXPECT_EQ(Cells(19, 45, 9), "     1235");
  g.GameState[GameState::SpellCode] = 14;
  con::Locate(0, 19);
  con::Print(std::string(60, ' '));
  RedrawMemberHP(g, f);
  EXPECT_EQ(Cells(19, 45, 9), std::string(9, ' '));
}

}  // namespace
}  // namespace game::testing
