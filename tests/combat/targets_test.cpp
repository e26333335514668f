// A spell's target where its edges stand: which effects end the entry, aim at
// the caster, at a group or ask for a member; the rows the question clears;
// and the group question's choices and its turn over a group's monsters.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace targets {

using testing::FightParty;

// ALICE and BOB; BOB (roster 1) casts spell s of the given effect and target.
struct Caster {
  std::unique_ptr<FightParty> p = std::make_unique<FightParty>();
  Caster(int s, float effect, float target) {
    p->Join(0, "ALICE");
    p->Join(1, "BOB", 1);
    p->g.SpellTable(s, SpellTable::Effect) = effect;
    p->g.SpellTable(s, SpellTable::Target) = target;
    p->g.PartyCombat(1, PartyCombat::Command) = 2;
    p->g.PartyCombat(1, PartyCombat::Target) = 9;
    p->f.FightEntryMember = 2;
    p->f.FightChosenSpell = static_cast<float>(s);
  }
  CmdStep Run(const std::string& script, const std::function<void()>& before = [] {}) {
    CmdStep step = CmdStep::Finished;
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      con::Cls();
      before();
      InstallMouseClickHandler(p->g);
      step = ChooseSpellTarget(p->g, p->f);
      return 0;
    });
    return step;
  }
};

TEST(SpellTarget, EachSchoolsEffectsLeadToTheirStep) {
  // Target 9 is "not set"; a member question is answered with member 1
  // (ALICE, roster 0).
  struct Case {
    const char* what;
    int spell;
    float effect, target;
    CmdStep step;
    float aimed;
  };
  const Case cases[] = {
      {"priest 30, effect 11 on one: a group", 30, 11, 1, CmdStep::TargetGroup, 9},
      {"priest effect 12: a group", 2, 12, 2, CmdStep::TargetGroup, 9},
      {"priest effect 13: nothing to aim", 2, 13, 2, CmdStep::EndMember, 9},
      {"priest effect 5 on one: the caster", 2, 5, 1, CmdStep::Multiplier, 1},
      {"priest effect 5 on more: a member", 2, 5, 2, CmdStep::Multiplier, 0},
      {"mage effect 13 on one: the caster", 31, 13, 1, CmdStep::Multiplier, 1},
      {"mage effect 14: nothing to aim", 31, 14, 1, CmdStep::EndMember, 9},
      {"mage effect 9 on one: a group", 31, 9, 1, CmdStep::TargetGroup, 9},
      {"mage effect 9 on more: a group", 31, 9, 2, CmdStep::TargetGroup, 9},
      {"mage effect 10 on more: a member", 31, 10, 2, CmdStep::Multiplier, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Caster e(c.spell, c.effect, c.target);
    EXPECT_EQ(e.Run("type 1\n"), c.step);
    EXPECT_EQ(e.p->g.PartyCombat(1, PartyCombat::Target), c.aimed);
    EXPECT_EQ(e.p->f.FightCastSchool, c.spell > 30 ? 1 : 0);
  }
}

// The target question clears rows 6 to 15 whole, and its own line when
// refused; a member chosen, column 1 of the party's rows 18 to 23 is cleared.
TEST(SpellTarget, TheQuestionClearsItsRows) {
  auto fill = [] {
    for (int row = 0; row < 24; ++row) PrintAt(0, row, std::string(80, '#'));
  };
  auto column = [](int col) {
    std::string s;
    for (int row = 0; row < 24; ++row) s += con::GridRow(row)[static_cast<size_t>(col)];
    return s;
  };
  {
    Caster e(31, 10, 2);
    std::string col0, col21;
    e.Run("type 0\n", fill);
    col0 = column(0);
    col21 = column(21);
    EXPECT_EQ(col0, "######          ########");
    EXPECT_EQ(col21, "######          ########");
  }
  {
    Caster e(31, 10, 2);
    e.Run("type 1\n", fill);
    EXPECT_EQ(column(0), "######          ########");
    EXPECT_EQ(column(1), "######          ##      ");
    EXPECT_EQ(column(2), "######          ########");
  }
}

TEST(TargetGroup, TheChoicesStopAtTheFourthAndStartAtColumn150) {
  EXPECT_EQ(GroupChoices(5).size(), 4u);
  EXPECT_EQ(ChoiceOfClick(GroupChoices(3), 150, 150, 0), 1);
}

// A second group of one monster is asked about, and a typed answer is
// remembered as typed.
TEST(TargetGroup, ASecondGroupOfOneIsOffered) {
  FightParty p;
  p.Join(0, "A");
  p.Group(0, 2);
  p.Group(1, 1);
  p.f.FightEntryMember = 1;
  p.g.PartyCombat(0, PartyCombat::Command) = 1;
  con::HeadlessRun run;
  run.script = "type 2\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p.g);
    ChooseTargetGroup(p.g, p.f);
    return 0;
  });
  EXPECT_EQ(p.g.PartyCombat(0, PartyCombat::Target), 10);
  EXPECT_EQ(p.f.FightChoiceByKey, 1);
}

