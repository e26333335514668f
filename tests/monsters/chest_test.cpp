// The chest's appearance and menu: gold alone or a chest, the trap roll, the
// menu's click areas and keys, forcing the chest open, and its pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "chest_fixture.h"
#include "common/test_folder.h"
#include "monsters/chest.h"

namespace game {
namespace {

class ChestMenuTest : public testing::ChestFixture {
 protected:
  // Everyone starts with 100 gold, so a test can tell a payment from none by comparing with that.
  void Party(int n, int cls = 0) {
    for (int s = 0; s < n; ++s) {
      Member(s, "M" + std::to_string(s + 1), cls, 1, 60, 60);
      g.MemberValues(s, MemberValues::Gold) = 100;
    }
    f.FightActiveMembers = static_cast<float>(n);
  }
  // A state that leaves the gold-only draw at `goldOnly` (above 3 after x 10
  // or not) and rolls trap kind `trap` with its first draw.
  static uint32_t ChestSeed(bool goldOnly, int trap) {
    // The first draw settles gold or chest, the second the trap. Draws of 15, 16 and 17 all count
    // as kind 15, so asking for 15 accepts any of the three.
    return SeedWhere([&] {
      if ((Draw() * 10 > 3) != goldOnly) return false;
      int k = static_cast<int>(Draw() * 18);
      if (k > 15) k = 15;
      return k == trap;
    });
  }
  // An action of -1 means that the menu never returned, which keeps it apart from action 0.
  int Menu(const std::string& script) {
    int action = -1;
    Run(script, 1, [&] { action = ChestMenu(g, f); });
    return action;
  }
};

TEST_F(ChestMenuTest, AFightOfClassOneMayGiveGoldAloneAndTheOthersAChest) {
  Party(2);
  struct Case { float cls; bool goldDraw; bool chest; };
  // The gold draw counts for class 1 only: the same draw that gives class 1 its gold leaves
  // classes 2 and 3 with a chest. Since the chest is left by "0", untouched gold means that there
  // was one.
  for (const Case c : {Case{1, true, false}, Case{1, false, true}, Case{2, true, true}, Case{3, true, true}}) {
    f = FightState{};
    f.FightActiveMembers = 2;
    f.FightEncounterKind = c.cls;
    g.MemberValues(0, MemberValues::Gold) = 100;
    // A chest is left where it is ("0"): no gold.
    Run("type 0\n", ChestSeed(c.goldDraw, 0), [&] { TreasureChest(g, f); });
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold) == 100, c.chest) << c.cls << " " << c.goldDraw;
  }
}

TEST_F(ChestMenuTest, TheTrapRollDrawsAgainForTheKindsWithoutANameAndHasNoTrapAboveFifteen) {
  Party(1);
  f.FightEncounterKind = 2;
  for (const int first : {5, 9, 12, 16, 17}) {
    const uint32_t seed = ChestSeed(false, first > 15 ? 15 : first);
    con::SetRndState(seed);
    // Passes over the gold-only draw, which is made for a fight of class 2 as well although it
    // cannot change the result.
    Draw();
    // Not held at 15 yet: the loop below repeats only 5, 9 and 12, and a 16 or 17 goes straight on
    // to the hold.
    int expected = static_cast<int>(Draw() * 18);
    while (expected == 5 || expected == 9 || expected == 12) expected = static_cast<int>(Draw() * 18);
    if (expected > 15) expected = 15;
    Run("type 0\n", seed, [&] { TreasureChest(g, f); });
    EXPECT_EQ(f.ChestTrap, static_cast<float>(expected)) << first;
    EXPECT_FALSE(f.ChestTrap == 5 || f.ChestTrap == 9 || f.ChestTrap == 12);
  }
}

TEST_F(ChestMenuTest, MenuClicksAnswerInsideTheBoxesAndKeysOneToSix) {
  Party(2);
  struct Case { const char* input; int action; };
  // Whatever is ignored falls through to the key "5" after it.
  const Case cases[] = {
      {"click 408 137", 0}, {"click 248 97", 0},   {"click 440 97", 1},  {"click 600 191", 3},
      {"click 248 245", 4}, {"click 300 299", 6},  {"click 409 120", 5}, {"click 439 120", 5},
      {"click 500 280", 5}, {"click 300 140", 5},  {"click 247 120", 5}, {"type 7", 5},
      {"type 9", 5},        {"type a", 5},         {"type 0", 0},        {"type 2", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Menu(std::string(c.input) + "\ntype 5\n"), c.action) << c.input;
  EXPECT_TRUE(TextAt(37, 3, "宝箱をどうしますか ?"));
  EXPECT_TRUE(TextAt(29, 15, "6  アイテムを使う"));
  EXPECT_EQ(con::GridColour(53, 9), 6);
}

TEST_F(ChestMenuTest, OnceEveryoneHasTriedToTellTheTrapItsActionLosesItsBoxButStillAnswers) {
  Party(2);
  g.GameState[GameState::SlotWork1] = 1;
  EXPECT_EQ(Menu("type 0\n"), 0);
  // The top edge of the box from x 440 to 600, both ends counted, is 161 pixels.
  EXPECT_EQ(PixelsOf(15, 440, 151, 600, 151), 161);  // still boxed: one member has not tried
  g.GameState[GameState::SlotWork1 + 1] = 1;
  // The click lands where the box used to be and must still give action 3.
  EXPECT_EQ(Menu("click 500 170\n"), 3);
  EXPECT_EQ(PixelsOf(15, 440, 151, 600, 151), 0);
  EXPECT_EQ(PixelsOf(1, 441, 152, 599, 190), 0);
  EXPECT_EQ(con::GridColour(53, 9), 2);
  // Another action's label keeps colour 6, so only the one for telling the trap has changed.
  EXPECT_EQ(con::GridColour(29, 12), 6);
}

TEST_F(ChestMenuTest, ForcingATrappedChestSetsTheTrapOffOnTheOpener) {
  Party(3);
  g.MemberStats(1, MemberStats::Condition) = 11;  // asleep: the picker comes back
  f.ChestTrap = 1;                                 // SPRING DART: hit points of the opener
  // "2" names the sleeper and is refused, so the picker asks again and "3" opens. The picker
  // itself turns nobody away; the refusal belongs to forcing the chest.
  const ChestStep step = RunStep("type 2\ntype 3\n", 1, ChestForceOpen);
  EXPECT_EQ(step, ChestStep::Opening);
  EXPECT_EQ(f.ChestMember, 3);
  EXPECT_LT(g.MemberValues(2, MemberValues::HP), 60);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 60);
  EXPECT_TRUE(TextAt(28, 6, "SPRING DART の罠が作動してしまった !"));
  EXPECT_EQ(con::GridColour(28, 6), 7);
  // The question above the message has been wiped.
  EXPECT_TRUE(TextAt(24, 3, std::string(50, ' ')));

  // Answering "0" to the question goes back to the menu instead of opening.
  EXPECT_EQ(RunStep("type 0\n", 1, ChestForceOpen), ChestStep::Menu);
}

