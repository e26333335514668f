// WorkMiracle: each code's effect, what town refuses, and the common end; MRCH's
// codes without a menu.
#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/member_caps.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "magic/spells.h"
#include "miracle_party.h"

#include <string>
#include <vector>

namespace game::magic {
std::string MiracleLabel(const Game& g, int code);
}

namespace game::testing {
namespace {

class Miracle : public MiracleParty {
 protected:
  float Cond(int s) { return g.MemberStats(s, MemberStats::Condition); }
  // Two groups of monsters, some standing.
  void Monsters() {
    for (int grp = 0; grp < 2; ++grp) {
      g.MonsterGroupStats(grp, 0) = static_cast<float>(100 * (grp + 1));
      g.MonsterGroupStats(grp, 1) = static_cast<float>(grp);
      g.GroupAlive[grp] = 2;
      g.MonsterState(grp, 0, 1) = 10;
      g.MonsterState(grp, 1, 1) = 4;
      g.MonsterState(grp, 2, 1) = 0;
      g.MonsterState(grp, 0, 3) = 120;
    }
    g.GroupAlive[2] = 5;  // a count left over: set to 0 all the same
  }
  // One monster of group 3 at place 8 and one of group 0 at place 0, each
  // with `hp` hit points and spell word 120.
  void FarMonsters(float hp) {
    for (int grp = 0; grp < 4; ++grp) {
      g.GroupAlive[grp] = 0;
      for (int mon = 0; mon < 9; ++mon) {
        g.MonsterState(grp, mon, MonsterState::HP) = 0;
        g.MonsterState(grp, mon, 3) = 120;
        g.MonsterState(grp, mon, 8) = 0;
      }
    }
    g.MonsterState(3, 8, MonsterState::HP) = hp;
    g.MonsterState(0, 0, MonsterState::HP) = hp;
    g.GroupAlive[3] = 1;
  }
  void FillRows(int from, int to) {
    testing_support::MarkRows(from, to, 'x', 'x');
  }
};

TEST_F(Miracle, EveryMonsterDiesForTheCaster) {
  Monsters();
  Work(1);
  for (int grp = 0; grp < 4; ++grp) EXPECT_EQ(g.GroupAlive[grp], 0);
  EXPECT_EQ(g.MemberValues(2, MemberValues::Kills), 4);
  EXPECT_EQ(g.GameValues[GameValues::FightExperience], 2 * 100 + 2 * (200 + 10000));
  EXPECT_EQ(g.MonsterState(1, 1, 1), 0);
  EXPECT_EQ(g.MonsterState(1, 1, 8), 6);
  EXPECT_EQ(g.MonsterState(1, 2, 8), 0) << "a fallen monster is passed over";
  EXPECT_EQ(g.GroupLevel[0], 0) << "no spell-kill accounting";
}

// Each of the four monsters counts as a blow's or a spell's kill does, held
// at the cap kill by kill: the count stands at the cap as soon as the miracle
// ends, whether or not a victory follows (a later spell may take the party
// out of the fight first).
TEST_F(Miracle, EachKillCountsTowardTheCastersKillsUpToTheCap) {
  struct Case { double before, after; };
  const Case cases[] = {
      {0, 4},
      {kKillCap - 5, kKillCap - 1},
      {kKillCap - 4, kKillCap},
      {kKillCap - 1, kKillCap},
      {kKillCap - 0.5, kKillCap},
      {kKillCap, kKillCap},
      {kKillCap + 3, kKillCap},  // a file's count above the cap
  };
  for (const Case& c : cases) {
    Monsters();
    g.MemberValues(2, MemberValues::Kills) = c.before;
    Work(1);
    EXPECT_EQ(g.MemberValues(2, MemberValues::Kills), c.after) << c.before;
    EXPECT_EQ(g.MemberValues(0, MemberValues::Kills), 0) << c.before;
  }
}

TEST_F(Miracle, PartyEffects) {
  g.PartyCombat(2, PartyCombat::ArmourClass) = 3;
  Work(2);
  EXPECT_EQ(g.PartyCombat(2, PartyCombat::ArmourClass), -47) << "the dead too";
  Work(3);
  EXPECT_EQ(Cond(2), 1) << "petrified and asleep: normal";
  EXPECT_EQ(Cond(1), 20000);
  g.MemberStats(2, MemberStats::Condition) = 10001;
  Work(4);
  EXPECT_EQ(g.MemberValues(0, MemberValues::HP), 50);
  EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 30);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 0);
  Points(1, 0, 1, 7);
  Points(1, 1, 0, 4);
  Work(5);
  EXPECT_EQ(magic::PointsNow(g, 1, 0, 8), 7) << "a dead member's points too";
  EXPECT_EQ(magic::PointsNow(g, 1, 1, 3), 4);
}

