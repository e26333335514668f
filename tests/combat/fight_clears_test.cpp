// What each step of a fight clears and writes, read over a grid full of
// dots: a box cleared one cell too far, too short or a row off shows as a
// dot lost or kept at its edge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "common/draw_pins.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/items.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace fight_clears {

using testing::FightParty;

void FillGrid() {
  con::Cls();
  for (int row = 0; row < 24; ++row) PrintAt(0, row, std::string(80, '.'));
}

// The cells that no longer hold a dot, row by row as column ranges; rows
// alike are joined ("6-11: 12-67").
std::string Touched() {
  auto rowText = [](int row) {
    const std::string cells = con::GridRow(row);
    std::string out;
    for (size_t c = 0; c < cells.size();) {
      if (cells[c] == '.') {
        ++c;
        continue;
      }
      const size_t from = c;
      while (c < cells.size() && cells[c] != '.') ++c;
      out += " " + std::to_string(from) + (c - 1 > from ? "-" + std::to_string(c - 1) : "");
    }
    return out;
  };
  std::string out;
  for (int row = 0; row < 24;) {
    const std::string text = rowText(row);
    int last = row;
    while (last + 1 < 24 && rowText(last + 1) == text) ++last;
    if (!text.empty()) out += std::to_string(row) + (last > row ? "-" + std::to_string(last) : "") + ":" + text + "\n";
    row = last + 1;
  }
  return out;
}

// A command step run headless under a script, over a full grid.
template <typename Step>
void RunOverDots(FightParty& p, const std::string& script, Step step) {
  con::HeadlessRun run;
  run.script = script;
  con::RunHeadless(run, [&] {
    FillGrid();
    InstallMouseClickHandler(p.g);
    step();
    return 0;
  });
}

struct Case {
  const char* what;
  std::function<void(FightParty&)> run;
  const char* touched;
};

void Check(const Case& c) {
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALICE");
  p->Join(1, "BOB");
  p->Group(0, 2);
  FillGrid();
  c.run(*p);
  EXPECT_EQ(Touched(), c.touched) << c.what;
}

