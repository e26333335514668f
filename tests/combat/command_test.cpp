// The command phase: the menu's keys and clicks, who may take what, the
// targets, the multiplier and the confirmation.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "game/upkeep.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;

TEST(CommandMenu, KeysNameTheEntriesAndEveryOtherKeyTheDefault) {
  struct Case { const char* keys; int choice; };
  const Case cases[] = {{"Ff1", 1}, {"GgPp5", 5}, {"Ss2", 2}, {"Uu4", 4}, {"TtDd3", 3}, {"Rr6", 6},
                        {"Bb8", 8}, {"Cc7", 7},   {"Oo0", 9}, {"9", -1},  {"\r xZ#\x1b\x1c", 0}};
  for (const Case& c : cases)
    for (const char* k = c.keys; *k; ++k) EXPECT_EQ(CommandKeyChoice(std::string(1, *k)), c.choice) << *k;
  EXPECT_EQ(CommandKeyChoice("\x82"), 0);
}

TEST(CommandMenu, ClicksHitTheBoxesWithTheirEdgesAndBesideTheBandChooseTheDefault) {
  struct Case { float x, y; int choice; };
  const Case cases[] = {
      {100, 150, 0},  {159, 400, 0},  {465, 150, 0},  {464, 150, -1}, {300, 150, -1}, {180, 137, 1},
      {179, 150, -1}, {284, 167, 1},  {200, 168, -1}, {200, 190, 2},  {200, 220, 3},  {200, 276, 4},
      {200, 277, -1}, {350, 150, 5},  {350, 190, 6},  {350, 220, 7},  {350, 276, 8},  {212, 300, 9},
      {211, 300, -1}, {412, 311, 9},  {300, 312, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(CommandChoices(), c.x, c.y), c.choice) << c.x << " " << c.y;
}

TEST(CommandMenu, WhoMayTakeWhichEntry) {
  struct Case {
    const char* what;
    int position, cls;
    double level;
    float priest, mage, item, slotFlags, surprise, mad;
    int open;  // bits 1..6
  };
  const Case cases[] = {
      {"front fighter", 1, 0, 5, 0, 0, 0, 15, 0, 0, 0b1100010},
      {"back fighter", 4, 0, 500, 0, 0, 0, 15, 0, 0, 0b1100000},
      {"class 3 at 100 in the back", 5, 3, 100, 0, 0, 0, 15, 0, 0, 0b1100010},
      {"class 6 at 99 in the back", 4, 6, 99, 0, 0, 0, 15, 0, 0, 0b1100000},
      {"class 6 at 100 in the back", 4, 6, 100, 0, 0, 0, 15, 0, 0, 0b1100010},
      {"class 7 at 100 in the back", 4, 7, 100, 0, 0, 0, 15, 0, 0, 0b1100000},
      {"priest", 2, 2, 5, 3, 0, 0, 15, 0, 0, 0b1101110},
      {"priest in the free round", 2, 2, 5, 3, 0, 0, 15, 1, 0, 0b1101010},
      {"mage", 3, 1, 5, 0, 2, 0, 15, 0, 0, 0b1100110},
      {"an item in slot 1", 2, 0, 5, 0, 0, 18, 15, 0, 0, 0b1110010},
      {"a broken item in slot 1", 2, 0, 5, 0, 0, 0, 115, 0, 0, 0b1110010},
      {"a member gone mad", 2, 0, 5, 0, 0, 0, 15, 0, 1, 0b0100010},
      // One point of either school, or item number 1, is enough.
      {"a priest of one point", 2, 2, 5, 1, 0, 0, 15, 0, 0, 0b1101110},
      {"a mage of one point", 3, 1, 5, 0, 1, 0, 15, 0, 0, 0b1100110},
      {"item 1 in slot 1", 2, 0, 5, 0, 0, 1, 15, 0, 0, 0b1110010},
  };
  for (const Case& c : cases) {
    FightParty p;
    for (int s = 0; s < c.position; ++s) p.Join(s, "M", c.cls, 2, c.level);
    const int r = c.position - 1;
    p.g.MemberStats(r, 52) = c.priest;
    p.g.MemberStats(r, 68) = c.mage;
    p.g.MemberStats(r, MemberStats::ItemSlots) = c.item;
    p.g.MemberStats(r, MemberStats::StatSlot) = c.slotFlags;
    p.f.FightSurprise = c.surprise;
    p.g.GameState[GameState::MadMember] = c.mad;
    EXPECT_EQ(CommandEntriesOpen(p.g, p.f, c.position), c.open) << c.what;
  }
}

TEST(ConfirmCommands, KeysAndClicks) {
  for (const char* k : {"N", "n", "*", "0"}) EXPECT_EQ(ConfirmKeyAnswer(k), 0) << k;
  for (const char* k : {"B", "b", "-", "8"}) EXPECT_EQ(ConfirmKeyAnswer(k), 8) << k;
  for (const char* k : {"Y", "y", "\r", "+", "1", "5"}) EXPECT_EQ(ConfirmKeyAnswer(k), 1) << k;
  for (const char* k : {"2", "x", " "}) EXPECT_EQ(ConfirmKeyAnswer(k), -1) << k;
  struct Case { float x, y; int answer; };
  const Case cases[] = {{300, 100, 0}, {300, 400, 8}, {300, 171, 0}, {300, 173, 0}, {300, 174, 1},
                        {300, 268, 1}, {300, 269, 8}, {500, 220, -1}, {199, 220, -1}, {440, 220, 1}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(ConfirmChoices(), c.x, c.y), c.answer) << c.x << " " << c.y;
}

// The command phase run under the headless front end with a script.
struct PhaseRun {
  FightParty p;
  CommandPhaseEnd end = CommandPhaseEnd::Done;
  std::string grid;

  void Run(const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      con::Cls();
      InstallMouseClickHandler(p.g);
      end = CommandPhase(p.g, p.f);
      grid = con::GridUtf8();
      return 0;
    });
  }
  float Command(int pos) const { return p.g.PartyCombat(pos - 1, PartyCombat::Command); }
};