// A spell or an item's spell on a whole group leaves the group's turn where
// it was; a fight moves it on.
TEST(TargetGroup, AWholeGroupSpellLeavesTheTurn) {
  struct Case {
    float command;
    float next;
  };
  for (const Case& c : {Case{2, 0}, Case{4, 0}, Case{1, 1}}) {
    FightParty p;
    p.Join(0, "A");
    p.Group(0, 3);
    p.g.SpellTable(5, SpellTable::Target) = 2;
    p.g.PartyCombat(0, PartyCombat::Spell) = 5;
    p.g.PartyCombat(0, PartyCombat::Command) = c.command;
    p.f.FightEntryMember = 1;
    EXPECT_EQ(ChooseTargetGroup(p.g, p.f), CmdStep::EndMember) << c.command;
    EXPECT_EQ(p.g.GroupTargetNext[0], c.next) << c.command;
  }
}


// A mage spell above effect 9 aimed at its caster (target 1) needs no
// question: BOB, the second member, is his own target.
TEST(SpellTarget, AMagesSpellOnItsCasterTakesTheCaster) {
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALICE");
  p->Join(1, "BOB", 1);
  p->g.SpellTable(31, SpellTable::Effect) = 10;
  p->g.SpellTable(31, SpellTable::Target) = 1;
  p->g.PartyCombat(1, PartyCombat::Command) = 2;
  p->f.FightEntryMember = 2;
  p->f.FightChosenSpell = 31;
  CmdStep step = CmdStep::Finished;
  RunStep(*p, "", [&] { step = ChooseSpellTarget(p->g, p->f); });
  EXPECT_EQ(step, CmdStep::Multiplier);
  EXPECT_EQ(p->g.PartyCombat(1, PartyCombat::Target), 1);
  EXPECT_EQ(p->g.PartyCombat(0, PartyCombat::Target), 0);
}


TEST(TargetGroup, AGroupOfOneMonsterCanBeAimedAt) {
  // A fighter types the number of the last group standing; a group past the
  // last one standing is not offered, and its key is not taken.
  struct Case {
    const char* what;
    float alive[4];
    const char* script;
    float target;
  };
  const Case cases[] = {
      {"the third of one", {2, 2, 1, 0}, "type 3\n", 20},
      {"the fourth of one", {2, 2, 2, 1}, "type 4\n", 30},
      {"no fourth while the fourth is empty", {2, 2, 1, 0}, "type 4\ntype 3\n", 20},
      {"no third or fourth after an empty third", {2, 2, 0, 1}, "type 3\ntype 4\ntype 2\n", 10},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.Join(0, "A");
    for (int k = 0; k < 4; ++k) {
      if (c.alive[k] > 0) p.Group(k, static_cast<int>(c.alive[k]));
    }
    p.f.FightEntryMember = 1;
    p.g.PartyCombat(0, PartyCombat::Command) = 1;
    CmdStep step = CmdStep::Multiplier;
    con::HeadlessRun run;
    run.script = c.script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(p.g);
      step = ChooseTargetGroup(p.g, p.f);
      return 0;
    });
    EXPECT_EQ(step, CmdStep::EndMember) << c.what;
    EXPECT_EQ(p.g.PartyCombat(0, PartyCombat::Target), c.target) << c.what;
  }
}

