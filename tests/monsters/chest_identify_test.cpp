// Telling the chest's trap by skill and by the identify spell, and the
// disarm spell: who may try, the rolls with fixed random states, the misread
// and the note in the party panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chest_fixture.h"
#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/seal_cases.h"
#include "common/test_folder.h"

namespace game {
namespace {

// The outcomes of a reading and of the disarm spell, read whole.
constexpr char kTold[] = R"(









                              罠は HEX SEAL です








                                                                   HEX SEAL
)";
constexpr char kClaimsNone[] = R"(









                              罠は仕掛けられていない










                                                                   罠は無い
)";
constexpr char kSpellLost[] = R"(









                              しかし呪文は失われている
)";
constexpr char kSpellDisarmed[] = R"(









                              罠の解除に成功した
)";
constexpr char kSpellFailed[] = R"(









                              罠は解除できなかった
)";


class ChestTrapReading : public testing::ChestFixture {
 protected:
  void SetUp() override {
    ChestFixture::SetUp();
    Member(0, "ANNA", 3);   // thief: m = 5
    Member(1, "BORIS", 6);  // bishop: thief and more, m = 4
    Member(2, "CLARA", 2);  // priest: m = 1
    for (int p = 1; p <= 3; ++p) Skill(p, 15, 0);
    f.ChestTrap = 7;  // HEX SEAL
  }
  // The next draw x 110 lies strictly between lo and hi.
  static uint32_t SkillDraw(double lo, double hi) {
    return SeedWhere([&] {
      const con::Ext r = Draw() * 110;
      return r > lo && r < hi;
    });
  }
  std::string NoteOf(int p) { return con::GridRow(17 + p).substr(67, 12); }
  // Knows both chest spells with `points` at their levels.
  void Caster(int slot, float points) {
    g.MemberStats(slot, MemberStats::KnownSpells + 1) = 10;  // spell 7
    g.MemberStats(slot, MemberStats::KnownSpells + 8) = 10;  // spell 42
    g.MemberStats(slot, MemberStats::PriestPoints + 1) = points;
    g.MemberStats(slot, MemberStats::MagePoints + 3) = points;
  }
};

TEST_F(ChestTrapReading, TheSkillTellsTheTrueTrapWhenItsWeightedSkillBeatsTheDraw) {
  struct Case { int member; double lo, hi; bool right; };
  const Case cases[] = {
      {1, 5, 75, true},    // 15 x 5
      {2, 5, 60, true},    // 15 x 4
      {2, 60, 75, false},
      {3, 0, 5, false},    // never above t = 5
      {3, 5, 15, true},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 6; ++k) g.GameState[GameState::SlotWork1 + k] = 0;
    const uint32_t seed = SkillDraw(c.lo, c.hi);
    EXPECT_EQ(RunStep("type " + std::to_string(c.member) + "\n", seed, ChestIdentifyBySkill), ChestStep::Menu);
    EXPECT_EQ(g.GameState[GameState::SlotWork1 + c.member - 1], 1);
    EXPECT_EQ(g.GameState[GameState::CurrentMember], c.member - 1);
    if (c.right) {
      EXPECT_TRUE(TextAt(30, 9, "罠は HEX SEAL です")) << c.member << " " << c.lo;
      EXPECT_EQ(NoteOf(c.member), "HEX SEAL    ");
      EXPECT_EQ(DrawsSince(seed), 1);
    } else {
      EXPECT_GT(DrawsSince(seed), 1);  // the misread's draws
    }
    EXPECT_EQ(con::GridColour(67, 17 + c.member), 6);
  }
}

TEST_F(ChestTrapReading, TheFloorOfFailureShrinksForTheVerySkilful) {
  // s = 21: t = 5; s = 22: t = 4; a draw between 4 and 5 tells them apart.
  const uint32_t seed = SkillDraw(4, 5);
  struct Case { float skill; bool right; };
  for (const Case c : {Case{21, false}, Case{22, true}, Case{30, true}}) {
    g.GameState[GameState::SlotWork1] = 0;
    Skill(1, c.skill, 0);
    RunStep("type 1\n", seed, ChestIdentifyBySkill);
    EXPECT_EQ(DrawsSince(seed) == 1, c.right) << c.skill;
  }
}

