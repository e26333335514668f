// Disarming the chest by naming its trap: the list's keys and click areas,
// the typed name, the skill and luck rolls with fixed random states, and
// the trap going off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chest_fixture.h"
#include "common/grid_text.h"
#include "common/test_folder.h"
#include "runtime/cp932.h"
#include "game/startup_data.h"

namespace game {
namespace {

// The disarm's screens, read whole.
constexpr char kDisarmTyped[] = R"(









                                 ANNA は

                               何の罠を解除しますか ?
)";
constexpr char kDisarmDone[] = R"(









                          罠の解除に成功した
)";
constexpr char kDisarmFailed[] = R"(









                          罠は解除できなかった
)";
constexpr char kDisarmWas[] = R"(









                          罠は SPRING DART だった
)";
constexpr char kDisarmSetOff[] = R"(









                          SPRING DART の罠が作動してしまった !
)";
constexpr char kDisarmNoTrap[] = R"(









                          宝箱に罠は無かった
)";


class Disarm : public testing::ChestFixture {
 protected:
  void SetUp() override {
    ChestFixture::SetUp();
    Member(0, "ANNA", 3, 1, 60, 60);  // class 3: the lone thief
    Member(1, "BORIS", 0, 1, 60, 60); // class 0
    Skill(1, 100, 200);
    Skill(2, 100, 200);
  }
  // A right name always succeeds (skill x m far above 215, b above 3); a
  // wrong one is always saved by luck 200.
  static uint32_t SureSeed() {
    return SeedWhere([] {
      Draw();
      return Draw() * 100 > 3;
    });
  }
  ChestStep Try(const std::string& script, uint32_t seed = SureSeed()) { return RunStep(script, seed, ChestDisarmByName); }
};

TEST_F(Disarm, EveryKeyAndEntryNamesItsTrap) {
  struct Case { const char* input; int kind; };
  const Case cases[] = {
      {"type 1", 0},  {"type 2", 1},  {"type 5", 4},  {"type 6", 6},  {"type 8", 8},  {"type 9", 10},
      {"type A", 11}, {"type a", 11}, {"type /", 11}, {"type B", 13}, {"type *", 13}, {"type C", 14},
      {"type c", 14}, {"type -", 14},
      {"click 227 114", 0}, {"click 347 142", 0}, {"click 381 114", 7}, {"click 501 292", 14},
      {"click 300 264", 6},
  };
  for (const Case& c : cases) {
    f.ChestTrap = static_cast<float>(c.kind);
    // Member 1 disarms; anything but the right name comes back to the menu.
    EXPECT_EQ(Try(std::string("type 1\n") + c.input + "\n"), ChestStep::Opening) << c.input;
  }
  EXPECT_EQ(f.ChestMember, 1);
}

TEST_F(Disarm, IgnoredAnswersWaitAndTheBackButtonReturns) {
  f.ChestTrap = 0;
  // Ignored: x 226, y 293, the keys "0" is not, "D", Enter; then the back button.
  EXPECT_EQ(Try("type 1\nclick 226 120\nclick 300 293\ntype D\nkey Enter\ntype .\nclick 454 40\n"), ChestStep::Menu);
  EXPECT_EQ(Try("type 1\nclick 535 84\n"), ChestStep::Menu);
  EXPECT_EQ(Try("type 1\ntype 0\n"), ChestStep::Menu);
  EXPECT_EQ(Try("type 0\n"), ChestStep::Menu);  // back from the member question
}

TEST_F(Disarm, AClickBetweenTheEntriesNamesNothing) {
  // Between the columns (on the keys of the second column) and on the line
  // between two rows; luck 0, so a wrong name would set the trap off.
  Skill(1, 100, 0);
  for (const float trap : {2.0f, 3.0f, 15.0f}) {
    f.ChestTrap = trap;
    const uint32_t seed = 99;
    EXPECT_EQ(Try("type 1\nclick 350 130\nclick 370 264\nclick 300 143\nclick 450 173\nclick 454 40\n", seed),
              ChestStep::Menu)
        << trap;
    EXPECT_EQ(DrawsSince(seed), 0) << trap;
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 60) << trap;
  }
}