TEST(CommandPhase, TheFirstMemberCannotGoBackAndAnyOtherKeyFights) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.Join(1, "BOB");
  r.p.Group(0, 2);
  r.Run("type 0\ntype 8\ntype B\ntype f\ntype x\ntype y\n");
  EXPECT_EQ(r.end, CommandPhaseEnd::Done);
  EXPECT_EQ(r.Command(1), 1);
  EXPECT_EQ(r.Command(2), 1);
  EXPECT_EQ(r.p.g.PartyCombat(1, PartyCombat::Target), 1);
  EXPECT_EQ(r.p.Row(18, 69, 5), "Fight");
}

TEST(CommandPhase, FlightSpreadsToTheLaterMembersAndBackFromTheConfirmationUndoesIt) {
  PhaseRun r;
  for (int s = 0; s < 4; ++s) r.p.Join(s, "M");
  r.p.Group(0, 2);
  r.Run("type 5\ntype 6\nwait 100\nshot " + testing_support::ScreenFile("fight_escape.png") +
        "\ntype 8\ntype g\ntype 5\ntype 5\ntype 1\n");
  EXPECT_EQ(r.p.f.FightFleeMember, 2);
  EXPECT_EQ(r.p.f.FightFleeChosen, 0);
  for (int pos = 1; pos <= 4; ++pos) EXPECT_EQ(r.Command(pos), 5) << pos;
}

// The last member cannot act and took no flight, yet the flight is undone;
// the word "Escape" goes, the condition shown in its place stays.
TEST(CommandPhase, BackFromTheConfirmationUndoesAFlightBeforeAMemberWhoCannotAct) {
  struct Case { float condition; int name; };
  for (const Case c : {Case{11, 2}, Case{101, 3}}) {  // asleep, paralysed
    PhaseRun r;
    r.p.Join(0, "ALICE");
    r.p.Join(1, "BOB");
    r.p.Join(2, "CAROL");
    r.p.Join(3, "DAVE");
    r.p.g.MemberStats(2, MemberStats::Condition) = c.condition;
    r.p.Group(0, 2);
    const std::string back = testing_support::OwnFile("back.txt");
    r.Run("type 5\ntype 6\nwait 100\ntype 8\ngrid " + back + "\nshot " +
          testing_support::ScreenFile("fight_back_from_flight.png") + "\ntype 5\ntype 5\ntype 1\n");
    EXPECT_EQ(r.end, CommandPhaseEnd::Done);
    EXPECT_EQ(r.p.f.FightFleeChosen, 0);
    EXPECT_EQ(r.Command(1), 5);
    EXPECT_EQ(r.Command(2), 5);
    EXPECT_EQ(r.Command(3), 0);
    EXPECT_EQ(r.Command(4), 5);
    std::vector<std::string> rows;
    std::ifstream in(back);
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 24u);
    const std::string word = con::ToUtf8(r.p.g.ConditionNames[c.name]);
    ASSERT_FALSE(word.empty());
    EXPECT_NE(rows[20].find(word), std::string::npos) << c.condition << "\n" << rows[20];
    EXPECT_EQ(rows[21].find("Escape"), std::string::npos) << "DAVE's flight is undone\n" << rows[21];
  }
}

