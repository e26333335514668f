// The start of the command phase where its edges stand: the rows it clears
// below a small party, the rows it writes for each member, and who it counts
// as standing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "console/testing.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace command_phase_pins {

using testing::FightParty;

// Row 17 + p is member p's; the rows below the last member, down to 23, are
// cleared, and so is row 23 unless a sixth member stands on it.
TEST(CommandPhaseStartPins, ClearsEveryRowBelowTheParty) {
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
TEST(CommandPhaseStartPins, EveryGroupsTargetTurnStartsAgain) {
  FightParty p;
  p.Join(0, "M");
  for (int k = 0; k < 4; ++k) p.g.GroupTargetNext[k] = 2;
  CommandPhaseStart(p.g, p.f);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.g.GroupTargetNext[k], 0) << k;
}

// Any hit points above 0 keep a member standing and able, a fraction included.
TEST(CommandPhaseStartPins, AFractionOfAHitPointStands) {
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

constexpr char kRows[] = R"(


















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
TEST(CommandPhaseStartPins, TheRowsOfEachKindStandWhole) {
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
  EXPECT_TRUE(testing_support::GridNowIs("command_phase_rows.txt", kRows));
}

// A step of the command phase run headless under a script; `returned` tells
// that it came back rather than stopping at the script's end.
template <typename Step>
void RunStep(FightParty& p, const std::string& script, Step step, bool* returned = nullptr) {
  con::testing::HeadlessRun run;
  run.script = script;
  con::testing::RunHeadless(run, [&] {
    con::Cls();
    InstallMouseClickHandler(p.g);
    step();
    if (returned) *returned = true;
    return 0;
  });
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

TEST(ItemChoicePins, AClickOnTheFirstRowTakesTheItem) {
  ScrollParty e;
  e.p->f.FightEntryMember = 1;
  CmdStep step = CmdStep::Finished;
  RunStep(*e.p, "click 300 145\n", [&] { step = ItemChoice(e.p->g, e.p->f); });
  EXPECT_EQ(step, CmdStep::LevelCost);
  EXPECT_EQ(e.p->g.PartyCombat(0, PartyCombat::Command), 14);
}

TEST(ItemChoicePins, TheListAfterARefusedTargetAndTheRowAfterLeavingIt) {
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
TEST(ItemChoicePins, AnItemInTheLastSlotIsListed) {
  auto p = std::make_unique<FightParty>();
  p->Join(0, "ALICE");
  p->g.MemberStats(0, MemberStats::ItemSlots + 7) = 18;
  p->g.MemberStats(0, MemberStats::StatSlot + 7) = 115;
  p->f.FightEntryMember = 1;
  CmdStep step = CmdStep::Finished;
  RunStep(*p, "type 0\n", [&] { step = ItemChoice(p->g, p->f); });
  EXPECT_EQ(step, CmdStep::Prompt);
  const std::string question = testing::Sj("どのアイテムを使いますか ?");
  EXPECT_EQ(p->Row(6, 19, question.size()), question);
}

// A mage spell above effect 9 aimed at its caster (target 1) needs no
// question: BOB, the second member, is his own target.
TEST(SpellTargetPins, AMagesSpellOnItsCasterTakesTheCaster) {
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

// A multiplier bound of 1 asks nothing and stores 1 with the roster slot.
TEST(MultiplierPins, ABoundOfOneStoresOne) {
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
TEST(MultiplierPins, OneIsTakenAndZeroGoesBack) {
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

TEST(MultiplierPins, TheNotesStandAboveTheQuestion) {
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

// The message time changed in a fight redraws every group's picture unless
// the pictures are off.
TEST(FightMessageTimePins, RedrawsEveryGroupUnlessThePicturesAreOff) {
  struct Case {
    float off;
    float lastGroup;
  };
  for (const Case c : {Case{0, 3}, Case{1, 9}}) {
    auto p = std::make_unique<FightParty>();
    p->Join(0, "ALICE");
    p->g.GameState[GameState::MonsterPicturesOff] = c.off;
    p->f.FightGroupIndex = 9;
    RunStep(*p, "type 1\n", [&] { ChangeFightMessageTime(p->g, p->f); });
    EXPECT_EQ(p->g.GameState[GameState::MessageTime], 100) << c.off;
    EXPECT_EQ(p->f.FightGroupIndex, c.lastGroup) << c.off;
  }
}

// The group pictures are drawn again in every corner unless they are off.
TEST(FightMessageTimePins, TheRedrawGoesThroughEveryGroup) {
  struct Case {
    float off;
    float lastGroup;
  };
  for (const Case c : {Case{0, 3}, Case{1, 9}}) {
    FightParty p;
    p.g.GameState[GameState::MonsterPicturesOff] = c.off;
    p.f.FightGroupIndex = 9;
    fight::RedrawGroupPictures(p.g, p.f);
    EXPECT_EQ(p.f.FightGroupIndex, c.lastGroup) << c.off;
  }
}

}  // namespace command_phase_pins
}  // namespace game
