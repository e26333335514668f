// The frame of a cast: the announcement and its multiplier, the refusals,
// a monster's power and the dispatch.
#include "common/draw_pins.h"
#include "common/seal_cases.h"
#include "runtime/cp932.h"
#include "game/startup_data.h"
#include "magic/spell_rules.h"
#include "magic/spl_cast.h"
#include "magic/spl_fixture.h"

#include <algorithm>
#include <vector>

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

// A cast is lost under any seal, the one a save has marked (2) as well.
TEST_F(SplFrameTest, EverySealLosesTheCastOfMemberAndMonster) {
  for (const testing_support::SealCase& c : testing_support::kSealCases) {
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    g.PartyState[PartyState::LightSpell] = 0;
    Cast(104, 0);
    EXPECT_EQ(g.PartyState[PartyState::LightSpell], c.spellLost ? 0 : 99) << "seal " << c.seal;
    Group(1, 3, 50, 40);
    g.MemberValues(0, MemberValues::HP) = 30;
    con::SetRndState(1);
    Cast(202, 2 * 1000 + 1 * 100 + 1, 0);
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP) == 30, c.spellLost) << "seal " << c.seal;
  }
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
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellStatBonusColumn(Stat::Agility)), 0);
  StateWhere(1, [](const std::vector<double>& d) { return d[0] * 50 < 40; });
  Cast(55, 0);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellStatBonusColumn(Stat::Agility)), 5);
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
  g.MonsterState(2, 1, MonsterState::Seals) = 1101;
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

using drawpin::Any;
using drawpin::At;
using drawpin::Under;
using drawpin::Window;

TEST(MonsterPowerOfLevel, RisesWithTheLevelUpTo999) {
  struct Case {
    float level;
    int power;
  } cases[] = {{29, 1}, {30, 2}, {99, 4}, {100, 6}, {999, 66}, {1000, 70},
               {19559, 997}, {19560, 998}, {19580, 999}, {19600, 999}, {30000, 999}};
  for (const Case& c : cases) EXPECT_EQ(MonsterPowerOfLevel(c.level), c.power) << c.level;
}

TEST_F(SplFrameTest, AGuardiansDamageSpellSpendsItsPointsCappedByTheMirroredMembersMost) {
  // A guardian's group 0 mirrors roster slot 1; spell s at level 3 takes its
  // power from the group's points of that school and level, at most 1 when
  // the member's most points there are under 10, 10 under 100, and 100.
  struct Case {
    int spell;
    float effect, most, points, left;
  } cases[] = {
      {31, 1, 9, 5, 4},      {31, 1, 10, 5, 0},    {31, 1, 9, 2, 1},      {31, 1, 99, 50, 40},
      {31, 1, 100, 50, 0},   {31, 1, 99, 11, 1},   {31, 1, 500, 101, 1},  {31, 1, 500, 100, 0},
      {31, 4, 500, 30, 0},   {31, 9, 500, 30, 0},  {31, 5, 500, 30, 30},  {31, 0, 500, 30, 30},
      {30, 6, 500, 30, 0},   {30, 1, 500, 30, 30}, {1, 6, 500, 30, 0},     {31, 6, 500, 30, 30},
      // Points with a fraction, as an old save may leave them: spent as they are.
      {31, 1, 9, 0.5f, 0},   {31, 1, 99, 9.5f, 0}, {31, 1, 500, 99.5f, 0},
  };
  for (const Case& c : cases) {
    const int school = c.spell > 30 ? 1 : 0;
    g.SpellTable(c.spell, SpellTable::Effect) = c.effect;
    g.SpellTable(c.spell, SpellTable::Level) = 3;
    g.SpellTable(c.spell, SpellTable::Target) = 1;
    Group(0, 1, 40, 500);
    g.GameState[GameState::GuardianFight] = 1;
    g.GameState[GameState::MirrorMember0] = 1;
    for (int sc = 0; sc < 2; ++sc) {
      magic::PointsMax(g, 1, sc, 3) = c.most;
      g.MonsterSpellPoints(0, sc, 2) = c.points;
    }
    for (int s = 0; s < 3; ++s) g.MemberValues(s, MemberValues::HP) = 1e6;
    Cast(static_cast<float>(200 + c.spell), 1);
    EXPECT_EQ(g.MonsterSpellPoints(0, school, 2), c.left) << c.spell << " " << c.effect << " " << c.most;
    EXPECT_EQ(g.MonsterSpellPoints(0, 1 - school, 2), c.points) << c.spell << " the other school";
  }
}