TEST(CommandPhase, AFleeingMemberTakesTheRestAlongUnasked) {
  PhaseRun r;
  for (int s = 0; s < 4; ++s) r.p.Join(s, "M");
  r.p.Group(0, 2);
  r.Run("type 1\ntype r\nwait 100\ntype 1\n");
  EXPECT_EQ(r.Command(1), 1);
  for (int pos = 2; pos <= 4; ++pos) {
    EXPECT_EQ(r.Command(pos), 6) << pos;
    EXPECT_EQ(r.p.Row(17 + pos, 69, 6), "Escape") << pos;
  }
  EXPECT_EQ(r.p.f.FightFleeMember, 2);
  EXPECT_EQ(r.p.f.FightFleeChosen, 1);
}

TEST(CommandPhase, GoingBackOneAsksThePreviousMemberAgain) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.Join(1, "BOB");
  r.p.Group(0, 3);
  r.Run("type 1\ntype 8\ntype 5\ntype 1\ntype 1\n");
  EXPECT_EQ(r.Command(1), 5);
  EXPECT_EQ(r.Command(2), 1);
  // The rotation is not undone: BOB gets the third monster.
  EXPECT_EQ(r.p.g.PartyCombat(1, PartyCombat::Target), 1);
}

// A fraction of a hit point (a multiplied healing spell can leave one) is
// below 1: the member is passed over, though it still counts as able.
TEST(CommandPhase, AMemberBelowOneHitPointIsPassedOver) {
  struct Case { double hp; CmdStep step; float command; };
  for (const Case c : {Case{0.5, CmdStep::NextMember, 0}, Case{1, CmdStep::Prompt, 1}}) {
    FightParty p;
    p.Join(0, "ALICE", 0, 2, 5, c.hp);
    p.g.PartyCombat(0, PartyCombat::Command) = 1;
    p.f.FightEntryMember = 1;
    EXPECT_EQ(MemberTurnStart(p.g, p.f), c.step) << c.hp;
    EXPECT_EQ(p.g.PartyCombat(0, PartyCombat::Command), c.command) << c.hp;
  }
}

TEST(CommandPhase, AnAmbushedPartyGivesNoCommands) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.g.PartyCombat(0, PartyCombat::Command) = 5;
  r.p.f.FightSurprise = 2;
  r.Run("");
  EXPECT_EQ(r.end, CommandPhaseEnd::Monsters);
  EXPECT_EQ(r.Command(1), 0);
}

TEST(CommandPhase, AMadMemberIsNotAskedAndNoConfirmationFollows) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.Join(1, "BOB");
  r.p.Group(0, 1);
  r.p.g.GameState[GameState::MadMember] = 2;
  r.Run("type 6\ntype 5\n");
  EXPECT_EQ(r.end, CommandPhaseEnd::Done);
  EXPECT_EQ(r.Command(1), 5);
  EXPECT_EQ(r.Command(2), 0);
  EXPECT_EQ(r.p.Row(19, 45, 9), "        ?");
  EXPECT_EQ(con::GridColour(3, 19), 3);
}

// The mad member stays the same member when a paralysed one ahead of it has
// been moved back.
TEST(CommandPhase, TheMadMemberMovedForwardIsStillNotAsked) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.Join(1, "BOB");
  r.p.Join(2, "CAROL");
  r.p.Group(0, 1);
  r.p.g.GameState[GameState::MadMember] = 2;
  r.p.g.MemberStats(0, MemberStats::Condition) = 101;
  CCHEC2(r.p.g);
  ASSERT_EQ(RosterSlotAt(r.p.g, 1), 1);
  r.Run("type 5\n");
  EXPECT_EQ(r.end, CommandPhaseEnd::Done);
  EXPECT_EQ(r.Command(1), 0) << "BOB is mad";
  EXPECT_EQ(r.Command(2), 5) << "CAROL";
  EXPECT_EQ(r.Command(3), 0) << "ALICE is paralysed";
}

TEST(CommandPhase, AScrollCastsItsSpellOnTheMemberNamed) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.Join(1, "BOB");
  r.p.Group(0, 1);
  r.p.g.MemberStats(0, MemberStats::ItemSlots) = 18;  // a scroll of spell 1
  r.p.g.MemberStats(0, MemberStats::StatSlot) = 115;
  r.Run("type 4\nshot " + testing_support::ScreenFile("command_scroll_items.png") +
        "\ntype 9\ntype 1\ntype 2\ntype 5\ntype 1\n");
  EXPECT_EQ(r.Command(1), 14);
  EXPECT_EQ(r.p.f.FightChosenItem[0], 18) << "the command keeps the item's number";
  EXPECT_EQ(r.p.g.PartyCombat(0, PartyCombat::Spell), 1);
  EXPECT_EQ(r.p.g.PartyCombat(0, PartyCombat::Target), 1);
  EXPECT_EQ(r.p.g.PartyCombat(0, PartyCombat::CommandEntered), 4);
  EXPECT_EQ(r.Command(2), 5);
}

