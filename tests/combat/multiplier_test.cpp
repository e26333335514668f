// The power multiplier: its bound by the caster's points and the spell's
// school and effect; and where its edges stand: the spell's level read from
// its last place, who types the multiplier, the bound itself typed, and the
// rows and columns the question clears on its way in and out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace multiplier {

using testing::FightParty;

// ALICE, a priest, casts spell 2 with `points` at its level; the spell's
// level is stored with a tens place, which does not count.
struct MultiplierCaster {
  std::unique_ptr<FightParty> p = std::make_unique<FightParty>();
  explicit MultiplierCaster(float points, int spell = 2, float storedLevel = 13) {
    const int school = spell > 30 ? 1 : 0;
    p->Join(0, "ALICE", school == 1 ? 1 : 2, 2, 5, 40);
    p->g.SpellTable(spell, SpellTable::Level) = storedLevel;
    const int level = static_cast<int>(storedLevel) % 10;
    p->g.MemberStats(0, PointsMaxColumn(school, level)) = points;
    p->g.MemberStats(0, PointsNowColumn(school, level)) = points;
    p->g.PartyCombat(0, PartyCombat::Spell) = static_cast<float>(spell);
    p->g.PartyCombat(0, PartyCombat::Multiplier) = 0;
    p->g.PartyCombat(0, PartyCombat::Target) = 0;
    p->f.FightEntryMember = 1;
  }
  CmdStep Run(const std::string& script, bool fill = false) {
    CmdStep step = CmdStep::Finished;
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      con::Cls();
      if (fill)
        for (int row = 0; row < 24; ++row) PrintAt(0, row, std::string(80, '.'));
      InstallMouseClickHandler(p->g);
      step = ChoosePowerMultiplier(p->g, p->f);
      return 0;
    });
    return step;
  }
  float Stored() const { return p->g.PartyCombat(0, PartyCombat::Multiplier); }
};

// The multiplier is typed after a typed spell, or always where the settings'
// last place is 1 (11 as well); else it is a button or a single key. The
// bound itself may be typed. "12" typed is twelve; as keys, a 1.
TEST(Multiplier, WhoTypesTheMultiplier) {
  struct Case {
    const char* what;
    float byKey, settings, points;
    const char* script;
    float stored;
  };
  const Case cases[] = {
      {"after a typed spell", 1, 0, 150, "type 12\nkey Enter\n", 12},
      {"settings 1", 0, 1, 150, "type 12\nkey Enter\n", 12},
      {"settings 11", 0, 11, 150, "type 12\nkey Enter\n", 12},
      {"settings 2: keys", 0, 2, 150, "type 12\nkey Enter\n", 1},
      {"the bound of ten typed", 1, 0, 57, "type 10\nkey Enter\n", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MultiplierCaster e(c.points);
    e.p->f.FightChoiceByKey = c.byKey;
    e.p->g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = c.settings;
    EXPECT_EQ(e.Run(c.script), CmdStep::EndMember);
    EXPECT_EQ(e.Stored(), c.stored);
  }
}

// The spell's level is its stored level's last place: 57 points at level 3
// give a bound of 10, none at level 2.
TEST(Multiplier, TheLevelIsTheLastPlace) {
  MultiplierCaster e(57);
  EXPECT_EQ(MultiplierBound(e.p->g, 0, 2, 0), 10);
}

// The question on a screen full of dots: rows 6, 9 and 12 cleared from their
// columns, the question on row 7 and the typed answer after it;
// going back clears the row again, 36 cells from the question's column after
// a typed or keyed 0, 30 after a click on the back button.
constexpr char kTyped[] = R"(
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
.                                                                      .........
.....................呪文の効果は何倍にしますか ?. 0        ....................
................................................................................
...................                                                  ...........
............................Input 1 - 100    (0 で戻る).........................
................................................................................
...................                                                  ...........
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
................................................................................
)";

TEST(Multiplier, TheQuestionClearsItsRowsAndGoingBackItsOwn) {
  {
    MultiplierCaster e(150);
    e.p->f.FightChoiceByKey = 1;
    EXPECT_EQ(e.Run("type 0\n" + testing_support::GridAndShot("multiplier_typed.txt") + "key Enter\n", true),
              CmdStep::SpellList);
    EXPECT_TRUE(testing_support::ScreenIs("multiplier_typed.txt", kTyped));
    EXPECT_EQ(con::GridRow(7).substr(0, 60), "....    " + std::string(13, '.') + std::string(39, ' '));
  }
  {
    // A long 0 typed: going back clears 36 cells from column 21, and the
    // answer's last zero at column 57 stays.
    MultiplierCaster e(150);
    e.p->f.FightChoiceByKey = 1;
    EXPECT_EQ(e.Run("type 0000000\nkey Enter\n", true), CmdStep::SpellList);
    EXPECT_EQ(con::GridRow(7).substr(21, 39), std::string(36, ' ') + "0  ");
  }
  struct Case {
    const char* what;
    const char* script;
    int cleared;
  };
  for (const Case& c : {Case{"a 0 key", "type 0\n", 36}, Case{"a click on the back button", "click 50 135\n", 30}}) {
    SCOPED_TRACE(c.what);
    MultiplierCaster e(150);
    EXPECT_EQ(e.Run(c.script, true), CmdStep::SpellList);
    const std::string row = con::GridRow(7);
    EXPECT_EQ(row, "....    " + std::string(13, '.') + std::string(static_cast<size_t>(c.cleared), ' ') +
                       std::string(static_cast<size_t>(80 - 21 - c.cleared), '.'));
  }
}