TEST_F(Miracle, MonsterSpellsSealedKeepingTheOtherDigits) {
  Monsters();
  Work(6);
  EXPECT_EQ(g.MonsterState(0, 0, 3), 121);
  EXPECT_EQ(g.MonsterState(0, 1, 3), 1);
  EXPECT_EQ(g.MonsterState(0, 2, 3), 0);
}

TEST_F(Miracle, TownRefusesTheCodesOfFightsAndPlaces) {
  g.PartyState[PartyState::Floor] = 0;
  Monsters();
  g.PartyCombat(0, PartyCombat::ArmourClass) = 3;
  for (int code : {1, 2, 6, 8, 9}) {
    Work(code);
    EXPECT_EQ(g.GameState[GameState::SpellCode], 53) << code;
  }
  EXPECT_EQ(g.GroupAlive[0], 2);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), 3);
  EXPECT_EQ(g.MonsterState(0, 0, 3), 120);
  Work(3);
  EXPECT_EQ(Cond(2), 1) << "curing works in town";
}

TEST_F(Miracle, OneFloorUpToASquareThatIsNotRock) {
  g.PartyState[PartyState::Position] = 20304;
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
  g.GameState[GameState::ShopApproach] = 9;
  Work(8);
  EXPECT_EQ(g.GameState[GameState::SpellCode], 2000);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 4);
  const float p = g.PartyState[PartyState::Position];
  EXPECT_EQ(PositionFacing(p), 2);
  EXPECT_NE(static_cast<int>(g.FloorMap(PositionX(p), PositionY(p), 0)) % 100, 1);
  EXPECT_EQ(g.PartyState[PartyState::PreviousPosition], p);
  EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 4);
  EXPECT_EQ(g.GameState[GameState::TeleportBuild], 0);
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 0);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 0);
}

TEST_F(Miracle, FromFloorOneUpIsBackToTown) {
  for (int code : {8, 9}) {
    g.PartyState[PartyState::Floor] = 1;
    g.GameState[GameState::MemoryUses] = 7;
    Work(code);
    EXPECT_EQ(g.GameState[GameState::SpellCode], 2500) << code;
    EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
    EXPECT_EQ(g.GameState[GameState::LeftFloor], 1);
    EXPECT_EQ(g.GameState[GameState::MemoryUses], 0) << "KIKAN ran";
  }
}

TEST_F(Miracle, MaximumHitPointsOfTheWearerRiseBy10To20) {
  for (int i = 0; i < 30; ++i) {
    const double before = g.MemberValues(2, MemberValues::MaxHP);
    Work(10, 2);
    const double rise = g.MemberValues(2, MemberValues::MaxHP) - before;
    EXPECT_GE(rise, 10);
    EXPECT_LE(rise, 20);
  }
  EXPECT_EQ(g.MemberValues(2, MemberValues::HP), 3);
  Work(10, 0);  // no wearer: nothing
}

TEST_F(Miracle, ClassChangeUnequipsEverythingAndLearnsForACastingClass) {
  PutItem(0, 1, 5, true, true, true);
  PutItem(0, 2, 6, true, true);
  g.MemberStats(0, MemberStats::ClassCode) = 2100;  // race 2, alignment 1, fighter
  g.MemberValues(0, MemberValues::Level) = 10;
  const uint32_t state = con::RndState();
  Work(25, 1);  // class 6 casts nothing
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2106);
  EXPECT_EQ(Flags(0, 1), 10100 + static_cast<int>(Flags(0, 1)) % 100) << "cursed, no longer equipped";
  EXPECT_EQ(Item(0, 1), 5);
  EXPECT_EQ(con::RndState(), state);
  Work(26, 1);  // samurai: both schools
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2107);
  EXPECT_EQ(magic::PointsMax(g, 0, 0, 1), 5);
  EXPECT_EQ(magic::PointsMax(g, 0, 1, 2), 3);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 0);
  EXPECT_EQ(g.GameState[GameState::SpellPick], 0);
  EXPECT_EQ(Cells(17, 23, 20), std::string(20, ' ')) << "the common end blanks the new-spell line";
  Work(11, 1);
  Work(27, 1);  // beyond the eighth class: nothing
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2107);
}