// A spell that costs levels is asked for before its target; a "no" goes back
// to the list. The question is the one the sheet asks too.
TEST(FightLevelCost, AskedBeforeTheTarget) {
  FightParty p;
  p.Join(0, "ALICE", 2, 2, 100);
  Game& g = p.g;
  int costly = 0, plain = 0;
  for (int s = 1; s <= 60; ++s) (g.SpellTable(s, SpellTable::Flags) >= 10000 ? costly : plain) = s;
  ASSERT_NE(costly, 0);
  ASSERT_NE(plain, 0);
  // flags: the spell's flags word set for the case (from 10000 a level is paid)
  struct Case { int spell; const char* script; CmdStep step; bool asked; float flags = -1; };
  const Case cases[] = {
      {costly, "type y\n", CmdStep::SpellTarget, true},
      {costly, "click 400 210\n", CmdStep::SpellList, true},
      {costly, "key Enter\ntype 0\n", CmdStep::SpellList, true},
      {plain, "", CmdStep::SpellTarget, false},
      {plain, "type y\n", CmdStep::SpellTarget, true, 10000},
      {plain, "", CmdStep::SpellTarget, false, 9999},
  };
  for (const Case& c : cases) {
    if (c.flags >= 0) g.SpellTable(c.spell, SpellTable::Flags) = c.flags;
    p.f.FightChosenSpell = static_cast<float>(c.spell);
    CmdStep step = CmdStep::Finished;
    bool asked = false;
    con::HeadlessRun run;
    run.script = "shot " + testing_support::ScreenFile("fight_level_cost.png") + "\n" + c.script;
    con::RunHeadless(run, [&] {
      con::Cls();
      PrintAt(0, 15, "ROW 15");
      InstallMouseClickHandler(g);
      step = LevelCostQuestion(g, p.f);
      return 0;
    });
    asked = con::GridRow(15).find("ROW 15") == std::string::npos;  // blanked for the question
    EXPECT_EQ(step, c.step) << c.script;
    EXPECT_EQ(asked, c.asked) << c.script;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

int PixelAt(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

TEST(CommandMenu, DrawsTheOpenEntriesAsButtonsAndTheClosedOnesInRed) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.Join(1, "BOB");
  r.p.Group(0, 1);
  // The menu of the second member stands when the window closes.
  r.Run("type 5\nclose\n");
  EXPECT_EQ(con::GridColour(21, 8), 6);   // fight: position 2
  EXPECT_EQ(con::GridColour(21, 10), 2);  // no spell points
  EXPECT_EQ(con::GridColour(21, 12), 2);
  EXPECT_EQ(con::GridColour(21, 14), 2);  // nothing in the first item slot
  EXPECT_EQ(con::GridColour(41, 14), 6);  // back one, from position 2 on
  EXPECT_EQ(con::GridColour(25, 16), 6);
  EXPECT_EQ(PixelAt(182, 139), 1);
  EXPECT_EQ(PixelAt(182, 175), 0);
  EXPECT_EQ(PixelAt(342, 247), 1);
  EXPECT_EQ(r.p.Row(6, 23, 5), "BOB \x82");
}

// The fourth member may not fight: its entry stays red (no entry past the
// ninth is drawn over it), while flight and "start over" stand open.
TEST(CommandMenu, TheBackRowsFightStaysClosedAndStartOverIsDrawn) {
  PhaseRun r;
  for (int s = 0; s < 4; ++s) r.p.Join(s, "M");
  r.p.Group(0, 1);
  r.Run("type 5\ntype 5\ntype 5\nclose\n");
  EXPECT_EQ(con::GridColour(21, 8), 2);
  EXPECT_EQ(PixelAt(182, 139), 0);
  const std::string startOver = Sj("0 選択を最初からやりなおす");
  EXPECT_EQ(r.p.Row(16, 25, startOver.size()), startOver);
  EXPECT_EQ(r.p.g.GameState[GameState::SlotWork1 + 5], 1);
}

// With a member gone mad nobody may flee: the entry is red and marked closed.
TEST(CommandMenu, WithAMemberGoneMadFlightIsClosed) {
  PhaseRun r;
  r.p.Join(0, "ALICE");
  r.p.Join(1, "BOB");
  r.p.Group(0, 1);
  r.p.g.GameState[GameState::MadMember] = 2;
  r.Run("close\n");
  EXPECT_EQ(con::GridColour(41, 10), 2);
  EXPECT_EQ(r.p.g.GameState[GameState::SlotWork1 + 5], 0);
}

// A party of one member for the typed spell names, each spell named
// "SPELL" and its number.
Game& TypedNameParty(PhaseRun& r, int cls, double level) {
  r.p.Join(0, "MAYA", cls, 2, level);
  r.p.Group(0, 2);
  Game& g = r.p.g;
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  for (int s = 1; s <= 60; ++s) g.SpellNames[s] = "SPELL" + std::to_string(s);
  return g;
}

TEST(SpellChoice, ATypedNameThatTheCasterKnowsAndCanPayIsCastOnTheGroup) {
  PhaseRun r;
  Game& g = TypedNameParty(r, 2, 5);
  const int level = static_cast<int>(g.SpellTable(2, SpellTable::Level)) % 10;
  g.MemberStats(0, 52) = 3;
  g.MemberStats(0, 43 + level) = 3;
  g.MemberStats(0, MemberStats::KnownSpells) = 10;  // spell 2
  // An unknown name and a spell not known ask again; then spell 2.
  r.Run("type 2\ntype NOSUCH\nkey Enter\ntype SPELL3\nkey Enter\ntype SPELL2\nkey Enter\ntype 1\n");
  EXPECT_EQ(r.Command(1), 2);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Spell), 2);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Target), 0);
  EXPECT_EQ(g.GroupTargetNext[0], 1);
  EXPECT_EQ(r.p.Row(18, 69, 6), "SPELL2");
}