// Spell 60's longer note from a most of 100 at its level, the stored level's
// last place.
TEST(Multiplier, TheKillsNoteReadsTheLevelsLastPlace) {
  MultiplierCaster e(100, 60, 13);
  e.Run(testing_support::GridAndShot("multiplier_note_level.txt") + "type 0\n");
  EXPECT_NE(testing_support::GridText("multiplier_note_level.txt").find("４匹は１６倍、５匹は２５倍"), std::string::npos);
}

// A bound of 11 is shown as the large grid's buttons, 17 a row: " 1" at
// (20, 168), " 11" at (376, 168), and nothing after the eleventh.
TEST(Multiplier, ABoundOfElevenTakesTheLargeGrid) {
  MultiplierCaster e(150);
  e.p->g.MemberStats(0, PointsNowColumn(0, 3)) = 11;  // spell 2 of level 3: 11 points now
  EXPECT_EQ(e.Run("shot " + testing_support::ScreenFile("multiplier_eleven.png") + "\ntype 0\n"), CmdStep::SpellList);
  using testing_support::kAnyGround;
  EXPECT_TRUE(testing_support::ShotShows("multiplier_eleven", {{20, 168, " 1", 13, kAnyGround},
                                                              {376, 168, " 11", 13, kAnyGround},
                                                              {412, 168, "   ", 13, 0}}));
}


// A multiplier bound of 1 asks nothing and stores 1 with the roster slot.
TEST(Multiplier, ABoundOfOneStoresOne) {
  FightParty p;
  p.Join(0, "ALICE");
  p.Join(1, "BOB", 2);
  const int level = static_cast<int>(p.g.SpellTable(2, SpellTable::Level)) % 10;
  p.g.MemberStats(1, PointsMaxColumn(0, level)) = 150;
  p.g.MemberStats(1, PointsNowColumn(0, level)) = 1;
  p.g.PartyCombat(1, PartyCombat::Spell) = 2;
  p.f.FightEntryMember = 2;
  EXPECT_EQ(ChoosePowerMultiplier(p.g, p.f), CmdStep::EndMember);
  EXPECT_EQ(p.g.PartyCombat(1, PartyCombat::Multiplier), 1001);
}

// A multiplier of 1 is taken, typed or by its key; 0 typed goes back.
TEST(Multiplier, OneIsTakenAndZeroGoesBack) {
  struct Case {
    bool typed;
    const char* script;
    CmdStep step;
    float multiplier;
  };
  const Case cases[] = {{true, "type 1\nkey Enter\n", CmdStep::EndMember, 1},
                        {true, "type 0\nkey Enter\n", CmdStep::SpellList, 0},
                        {false, "type 1\n", CmdStep::EndMember, 1}};
  for (const Case& c : cases) {
    auto p = std::make_unique<FightParty>();
    p->Join(0, "ALICE", 2);
    const int level = static_cast<int>(p->g.SpellTable(2, SpellTable::Level)) % 10;
    p->g.MemberStats(0, PointsMaxColumn(0, level)) = 150;
    p->g.MemberStats(0, PointsNowColumn(0, level)) = 150;
    p->g.PartyCombat(0, PartyCombat::Spell) = 2;
    p->g.PartyCombat(0, PartyCombat::Multiplier) = 0;
    p->g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = c.typed ? 1 : 0;
    p->f.FightEntryMember = 1;
    CmdStep step = CmdStep::Finished;
    RunStep(*p, c.script, [&] { step = ChoosePowerMultiplier(p->g, p->f); });
    EXPECT_EQ(step, c.step) << c.script;
    EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Multiplier), c.multiplier) << c.script;
  }
}

// The notes above the multiplier's question: spell 24's limit, and spell
// 60's kills, two more of them from a most of 100 points.
constexpr char kNoteHeal[] = R"(







    戻る             呪文の効果は何倍にしますか ?
                         ＨＰ回復は１ＭＰにつき１００００までです
)";
constexpr char kNoteKills99[] = R"(







    戻る             呪文の効果は何倍にしますか ?
                     ２匹倒すには４倍、３匹は９倍
)";
constexpr char kNoteKills100[] = R"(







    戻る             呪文の効果は何倍にしますか ?
                     ２匹倒すには４倍、３匹は９倍、４匹は１６倍、５匹は２５倍
)";