TEST_F(Miracle, CommonEndAsksForOneRedrawOfTheParty) {
  g.GameState[GameState::ScreenMode] = 2;
  Work(15);
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 2) << "5 for CCHEC2, which sets it back";
  EXPECT_EQ(g.PartyState[PartyState::Members + 2], 2) << "the dead member stays behind";
}

TEST_F(Miracle, ReviveTheOnlyDeadMemberWithoutAQuestion) {
  Work(7);
  EXPECT_EQ(Cond(1), 1);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 1);
  EXPECT_EQ(g.MemberValues(1, MemberValues::MaxHP), 40);
  g.MemberStats(1, MemberStats::Condition) = 30000;  // lost: cannot be revived
  Work(7);
  EXPECT_EQ(Cond(1), 30000);
}

TEST_F(Miracle, TheChooserTakesOnlyTheDead) {
  MakeCharacter(3, "ドナ", 3, 1, 0, 20, 25000);
  Join(3);
  // A living member's digit and box change nothing; then the soul by a click.
  ASSERT_TRUE(RunScript("type 1\nclick 300 230\n" + Shot("miracle_revive") + "click 396 310\n",
                        [&] { Work(7); }));
  EXPECT_EQ(Cond(3), 1);
  EXPECT_EQ(Cond(1), 20000);
  // "0" goes back.
  MakeCharacter(3, "ドナ", 3, 1, 0, 20, 25000);
  ASSERT_TRUE(RunScript("type 0\n", [&] { Work(7); }));
  EXPECT_EQ(Cond(3), 25000);
  ASSERT_TRUE(RunScript("click 211 268\nclick 500 130\n", [&] { Work(7); }));
  EXPECT_EQ(Cond(1), 20000);
}

TEST_F(Miracle, ChoiceOfASpellsCodeWithoutAMenu) {
  g.GameState[GameState::MiracleSpell] = 50;
  std::vector<int> seen(9, 0);
  for (int i = 0; i < 400; ++i) {
    MRCH(g);
    const int c = static_cast<int>(g.GameState[GameState::CellOrMiracle]);
    ASSERT_GE(c, 1);
    ASSERT_LE(c, 7);
    ++seen[c];
  }
  for (int c = 1; c <= 7; ++c) EXPECT_GT(seen[c], 0) << c;
  g.SpellTable(50, SpellTable::Target) = 1;
  g.SpellTable(50, SpellTable::Power) = 9;
  MRCH(g);
  EXPECT_EQ(g.GameState[GameState::CellOrMiracle], 9);
}

TEST_F(Miracle, SpellOf53OffersThreeDifferentCodes) {
  g.ClassNames[0] = S("戦士");
  g.GameState[GameState::MiracleSpell] = 53;
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(RunScript((round == 0 ? Shot("miracle_offers") : std::string()) + "type 4\ntype 2\n", [&] { MRCH(g); }));
    const float a = g.GameState[2], b = g.GameState[3], c = g.GameState[4];
    EXPECT_TRUE(a != b && b != c && a != c);
    for (float v : {a, b, c}) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 8);
    }
    EXPECT_EQ(g.GameState[GameState::CellOrMiracle], b);
  }
  // The list form: codes 1, 2 and 3 in order; a click on the third button's edge.
  g.SpellTable(53, SpellTable::Power) = 3;
  ASSERT_TRUE(RunScript("click 300 285\nclick 440 370\n", [&] { MRCH(g); }));
  EXPECT_EQ(g.GameState[GameState::CellOrMiracle], 3);
}