TEST_F(ChestTrapReading, AMisreadingNeverShowsKindZeroAndMayClaimNoTrap) {
  f.ChestTrap = 0;
  int noTrap = 0, kindZero = 0;
  for (uint32_t seed = 1; seed < 400; ++seed) {
    con::SetRndState(seed);
    if (Draw() * 110 > 5) continue;  // member 3 (m = 1, s = 15) fails below 5
    g.GameState[GameState::SlotWork1 + 2] = 0;
    RunStep("type 3\n", seed, ChestIdentifyBySkill);
    if (NoteOf(3) == con::Sjis("罠は無い") + "    ") {
      ++noTrap;
      EXPECT_TRUE(TextAt(30, 9, "罠は仕掛けられていない"));
    }
    if (NoteOf(3) == "VENOM PIN   ") ++kindZero;
  }
  EXPECT_EQ(kindZero, 0);
  EXPECT_GT(noTrap, 0);
}

TEST_F(ChestTrapReading, EachMemberTriesOnceAndALoneSleeperNotAtAll) {
  g.GameState[GameState::SlotWork1] = 1;           // ANNA has tried
  g.MemberStats(1, MemberStats::Condition) = 11;   // BORIS sleeps
  const uint32_t seed = SkillDraw(5, 15);
  EXPECT_EQ(RunStep("type 1\ntype 2\ntype 3\n", seed, ChestIdentifyBySkill), ChestStep::Menu);
  EXPECT_EQ(g.GameState[GameState::SlotWork1 + 1], 0);
  EXPECT_EQ(g.GameState[GameState::SlotWork1 + 2], 1);
  EXPECT_TRUE(TextAt(30, 9, "罠は HEX SEAL です"));

  // Everybody has tried: straight back, nothing drawn or drawn from the generator.
  g.GameState[GameState::SlotWork1 + 1] = 1;
  con::Cls();
  EXPECT_EQ(RunStep("", 5, ChestIdentifyBySkill), ChestStep::Menu);
  EXPECT_EQ(DrawsSince(5), 0);
  EXPECT_EQ(PixelsOf(15, 0, 0, 639, 431), 0);

  g.PartyState[PartyState::Count] = 1;
  g.GameState[GameState::SlotWork1] = 0;
  g.MemberStats(0, MemberStats::Condition) = 11;
  EXPECT_EQ(RunStep("", 5, ChestIdentifyBySkill), ChestStep::Menu);
  EXPECT_EQ(g.GameState[GameState::SlotWork1], 0);
  EXPECT_EQ(DrawsSince(5), 0);
}

TEST_F(ChestTrapReading, TheIdentifySpellOfALoneCasterReadsTheTrapAndNotesItInWhite) {
  g.PartyState[PartyState::Count] = 1;
  Caster(0, 2);
  f.ChestTrap = 15;
  const uint32_t seed = SeedWhere([] { return Draw() * 100 < 95; });
  EXPECT_EQ(RunStep("", seed, ChestIdentifySpell), ChestStep::Menu);
  EXPECT_TRUE(TextAt(30, 9, "罠は仕掛けられていない"));
  EXPECT_EQ(NoteOf(1), con::Sjis("罠は無い") + "    ");
  EXPECT_EQ(con::GridColour(67, 18), 7);
  EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints + 1), 1);
}