TEST_F(Disarm, AChestWithoutATrapOpensWhateverIsNamedWithoutADraw) {
  f.ChestTrap = 15;
  for (const char* input : {"type 3", "click 300 264", "type C"}) {
    const uint32_t seed = 99;
    EXPECT_EQ(Try(std::string("type 2\n") + input + "\n", seed), ChestStep::Opening) << input;
    EXPECT_EQ(DrawsSince(seed), 0);
    EXPECT_TRUE(TextAt(26, 9, "宝箱に罠は無かった"));
  }
}

TEST_F(Disarm, AMemberWhoCannotActIsAskedAgainButALoneOneIsNot) {
  g.MemberStats(1, MemberStats::Condition) = 101;  // paralysed
  f.ChestTrap = 15;
  EXPECT_EQ(Try("type 2\ntype 1\ntype 4\n"), ChestStep::Opening);
  EXPECT_EQ(f.ChestMember, 1);
  g.PartyState[PartyState::Count] = 1;
  g.MemberStats(0, MemberStats::Condition) = 11;  // asleep and alone
  EXPECT_EQ(Try("type 4\n"), ChestStep::Opening);
}

TEST_F(Disarm, TheRightNameIsTriedOnSkillWeightedByClass) {
  f.ChestTrap = 4;
  Skill(1, 18, 0);
  Skill(2, 18, 0);
  // a = draw x 215, b = draw x 100.
  auto seed = [](double aFrom, double aTo, bool bAbove3) {
    return SeedWhere([&] {
      const con::Ext a = Draw() * 215, b = Draw() * 100;
      return a > aFrom && a < aTo && (b > 3) == bAbove3;
    });
  };
  struct Case { int member; uint32_t seed; ChestStep step; };
  const Case cases[] = {
      {1, seed(36, 180, true), ChestStep::Opening},   // thief: 18 x 10 = 180
      {2, seed(36, 180, true), ChestStep::Menu},      // fighter: 18 x 2 = 36
      {2, seed(0, 36, true), ChestStep::Opening},
      {1, seed(0, 36, false), ChestStep::Menu},       // b of 3 or less: never
  };
  for (const Case& c : cases) {
    const ChestStep step = Try("type " + std::to_string(c.member) + "\ntype 5\n", c.seed);
    EXPECT_EQ(step, c.step) << c.member;
    EXPECT_TRUE(TextAt(26, 9, c.step == ChestStep::Opening ? "罠の解除に成功した" : "罠は解除できなかった"));
    EXPECT_EQ(DrawsSince(c.seed), 2);
  }
}

TEST_F(Disarm, AWrongNameIsSavedByLuckOrSetsTheTrapOffOnTheMember) {
  f.ChestTrap = 1;  // SPRING DART strikes the member
  Skill(2, 10, 50);
  // l = draw x 110 against luck 50.
  const uint32_t saved = SeedWhere([] { return Draw() * 110 < 50; });
  EXPECT_EQ(Try("type 2\ntype 1\n", saved), ChestStep::Menu);
  EXPECT_TRUE(TextAt(26, 9, "罠は解除できなかった"));
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 60);

  const uint32_t struck = SeedWhere([] { return Draw() * 110 > 50; });
  EXPECT_EQ(Try("type 2\ntype 1\n", struck), ChestStep::Opening);
  EXPECT_TRUE(TextAt(26, 9, "SPRING DART の罠が作動してしまった !"));
  EXPECT_LT(g.MemberValues(1, MemberValues::HP), 60);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 60);
  EXPECT_EQ(f.ChestMember, 2);
}