TEST(FightClears, EachStepClearsItsOwnBox) {
  const Case cases[] = {
      {"the frame clears the picture's caption",
       [](FightParty& p) {
         FightFrame(p.g, p.f);
         EXPECT_EQ(p.g.GameState[GameState::ScreenMode], 5);
       },
       "10: 29-48\n"},
      {"the entry clears the top row",
       [](FightParty& p) { FightEntry(p.g, p.f); }, "0: 0-78\n"},
      {"the opening clears the line under the top",
       [](FightParty& p) { EncounterOpening(p.g, p.f); }, "1: 0-77\n"},
      {"a flight nobody asked for clears the message box",
       [](FightParty& p) { FleeAttempt(p.g, p.f); }, "6-11: 12-67\n"},
      // Every member asleep wakes on the way out, the last one too.
      {"a flight that gets away",
       [](FightParty& p) {
         p.g.PartyCombat(0, PartyCombat::Command) = 6;
         p.g.MemberStats(1, MemberStats::Condition) = 11;
         drawpin::StateFor({drawpin::Below(0.95L), drawpin::Over(0.9L)});
         EXPECT_EQ(FleeAttempt(p.g, p.f), FightGo::Exit);
         EXPECT_EQ(p.g.MemberStats(1, MemberStats::Condition), 1);
       },
       "6: 12-67\n7-14: 0-79\n18-19: 0-78\n"},
      {"a member dies",
       [](FightParty& p) { FightMemberDies(p.g, 1); }, "13: 24-63\n"},
      {"the effect line",
       [](FightParty&) { ClearEffectLine(); }, "15: 24-68\n"},
      {"the group lines, a group of monster id 0 named",
       [](FightParty& p) {
         p.Group(3, 1, 5, 0);
         GroupLines(p.g, p.f);
         EXPECT_EQ(con::GridRow(4).find("KOBOLD"), 14u);
       },
       "1-4: 0-79\n"},
      {"an asleep monster of id 0 at one hit point takes its turn",
       [](FightParty& p) {
         p.Group(1, 1, 1, 0);
         p.g.MonsterState(1, 0, MonsterState::Status) = 1;
         p.f.FightRow = 2;
         p.f.FightSlot = 0;
         MonsterTurn(p.g, p.f);
       },
       "7-15: 12-77\n"},
      {"a monster flees",
       [](FightParty& p) {
         p.g.MonsterState(0, 0, MonsterState::Action) = MonsterAction::Flee;
         p.f.FightRow = 1;
         p.f.FightSlot = 0;
         MonsterTurn(p.g, p.f);
         EXPECT_EQ(con::GridRow(7).find("KOBOLD"), 24u);
       },
       "7-15: 12-77\n"},
      // ALICE dies of it; BOB, after her, is left at one hit point, and his
      // turn clears her death from the line below.
      {"a breath of five kills ALICE and leaves BOB at one hit point",
       [](FightParty& p) {
         p.g.MonsterState(0, 0, MonsterState::HP) = 9;
         p.g.MemberValues(0, MemberValues::HP) = 3;
         p.g.MemberValues(1, MemberValues::HP) = 6;
         p.g.MonsterGroupStats(0, MonsterGroupStats::MagicCode) = 10;
         p.g.MonsterState(0, 0, MonsterState::Action) = MonsterAction::Breath;
         for (int s = 0; s < 2; ++s) p.g.PartyCombat(s, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 0;
         p.f.FightRow = 1;
         p.f.FightSlot = 0;
         MonsterTurn(p.g, p.f);
         EXPECT_EQ(p.g.MemberValues(1, MemberValues::HP), 1);
         EXPECT_EQ(p.g.MemberStats(1, MemberStats::Condition), 1);
         EXPECT_EQ(p.g.MemberStats(0, MemberStats::Condition), Cond::Dead);
         EXPECT_EQ(con::GridRow(13).substr(12, 66), std::string(66, ' '));
       },
       "7-15: 12-77\n18-19: 45-53\n"},
      {"a spell's cast shown, then cleared",
       [](FightParty& p) {
         p.g.PartyCombat(0, PartyCombat::Spell) = 1;
         ShowSpellCast(p.g, p.f);
         // The party rows are drawn again and the mode put back.
         EXPECT_EQ(p.g.GameState[GameState::ScreenMode], 2);
       },
       "7-15: 12-67\n18-19: 0-78\n"},
      // A fighter whose target fell earlier in the round makes no attack:
      // monster 2 of group 1, then monster 0 of group 3.
      {"the schedule, a fighter's target fallen",
       [](FightParty& p) {
         p.Group(1, 3);
         p.g.MonsterState(1, 2, MonsterState::HP) = 0;
         p.g.PartyCombat(0, PartyCombat::Command) = 1;
         p.g.PartyCombat(0, PartyCombat::Target) = 12;
         p.g.ActionOrder(0, 0) = 10;
         const uint32_t seed = con::RndState();
         EXPECT_EQ(InitiativeSchedule(p.g, p.f), FightGo::On);
         EXPECT_EQ(drawpin::DrawsSince(seed), 0);
       },
       "6: 60-64\n7-15: 12-77\n"},
      {"the schedule, a fighter's target in the fourth group fallen",
       [](FightParty& p) {
         p.Group(2, 1);
         p.Group(3, 1);
         p.g.MonsterState(3, 0, MonsterState::HP) = 0;
         p.g.PartyCombat(0, PartyCombat::Command) = 1;
         p.g.PartyCombat(0, PartyCombat::Target) = 30;
         p.g.ActionOrder(0, 0) = 10;
         const uint32_t seed = con::RndState();
         EXPECT_EQ(InitiativeSchedule(p.g, p.f), FightGo::On);
         EXPECT_EQ(drawpin::DrawsSince(seed), 0);
       },
       "6: 60-64\n7-15: 12-77\n"},
      {"the start of the command phase",
       [](FightParty& p) { CommandPhaseStart(p.g, p.f); }, "18-19: 38-41 45-54 67-78\n20-23: 0-78\n"},
      {"the end of a member's command",
       [](FightParty& p) { EndMemberCommand(p.g, p.f); }, "6: 41-79\n"},
      {"after the last member",
       [](FightParty& p) {
         p.f.FightEntryMember = 2;
         EXPECT_EQ(NextMemberOrConfirm(p.g, p.f), CmdStep::Confirm);
       },
       "6-15: 10-79\n"},
  };
  for (const Case& c : cases) Check(c);
}

// The rows of a grid captured to a file.
std::vector<std::string> GridRows(const std::string& file) {
  const std::string grid = testing_support::ReadWholeFile(file);
  std::vector<std::string> rows;
  for (size_t from = 0, at; (at = grid.find('\n', from)) != std::string::npos; from = at + 1)
    rows.push_back(grid.substr(from, at - from));
  return rows;
}

// While the cast is shown its line stands alone on row 8 from column 24.
TEST(FightClears, TheCastLineWhileItIsShown) {
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALICE");
  p->Group(0, 2);
  p->g.PartyCombat(0, PartyCombat::Spell) = 1;
  p->g.GameState[GameState::MessageTime] = 10000;
  const std::string file = testing_support::OwnFile("cast_line.txt");
  RunOverDots(*p, "grid " + file + "\nkey Enter\n", [&] { ShowSpellCast(p->g, p->f); });
  const std::vector<std::string> rows = GridRows(file);
  ASSERT_EQ(rows.size(), 24u);
  const std::string dots(80, '.');
  EXPECT_EQ(rows[7], dots);
  EXPECT_EQ(rows[8].substr(0, 29), std::string(24, '.') + "ALICE");
  EXPECT_EQ(rows[9], dots);
}

// The monsters' offer after an ambush: while it waits, its question stands
// on a row cleared from column 24; once answered, the offer's three rows are
// cleared.
TEST(FightClears, TheOfferAndItsClearing) {
  auto p = std::make_unique<FightParty>();
  p->Join(0, "A", 0, 1);
  p->Join(1, "B", 0, 1);
  p->Join(2, "C", 0, 3);
  p->f.FightTopLuck = 15;
  p->g.MonsterId[0] = 3;
  const std::string file = testing_support::OwnFile("offer.txt");
  RunOverDots(*p, "grid " + file + "\ntype 1\n", [&] {
    drawpin::StateFor({drawpin::Below(0.1L), drawpin::Above(305.0L / 600), drawpin::Below(27.0L / 50), drawpin::Any(),
                       drawpin::Any(), drawpin::Any()});
    EXPECT_EQ(SurpriseAndNegotiation(p->g, p->f), FightGo::On);
  });
  const std::vector<std::string> rows = GridRows(file);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[10].substr(0, 31), std::string(24, '.') + std::string(7, ' '));
  EXPECT_EQ(Touched(), "1: 10-12 54-56\n8-9: 14-63\n10: 14-73\n");
}