// A typed name passes every check the list makes: a level-1 mage is asked
// again for the miracle its class gains at level 19, for the pass-wall
// (level 22, and no fight spell), for the memory spell (no fight spell) and
// for a spell without a whole point left; its own level-1 spell is taken.
TEST(SpellChoice, ATypedNameMakesTheListsChecks) {
  PhaseRun r;
  Game& g = TypedNameParty(r, 2, 1);
  for (int level = 1; level <= 8; ++level) {
    g.MemberStats(0, 59 + level) = 3;
    g.MemberStats(0, 67 + level) = 3;
  }
  int spare = 0;  // a mage fight spell of another level than spell 31's
  for (int s = 32; s <= 49 && spare == 0; ++s)
    if (g.SpellTable(s, SpellTable::Effect) <= 13 &&
        g.SpellTable(s, SpellTable::Level) != g.SpellTable(31, SpellTable::Level))
      spare = s;
  ASSERT_NE(spare, 0);
  g.MemberStats(0, SpellPointsColumn(g, spare)) = 0.5f;
  for (int s : {31, 53, 58, 59, spare}) SetSpellKnown(g, 0, s, true);
  std::string script = "type 2\n";
  for (int s : {53, 58, 59, spare}) script += "type SPELL" + std::to_string(s) + "\nkey Enter\n";
  r.Run(script + "type SPELL31\nkey Enter\ntype 1\n");
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Spell), 31);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Level), 1);
}

// The list answers a click inside a cell, whose bottom edge is no answer,
// and one on the back button; "0" goes back too.
TEST(SpellChoice, TheListAnswersItsCellsAndBackButton) {
  struct Case { const char* clicks; int position; };
  const Case cases[] = {
      {"click 100 161\nclick 100 162\n", 2},
      {"click 20 150\nclick 150 144\n", 1},
      {"click 280 128\ntype 2\nclick 313 128\ntype 0\ntype 2\nclick 21 160\n", 1},
  };
  for (const Case& c : cases) {
    PhaseRun r;
    Game& g = TypedNameParty(r, 2, 1);
    g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 0;
    for (int level = 1; level <= 8; ++level) {
      g.MemberStats(0, 59 + level) = 3;
      g.MemberStats(0, 67 + level) = 3;
    }
    std::vector<int> listed;  // two mage fight spells of level 1, listed in this order
    for (int s = 31; s <= 60 && listed.size() < 2; ++s)
      if (g.SpellTable(s, SpellTable::Effect) <= 13 && static_cast<int>(g.SpellTable(s, SpellTable::Level)) % 10 == 1 &&
          g.SpellTable(s, SpellTable::Flags) < 10000)
        listed.push_back(s);
    ASSERT_EQ(listed.size(), 2u);
    for (int s : listed) SetSpellKnown(g, 0, s, true);
    r.Run(std::string("type 2\n") + c.clicks + "type 1\n");
    EXPECT_EQ(g.PartyCombat(0, PartyCombat::Spell), listed[static_cast<size_t>(c.position - 1)]) << c.clicks;
  }
}