// A trap named at the longest its line of the name table allows: where it
// goes off, misnamed at the disarm or at a chest forced open, its message
// ends within its row.
TEST_F(Disarm, ATrapNamedAtItsLongestGoesOffWithinItsRow) {
  const size_t limit = static_cast<size_t>(NameTableLineLimit(88));
  std::string name(limit % 2, 'W');
  while (name.size() < limit) name += con::Sjis("罠");
  g.TrapNames[1] = name;
  f.ChestTrap = 1;
  Skill(2, 10, 0);  // no luck: a wrong name sets the trap off
  struct Case { const char* script; ChestStep (*step)(Game&, FightState&); int col, row; };
  const Case cases[] = {
      {"type 2\ntype 1\n", ChestDisarmByName, 26, 9},
      {"type 2\n", ChestForceOpen, 28, 6},
  };
  const std::string message = name + con::Sjis(" の罠が作動してしまった !");
  for (const Case& c : cases) {
    EXPECT_EQ(RunStep(c.script, 1, c.step), ChestStep::Opening) << c.script;
    EXPECT_EQ(con::GridRow(c.row).substr(static_cast<size_t>(c.col), message.size()), message) << c.script;
    EXPECT_EQ(con::GridRow(c.row + 1)[0], ' ') << c.script;
  }
}

TEST_F(Disarm, TheTypedNameMustMatchExactly) {
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  f.ChestTrap = 7;
  Skill(1, 100, 0);
  struct Case { const char* typed; ChestStep step; };
  const Case cases[] = {
      {"HEX SEAL", ChestStep::Opening},
      {"  HEX SEAL  ", ChestStep::Opening},  // the typed line drops blanks around it
      {"hex seal", ChestStep::Opening},      // wrong, and luck 0: the trap goes off
      {"ＨＥＸ ＳＥＡＬ", ChestStep::Opening},
  };
  for (const Case& c : cases) {
    const uint32_t seed = SureSeed();
    EXPECT_EQ(Try(std::string("type 1\ntype ") + c.typed + "\nkey Enter\n", seed), c.step);
    const bool right = std::string(c.typed).find("HEX SEAL") != std::string::npos;
    EXPECT_TRUE(TextAt(26, 9, right ? "罠の解除に成功した" : "HEX SEAL の罠が作動してしまった !")) << c.typed;
  }
}

// The names of the first and the last kind are known by typing as well.
TEST_F(Disarm, TheFirstAndLastKindsAreNamedByTyping) {
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  Skill(1, 100, 0);  // luck 0: a name not known would set the trap off
  for (const auto& [trap, name] : {std::pair{0.0f, "VENOM PIN"}, {14.0f, "SOUL HOOK"}}) {
    f.ChestTrap = trap;
    EXPECT_EQ(Try(std::string("type 1\ntype ") + name + "\nkey Enter\n"), ChestStep::Opening) << name;
    EXPECT_TRUE(TextAt(26, 9, "罠の解除に成功した")) << name;
  }
}

TEST_F(Disarm, AnEmptyTypedLineOrZeroGoesBackWithoutARoll) {
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  Skill(1, 100, 0);  // luck 0: a wrong name would set the trap off
  for (const char* typed : {"", "    ", "0", " 0 "}) {
    f.ChestTrap = 4;
    const uint32_t seed = 99;
    const std::string line = *typed ? std::string("type ") + typed + "\n" : "";
    EXPECT_EQ(Try("type 1\n" + line + "key Enter\n", seed), ChestStep::Menu) << '"' << typed << '"';
    EXPECT_EQ(DrawsSince(seed), 0) << '"' << typed << '"';
    EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 60) << '"' << typed << '"';
  }
}

TEST_F(Disarm, TheTypedQuestion) {
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = 1;
  f.ChestTrap = 0;
  Skill(2, 200, 0);
  EXPECT_EQ(Try("type 2\ntype VENOM\nshot " + testing_support::ScreenFile("chest_disarm_typed.png") +
                "\ntype  PIN\nkey Enter\n"),
            ChestStep::Opening);
  EXPECT_TRUE(TextAt(26, 9, "罠の解除に成功した"));
}

