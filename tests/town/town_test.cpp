#include "town/town.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "game/game.h"
#include "game/party_combat.h"

namespace game {
namespace {

TEST(TownClickChoice, ZonesAreTheBandsBetweenTheRowEdges) {
  struct Case { float x, y; int choice; };
  const Case cases[] = {
      {622, 250, 10},                                          // inside the quit box, right of the columns
      {349, 249, 10}, {625, 271, 10}, {348, 250, 0}, {626, 250, 0},  // quit box: its own drawn edges, strict
      {40, 110, 1}, {620, 110, 6}, {39, 110, 0}, {621, 110, 0},
      {35, 110, 0}, {310, 110, 1},                             // on button 1's edge vs beside it
      {315, 110, 1}, {316, 110, 6},                            // the columns meet at x 315 / 316
      {100, 99, 0}, {100, 100, 1}, {100, 134, 1}, {100, 135, 0}, {100, 136, 2},
      {100, 171, 0}, {100, 172, 3}, {100, 207, 0}, {100, 208, 4}, {100, 243, 0}, {100, 244, 5},
      {100, 278, 5}, {100, 279, 0}, {100, 50, 0},
      {400, 136, 7}, {400, 180, 8}, {400, 220, 9},
      {330, 250, 0},                                           // right column's fifth row, left of the quit box
      {400, 275, 0},                                           // right column's fifth row, below the quit box
  };
  for (const auto& c : cases) EXPECT_EQ(ChoiceOfClick(TownChoices(), c.x, c.y, 0), c.choice) << c.x << "," << c.y;
}

TEST(TownKeyChoice, DigitsAndHashOnly) {
  EXPECT_EQ(ChoiceOfKey(TownChoices(), "#", 0), 10);
  EXPECT_EQ(ChoiceOfKey(TownChoices(), "1", 0), 1);
  EXPECT_EQ(ChoiceOfKey(TownChoices(), "9", 0), 9);
  EXPECT_EQ(ChoiceOfKey(TownChoices(), "0", 0), 0);
  EXPECT_EQ(ChoiceOfKey(TownChoices(), "a", 0), 0);
  EXPECT_EQ(ChoiceOfKey(TownChoices(), "\x0d", 0), 0);
}

// A roster and party for the availability cases.
struct Town {
  std::unique_ptr<Game> g = std::make_unique<Game>();
  Town& Character(int slot, float condition, float leftFloor = 0) {
    g->MemberStats(slot, MemberStats::Condition) = condition;
    g->MemberStats(slot, MemberStats::LeftFloor) = leftFloor;
    return *this;
  }
  Town& Party(std::initializer_list<int> slots) {
    int p = 0;
    for (int s : slots) g->PartyState[++p] = static_cast<float>(s + 1);
    g->PartyState[PartyState::Count] = static_cast<float>(p);
    return *this;
  }
  Town& Floor(float f) {
    g->PartyState[PartyState::Floor] = f;
    return *this;
  }
};

TEST(TownMenu, AvailabilityAndRefusalsFollowRosterPartyAndLabyrinthSave) {
  struct Case {
    const char* what;
    Town town;
    bool pub, facilities, descent, resume;
    const char* accepted;  // choices 1..9, '#' stands for 10
  };
  Case cases[] = {
      {"empty roster", Town{}, false, false, false, false, "69#"},
      {"fit characters, no party", std::move(Town{}.Character(0, 1).Character(1, 1001)), true, false, false, false,
       "169#"},
      {"party in town", std::move(Town{}.Character(0, 1).Character(1, 1).Party({0, 1})), true, true, true, false,
       "1234567" "9#"},
      {"labyrinth save with its party",
       std::move(Town{}.Character(0, 1, 3).Character(1, 1, 3).Party({0, 1}).Floor(3)), false, false, false, true,
       "689#"},
      {"party all unfit, nobody else fit", std::move(Town{}.Character(0, 20000).Character(1, 11).Party({0, 1})),
       false, false, true, false, "234567" "9#"},
      {"fit only in the labyrinth", std::move(Town{}.Character(0, 1, 2)), false, false, false, false, "69#"},
      {"asleep is not fit", std::move(Town{}.Character(0, 11)), false, false, false, false, "69#"},
      {"fit only on floor 1 of the labyrinth", std::move(Town{}.Character(0, 1, 1)), false, false, false, false,
       "69#"},
      {"only the last slot fit", std::move(Town{}.Character(0, 20000).Character(19, 1)), true, false, false, false,
       "169#"},
      {"labyrinth save on floor 1",
       std::move(Town{}.Character(0, 1, 1).Character(1, 1, 1).Party({0, 1}).Floor(1)), false, false, false, true,
       "689#"},
      {"labyrinth save, another fit in town",
       std::move(Town{}.Character(0, 1, 3).Character(1, 1, 3).Character(2, 1).Party({0, 1}).Floor(3)), false, false,
       false, true, "689#"},
  };
  for (auto& c : cases) {
    const TownButtons b = TownMenuButtons(*c.town.g);
    EXPECT_EQ(b.pub, c.pub) << c.what;
    EXPECT_EQ(b.facilities, c.facilities) << c.what;
    EXPECT_EQ(b.descent, c.descent) << c.what;
    EXPECT_EQ(b.resume, c.resume) << c.what;
    std::string accepted;
    for (int choice = 1; choice <= 9; ++choice)
      if (!TownRefuses(*c.town.g, choice)) accepted += static_cast<char>('0' + choice);
    accepted += '#';  // "#" is never refused
    EXPECT_EQ(accepted, c.accepted) << c.what;
  }
}

// The number of values StirRandom discards at 10:07:45: (45 MOD 19) + (7 MOD
// 17) + 2 = 16 for the clock, then (level MOD 31) + 3 for a party, or
// INT(draw x 30) + 3 without one.
TEST(TownStir, DiscardsByTheClockAndTheFirstMembersLevel) {
  struct Case { float firstMember; double level; int partyDraws; };  // -1: drawn
  // A level of 30.5 is taken as 31, a whole number, before the MOD.
  for (const Case c : {Case{0, 0, -1}, Case{1, 40, 12}, Case{1, 30.5, 3}}) {
    uint32_t stirred = 0, expected = 0;
    con::HeadlessRun run;
    run.clock = "26/01/01 10:07:45";
    con::RunHeadless(run, [&] {
      auto g = std::make_unique<Game>();
      g->PartyState[PartyState::Members] = c.firstMember;
      g->MemberValues(0, MemberValues::Level) = c.level;
      con::SetRndState(1234);
      StirRandom(*g);
      stirred = con::RndState();
      con::SetRndState(1234);
      for (int i = 0; i < 16; ++i) con::Rnd();
      const int more = c.partyDraws < 0 ? static_cast<int>(con::Rnd() * 30) + 3 : c.partyDraws;
      for (int i = 0; i < more; ++i) con::Rnd();
      expected = con::RndState();
      return 0;
    });
    EXPECT_EQ(stirred, expected) << c.firstMember << " " << c.level;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What the menu showed: the text colour of each label's digit (1 to 9) and
// whether each button's inside is filled with colour 1.
struct Drawn {
  std::string labelColours;
  std::string filled;
};

Drawn DrawnMenu(Game& g) {
  Drawn d;
  con::HeadlessRun run;
  run.script = "type #\n";
  con::RunHeadless(run, [&] {
    g.MemberNames[0] = "A";
    EXPECT_EQ(TownScreen(g), Where::End);
    static const int cells[9][2] = {{2, 6}, {2, 8}, {2, 10}, {2, 12}, {2, 14},
                                    {40, 6}, {40, 8}, {40, 10}, {40, 12}};
    for (const auto& c : cells) d.labelColours += static_cast<char>('0' + con::GridColour(c[0], c[1]));
    // A point inside each button, clear of its label's text.
    for (int k = 0; k < 9; ++k) {
      const int x = k < 5 ? 300 : 634, y = 100 + 36 * (k < 5 ? k : k - 5);
      d.filled += con::Pixels()[y * 640 + x] == 1 ? '1' : '.';
    }
    return 0;
  });
  return d;
}

TEST(TownMenu, DrawsTheAvailableButtonsAndGreysTheOthersLabels) {
  struct Case {
    const char* what;
    Town town;
    const char* labelColours;  // choices 1..9
    const char* filled;
  };
  Case cases[] = {
      {"empty roster", Town{}, "222226226", ".....1..1"},
      {"fit characters, no party", std::move(Town{}.Character(0, 1)), "622226226", "1....1..1"},
      {"party in town", std::move(Town{}.Character(0, 1).Party({0})), "666666626", "1111111.1"},
      {"labyrinth save", std::move(Town{}.Character(0, 1, 3).Party({0}).Floor(3)), "222226266", ".....1.11"},
      {"party all unfit", std::move(Town{}.Character(0, 20000).Party({0})), "222226626", ".....11.1"},
  };
  for (auto& c : cases) {
    const Drawn d = DrawnMenu(*c.town.g);
    EXPECT_EQ(d.labelColours, c.labelColours) << c.what;
    EXPECT_EQ(d.filled, c.filled) << c.what;
  }
}

// Going into a facility clears the party's labyrinth words, the previous
// floor through the identify spell's turns.
TEST(TownMenu, AFacilityClearsThePartysLabyrinthWords) {
  Town town;
  town.Character(0, 1).Party({0});
  Game& g = *town.g;
  g.MemberNames[0] = "A";
  for (int e = PartyState::PreviousFloor; e <= PartyState::IdentifySpell; ++e) g.PartyState[e] = 5;
  g.PartyState[PartyState::Floor] = 0;
  g.PartyState[PartyState::DeepestFloor] = 7;
  con::HeadlessRun run;
  run.script = "type 1\n";
  con::RunHeadless(run, [&] {
    EXPECT_EQ(TownScreen(g), Where::Pub);
    return 0;
  });
  for (int e = PartyState::PreviousFloor; e <= PartyState::IdentifySpell; ++e) EXPECT_EQ(g.PartyState[e], 0) << e;
  EXPECT_EQ(g.PartyState[PartyState::DeepestFloor], 7);
}

TEST(TownMenu, ANewDescentLeavesTheLabyrinthStateOfAnOldSaveBehind) {
  Town town;
  town.Character(0, 1).Party({0});
  Game& g = *town.g;
  g.MemberNames[0] = "A";
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 2;
  g.GameState[GameState::MemoryUses] = 20;
  g.GameState[GameState::ShopApproach] = 50;
  g.GameState[GameState::BlindSteps] = 3;
  g.GameState[GameState::Affliction] = 2;
  g.PartyState[PartyState::LightSpell] = 99;
  g.MemberStats(0, MemberStats::ProtectionAC) = 4;
  for (int r = 0; r < 6; ++r) g.PartyCombat(r, PartyCombat::DrainedLevels) = 2;
  con::HeadlessRun run;
  run.script = "type 7\n";
  con::RunHeadless(run, [&] {
    EXPECT_EQ(TownScreen(g), Where::NewDescent);
    return 0;
  });
  EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 0);
  EXPECT_EQ(g.GameState[GameState::MemoryUses], 0);
  EXPECT_EQ(g.GameState[GameState::ShopApproach], 0);
  EXPECT_EQ(g.GameState[GameState::BlindSteps], 0);
  EXPECT_EQ(g.GameState[GameState::Affliction], 0);
  EXPECT_EQ(g.PartyState[PartyState::LightSpell], 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::ProtectionAC), 0);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 1);
  // The levels drained in a fight are forgotten in town, on all six rows.
  for (int r = 0; r < 6; ++r) EXPECT_EQ(g.PartyCombat(r, PartyCombat::DrainedLevels), 0) << r;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Choice 9 with a save that its own check refuses: the old file stays, the
// player is told, and the town comes back with the game as it was: only a
// save that was made ends the game.
TEST(TownMenu, ASaveThatWouldNotLoadComesBackToTheTown) {
  auto g = std::make_unique<Game>();
  g->MemberNames[0] = "A";
  g->MemberStats(0, MemberStats::Condition) = 1;
  g->MemberStats(0, MemberStats::PriestPointsMax) = -909523136;
  const auto before = std::make_unique<Game>(*g);
  con::HeadlessRun run;
  run.script = "type 9\nkey Enter\ntype #\n";
  con::RunHeadless(run, [&] {
    EXPECT_EQ(TownScreen(*g), Where::End) << "the quit without saving";
    return 0;
  });
  EXPECT_EQ(g->GameState[GameState::QuitWithoutSave], 1);
  EXPECT_TRUE(g->MemberStats == before->MemberStats);
  EXPECT_FALSE(std::filesystem::exists("VOR95-U.DAT"));
}

// At 10:07:46 the clock's count is (46 MOD 19) + (7 MOD 17) + 2 = 17; the
// 18th draw, from a half, makes INT(draw x 30) + 3 = 18 more; the 17th is
// under a half, so a count taken from it would be 17 or less. At 10:17:46
// the minutes count 0 (17 MOD 17): 10 draws, and the 11th, from 30/31 up,
// makes 29 + 3 = 32 more.
TEST(TownStir, TheClocksCountThenThePartysCount) {
  struct Case {
    const char* clock;
    int clockDraws;
    std::vector<drawpin::Window> last;  // the draws before the count's, from the 17th on
    int draws;
  };
  const Case cases[] = {
      {"26/01/01 10:07:46", 16, {drawpin::Below(0.5L), drawpin::At(0.5L)}, 17 + 1 + 18},
      {"26/01/01 10:17:46", 10, {drawpin::Above(30.0L / 31)}, 10 + 1 + 32},
  };
  for (const Case& c : cases) {
    int draws = -1;
    con::HeadlessRun run;
    run.clock = c.clock;
    con::RunHeadless(run, [&] {
      auto g = std::make_unique<Game>();
      std::vector<drawpin::Window> windows(static_cast<size_t>(c.clockDraws), drawpin::Any());
      windows.insert(windows.end(), c.last.begin(), c.last.end());
      const uint32_t from = drawpin::StateFor(windows);
      StirRandom(*g);
      draws = drawpin::DrawsSince(from);
      return 0;
    });
    EXPECT_EQ(draws, c.draws) << c.clock;
  }
}

// No town music in the folder: the state says so (2), as the sound menu reads it.
TEST(TownMusicState, NoMusicFoundLeavesStateTwo) {
  auto g = std::make_unique<Game>();
  g->GameState[GameState::MusicState] = 0;
  PlayTownMusic(*g);
  EXPECT_EQ(g->GameState[GameState::MusicState], 2);
}

}  // namespace
}  // namespace game