TEST_F(Miracle, TheLastMonsterOfTheLastGroupDiesAndIsSealed) {
  struct Case {
    float hp;
    bool dies, sealed;
  } cases[] = {{1, true, true}, {1.5f, true, true}, {0.5f, false, true}, {0, false, false}};
  for (const Case& c : cases) {
    FarMonsters(c.hp);
    Work(6);
    for (int grp : {0, 3}) {
      const int mon = grp == 0 ? 0 : 8;
      EXPECT_EQ(g.MonsterState(grp, mon, 3), c.sealed ? 121 : 120) << c.hp << " group " << grp;
    }
    FarMonsters(c.hp);
    g.MemberValues(2, MemberValues::Kills) = 0;
    Work(1);
    for (int grp : {0, 3}) {
      const int mon = grp == 0 ? 0 : 8;
      EXPECT_EQ(g.MonsterState(grp, mon, 8), c.dies ? 6 : 0) << c.hp << " group " << grp;
    }
    EXPECT_EQ(g.MemberValues(2, MemberValues::Kills), c.dies ? 2 : 0) << c.hp;
    EXPECT_EQ(g.GroupAlive[3], 0) << c.hp;
  }
}

TEST_F(Miracle, OnlyTheCodesOfTheClassesChangeAClass) {
  g.MemberStats(0, MemberStats::ClassCode) = 2100;
  g.ClassTable(0, ClassTable::Abilities) = 0;
  struct Case {
    int code;
    float classCode;
  } cases[] = {{10, 2100}, {11, 2100}, {18, 2100}, {19, 2100}, {20, 2101}, {19, 2100}, {26, 2107}, {27, 2107}};
  for (const Case& c : cases) {
    Work(c.code, 1);
    EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), c.classCode) << c.code;
  }
}

TEST_F(Miracle, AClassChangeUnequipsTheEighthSlotAndNotTheFirstItem) {
  g.MemberStats(0, MemberStats::ClassCode) = 2100;
  PutItem(0, 8, 6, true, true);
  PutItem(0, 1, 1005, true, true);
  Work(20, 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::ClassCode), 2101);
  EXPECT_FALSE(SlotEquipped(Flags(0, 8)));
  EXPECT_FALSE(SlotEquipped(Flags(0, 1)));
  EXPECT_EQ(Item(0, 1), 1005);
  EXPECT_EQ(Item(0, 8), 6);
}

TEST_F(Miracle, TheRiseOfMaximumHitPointsTakesOneDrawForTheWearerInFront) {
  // The draw 0.5 gives INT(0.5 x 11) = 5; the draw after it would give 0.
  const uint32_t from = drawpin::StateFor({drawpin::At(0.5L), drawpin::Below(1.0L / 11)});
  Work(10, 1);  // the wearer in front is roster slot 0
  EXPECT_EQ(g.MemberValues(0, MemberValues::MaxHP), 50 + 15);
  EXPECT_EQ(drawpin::DrawsSince(from), 1);
  const double before[3] = {g.MemberValues(0, MemberValues::MaxHP), g.MemberValues(1, MemberValues::MaxHP),
                            g.MemberValues(2, MemberValues::MaxHP)};
  const uint32_t none = con::RndState();
  Work(10, 0);  // a spell's miracle has no wearer
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g.MemberValues(s, MemberValues::MaxHP), before[s]) << s;
  EXPECT_EQ(drawpin::DrawsSince(none), 0);
}

TEST_F(Miracle, TheLastPositionIsCuredHealedAndMayWearTheRing) {
  g.MemberStats(1, MemberStats::Condition) = 1001;  // the last position, poisoned
  g.MemberValues(1, MemberValues::HP) = 2;
  Work(3);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1);
  Work(4);
  EXPECT_EQ(g.MemberValues(1, MemberValues::HP), 40);
  drawpin::StateFor({drawpin::Below(1.0L / 11)});
  Work(10, 3);
  EXPECT_EQ(g.MemberValues(1, MemberValues::MaxHP), 50);
}

TEST_F(Miracle, PointsComeBackForEightLevelsOnly) {
  Points(1, 0, 1, 7);
  Points(1, 1, 0, 4);
  Work(5);
  EXPECT_EQ(magic::PointsMax(g, 1, 0, 1), 7);
  EXPECT_EQ(magic::PointsMax(g, 1, 1, 1), 4);
  EXPECT_EQ(magic::PointsNow(g, 1, 0, 8), 7);
  EXPECT_EQ(magic::PointsNow(g, 1, 1, 8), 4);
}