TEST_F(ChestTrapReading, ACasterWhoCannotCastIsGreyedAndRefused) {
  Caster(0, 0);            // no point
  Caster(1, 3);
  g.MemberStats(1, MemberStats::KnownSpells + 1) = 0;  // BORIS does not know spell 7
  Caster(2, 3);
  const uint32_t seed = SeedWhere([] { return Draw() * 100 < 95; });
  EXPECT_EQ(RunStep("type 1\nclick 300 170\ntype 3\n", seed, ChestIdentifySpell), ChestStep::Menu);
  EXPECT_EQ(g.MemberStats(2, MemberStats::PriestPoints + 1), 2);
  EXPECT_EQ(g.MemberStats(1, MemberStats::PriestPoints + 1), 3);
  EXPECT_EQ(NoteOf(3), "HEX SEAL    ");
  // Back: nothing spent; the list greys the two who cannot cast.
  EXPECT_EQ(
      RunStep("shot " + testing_support::ScreenFile("chest_spell_list.png") + "\ntype 0\n", seed, ChestIdentifySpell),
      ChestStep::Menu);
  EXPECT_EQ(g.MemberStats(2, MemberStats::PriestPoints + 1), 2);
  EXPECT_GT(PixelsOf(5, 232, 138, 330, 155), 0);
  EXPECT_GT(PixelsOf(5, 232, 168, 330, 185), 0);
  EXPECT_EQ(PixelsOf(5, 232, 198, 330, 215), 0);
}

TEST_F(ChestTrapReading, TheMiracleStoneMakesTheSpellsFreeButStillNeedsAPoint) {
  g.PartyState[PartyState::Count] = 1;
  g.GameState[GameState::StoneEffect] = 1052;
  Caster(0, 1);
  RunStep("", 1, ChestIdentifySpell);
  EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints + 1), 1);
  Caster(0, 0);
  EXPECT_EQ(RunStep("", 1, ChestIdentifySpell), ChestStep::Menu);
  EXPECT_EQ(DrawsSince(1), 0);
}

TEST_F(ChestTrapReading, SealedSpellsSpendThePointAndTellTheSpellIsLostOrFailTheDisarm) {
  g.PartyState[PartyState::Count] = 1;
  struct Case { bool sealFlag; bool sealSquare; };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.sealFlag ? 1 : 0;
    g.FloorMap(5, 7, 0) = c.sealSquare ? 205 : 1;
    Caster(0, 2);
    con::Cls();
    EXPECT_EQ(RunStep("", 1, ChestIdentifySpell), ChestStep::Menu);
    EXPECT_EQ(g.MemberStats(0, MemberStats::PriestPoints + 1), 1);
    EXPECT_EQ(DrawsSince(1), 0);
    EXPECT_TRUE(TextAt(30, 9, "しかし呪文は失われている"));
    EXPECT_EQ(con::GridRow(18), std::string(80, ' ')) << "no note of a reading";
    // The disarm spell fails even on a draw that would succeed.
    const uint32_t low = SeedWhere([] { return Draw() * 100 <= 50; });
    EXPECT_EQ(RunStep("", low, ChestDisarmSpell), ChestStep::Menu);
    EXPECT_EQ(g.MemberStats(0, MemberStats::MagePoints + 3), 1);
    EXPECT_TRUE(TextAt(30, 9, "罠は解除できなかった"));
  }
}

// The chest's spells fail only under a seal set since the last save: under a
// seal the save has marked (2) the identify spell reads the trap and the
// disarm spell takes its draw, though any other spell is lost there.
TEST_F(ChestTrapReading, TheChestsSpellsFailOnlyUnderASealSinceTheSave) {
  g.PartyState[PartyState::Count] = 1;
  g.FloorMap(5, 7, 0) = 1;
  const uint32_t low = SeedWhere([] { return Draw() * 100 <= 50; });
  for (const testing_support::SealCase& c : testing_support::kSealCases) {
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = c.seal;
    Caster(0, 2);
    con::Cls();
    EXPECT_EQ(RunStep("", 1, ChestIdentifySpell), ChestStep::Menu) << "seal " << c.seal;
    EXPECT_EQ(TextAt(30, 9, "しかし呪文は失われている"), c.chestSpellsFail) << "seal " << c.seal;
    EXPECT_EQ(DrawsSince(1) == 0, c.chestSpellsFail) << "seal " << c.seal;
    EXPECT_EQ(RunStep("", low, ChestDisarmSpell), c.chestSpellsFail ? ChestStep::Menu : ChestStep::Opening)
        << "seal " << c.seal;
    EXPECT_EQ(g.MemberStats(0, MemberStats::MagePoints + 3), 1) << "seal " << c.seal;
  }
}