TEST(Multiplier, TheNotesStandAboveTheQuestion) {
  struct Case {
    const char* name;
    int spell;
    float most;
    const char* expected;
  };
  const Case cases[] = {{"multiplier_note_heal.txt", 24, 150, kNoteHeal},
                        {"multiplier_note_kills99.txt", 60, 99, kNoteKills99},
                        {"multiplier_note_kills100.txt", 60, 100, kNoteKills100}};
  for (const Case& c : cases) {
    auto p = std::make_unique<FightParty>();
    p->Join(0, "ALICE", c.spell > 30 ? 1 : 2, 2, 5, 20000);
    p->g.MemberValues(0, MemberValues::HP) = 1;
    const int school = c.spell > 30 ? 1 : 0;
    const int level = static_cast<int>(p->g.SpellTable(c.spell, SpellTable::Level)) % 10;
    p->g.MemberStats(0, PointsMaxColumn(school, level)) = c.most;
    p->g.MemberStats(0, PointsNowColumn(school, level)) = c.most;
    p->g.PartyCombat(0, PartyCombat::Spell) = static_cast<float>(c.spell);
    p->g.PartyCombat(0, PartyCombat::Target) = 0;
    p->f.FightEntryMember = 1;
    CmdStep step = CmdStep::Finished;
    RunStep(*p, testing_support::GridAndShot(c.name) + "type 0\n", [&] { step = ChoosePowerMultiplier(p->g, p->f); });
    EXPECT_EQ(step, CmdStep::SpellList) << c.name;
    EXPECT_TRUE(testing_support::ScreenIs(c.name, c.expected));
  }
}

TEST(Multiplier, TheBoundFollowsTheCastersPointsAtTheSpellsLevel) {
  struct Case { int spell; float most, now; double lack; int bound; };
  // Spell 2 is a priest spell that scales (level 1 here by the table).
  const Case cases[] = {{2, 10, 1, 0, 1},   {2, 9, 9, 0, 0},      {2, 57, 57, 0, 10},
                        {2, 120, 57, 0, 57}, {2, 150, 150, 0, 100}, {24, 150, 150, 10000, 0},
                        {24, 150, 150, 10001, 100}, {4, 150, 150, 0, 0},
                        // a hundred from a most of 100; a lack of over 10000 for spell 24
                        {2, 99, 150, 0, 10}, {2, 100, 150, 0, 100}, {2, 101, 150, 0, 100},
                        {24, 150, 150, 9999, 0}, {24, 150, 150, 10002, 100}};
  for (const Case& c : cases) {
    FightParty p;
    p.Join(0, "A");
    p.Join(1, "B", 0, 2, 5, 20000);
    const int level = static_cast<int>(p.g.SpellTable(c.spell, SpellTable::Level)) % 10;
    const int school = c.spell > 30 ? 1 : 0;
    p.g.MemberStats(0, 51 + 16 * school + level) = c.most;
    p.g.MemberStats(0, 43 + 16 * school + level) = c.now;
    p.g.MemberValues(1, MemberValues::HP) = 20000 - c.lack;
    EXPECT_EQ(MultiplierBound(p.g, 0, c.spell, 1), c.bound) << c.spell << " " << c.most << " " << c.now;
  }
}

// A priest spell (to 30) scales unless its effect is 2, 4, 5 or above 6; a
// mage spell unless its effect is 4, 6, 7, 8 or above 10. The points are
// the caster's of the spell's own school and level.
TEST(Multiplier, ASpellScalesByItsSchoolAndEffect) {
  struct Case { int spell; float effect; int bound; };
  const Case cases[] = {{30, 1, 10}, {30, 2, 0},  {30, 3, 10}, {30, 4, 0}, {30, 5, 0}, {30, 6, 10},
                        {30, 7, 0},  {31, 2, 10}, {31, 3, 10}, {31, 4, 0}, {31, 5, 10}, {31, 6, 0},
                        {31, 7, 0},  {31, 8, 0},  {31, 9, 10}, {31, 10, 10}, {31, 11, 0}};
  for (const Case& c : cases) {
    FightParty p;
    p.Join(0, "A", 1);
    p.g.SpellTable(c.spell, SpellTable::Effect) = c.effect;
    const int school = c.spell > 30 ? 1 : 0;
    const int level = static_cast<int>(p.g.SpellTable(c.spell, SpellTable::Level)) % 10;
    p.g.MemberStats(0, PointsMaxColumn(school, level)) = 50;
    p.g.MemberStats(0, PointsNowColumn(school, level)) = 50;
    EXPECT_EQ(MultiplierBound(p.g, 0, c.spell, 0), c.bound) << c.spell << " " << c.effect;
  }
}

}  // namespace multiplier
}  // namespace game