// A member who knows the first two mage spells of level 1 that a fight
// allows, with points at every level.
void MageOfTwoSpells(FightParty& p) {
  Game& g = p.g;
  for (int level = 1; level <= 8; ++level) {
    g.MemberStats(0, 59 + level) = 3;
    g.MemberStats(0, 67 + level) = 3;
  }
  int listed = 0;
  for (int s = 31; s <= 60 && listed < 2; ++s)
    if (g.SpellTable(s, SpellTable::Effect) <= 13 && static_cast<int>(g.SpellTable(s, SpellTable::Level)) % 10 == 1 &&
        g.SpellTable(s, SpellTable::Flags) < 10000) {
      SetSpellKnown(g, 0, s, true);
      ++listed;
    }
  ASSERT_EQ(listed, 2);
}

// A priest who knows spell 1 and spell 4, with points at every level, asked
// for the names.
void PriestOfSpell4(FightParty& p) {
  Game& g = p.g;
  for (int level = 1; level <= 8; ++level) {
    g.MemberStats(0, 43 + level) = 3;
    g.MemberStats(0, 51 + level) = 3;
  }
  SetSpellKnown(g, 0, 1, true);
  SetSpellKnown(g, 0, 4, true);
  g.SpellNames[4] = "SPELL4";
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
}

// A mage who knows `spells`, with points at every level.
std::function<void(FightParty&)> MageKnowing(std::vector<int> spells) {
  return [spells](FightParty& p) {
    for (int level = 1; level <= 8; ++level) {
      p.g.MemberStats(0, 59 + level) = 3;
      p.g.MemberStats(0, 67 + level) = 3;
    }
    for (int s : spells) SetSpellKnown(p.g, 0, s, true);
  };
}

// The first spell that costs levels.
float CostlySpell(const Game& g) {
  for (int s = 1; s <= 60; ++s)
    if (g.SpellTable(s, SpellTable::Flags) >= 10000) return static_cast<float>(s);
  return 0;
}