TEST_F(Miracle, TheWaysUpAndHomeAreIdleInTownOnly) {
  struct Case {
    float floor;
    int code;
    bool idle;
  } cases[] = {{0, 8, true}, {0, 9, true}, {1, 8, false}, {1, 9, false}, {0, 7, false}, {1, 1, true}};
  for (const Case& c : cases) {
    g.PartyState[PartyState::Floor] = c.floor;
    EXPECT_EQ(MiracleIdleOutsideFight(g, c.code), c.idle) << c.floor << " " << c.code;
  }
}

TEST_F(Miracle, TheCommonEndClearsRows7To21) {
  FillRows(6, 23);
  Work(15);
  for (int r = 6; r <= 22; ++r) {
    if (r >= 18 && r <= 20) continue;  // the party of three, drawn again
    const bool cleared = r >= 7 && r <= 21;
    EXPECT_EQ(Cells(r, 19, 52), "x" + std::string(50, cleared ? ' ' : 'x') + "x") << r;
  }
}

TEST_F(Miracle, TheChooserClearsDownToTheLastRow) {
  FillRows(5, 23);
  Work(7);  // the one dead member comes back without a question
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1);
  EXPECT_EQ(Cells(23, 0, 79), std::string(79, ' '));
  EXPECT_EQ(Cells(5, 0, 80), std::string(80, 'x'));
}

TEST_F(Miracle, TheChooserTakesTheFirstPositionByItsDigit) {
  g.MemberStats(0, MemberStats::Condition) = 20000;  // dead in front and behind
  ASSERT_TRUE(RunScript("type 1\n", [&] { Work(7); }));
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 20000);
}

TEST_F(Miracle, AKeyThatIsNoDigitIsNoAnswer) {
  // Dead in front and behind, and a dead character outside the party in
  // roster slot 3 (the party's count), whom no key may reach.
  g.MemberStats(0, MemberStats::Condition) = 20000;
  MakeCharacter(3, "ドナ", 3, 1, 0, 20, 20000);
  ASSERT_TRUE(RunScript("type x\ntype 3\n", [&] { Work(7); }));
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 20000);
  EXPECT_EQ(g.MemberStats(3, MemberStats::Condition), 20000);
}

TEST_F(Miracle, AClickBesideTheButtonsIsNoAnswer) {
  g.MemberStats(0, MemberStats::Condition) = 20000;
  ASSERT_TRUE(RunScript("click 300 170\ntype 3\n", [&] { Work(7); }));
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 20000);
}

// The offers of a miracle spell: the list form when the row has fewer than
// three codes or all of its codes (at most six, in the scratch cells 2 to 7),
// three different codes drawn otherwise; cells 2 to 6 are cleared first.
TEST_F(Miracle, TheOffersListOrDrawTheirCodes) {
  using drawpin::Above;
  using drawpin::Below;
  using drawpin::Between;
  struct Case {
    float power, count;
    std::vector<drawpin::Window> draws;
    float cells[6];  // scratch cells 2 to 7 afterwards (each set to 9 before, and cell 8)
    int drawsMade;
  } cases[] = {
      {2, 7, {}, {1, 2, 0, 0, 0, 9}, 0},
      {0, 7, {}, {0, 0, 0, 0, 0, 9}, 0},
      {3, 7, {Above(2.0L / 3), Below(1.0L / 3), Between(1.0L / 3, 2.0L / 3)}, {3, 1, 2, 0, 0, 9}, 3},
      {4, 7, {Above(3.0L / 4), Below(1.0L / 4), Between(1.0L / 4, 2.0L / 4)}, {4, 1, 2, 0, 0, 9}, 3},
      {5, 5, {}, {1, 2, 3, 4, 5, 9}, 0},
      {6, 6, {}, {1, 2, 3, 4, 5, 6}, 0},
      {8, 8, {}, {1, 2, 3, 4, 5, 6}, 0},
      {8, 9, {Below(1.0L / 8), Above(7.0L / 8), Between(3.0L / 8, 4.0L / 8)}, {1, 8, 4, 0, 0, 9}, 3},
  };
  g.GameState[GameState::MiracleSpell] = 53;
  g.SpellTable(53, SpellTable::Target) = 3;
  for (const Case& c : cases) {
    g.SpellTable(53, SpellTable::Power) = c.power;
    g.SpellTable(53, SpellTable::Count) = c.count;
    for (int k = 2; k <= 8; ++k) g.GameState[k] = 9;
    const uint32_t from = drawpin::StateFor(c.draws);
    ASSERT_TRUE(RunScript("type 1\n", [&] { MRCH(g); })) << c.power;
    EXPECT_EQ(drawpin::DrawsSince(from), c.drawsMade) << c.power;
    for (int k = 2; k <= 7; ++k) EXPECT_EQ(g.GameState[k], c.cells[k - 2]) << c.power << " cell " << k;
    EXPECT_EQ(g.GameState[8], 9) << c.power << ": not a scratch cell";
    EXPECT_EQ(g.GameState[GameState::CellOrMiracle], c.cells[0]) << c.power;
  }
}