TEST(SpellChoice, AnEmptyNameGoesBackToTheMenu) {
  PhaseRun r;
  r.p.Join(0, "ALICE", 2);
  r.p.Group(0, 2);
  r.p.g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  r.p.g.MemberStats(0, 52) = 3;
  r.Run("type 2\nkey Enter\ntype 5\ntype 1\n");
  EXPECT_EQ(r.Command(1), 5);
}

TEST(Multiplier, AHighCasterTypesTheMultiplierAfterATypedSpell) {
  PhaseRun r;
  Game& g = TypedNameParty(r, 2, 100);
  const int level = static_cast<int>(g.SpellTable(2, SpellTable::Level)) % 10;
  g.MemberStats(0, 52) = 3;
  g.MemberStats(0, 51 + level) = 150;
  g.MemberStats(0, 43 + level) = 150;
  g.MemberStats(0, MemberStats::KnownSpells) = 10;
  // 150 is above the bound of 100 and is asked again.
  r.Run("type 2\ntype SPELL2\nkey Enter\ntype 150\nkey Enter\nshot " +
        testing_support::ScreenFile("fight_multiplier.png") + "\ntype 7\nkey Enter\ntype 1\n");
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 7);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::FirstTarget), 100);
}

TEST(Multiplier, AFractionOrANumberBeyondADoublesRangeIsAskedForAgain) {
  PhaseRun r;
  r.p.Join(0, "ALICE", 2, 2, 100);
  r.p.Group(0, 2);
  Game& g = r.p.g;
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  for (int s = 1; s <= 60; ++s) g.SpellNames[s] = "SPELL" + std::to_string(s);
  const int level = static_cast<int>(g.SpellTable(2, SpellTable::Level)) % 10;
  g.MemberStats(0, 52) = 3;
  g.MemberStats(0, 51 + level) = 150;
  g.MemberStats(0, 43 + level) = 150;
  g.MemberStats(0, MemberStats::KnownSpells) = 10;
  r.Run("type 2\ntype SPELL2\nkey Enter\ntype 9E999\nkey Enter\ntype 2.5\nkey Enter\ntype 0.5\nkey Enter\n"
        "type 7\nkey Enter\ntype 1\n");
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), 7);
}

TEST(Multiplier, TheButtonsAskItAfterAClick) {
  FightParty p;
  p.Join(0, "ALICE", 2, 2, 100);
  Game& g = p.g;
  const int level = static_cast<int>(g.SpellTable(2, SpellTable::Level)) % 10;
  g.MemberStats(0, 51 + level) = 57;
  g.MemberStats(0, 43 + level) = 57;
  g.PartyCombat(0, PartyCombat::Command) = 2;
  g.PartyCombat(0, PartyCombat::Spell) = 2;
  g.PartyCombat(0, PartyCombat::Multiplier) = 1;
  p.f.FightEntryMember = 1;
  struct Case { const char* script; CmdStep step; float multiplier; };
  const Case cases[] = {
      {"click 530 200\n", CmdStep::EndMember, 5},
      {"click 82 240\nclick 110 240\n", CmdStep::EndMember, 6},
      {"click 530 240\n", CmdStep::EndMember, 10},
      {"type 9\n", CmdStep::EndMember, 9},
      {"type /\n", CmdStep::EndMember, 10},
      {"click 50 135\n", CmdStep::SpellList, 1},
      {"type 0\n", CmdStep::SpellList, 1},
  };
  for (const Case& c : cases) {
    g.PartyCombat(0, PartyCombat::Multiplier) = 1;
    CmdStep step = CmdStep::Finished;
    con::HeadlessRun run;
    run.script = "shot " + testing_support::ScreenFile("fight_multiplier_grid.png") + "\n" + c.script;
    con::RunHeadless(run, [&] {
      con::Cls();
      InstallMouseClickHandler(g);
      step = ChoosePowerMultiplier(g, p.f);
      return 0;
    });
    EXPECT_EQ(step, c.step) << c.script;
    EXPECT_EQ(g.PartyCombat(0, PartyCombat::Multiplier), c.multiplier) << c.script;
  }
}

// The start of the command phase where its edges stand: the rows it clears
// below a small party, the rows it writes for each member, and who it counts
// as standing.

// Row 17 + p is member p's; the rows below the last member, down to 23, are
// cleared, and so is row 23 unless a sixth member stands on it.
TEST(CommandPhaseStart, ClearsEveryRowBelowTheParty) {
  struct Case {
    int members;
    const char* kept;  // column 0 of rows 18 to 23 after the start: '#' kept
  };
  const Case cases[] = {{1, "#     "}, {4, "####  "}, {5, "##### "}, {6, "######"}};
  for (const Case& c : cases) {
    con::Cls();
    for (int row = 17; row <= 23; ++row) PrintAt(0, row, "#");
    auto p = std::make_unique<FightParty>();
    for (int s = 0; s < c.members; ++s) p->Join(s, "M");
    CommandPhaseStart(p->g, p->f);
    std::string kept;
    for (int row = 18; row <= 23; ++row) kept += con::GridRow(row)[0];
    EXPECT_EQ(kept, c.kept) << c.members;
    EXPECT_EQ(con::GridRow(17)[0], '#') << c.members;
  }
}