// The steps of the command phase: what each clears, then what a key does.
TEST(FightClears, TheCommandStepsAndTheirKeys) {
  struct Step {
    const char* what;
    int member;
    std::function<void(FightParty&)> setup;
    std::string script;
    std::function<CmdStep(FightParty&)> run;
    CmdStep step;
    std::string touched;
    float chosen = 0;     // the spell chosen, when one is
    bool byKey = false;  // picked from the list by a key
  };
  // The spell list: its points by level on row 6 and its cells below.
  const std::string kListRows = "6: 3-24 29-36 40-43 45-48 50-53 55-58 60-63 65-68 70-73 75-78\n7-15: 0-79\n";
  const auto none = [](FightParty&) {};
  const auto prompt = [](FightParty& p) { return MemberCommandPrompt(p.g, p.f); };
  const auto spellList = [](FightParty& p) { return SpellList(p.g, p.f); };
  const Step steps[] = {
      {"fight", 1, none, "type 1\n", prompt, CmdStep::TargetGroup, "5: 1-77\n6-16: 1-79\n18: 69-73\n"},
      {"back one", 2, none, "type 8\n", prompt, CmdStep::Prompt, "6-16: 12-79\n18: 69-78\n"},
      // "0" starts over from the second member on; the first has nothing
      // to start over.
      {"start over, first member", 1, none, "type 0\ntype 5\n", prompt, CmdStep::NextMember,
       "5: 1-77\n6-16: 1-79\n18: 69-73\n"},
      {"start over, second member", 2, none, "type 0\ntype 5\n", prompt, CmdStep::PhaseStart, "6-16: 12-79\n"},
      {"a spell that costs levels", 1, [](FightParty& p) { p.f.FightChosenSpell = CostlySpell(p.g); }, "type y\n",
       [](FightParty& p) { return LevelCostQuestion(p.g, p.f); }, CmdStep::SpellTarget, "6-15: 0-79\n"},
      // Any settings word whose last digit is 1 asks for the name.
      {"an empty name", 1, [](FightParty& p) { p.g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 11; },
       "key Enter\n", [](FightParty& p) { return SpellChoice(p.g, p.f); }, CmdStep::Prompt, "9: 19-60\n12: 16-58\n"},
      // Spell 4 works in a fight (its effect, 16, is the last that does).
      {"a typed spell of effect 16", 1, PriestOfSpell4, "type SPELL4\nkey Enter\n",
       [](FightParty& p) { return SpellChoice(p.g, p.f); }, CmdStep::LevelCost, "9: 19-60\n12: 16-58\n"},
      {"the list left", 1, MageOfTwoSpells, "type 0\n", spellList, CmdStep::Prompt, kListRows + "18: 69-78\n"},
      {"the list's first spell by its key", 1, MageOfTwoSpells, "type 1\n", spellList, CmdStep::LevelCost, kListRows, 0,
       true},
      // Spell 1 heads the priest's list.
      {"spell 1 from the list", 1,
       [](FightParty& p) {
         PriestOfSpell4(p);
         p.g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 0;
       },
       "type 1\n", spellList, CmdStep::LevelCost, kListRows, 1, true},
      {"spell 60 from the list", 1, MageKnowing({60}), "type 1\n", spellList, CmdStep::LevelCost, kListRows, 60, true},
      // Enter asks for two digits from ten spells listed, and means nothing
      // with nine.
      {"Enter with nine spells listed", 1, MageKnowing({31, 32, 33, 34, 35, 36, 37, 38, 39}), "key Enter\ntype 1\n",
       spellList, CmdStep::LevelCost, kListRows, 31, true},
      {"Enter with ten spells listed", 1, MageKnowing({31, 32, 33, 34, 35, 36, 37, 38, 39, 40}),
       "key Enter\ntype 1\ntype 0\n", spellList, CmdStep::LevelCost, kListRows, 40, true},
      {"back from the school question", 1,
       [](FightParty& p) {
         MageKnowing({31})(p);
         p.g.MemberStats(0, 52) = 3;
       },
       "type 0\n", spellList, CmdStep::Prompt, "18: 69-78\n"},
      {"back from the confirmation after a flight", 2,
       [](FightParty& p) {
         p.f.FightFleeChosen = 1;
         p.f.FightFleeMember = 1;
         for (int s = 0; s < 2; ++s) p.g.PartyCombat(s, PartyCombat::Command) = 6;
       },
       "type 8\n", [](FightParty& p) { return ConfirmCommands(p.g, p.f); }, CmdStep::Prompt, "6: 31-47\n18-19: 69-78\n"},
  };
  for (const Step& s : steps) {
    auto p = std::make_unique<FightParty>();
    p->Join(0, "ALICE", 2, 2, 100);
    p->Join(1, "BOB");
    p->Group(0, 2);
    p->f.FightEntryMember = static_cast<float>(s.member);
    s.setup(*p);
    CmdStep step = CmdStep::Finished;
    RunOverDots(*p, s.script, [&] { step = s.run(*p); });
    EXPECT_EQ(step, s.step) << s.what;
    EXPECT_EQ(Touched(), s.touched) << s.what;
    // A key, not a click, chose from the list: the multiplier is typed.
    if (s.byKey) {
      EXPECT_EQ(p->f.FightChoiceByKey, 1) << s.what;
    }
    if (s.chosen != 0) {
      EXPECT_EQ(p->f.FightChosenSpell, s.chosen) << s.what;
    }
  }
}

}  // namespace fight_clears
}  // namespace game