TEST_F(ChestMenuTest, ALoneMemberForcesTheChestWithoutAQuestion) {
  Party(1);
  // Even asleep, the only member opens the chest; the empty script shows that no key is waited
  // for.
  g.MemberStats(0, MemberStats::Condition) = 11;
  f.ChestTrap = 15;
  // The message of a chest without a trap is printed in the colour already set, while a trap going
  // off sets 7 itself.
  con::Color(6);
  const uint32_t seed = 7;
  EXPECT_EQ(RunStep("", seed, ChestForceOpen), ChestStep::Opening);
  EXPECT_TRUE(TextAt(28, 6, "宝箱に罠は無かった"));
  EXPECT_EQ(con::GridColour(28, 6), 6);
  // No draw is used, so the item rolls follow directly on the draws made when the chest appeared;
  // the seed of the next test counts on that.
  EXPECT_EQ(DrawsSince(seed), 0);
}

TEST_F(ChestMenuTest, ForcedOpenTheChestGivesItsItemAndGoldAndEnds) {
  Party(3);
  g.MemberStats(1, MemberStats::Condition) = 11;
  f.FightEncounterKind = 2;
  // No trap; the first item roll granted.
  const uint32_t seed = SeedWhere([] {
    // The draws in order: a chest and not gold alone, a trap kind of 15 or more, and an item roll
    // that succeeds.
    if (Draw() * 10 > 3) return false;
    if (static_cast<int>(Draw() * 18) < 15) return false;
    return Draw() * 100 <= 90;
  });
  // Force the chest, name the sleeper and be refused, go back to the menu with "0", force again,
  // and open with member 3.
  Run("type 1\nshot " + testing_support::ScreenFile("chest_force.png") + "\ntype 2\ntype 0\ntype 1\ntype 3\n", seed,
      [&] { TreasureChest(g, f); });
  EXPECT_EQ(f.ChestTrap, 15);
  // The item goes to member 1 although member 3 opened the chest.
  EXPECT_GT(g.MemberStats(0, MemberStats::ItemSlots), 0);  // the first able member takes it
  EXPECT_EQ(g.MemberStats(1, MemberStats::ItemSlots), 0);
  EXPECT_GT(g.MemberValues(0, MemberValues::Gold), 100);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), g.MemberValues(1, MemberValues::Gold));
}

TEST_F(ChestMenuTest, TheChestAndItsMenuShowThePicture) {
  Party(2);
  g.GameState[GameState::MonsterPicturesOff] = 0;
  // Long enough for the message of the find to be still on the screen when the first shot is
  // taken; the Enter in the script then ends it.
  g.GameState[GameState::MessageTime] = 10000;
  f.FightEncounterKind = 3;
  const auto dir = testing_support::OwnFolder() / "pictures";
  std::filesystem::create_directories(dir);
  testing::WriteBitmap(dir / "VORLAN-T.BMP", 50, 36, 255, 0, 0);
  const std::string found = testing_support::ScreenFile("chest_found.png");
  const std::string menu = testing_support::ScreenFile("chest_menu.png");
  // Shots left by an earlier run would satisfy the checks at the end, so they are removed first.
  std::filesystem::remove(found);
  std::filesystem::remove(menu);
  con::HeadlessRun run;
  run.dir = dir.string();
  run.script = "shot " + found + "\nkey Enter\nshot " + menu + "\ntype 0\nkey Enter\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    con::SetRndState(ChestSeed(false, 4));
    TreasureChest(g, f);
    return 0;
  });
  std::filesystem::remove_all(dir);
  // The chest is over: its area is black again.
  EXPECT_EQ(PixelsOf(5, 232, 97, 639, 310), 0);
  EXPECT_TRUE(std::filesystem::exists(found));
  EXPECT_TRUE(std::filesystem::exists(menu));
}

}  // namespace
}  // namespace game