// Each group's turn for the next attacker starts again at its first monster.
TEST(CommandPhaseStart, EveryGroupsTargetTurnStartsAgain) {
  FightParty p;
  p.Join(0, "M");
  for (int k = 0; k < 4; ++k) p.g.GroupTargetNext[k] = 2;
  CommandPhaseStart(p.g, p.f);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.g.GroupTargetNext[k], 0) << k;
}

// Any hit points above 0 keep a member standing and able, a fraction included.
TEST(CommandPhaseStart, AFractionOfAHitPointStands) {
  struct Case {
    double hp;
    float standing;
  };
  for (const Case c : {Case{0, 1}, Case{0.5, 2}, Case{1, 2}}) {
    FightParty p;
    p.Join(0, "M");
    p.Join(1, "N", 0, 2, 5, c.hp);
    CommandPhaseStart(p.g, p.f);
    EXPECT_EQ(p.f.FightLivingMembers, c.standing) << c.hp;
    EXPECT_EQ(p.f.FightAbleMembers, c.standing) << c.hp;
  }
}

constexpr char kStartRows[] = R"(


















                                       10            1+
   BERYL           Ｇ   PRIEST         10            ?   60
                                       10            0                死亡
                                       10            0                霊魂
                                       10            0                消失
                                       10           40
)";

// One reading of what the start writes on each kind of row: the mad
// member's whole row on its own line (its alignment unlike its neighbours'),
// a gain of a single hit point marked, and the dead, the souls and the lost
// named.
TEST(CommandPhaseStart, TheRowsOfEachKindStandWhole) {
  con::Cls();
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALDO", 0, 2, 5, 1);
  p->Join(1, "BERYL", 2, 1, 5, 60);
  p->Join(2, "CARA", 0, 2, 5, 0);
  p->Join(3, "DORN", 0, 2, 5, 0);
  p->Join(4, "ELKE", 0, 2, 5, 0);
  p->Join(5, "FINN", 0, 2, 5, 40);
  p->g.MemberStats(2, MemberStats::Condition) = Cond::Dead;
  p->g.MemberStats(3, MemberStats::Condition) = Cond::Soul;
  p->g.MemberStats(4, MemberStats::Condition) = Cond::Lost;
  p->g.PartyCombat(0, PartyCombat::HPChange) = 1;
  p->g.GameState[GameState::MadMember] = 2;
  CommandPhaseStart(p->g, p->f);
  EXPECT_TRUE(testing_support::GridNowIs("command_phase_rows.txt", kStartRows));
}

constexpr char kBackToBob[] = R"(






                       BOB は どうしますか ?

                     1 直接戦闘     (F)  5 防御に徹する (G Key)

                     2 呪文を唱える (S)  6 逃走を試みる (R)

                     3 解呪を行う   (T)  7 表示時間変更 (C)

                     4 アイテム使用 (U)  8 一人戻る     (B)

                         0 選択を最初からやりなおす (O)

                                       10           40               Fight    1
                                       10           40
                                       10           40                眠り
)";

// Back from the confirmation goes to the last member able to act, with that
// member's word and target number cleared; with nobody able, the
// confirmation stays.
TEST(BackFromTheConfirmation, AsksTheLastAbleMemberAgainOrStays) {
  struct Case {
    const char* what;
    float thirdCondition;  // 0: no third member
    int members;
    std::string script;
    float commands[3];
  };
  const Case cases[] = {
      {"one member", 0, 1, "type 1\ntype 1\ntype 8\ntype 5\ntype 1\n", {5, 0, 0}},
      {"the second of two able, the third asleep", 11, 3,
       "type 1\ntype 1\ntype 1\ntype 2\ntype 8\nCAPTURE\ntype 5\ntype 1\n", {1, 5, 0}},
  };
  for (const Case& c : cases) {
    auto p = std::make_unique<FightParty>();
    const char* names[] = {"ALICE", "BOB", "CAROL"};
    for (int s = 0; s < c.members; ++s) p->Join(s, names[s]);
    if (c.members == 3) p->g.MemberStats(2, MemberStats::Condition) = c.thirdCondition;
    p->Group(0, 2);
    p->Group(1, 2);
    CommandPhaseEnd end = CommandPhaseEnd::Monsters;
    RunStep(*p, testing_support::Captured(c.script, "back_from_confirmation.txt"),
            [&] { end = CommandPhase(p->g, p->f); });
    SCOPED_TRACE(c.what);
    EXPECT_EQ(end, CommandPhaseEnd::Done);
    for (int pos = 1; pos <= c.members; ++pos)
      EXPECT_EQ(p->g.PartyCombat(pos - 1, PartyCombat::Command), c.commands[pos - 1]) << pos;
  }
  // BOB asked again: his word and group number gone, ALICE's and CAROL's
  // sleep kept.
  EXPECT_TRUE(testing_support::ScreenIs("back_from_confirmation.txt", kBackToBob));
}