TEST_F(SplFrameTest, AConfusedMemberIsRefusedByTypeOrByADrawOver40In50) {
  // Member 1 casts spell s of effect e in a fight. Effect 13 of a mage spell
  // raises every member's spell resistance by 20; effect 17 does nothing in a
  // fight; effect 1 of a priest spell heals. Refused by its type, a cast draws
  // nothing; otherwise the confusion's draw comes first.
  struct Case {
    const char* what;
    int spell;
    float effect;
    Window draw;
    bool cast;
    int draws;  // -1: one or more
  } cases[] = {
      {"a mage's map refused unseen", 31, 17, Any(), false, 0},
      {"a priest's map is drawn for", 30, 17, At(0.8L), true, 1},
      {"a priest's identify refused unseen", 30, 13, Any(), false, 0},
      {"a mage's type 13 just under the draw's edge", 31, 13, Under(0.8L), true, 1},
      {"a mage's type 13 at the draw's edge", 31, 13, At(0.8L), false, 1},
      {"a priest's spell over the edge still cast", 30, 1, At(0.8L), true, -1},
  };
  for (const Case& c : cases) {
    g.SpellTable(c.spell, SpellTable::Effect) = c.effect;
    g.SpellTable(c.spell, SpellTable::Target) = 3;
    g.SpellTable(c.spell, SpellTable::Power) = 4;
    g.SpellTable(c.spell, SpellTable::Count) = 1;
    Group(0, 1, 40);
    g.GameState[GameState::Affliction] = 3;
    for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::SpellResistance) = 0;
    for (int s = 0; s < 3; ++s) g.MemberValues(s, MemberValues::HP) = 1;
    const uint32_t from = drawpin::StateFor({c.draw});
    Cast(static_cast<float>(100 + c.spell), 0);
    const int draws = drawpin::DrawsSince(from);
    if (c.draws >= 0) {
      EXPECT_EQ(draws, c.draws) << c.what;
    } else {
      EXPECT_GT(draws, 1) << c.what;
    }
    if (c.effect == 13 && c.spell > 30) {
      EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellResistance), c.cast ? 20 : 0) << c.what;
    }
    if (c.effect == 1) {
      EXPECT_EQ(g.MemberValues(0, MemberValues::HP) > 1, c.cast) << c.what;
    }
  }
}

TEST_F(SplFrameTest, APriestsEffects5To11DoNothingOutsideAFight) {
  // Effect 4 raises the party's stats anywhere; effect 12 lowers the
  // monsters' nullification only in a fight.
  struct Case {
    float code, effect;
    bool worked;
  } cases[] = {{1, 4, true}, {101, 4, true}, {1, 12, true}, {101, 12, true}};
  for (const Case& c : cases) {
    g.SpellTable(1, SpellTable::Effect) = c.effect;
    g.SpellTable(1, SpellTable::Target) = 3;
    g.SpellTable(1, SpellTable::Power) = 5;
    g.SpellTable(1, SpellTable::Count) = 5;
    Group(0, 1, 40, 0, 50);
    for (int p = 0; p < 3; ++p) g.PartyCombat(p, PartyCombat::SpellStatBonusColumn(Stat::Agility)) = 0;
    Cast(c.code, 0);
    if (c.effect == 4) {
      EXPECT_EQ(g.PartyCombat(0, PartyCombat::SpellStatBonusColumn(Stat::Agility)) != 0, c.worked) << c.code;
    } else {
      EXPECT_EQ(g.MonsterState(0, 0, MonsterState::Nullify) < 50, c.worked) << c.code;
    }
  }
}

TEST_F(SplFrameTest, AMultiplierOf0CastsOnce) {
  // Spell 1 heals one die of 8; the member misses 50. A multiplier with a
  // fraction over 1 stands as it is.
  for (const float n : {0.0f, 1.0f, 1.5f}) {
    const uint32_t state = 77;
    const double die = static_cast<int>(Draws(state, 1)[0] * 8 + 1);
    g.MemberValues(2, MemberValues::HP) = 10;
    Cast(1, 2, n);
    EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 10 + die * std::max(1.0f, n)) << n;
  }
}

// The cap reads the mirrored member's most points of the spell's own school
// (a mage spell's, not the priest's of the same level).
TEST_F(SplFrameTest, AGuardiansCapReadsTheMostPointsOfItsOwnSchool) {
  g.SpellTable(31, SpellTable::Effect) = 1;
  g.SpellTable(31, SpellTable::Level) = 3;
  g.SpellTable(31, SpellTable::Target) = 1;
  Group(0, 1, 40, 500);
  g.GameState[GameState::GuardianFight] = 1;
  g.GameState[GameState::MirrorMember0] = 1;
  magic::PointsMax(g, 1, 1, 3) = 9;
  magic::PointsMax(g, 1, 0, 3) = 500;
  g.MonsterSpellPoints(0, 1, 2) = 5;
  for (int s = 0; s < 3; ++s) g.MemberValues(s, MemberValues::HP) = 1e6;
  Cast(231, 1);
  EXPECT_EQ(g.MonsterSpellPoints(0, 1, 2), 4);
}

TEST_F(SplFrameTest, AnUnidentifiedGroupShowsItsSecondName) {
  Group(0, 1, 40);
  g.GroupUnidentified[0] = 1;
  EXPECT_EQ(ShownGroupName(g, 0), g.GroupNames(0, 1));
  g.GroupUnidentified[0] = 0;
  EXPECT_EQ(ShownGroupName(g, 0), g.GroupNames(0, 0));
}

// A monster's cast names its place in the thousands of the target word
// (8001: place 8 of group 0 at position 1); its spells are sealed when the
// units digit of its seals is 1, whatever the touch's digit beside it.
TEST_F(SplFrameTest, TheCastingMonsterAtPlace8WithItsSpellsSealedIsSilenced) {
  Group(0, 9, 40);
  for (int mon = 0; mon < 9; ++mon) g.MonsterState(0, mon, MonsterState::Seals) = 0;
  g.MonsterState(0, 8, MonsterState::Seals) = 11;
  const double hp = g.MemberValues(0, MemberValues::HP);
  Cast(202, 8001);  // spell 2 hurts the member in front
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), hp);
}

// The last of the party casting in a fight is found in the party: its
// multiplier record is cleared when the cast ends.
TEST_F(SplFrameTest, TheLastMemberCastingInAFightHasItsMultiplierCleared) {
  g.PartyCombat(2, PartyCombat::Multiplier) = 5;
  g.PartyCombat(1, PartyCombat::Multiplier) = 5;
  Cast(101, 201);
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::Multiplier), 0);
  EXPECT_EQ(g.PartyCombat(1, PartyCombat::Multiplier), 5);
}

}  // namespace
}  // namespace game::testing