TEST_F(ChestTrapReading, TheDisarmSpellSucceedsOnHalfTheDrawsWhateverTheTrap) {
  Caster(1, 5);
  // It fails when its draw x 100 is above 50: a draw of exactly a half still
  // succeeds.
  struct Case { float trap; drawpin::Window draw; ChestStep step; const char* message; };
  for (const Case c : {Case{7, drawpin::Under(0.5L), ChestStep::Opening, "罠の解除に成功した"},
                       Case{15, drawpin::At(0.5L), ChestStep::Opening, "罠の解除に成功した"},
                       Case{15, drawpin::Over(0.5L), ChestStep::Menu, "罠は解除できなかった"}}) {
    f.ChestTrap = c.trap;
    const uint32_t seed = drawpin::StateFor({c.draw});
    EXPECT_EQ(RunStep("type 2\n", seed, ChestDisarmSpell), c.step);
    EXPECT_TRUE(TextAt(30, 9, c.message));
    EXPECT_EQ(con::GridColour(30, 9), 7);
    EXPECT_EQ(DrawsSince(seed), 1);
  }
  EXPECT_EQ(g.MemberStats(1, MemberStats::MagePoints + 3), 2);
}

TEST_F(ChestTrapReading, ALongTrapNameIsCutInTheNoteButWholeInTheMessage) {
  g.TrapNames[7] = "HEX SEAL OF THE DEEP";
  g.PartyState[PartyState::Count] = 1;
  Caster(0, 1);
  RunStep("", SeedWhere([] { return Draw() * 100 < 95; }), ChestIdentifySpell);
  EXPECT_TRUE(TextAt(30, 9, "罠は HEX SEAL OF THE DEEP です"));
  EXPECT_EQ(NoteOf(1), "HEX SEAL OF ");
}

// The readings and the disarm spell's outcomes read whole, as a message
// time of 0 leaves them: the true trap told by skill, a misreading that
// claims no trap, the spell lost on a sealed floor, the disarm spell's
// success and failure.
TEST_F(ChestTrapReading, EachOutcomeStandsWhole) {
  uint32_t claimsNone = 0;
  for (uint32_t seed = 1; claimsNone == 0; ++seed) {
    con::SetRndState(seed);
    if (Draw() * 110 > 5) continue;
    int shown;
    do shown = static_cast<int>(Draw() * 15.0L + 1);
    while (shown == 5 || shown == 9 || shown == 12);
    if (shown == 15) claimsNone = seed;
  }
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string script;
    uint32_t seed;
    ChestStep (*action)(Game&, FightState&);
    const char* expected;
  };
  const Case cases[] = {
      {"identify_told.txt", nullptr, "type 1\n", SkillDraw(5, 75), ChestIdentifyBySkill, kTold},
      {"identify_none.txt", nullptr, "type 3\n", claimsNone, ChestIdentifyBySkill, kClaimsNone},
      {"identify_lost.txt",
       [&] {
         g.PartyState[PartyState::Count] = 1;
         g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
         Caster(0, 2);
       },
       "", 1, ChestIdentifySpell, kSpellLost},
      {"disarm_spell_done.txt", [&] { Caster(1, 5); }, "type 2\n", SeedWhere([] { return Draw() * 100 <= 50; }),
       ChestDisarmSpell, kSpellDisarmed},
      {"disarm_spell_failed.txt", [&] { Caster(1, 5); }, "type 2\n", SeedWhere([] { return Draw() * 100 > 50; }),
       ChestDisarmSpell, kSpellFailed},
  };
  for (const Case& c : cases) {
    g = Game{};
    f = FightState{};
    SetUp();
    con::Cls();
    if (c.prepare) c.prepare();
    RunStep(c.script, c.seed, c.action);
    EXPECT_TRUE(testing_support::GridNowIs(c.name, c.expected));
  }
}

}  // namespace
}  // namespace game
