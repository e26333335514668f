// The frame of a cast: the announcement and its multiplier, the refusals,
// a monster's power and the dispatch.
#include "console/cp932.h"
#include "game/startup_data.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

class SplFrameTest : public SplFixture {
 protected:
  // The cast run under the headless front end with every message pause
  // waiting for a key; the grid is captured at each pause.
  std::vector<std::string> CastWithPauses(float code, float casterTarget, float n, int pauses) {
    g.GameState[GameState::MessageTime] = 10000;
    std::string script;
    for (int i = 0; i < pauses; ++i) script += "grid " + Out("spl_pause" + std::to_string(i) + ".txt") + "\nkey Enter\n";
    EXPECT_TRUE(RunScript(script, [&] { Cast(code, casterTarget, n); }));
    std::vector<std::string> grids;
    for (int i = 0; i < pauses; ++i) grids.push_back(Grid(Out("spl_pause" + std::to_string(i) + ".txt")));
    return grids;
  }
  std::string Name(int s) { return con::ToUtf8(g.SpellNames[s]); }
};

TEST_F(SplFrameTest, TheAnnouncementShowsTheMultiplierOnlyAboveOne) {
  struct Case {
    float n;
    std::string text;
  } cases[] = {{0, ""}, {-3, ""}, {1, ""}, {5, " X 5"}};
  for (const Case& c : cases) {
    const auto grids = CastWithPauses(4, 0, c.n, 1);
    EXPECT_NE(grids[0].find("アリス は " + Name(4) + c.text + " を唱えた"), std::string::npos) << grids[0];
    EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 0);
    EXPECT_EQ(g.PartyState[PartyState::LightSpell], 99) << "the light is cast whatever the multiplier";
  }
}

// A spell named at the longest its line of the name table allows, cast by a
// member of the longest name at the greatest multiplier: the announcement
// stays on its row.
TEST_F(SplFrameTest, AnAnnouncementOfTheLongestNamesStaysOnItsRow) {
  g.MemberNames[0] = con::Sjis("アリスアリス");
  ASSERT_EQ(g.MemberNames[0].size(), 12u);
  const size_t limit = static_cast<size_t>(NameTableLineLimit(25));
  g.SpellNames[4] = std::string(limit % 2, 'S');
  while (g.SpellNames[4].size() < limit) g.SpellNames[4] += con::Sjis("光");
  const auto grids = CastWithPauses(4, 0, 999, 1);
  EXPECT_NE(grids[0].find("\n" + std::string(24, ' ') + "アリスアリス は " + Name(4) + " X 999 を唱えた\n"),
            std::string::npos)
      << grids[0];
}

TEST_F(SplFrameTest, ASealedFloorLosesTheSpellOfMemberAndMonster) {
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  auto grids = CastWithPauses(104, 0, 1, 2);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 0);
  EXPECT_NE(grids[1].find("しかし呪文は失われている"), std::string::npos);
  Group(1, 3, 50, 40);
  g.MemberValues(0, MemberValues::HP) = 30;
  grids = CastWithPauses(202, 2 * 1000 + 1 * 100 + 1, 0, 2);
  EXPECT_NE(grids[0].find("ゴブリン王 は"), std::string::npos);
  EXPECT_NE(grids[0].find(Name(2) + " X 2 を唱えた"), std::string::npos) << "level 40 casts twice as hard";
  EXPECT_NE(grids[1].find("しかし呪文は失われている"), std::string::npos);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 30);
}

TEST_F(SplFrameTest, ConfusionRefusesTheIdentifyAndMapSpellsAndOneMageSpellInFive) {
  g.GameState[GameState::Affliction] = 3;
  Cast(12, 0);
  EXPECT_EQ(g.PartyState[PartyState::IdentifySpell], 0);
  Cast(4, 0);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 99) << "other priest spells go through";
  ASSERT_EQ(g.SpellTable(55, SpellTable::Effect), 11);
  // The fifth of mage spells refused: one draw, made after the first tests.
  StateWhere(1, [](const std::vector<double>& d) { return d[0] * 50 >= 40; });
  Cast(55, 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellStatBonus + 4), 0);
  StateWhere(1, [](const std::vector<double>& d) { return d[0] * 50 < 40; });
  Cast(55, 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellStatBonus + 4), 5);
}

TEST_F(SplFrameTest, MonsterPowerFollowsTheLevel) {
  struct Case {
    float level;
    int m;
  } cases[] = {{0, 1}, {29, 1}, {30, 2}, {59, 2}, {99, 4}, {100, 6}, {999, 66}, {1000, 70}, {1020, 71}, {19580, 999}, {40000, 999}};
  for (const Case& c : cases) EXPECT_EQ(MonsterPowerOfLevel(c.level), c.m) << c.level;
}

TEST_F(SplFrameTest, AGuardianGroupCastsWithinItsMirrorsPointsAndPaysForIt) {
  ASSERT_EQ(g.SpellTable(2, SpellTable::Effect), 6);
  Group(0, 1, 50, 900);
  g.GameState[GameState::GuardianFight] = 1;
  g.GameState[GameState::MirrorMember0] = 1;
  struct Case {
    float points, mostPoints, left;
  } cases[] = {{7, 5, 6}, {50, 50, 40}, {500, 500, 400}, {3, 500, 0}};
  for (const Case& c : cases) {
    g.MonsterSpellPoints(0, 0, 0) = c.points;
    g.MemberStats(1, MemberStats::PriestPointsMax) = c.mostPoints;
    Cast(202, 0 * 1000 + 0 * 100 + 3);
    EXPECT_EQ(g.MonsterSpellPoints(0, 0, 0), c.left) << c.points;
  }
}

TEST_F(SplFrameTest, SilenceStopsAMemberInAFightAndASealedMonster) {
  g.PartyCombat(0, PartyCombat::Silenced) = 1;
  Cast(104, 0);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 0);
  Cast(4, 0);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 99) << "outside a fight silence is not tested";
  g.PartyCombat(0, PartyCombat::Silenced) = 0;
  Group(2, 2, 50);
  g.MonsterState(2, 1, MonsterCol::Seals) = 1101;
  Cast(202, 1 * 1000 + 2 * 100 + 1);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 30);
  EXPECT_EQ(g.GameState[GameState::PowerMultiplier], 0);
}

TEST_F(SplFrameTest, TheMultiplierRecordOfTheCasterIsClearedAfterTheCast) {
  g.PartyCombat(1, PartyCombat::Multiplier) = 1003;
  g.PartyCombat(0, PartyCombat::Multiplier) = 3;
  Cast(104, 100);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::Multiplier), 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 3);
  // A caster who is not in the party touches no row.
  MakeCharacter(7, "ゼロ", 2, 1, 5, 5);
  Cast(104, 700);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 3);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 7099);
}

}  // namespace
}  // namespace game::testing