TEST_F(Miracle, TheOffersClearRows13To22AndRow23ToColumn77) {
  g.GameState[GameState::MiracleSpell] = 53;
  FillRows(12, 23);
  ASSERT_TRUE(RunScript(GridShot("offers") + "type 1\n", [&] { MRCH(g); }));
  const std::string grid = ScreenText("offers");
  std::vector<std::string> rows;
  for (size_t at = 0, end; (end = grid.find('\n', at)) != std::string::npos; at = end + 1)
    rows.push_back(grid.substr(at, end - at));
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[12], std::string(80, 'x'));
  for (int r = 13; r <= 22; ++r) {
    EXPECT_EQ(rows[r].find('x'), std::string::npos) << r;
  }
  EXPECT_EQ(rows[23].substr(0, 79), std::string(78, ' ') + "x");
}

// The offers' labels where one kind of code gives way to the next: the last
// of the ten effects, the first and last stats, the first and last classes,
// and a code past the classes, which takes the first label. Three buttons
// only: nothing stands where a fourth would.
TEST_F(Miracle, TheOffersNameEachKindOfCodeToItsLastAndNoFourth) {
  using drawpin::Between;
  using testing_support::DrawnText;
  using testing_support::kAnyGround;
  const auto drawFor = [](int code) { return Between((code - 1) / 35.0L, code / 35.0L); };
  const auto label = [&](int code) {
    if (code >= 19 && code <= 26) return con::ToUtf8(g.ClassNames[code - 19]) + "になる";
    if (code >= 11 && code <= 18) return con::ToUtf8(g.StatNames[code - 11]) + "度を増加させる";
    return std::string(code == 10 ? "一人のＨＰ上限を上昇させる" : "モンスターをすべて消滅させる");
  };
  g.GameState[GameState::MiracleSpell] = 53;
  g.SpellTable(53, SpellTable::Power) = 35;
  g.SpellTable(53, SpellTable::Count) = 0;
  const int rounds[2][3] = {{10, 11, 18}, {19, 26, 27}};
  for (const auto& codes : rounds) {
    const std::string shot = "miracle_labels_" + std::to_string(codes[0]);
    drawpin::StateFor({drawFor(codes[0]), drawFor(codes[1]), drawFor(codes[2])});
    ASSERT_TRUE(RunScript(Shot(shot) + "type 1\n", [&] { MRCH(g); }));
    ASSERT_EQ(g.GameState[GameState::CellOrMiracle], codes[0]);
    std::vector<DrawnText> texts;
    for (int i = 1; i <= 3; ++i) texts.push_back({.x = 200, .y = 36 * i + 255, .text = label(codes[i - 1]), .ground = kAnyGround});
    texts.push_back({.x = 162, .y = 36 * 4 + 255, .text = std::string(30, ' '), .ground = kAnyGround});
    EXPECT_TRUE(testing_support::ShotShows(shot, texts));
  }
}

// The chooser's buttons answer a click on their very edges and not one pixel
// beyond: the back button (480,113)-(544,156), a member's button
// (212,156+36i)-(396,185+36i). Dead in front and behind; each script ends
// with a key that revives the one behind, taken only when no click answered.
TEST_F(Miracle, TheChoosersButtonsEndAtTheirEdges) {
  struct Case {
    const char* clicks;
    float front, behind;
  } cases[] = {
      {"click 480 113\n", 20000, 20000},                     // back, top left corner
      {"click 545 140\nclick 500 157\n", 20000, 1},          // beside and under the back button
      {"click 212 192\n", 1, 20000},                         // the first button's top left corner
      {"click 397 221\nclick 396 222\nclick 211 192\n", 20000, 1},  // beside and under it
  };
  for (const Case& c : cases) {
    g.MemberStats(0, MemberStats::Condition) = 20000;
    g.MemberStats(1, MemberStats::Condition) = 20000;
    const float order[3] = {1, 3, 2};  // roster slots 0, 2, 1, as a revival may leave them otherwise
    for (int p = 0; p < 3; ++p) g.PartyState[PartyState::Members + p] = order[p];
    ASSERT_TRUE(RunScript(std::string(c.clicks) + "type 3\n", [&] { Work(7); })) << c.clicks;
    EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), c.front) << c.clicks;
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), c.behind) << c.clicks;
  }
}