TEST_F(Disarm, TheListScreen) {
  f.ChestTrap = 0;
  Try("type 1\nshot " + testing_support::ScreenFile("chest_disarm_list.png") + "\ntype 0\n");
  EXPECT_TRUE(TextAt(55, 3, "0    戻る"));
  EXPECT_TRUE(TextAt(30, 3, "どの罠を解除しますか ?"));
  EXPECT_EQ(PixelsOf(15, 227, 114, 347, 114), 121);
  EXPECT_EQ(PixelsOf(15, 381, 264, 501, 264), 121);
}

// The screens of a disarm read whole, each message waiting for a key: the
// typed question, the trap disarmed, a try that failed, a wrong name that
// set the trap off (the name, then the trap going off) and a chest without
// a trap.
TEST_F(Disarm, EachScreenStandsWhole) {
  using testing_support::GridAndShot;
  struct Case {
    const char* what;
    float trap;
    bool typed;
    uint32_t seed;
    std::string script;
    std::vector<std::pair<const char*, const char*>> screens;  // capture, expected
  };
  Skill(2, 10, 50);
  const uint32_t struck = SeedWhere([] { return Draw() * 110 > 50; });
  const uint32_t saved = SeedWhere([] { return Draw() * 110 < 50; });
  const Case cases[] = {
      {"the typed question", 0, true, SureSeed(),
       "type 1\n" + GridAndShot("disarm_typed.txt") + "type VENOM PIN\nkey Enter\nkey Enter\n",
       {{"disarm_typed.txt", kDisarmTyped}}},
      {"disarmed", 4, false, SureSeed(), "type 1\ntype 5\n" + GridAndShot("disarm_done.txt") + "key Enter\n",
       {{"disarm_done.txt", kDisarmDone}}},
      {"saved by luck", 1, false, saved, "type 2\ntype 1\n" + GridAndShot("disarm_failed.txt") + "key Enter\n",
       {{"disarm_failed.txt", kDisarmFailed}}},
      {"set off", 1, false, struck,
       "type 2\ntype 1\n" + GridAndShot("disarm_was.txt") + "key Enter\n" + GridAndShot("disarm_set_off.txt") +
           "key Enter\nkey Enter\nkey Enter\n",
       {{"disarm_was.txt", kDisarmWas}, {"disarm_set_off.txt", kDisarmSetOff}}},
      {"no trap", 15, false, 99, "type 2\ntype 3\n" + GridAndShot("disarm_no_trap.txt") + "key Enter\n",
       {{"disarm_no_trap.txt", kDisarmNoTrap}}},
  };
  for (const Case& c : cases) {
    con::Cls();
    f.ChestTrap = c.trap;
    g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = c.typed ? 1 : 0;
    g.GameState[GameState::MessageTime] = 10000;
    Try(c.script, c.seed);
    for (const auto& [name, expected] : c.screens) EXPECT_TRUE(testing_support::ScreenIs(name, expected)) << c.what;
  }
}

// A trap set off holds its words a second before its effect, whether the
// chest was forced or the trap misnamed; each key answered adds its own
// two hundredths.
TEST_F(Disarm, ATrapSetOffHoldsItsWordsOneSecond) {
  f.ChestTrap = 1;
  Skill(2, 10, 0);  // no luck: a wrong name sets the trap off
  struct Case { const char* script; ChestStep (*step)(Game&, FightState&); double seconds; };
  const Case cases[] = {
      {"type 2\ntype 1\n", ChestDisarmByName, 1.04},
      {"type 2\n", ChestForceOpen, 1.02},
  };
  for (const Case& c : cases) {
    double before = 0, after = 0;
    Run(c.script, 1, [&] {
      before = con::Timer();
      EXPECT_EQ(c.step(g, f), ChestStep::Opening) << c.script;
      after = con::Timer();
    });
    EXPECT_NEAR(after - before, c.seconds, 0.001) << c.script;
  }
}

}  // namespace
}  // namespace game