TEST(BackFromTheConfirmation, WithNobodyAbleTheConfirmationStays) {
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALICE");
  p->g.MemberStats(0, MemberStats::Condition) = 11;
  p->Group(0, 2);
  CommandPhaseEnd end = CommandPhaseEnd::Monsters;
  bool returned = false;
  RunStep(*p, "type 8\ntype 8\ntype 1\n", [&] { end = CommandPhase(p->g, p->f); }, &returned);
  EXPECT_TRUE(returned);
  EXPECT_EQ(end, CommandPhaseEnd::Done);
  EXPECT_EQ(p->f.FightEntryMember, 1);
}

// ALICE's scroll of spell 1 (a member's spell, named here in ten letters)
// and BOB: the item list answers a click on its first row, and after the
// target is refused it stands again without the target question; left
// with "0", only the spell name's middle goes from ALICE's row.
constexpr char kItemsAgain[] = R"(






                   どのアイテムを使いますか ?     戻る











                                       10           40               ABCDEFGHIJ
                                       10           40
)";
constexpr char kItemsLeft[] = R"(






                       ALICE は どうしますか ?

                     1 直接戦闘     (F)  5 防御に徹する (G Key)

                     2 呪文を唱える (S)  6 逃走を試みる (R)

                     3 解呪を行う   (T)  7 表示時間変更 (C)

                     4 アイテム使用 (U)



                                       10           40               A        J
                                       10           40
)";

struct ScrollParty {
  std::unique_ptr<FightParty> p = std::make_unique<FightParty>();
  ScrollParty() {
    p->Join(0, "ALICE");
    p->Join(1, "BOB");
    p->Group(0, 2);
    p->g.MemberStats(0, MemberStats::ItemSlots) = 18;
    p->g.MemberStats(0, MemberStats::StatSlot) = 115;
    p->g.SpellNames[1] = "ABCDEFGHIJ";
  }
};

TEST(ItemChoice, AClickOnTheFirstRowTakesTheItem) {
  ScrollParty e;
  e.p->f.FightEntryMember = 1;
  CmdStep step = CmdStep::Finished;
  RunStep(*e.p, "click 300 145\n", [&] { step = ItemChoice(e.p->g, e.p->f); });
  EXPECT_EQ(step, CmdStep::LevelCost);
  EXPECT_EQ(e.p->g.PartyCombat(0, PartyCombat::Command), 14);
}

TEST(ItemChoice, TheListAfterARefusedTargetAndTheRowAfterLeavingIt) {
  ScrollParty e;
  CommandPhaseEnd end = CommandPhaseEnd::Monsters;
  RunStep(*e.p,
          "type 4\ntype 1\ntype 0\n" + testing_support::GridAndShot("items_again.txt") + "type 0\n" +
              testing_support::GridAndShot("items_left.txt") + "type 5\ntype 5\ntype 1\n",
          [&] { end = CommandPhase(e.p->g, e.p->f); });
  EXPECT_EQ(end, CommandPhaseEnd::Done);
  EXPECT_EQ(e.p->g.PartyCombat(0, PartyCombat::Command), 5);
  EXPECT_TRUE(testing_support::ScreenIs("items_again.txt", kItemsAgain));
  EXPECT_TRUE(testing_support::ScreenIs("items_left.txt", kItemsLeft));
}

// An item in the last slot alone is listed, and the list waits for a key.
TEST(ItemChoice, AnItemInTheLastSlotIsListed) {
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALICE");
  p->g.MemberStats(0, MemberStats::ItemSlots + 7) = 18;
  p->g.MemberStats(0, MemberStats::SlotFlagsColumn(8)) = 115;
  p->f.FightEntryMember = 1;
  CmdStep step = CmdStep::Finished;
  RunStep(*p, "type 0\n", [&] { step = ItemChoice(p->g, p->f); });
  EXPECT_EQ(step, CmdStep::Prompt);
  const std::string question = testing::Sj("どのアイテムを使いますか ?");
  EXPECT_EQ(p->Row(6, 19, question.size()), question);
}

}  // namespace
}  // namespace game