TEST(TargetGroup, KeysAndClicksNameAGroupInPlay) {
  EXPECT_EQ(ChoiceOfKey(GroupChoices(3), "\r", 0), 1);
  EXPECT_EQ(ChoiceOfKey(GroupChoices(3), "3", 0), 3);
  EXPECT_EQ(ChoiceOfKey(GroupChoices(3), "4", 0), 0);
  EXPECT_EQ(ChoiceOfKey(GroupChoices(3), "0", 0), 0);
  EXPECT_EQ(ChoiceOfKey(GroupChoices(3), "\x1b", 0), 0);
  struct Case { float x, y; int group; };
  const Case cases[] = {{300, 150, 1}, {300, 139, 1}, {300, 179, 1}, {300, 180, 0}, {300, 181, 0},
                        {300, 183, 2}, {300, 227, 3}, {300, 271, 0}, {149, 150, 0}, {501, 150, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(GroupChoices(3), c.x, c.y, 0), c.group) << c.x << " " << c.y;
}

TEST(TargetGroup, AttackersAreSpreadOverTheGroupsMonstersInTurn) {
  FightParty p;
  for (int s = 0; s < 5; ++s) p.Join(s, "M", 0, 2, s == 3 ? 100 : 5);
  p.Group(0, 3);
  const float commands[5] = {1, 1, 1, 1, 3};
  const float targets[5] = {0, 1, 2, 0, 1};
  const float extra[5] = {0, 0, 0, 100, 0};
  p.g.MemberValues(4, MemberValues::Level) = 100;
  for (int pos = 1; pos <= 5; ++pos) {
    p.f.FightEntryMember = static_cast<float>(pos);
    p.g.PartyCombat(pos - 1, PartyCombat::Command) = commands[pos - 1];
    EXPECT_EQ(ChooseTargetGroup(p.g, p.f), CmdStep::EndMember);
    EXPECT_EQ(p.g.PartyCombat(pos - 1, PartyCombat::Target), targets[pos - 1]) << pos;
    EXPECT_EQ(p.g.PartyCombat(pos - 1, PartyCombat::FirstTarget), extra[pos - 1]) << pos;
  }
  // The dispel took monster 1 without moving the rotation on.
  EXPECT_EQ(p.g.GroupTargetNext[0], 1);
}

// From level 100 a member's attack follows up (its first target marked 100
// above the target) and a spell on the whole party asks for a multiplier.
TEST(TargetGroup, FollowUpsAndTheMultiplierFromLevel100) {
  int partySpell = 0;
  for (const double level : {99.0, 100.0, 101.0}) {
    const bool high = level >= 100;
    FightParty p;
    p.Join(0, "A", 0, 2, level);
    p.Group(0, 3);
    if (partySpell == 0) {
      for (int s = 1; s <= 30 && partySpell == 0; ++s)
        if (p.g.SpellTable(s, SpellTable::Target) == 3 && p.g.SpellTable(s, SpellTable::Effect) <= 12) partySpell = s;
      ASSERT_NE(partySpell, 0);
    }
    p.f.FightEntryMember = 1;
    p.g.PartyCombat(0, PartyCombat::Command) = 1;
    EXPECT_EQ(ChooseTargetGroup(p.g, p.f), CmdStep::EndMember) << level;
    EXPECT_EQ(p.g.PartyCombat(0, PartyCombat::FirstTarget), high ? 100 : 0) << level;
    p.g.PartyCombat(0, PartyCombat::Command) = 2;
    p.f.FightChosenSpell = static_cast<float>(partySpell);
    EXPECT_EQ(ChooseSpellTarget(p.g, p.f), high ? CmdStep::Multiplier : CmdStep::EndMember) << level;
  }
}

}  // namespace targets
}  // namespace game