// The way up, after the two draws of building the floor above, draws the
// square's column, then its row, each INT(draw x 20) (the windows would give
// the next column and row at x 21); that floor has no rock here, so the
// first square stands and the next draw is left alone.
TEST_F(Miracle, TheWayUpDrawsTheColumnThenTheRow) {
  const auto edge = [](int k) { return drawpin::Between((k + 1) / 21.0L + 1e-4L, (k + 1) / 20.0L - 1e-4L); };
  g.PartyState[PartyState::Position] = 20304;
  const uint32_t from = drawpin::StateFor({drawpin::Any(), drawpin::Any(), edge(12), edge(5), drawpin::Below(0.1L)});
  Work(8);
  const float p = g.PartyState[PartyState::Position];
  EXPECT_EQ(PositionX(p), 12);
  EXPECT_EQ(PositionY(p), 5);
  EXPECT_EQ(PositionFacing(p), 2);
  EXPECT_EQ(drawpin::DrawsSince(from), 4);
}

TEST_F(Miracle, TheTwoSkillClassCodesHaveLabelsOfTheirOwn) {
  EXPECT_EQ(con::ToUtf8(magic::MiracleLabel(g, 35)), "スキル２つのクラスになる");
  EXPECT_EQ(con::ToUtf8(magic::MiracleLabel(g, 34)), "スキル１つのクラスになる");
}

// A key that is no digit names no position, not even the roster slot before
// the first member's (the party's count, 3, names slot 2 there).
TEST_F(Miracle, ANonDigitKeyNamesNoPosition) {
  g.MemberStats(0, MemberStats::Condition) = 20000;
  g.MemberStats(2, MemberStats::Condition) = 20000;
  ASSERT_TRUE(RunScript("type x\ntype 3\n", [&] { Work(7); }));
  EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), 1);
  EXPECT_EQ(g.MemberStats(2, MemberStats::Condition), 20000);
}

// The party's effects reach the first position too: the armour class, the
// cure and the points of level 1.
TEST_F(Miracle, ThePartysEffectsReachTheFirstPosition) {
  g.PartyCombat(0, PartyCombat::ArmourClass) = 3;
  Work(2);
  EXPECT_EQ(g.PartyCombat(0, PartyCombat::ArmourClass), -47);
  g.MemberStats(0, MemberStats::Condition) = 1001;
  Work(3);
  EXPECT_EQ(g.MemberStats(0, MemberStats::Condition), 1);
  Points(0, 0, 0, 7);
  Work(5);
  EXPECT_EQ(magic::PointsNow(g, 0, 0, 1), 7);
}

// A class change learns anew for a class with spells (class 5, a mage) and
// leaves the spell pick alone for one without (class 0).
TEST_F(Miracle, AClassChangeLearnsOnlyForAClassWithSpells) {
  g.MemberValues(0, MemberValues::Level) = 50;
  Points(0, 1, 0, 0);
  Work(24, 1);
  EXPECT_GT(magic::PointsMax(g, 0, 1, 1), 0);
  g.GameState[GameState::SpellPick] = 1;
  g.GameState[GameState::CurrentMember] = 9;
  Work(19, 1);
  EXPECT_EQ(g.GameState[GameState::SpellPick], 1);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 9);
}

// With the view holding the screen (mode 2) the end hands it to the party's
// rows for one redraw.
TEST_F(Miracle, TheEndRedrawsThePartyOverTheView) {
  g.GameState[GameState::ScreenMode] = 2;
  con::Locate(0, 18);
  con::Print(std::string(20, 'x'));
  Work(15);
  EXPECT_EQ(Cells(18, 0, 3), "   ");
}

}  // namespace
}  // namespace game::testing
