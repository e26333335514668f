// The fight's set-up: the monster level, the groups, the starting state,
// surprise and negotiation.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "combat/fight.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"

namespace game {
namespace {

using testing::FightParty;
using testing::Sj;

struct LevelCase {
  float floor, bonus, position;
  double entryLevel;
  float cap;       // the cap every draw gives
  float low, high; // the first group's id lies here
};

TEST(MonsterLevel, CapAndFirstIdByFloor) {
  const std::vector<LevelCase> cases = {
      {1, 0, 505, 5, 4, 0, 4},         {3, 0, 505, 5, 10, 2, 10},
      {20, 0, 505, 5, 27, 19, 27},     {1, 3, 505, 5, 10, 5, 5},
      {1, 30000, 505, 5, 20000, 14000, 19999},
      // A deep floor below 100, no lair, top level 1: 8 by the level, 6 off a lair.
      {50, 0, 505, 1, 6, 4, 7},
  };
  for (const LevelCase& c : cases) {
    for (uint32_t seed = 1; seed < 400; seed += 7) {
      FightParty p;
      p.g.PartyState[PartyState::Floor] = c.floor;
      p.g.PartyState[PartyState::Position] = c.position;
      p.g.GameState[GameState::BonusFloor] = c.bonus;
      p.f.FightEntryLevel = c.entryLevel;
      con::SetRndState(seed);
      MonsterLevelRoll(p.g, p.f);
      EXPECT_EQ(p.f.FightLevelCap, c.cap) << "floor " << c.floor << " bonus " << c.bonus;
      EXPECT_GE(p.f.FightMonsterLevel, c.low) << "floor " << c.floor << " bonus " << c.bonus;
      EXPECT_LE(p.f.FightMonsterLevel, c.high) << "floor " << c.floor << " bonus " << c.bonus;
    }
  }
}

TEST(MonsterLevel, ALairKeepsTheFullCapOnADeepFloor) {
  FightParty p;
  p.g.PartyState[PartyState::Floor] = 50;
  p.g.EncounterMarks(5, 5) = 1;
  p.f.FightEntryLevel = 1;
  con::SetRndState(77);
  MonsterLevelRoll(p.g, p.f);
  EXPECT_EQ(p.f.FightLevelCap, 8);
}

// The draws of the opening: (top level MOD 29) + 3, then the clock's seconds + 2.
TEST(EncounterOpening, StirsTheGeneratorByLevelAndClock) {
  struct Case { double level; const char* clock; int draws; };
  const Case cases[] = {{28, "26/12/12 10:00:59", 31 + 61}, {29, "26/12/12 10:00:00", 3 + 2},
                        {4001, "26/12/12 10:00:07", 31 + 9}};
  for (const Case& c : cases) {
    FightParty p;
    p.Join(0, "ALICE", 0, 2, c.level);
    uint32_t after = 0;
    con::HeadlessRun run;
    run.clock = c.clock;
    con::RunHeadless(run, [&] {
      con::SetRndState(99);
      p.g.MonsterState(3, 8, MonsterState::HP) = 7;  // the last monster of the last group
      FightEntry(p.g, p.f);
      // The last group's places are cleared as the first's are.
      p.f.FightGroupIds[3] = 5;
      p.f.FightGroupSeen[3] = 1;
      p.f.FightGroupOrigin[3] = 0;
      EncounterOpening(p.g, p.f);
      after = con::RndState();
      return 0;
    });
    con::SetRndState(99);
    for (int i = 0; i < c.draws; ++i) con::Rnd();
    EXPECT_EQ(after, con::RndState()) << c.level << " " << c.clock;
    EXPECT_EQ(p.g.GameState[GameState::ShopApproach], 30);
    EXPECT_EQ(p.f.FightGroupOrigin[3], 3);
    EXPECT_EQ(p.f.FightGroupIds[3], 0);
    EXPECT_EQ(p.f.FightGroupSeen[3], 0);
    EXPECT_EQ(p.g.MonsterState(3, 8, MonsterState::HP), 0);
  }
}

// The member gone mad is announced, in the first place too, and the
// announcement stands for a moment.
TEST(EncounterOpening, AMemberGoneMadIsAnnouncedForAMoment) {
  FightParty p;
  p.Join(0, "ALICE");
  p.Join(1, "BOB");
  p.g.GameState[GameState::MadMember] = 1;
  int waited = 0;
  con::HeadlessRun run;
  con::RunHeadless(run, [&] {
    const double before = con::Timer();
    EncounterOpening(p.g, p.f);
    waited = static_cast<int>((con::Timer() - before) * 100 + 0.5);
    return 0;
  });
  EXPECT_EQ(waited, 150);
}

TEST(GroupGeneration, TheFirstFloorsBoundTheNumberOfGroups) {
  for (int floor = 1; floor <= 4; ++floor) {
    int most = 0;
    for (uint32_t seed = 1; seed < 3000; seed += 13) {
      FightParty p;
      p.g.PartyState[PartyState::Floor] = static_cast<float>(floor);
      p.f.FightFloor = static_cast<float>(floor);
      p.f.FightLevelCap = 4;
      con::SetRndState(seed);
      GroupGeneration(p.g, p.f);
      int groups = 0;
      while (groups < 4 && p.g.MonsterId[groups] >= 0) ++groups;
      for (int k = groups; k < 4; ++k) EXPECT_EQ(p.g.MonsterId[k], -1);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(p.f.FightGroupIds[k], p.g.MonsterId[k]);
      most = std::max(most, groups);
    }
    EXPECT_EQ(most, floor) << "floor " << floor;
  }
}

// In the guardian's fight each of the four groups copies a member of its
// own.
TEST(GroupGeneration, AGuardianFightCopiesAMemberIntoEachOfTheFourGroups) {
  FightParty p;
  for (int s = 0; s < 4; ++s) p.Join(s, "M");
  p.g.GameState[GameState::GuardianFight] = 1;
  con::SetRndState(4321);
  GroupGeneration(p.g, p.f);
  bool taken[5] = {};
  for (int k = 0; k < 4; ++k) {
    const int member = static_cast<int>(p.f.FightGroupIds[k]);
    ASSERT_GE(member, 1) << k;
    ASSERT_LE(member, 4) << k;
    EXPECT_FALSE(taken[member]) << k;
    taken[member] = true;
  }
}

// The member gone mad in the first place is the one group.
TEST(GroupGeneration, ADuelWithTheFirstMember) {
  FightParty p;
  p.Join(0, "ALICE");
  p.Join(1, "BOB");
  p.g.GameState[GameState::MadMember] = 1;
  GroupGeneration(p.g, p.f);
  EXPECT_EQ(p.f.FightGroupIds[0], 1);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(p.f.FightGroupIds[k], -1) << k;
}

TEST(GroupGeneration, FurtherGroupsAboveFloorSevenComeFromTheUpperHalfOfTheCap) {
  for (uint32_t seed = 1; seed < 600; seed += 11) {
    FightParty p;
    p.g.PartyState[PartyState::Floor] = 9;
    p.f.FightFloor = 9;
    p.f.FightLevelCap = 16;
    con::SetRndState(seed);
    GroupGeneration(p.g, p.f);
    for (int k = 1; k < 4 && p.g.MonsterId[k] >= 0; ++k) {
      EXPECT_GE(p.g.MonsterId[k], 8);
      EXPECT_LE(p.g.MonsterId[k], 15);
    }
  }
}

TEST(FightStateReset, StartsCleanAndIdentifiesUnderTheSpellUnlessConfused) {
  for (const float confusion : {0.0f, 3.0f}) {
    FightParty p;
    p.Join(0, "ALICE", 0, 2, 7);
    p.Join(1, "BOB", 0, 2, 12);
    p.g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Knowledge)) = 21;
    p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 17;
    for (int c : {21, 22, 23, 34}) p.g.PartyCombat(5, c) = 111;
    // The luck is read from its own column, whatever stands beside it.
    p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Charm)) = 0;
    p.g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Charm)) = 0;
    p.g.MonsterState(3, 8, 11) = 5;
    p.g.ActionOrder(4, 8) = 200;
    p.g.PartyState[PartyState::IdentifySpell] = 1005;
    p.g.GameState[GameState::Affliction] = confusion;
    FightStateReset(p.g, p.f);
    EXPECT_EQ(p.f.FightTopLevel, 12);
    EXPECT_EQ(p.f.FightTopKnowledge, 21);
    EXPECT_EQ(p.f.FightTopLuck, 17);
    for (int c : {21, 22, 23, 34}) EXPECT_EQ(p.g.PartyCombat(5, c), 0) << c;
    EXPECT_EQ(p.g.MonsterState(3, 8, 11), 0);
    EXPECT_EQ(p.g.ActionOrder(4, 8), 0);
    EXPECT_EQ(p.g.MarchOrder[1], 2);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(p.g.GroupUnidentified[k], confusion == 3 ? 1 : 0);
      EXPECT_EQ(p.f.FightGroupSeen[k], confusion == 3 ? 0 : 1);
    }
  }
}

TEST(EncounterKind, SettledByTheFloorAndThePartysLevel) {
  struct Case { float kind, floor; double top; float guardian, expected; };
  const Case cases[] = {{4, 10, 1, 0, 3},  {3, 10, 11, 0, 1}, {3, 10, 12, 0, 2}, {3, 10, 13, 0, 2},
                        {3, 10, 14, 0, 3}, {1, 10, 50, 0, 1}, {1, 10, 50, 1, 3}, {2, 10, 11, 1, 3},
                        {1, 10, 12, 0, 1}};
  for (const Case& c : cases) {
    FightParty p;
    p.f.FightEncounterKind = c.kind;
    p.f.FightFloor = c.floor;
    p.f.FightTopLevel = c.top;
    p.g.GameState[GameState::GuardianFight] = c.guardian;
    EncounterKindAdjust(p.g, p.f);
    EXPECT_EQ(p.f.FightEncounterKind, c.expected) << c.kind << " " << c.floor << " " << c.top;
  }
}

TEST(FirstGroupCount, AWeakPartyOnTheFirstFloorsMeetsFewerMonsters) {
  struct Case { float floor; double top; float size; float expected, last; };
  // Six members: floor 1 halves below level 7 and again below 7; floor 3 below
  // 19, floor 4 below 25. The last group, of the same size, is halved once.
  const Case cases[] = {{1, 1, 9, 3, 5},  {1, 1, 4, 2, 2},  {1, 1, 3, 3, 3},  {1, 7, 9, 9, 9},
                        {3, 18, 9, 5, 5}, {3, 19, 9, 9, 9}, {4, 24, 9, 5, 5}, {4, 25, 9, 9, 9},
                        {5, 1, 9, 9, 9}};
  for (const Case& c : cases) {
    FightParty p;
    for (int s = 0; s < 6; ++s) p.Join(s, "M", 0, 2, 1);
    p.g.MonsterGroupStats(0, MonsterGroupStats::GroupSize) = c.size;
    p.g.GroupAlive[3] = c.size;
    p.f.FightFloor = c.floor;
    p.f.FightTopLevel = c.top;
    FirstGroupCount(p.g, p.f);
    EXPECT_EQ(p.g.GroupAlive[0], c.expected) << c.floor << " " << c.top << " " << c.size;
    EXPECT_EQ(p.g.GroupAlive[3], c.last) << c.floor << " " << c.top << " " << c.size;
  }
}

// The member gone mad in the first place is met as he is: known by name.
TEST(FirstGroupCount, TheDuelsOpponentIsKnown) {
  FightParty p;
  p.Join(0, "ALICE");
  p.Join(1, "BOB");
  p.g.GameState[GameState::MadMember] = 1;
  p.g.GroupUnidentified[0] = 1;
  FirstGroupCount(p.g, p.f);
  EXPECT_EQ(p.g.GroupUnidentified[0], 0);
}

// ---- Encounter pictures --------------------------------------------------------------

namespace fs = std::filesystem;

// A one-pixel bitmap, red unless told (its blue, green and red).
void WriteBmp(const fs::path& path, unsigned char blue = 0, unsigned char green = 0, unsigned char red = 255) {
  const unsigned char bmp[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 blue, green, red, 0};
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
}

struct PictureCase {
  const char* what;
  bool music, ownPicture, speciesPicture, off;
  int waited;  // hundredths
  float mad = 0;
  // The own picture's file is written over (by the first pause's grid
  // capture) after its small load and before its large one.
  bool spoiledAtPause = false;
};

TEST(EncounterPictures, TheSpeciesStandsInForAMissingPictureAndTheWaitsFollow) {
  const PictureCase cases[] = {
      {"own picture", true, true, true, false, 170},
      {"species only", true, false, true, false, 170},
      {"no picture", true, false, false, false, 170},
      {"pictures off", true, true, true, true, 170},
      {"no music file", false, true, true, false, 60},
      // A member gone mad in the first place: no pictures, only the last wait.
      {"a duel", true, true, true, false, 100, 1},
      // The own picture shown small and then failing large: the species is
      // tried small again before any second pause, and with none there the
      // pictures end after that pause.
      {"own picture spoiled, no species", true, true, false, false, 240, 0, true},
  };
  for (const PictureCase& c : cases) {
    const fs::path dir = testing_support::OwnFolder() / "encounter";
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.music) std::ofstream(dir / "M-ENCOUN.MID") << "x";
    if (c.ownPicture) WriteBmp(dir / "36VOR.BMP");    // monster id 53
    if (c.speciesPicture) WriteBmp(dir / "4VOR.BMP"); // its species 3
    FightParty p;
    p.g.GameState[GameState::MusicState] = 0;
    p.g.GameState[GameState::MonsterPicturesOff] = c.off ? 1 : 0;
    p.g.GameState[GameState::MadMember] = c.mad;
    p.f.FightMonsterLevel = 53;
    p.f.FightSpeciesPicture = 4;
    int waited = 0;
    con::HeadlessRun run;
    run.dir = dir.string();
    if (c.spoiledAtPause) run.script = "pause grid " + (dir / "36VOR.BMP").string() + "\n";
    con::RunHeadless(run, [&] {
      p.f.FightEncounterFileFound = std::ifstream("M-ENCOUN.MID").good() ? 1 : 0;
      const double before = con::Timer();
      EncounterPictures(p.g, p.f);
      waited = static_cast<int>((con::Timer() - before) * 100 + 0.5);
      return 0;
    });
    // No load is under way once the pictures are done.
    EXPECT_EQ(p.f.FightPictureState, 0) << c.what;
    EXPECT_EQ(waited, c.waited) << c.what;
  }
}

// The small picture as the first pause begins, in a 96-pixel square from
// (272, 128): the monster's own picture (level + 1, here red), or the
// species picture (here blue) when the own one will not load; none with
// the pictures off or in a guardian's fight.
TEST(EncounterPictures, TheSmallPictureAtTheFirstPause) {
  struct Case {
    const char* what;
    bool ownPicture;
    float off, guardian;
    int red, blue;  // pixels of the square
  };
  const Case cases[] = {
      {"own picture", true, 0, 0, 96 * 96, 0},
      {"species only", false, 0, 0, 0, 96 * 96},
      {"pictures off", true, 1, 0, 0, 0},
      {"a guardian's fight", true, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const fs::path dir = testing_support::OwnFolder() / "encounter_small";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "M-ENCOUN.MID") << "x";
    if (c.ownPicture) WriteBmp(dir / "36VOR.BMP");  // monster id 53
    WriteBmp(dir / "4VOR.BMP", 255, 0, 0);           // its species 3
    FightParty p;
    p.g.GameState[GameState::MusicState] = 0;
    p.g.GameState[GameState::MonsterPicturesOff] = c.off;
    p.g.GameState[GameState::GuardianFight] = c.guardian;
    p.f.FightMonsterLevel = 53;
    p.f.FightSpeciesPicture = 4;
    const std::string shot = testing_support::ScreenFile("encounter_small.png");
    fs::remove(shot);
    con::HeadlessRun run;
    run.dir = dir.string();
    run.script = "pause shot " + shot + "\n";
    con::RunHeadless(run, [&] {
      p.f.FightEncounterFileFound = 1;
      EncounterPictures(p.g, p.f);
      return 0;
    });
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    ASSERT_TRUE(testing_support::ReadPngRgb(shot, width, height, rgb)) << c.what;
    int red = 0, blue = 0;
    for (int y = 118; y <= 242; ++y)
      for (int x = 118; x <= 522; ++x) {
        const uint32_t px = rgb[static_cast<size_t>(y * width + x)];
        const int r = static_cast<int>(px >> 16), b = static_cast<int>(px & 0xFF);
        red += r > 128 && b < 64;
        blue += b > 128 && r < 64;
      }
    EXPECT_EQ(red, c.red) << c.what;
    EXPECT_EQ(blue, c.blue) << c.what;
  }
}

// The encounter's music plays, with its pause of 0.7 s, only while music is
// on (a music state of 0 or below) and its file is there.
TEST(EncounterOpening, TheMusicAndItsPauseOnlyWhileMusicIsOn) {
  struct Case {
    float musicState;
    int waited;  // hundredths
  };
  for (const Case c : {Case{0, 70}, Case{1, 0}}) {
    const fs::path dir = testing_support::OwnFolder() / "encounter_music";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "M-ENCOUN.MID") << "x";
    FightParty p;
    p.g.GameState[GameState::MusicState] = c.musicState;
    int waited = 0;
    con::HeadlessRun run;
    run.dir = dir.string();
    con::RunHeadless(run, [&] {
      const double before = con::Timer();
      EncounterOpening(p.g, p.f);
      waited = static_cast<int>((con::Timer() - before) * 100 + 0.5);
      return 0;
    });
    EXPECT_EQ(p.f.FightEncounterFileFound, 1) << c.musicState;
    EXPECT_EQ(waited, c.waited) << c.musicState;
  }
}

// ---- Surprise and negotiation ----------------------------------------------------

struct SurpriseRun {
  FightParty p;
  FightGo go = FightGo::On;
  std::string row8, row10;
  uint32_t after = 0;

  SurpriseRun() {
    p.Join(0, "ALICE", 0, 1);
    p.Join(1, "BOB", 0, 3);
    p.g.MonsterId[0] = 3;
    p.g.GroupNames(0, 0) = "BIG KOBOLD";
    p.g.GroupNames(0, 1) = "KOBOLD";
    p.g.GroupUnidentified[0] = 1;
    for (int k = 1; k < 4; ++k) p.g.MonsterId[k] = -1;
  }
  void Run(uint32_t seed, const std::string& script = "") {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(p.g);
      con::SetRndState(seed);
      go = SurpriseAndNegotiation(p.g, p.f);
      after = con::RndState();
      row8 = con::GridRow(8);
      row10 = con::GridRow(10);
      return 0;
    });
  }
};

// The first seed from `from` whose draws pass the tests given.
uint32_t SeedWhere(uint32_t from, const std::function<bool()>& draws) {
  for (uint32_t seed = from;; ++seed) {
    con::SetRndState(seed);
    if (draws()) return seed;
  }
}

TEST(Surprise, TheStoneOfUnawarenessGivesEveryFightTheFreeRoundWithoutADraw) {
  for (const float guardian : {0.0f, 1.0f}) {
    SurpriseRun r;
    r.p.g.GameState[GameState::StoneEffect] = 1025;
    r.p.g.GameState[GameState::GuardianFight] = guardian;
    if (guardian == 1) r.p.g.MonsterId[0] = 1;  // copies of the members at positions 1 and 2
    if (guardian == 1) r.p.g.MonsterId[1] = 2;
    r.Run(500);
    EXPECT_EQ(r.p.f.FightSurprise, 1);
    const std::string unaware = "KOBOLD" + Sj(" はまだ気づかない");
    EXPECT_EQ(r.row10.substr(24, unaware.size()), unaware);
    EXPECT_EQ(r.after, 500u);
  }
}

TEST(Surprise, TheGuardianFightAndADuelDrawOnceAndHaveNeither) {
  const uint32_t seed = SeedWhere(1, [] { return con::Rnd() * 100 <= 10; });
  // The guardian's fight, then duels with the members in places 2 and 1.
  for (const float mad : {0.0f, 2.0f, 1.0f}) {
    const bool guardian = mad == 0;
    SurpriseRun r;
    if (guardian) {
      r.p.g.GameState[GameState::GuardianFight] = 1;
      r.p.g.MonsterId[0] = 1;
      r.p.g.MonsterId[1] = 2;
    } else {
      r.p.g.GameState[GameState::MadMember] = mad;
    }
    r.Run(seed);
    EXPECT_EQ(r.p.f.FightSurprise, 0);
    con::SetRndState(seed);
    con::Rnd();
    EXPECT_EQ(r.after, con::RndState()) << mad;
  }
}

// A further group is set up whatever its monster id, 0 too, and the level
// of every group is noted, the last one's as well.
TEST(Surprise, FurtherGroupsAreSetUpAndTheirLevelsNoted) {
  SurpriseRun r;
  r.p.g.GameState[GameState::StoneEffect] = 1025;  // no surprise draw
  r.p.g.MonsterId[1] = 0;
  r.p.g.MonsterGroupStats(1, MonsterGroupStats::GroupSize) = 3;
  r.p.g.MonsterId[3] = 5;
  r.p.g.MonsterGroupStats(3, MonsterGroupStats::Level) = 7;
  r.Run(500);
  EXPECT_GT(r.p.g.GroupAlive[1], 0);
  EXPECT_EQ(r.p.g.GroupLevel[3], 7);
}

// Seeds whose first draws try an ambush with luck 15 and let no offer follow.
uint32_t AmbushSeed() {
  return SeedWhere(1, [] {
    const double a = con::Rnd(), b = con::Rnd();
    return a * 100 <= 10 && b * 600 > 300 + 45 - 40;
  });
}

TEST(Surprise, AMarkedItemOfAMemberWhoCanActWardsOffTheAmbush) {
  const uint32_t seed = AmbushSeed();
  struct Case { float item, condition; float surprise; };
  // Ring 499 (PROTECT type 1) guards against monster type 0; rings 999 and
  // 2999 (types 2 and 5) guard against types 1 and 4.
  const Case cases[] = {{0, 1, 2}, {499, 1, 0}, {10499, 1, 0}, {499, 11, 2}, {999, 1, 2}, {2999, 1, 2}};
  for (const Case& c : cases) {
    SurpriseRun r;
    r.p.g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 0;
    r.p.g.MonsterGroupStats(0, MonsterGroupStats::NoNegotiationFlag) = 10000;
    r.p.g.MemberStats(1, MemberStats::ItemSlots + 3) = c.item;
    r.p.g.MemberStats(1, MemberStats::Condition) = c.condition;
    r.p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 15;
    r.p.g.PartyCombat(1, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 15;
    r.Run(seed);
    EXPECT_EQ(r.p.f.FightSurprise, c.surprise) << c.item << " " << c.condition;
    const std::string ambushed = "KOBOLD" + Sj(" に不意討ちされた");
    if (c.surprise == 2) {
      EXPECT_EQ(r.row10.substr(24, ambushed.size()), ambushed);
    }
  }
}

// An ambush try, an offer, two alignment draws, then the success roll.
uint32_t OfferSeed(bool succeeds) {
  return SeedWhere(1, [succeeds] {
    const double a = con::Rnd(), b = con::Rnd(), offer = con::Rnd();
    con::Rnd();
    con::Rnd();
    const double success = con::Rnd();
    return a * 100 <= 10 && b * 600 > 305 && offer * 50 <= 26 && (success * 100 <= 95) == succeeds;
  });
}

TEST(Negotiation, TheOfferIsAnsweredByKeyOrClickAndASuccessEndsTheFight) {
  struct Case {
    std::string script;
    bool succeeds;
    FightGo go;
  };
  const Case cases[] = {
      {"shot " + testing_support::ScreenFile("fight_negotiation.png") + "\ntype 2\n", true, FightGo::Exit},
      {"type 3\nclick 179 250\nclick 450 276\n", true, FightGo::Exit},
      {"type 2\n", false, FightGo::On},
      {"click 300 250\n", true, FightGo::On},  // the gap between the buttons answers fight
      {"type 1\n", true, FightGo::On},
  };
  for (const Case& c : cases) {
    SurpriseRun r;
    r.p.g.PartyCombat(0, PartyCombat::EffectiveStatColumn(Stat::Luck)) = 15;
    r.Run(OfferSeed(c.succeeds), c.script);
    EXPECT_EQ(r.go, c.go) << c.script;
    EXPECT_EQ(r.p.f.FightSurprise, 0) << c.script;
    if (c.go == FightGo::Exit) {
      EXPECT_EQ(r.row10.substr(24, 18), Sj("交渉がうまくいった"));
    }
  }
}

// The duel with a mad member rolls no monster level, whichever roster slot
// went mad: the same two members in either order, the first of them mad,
// leave the generator at the same place once the fight first waits, from
// each of a few starting states (a draw more or less would show in one).
TEST(MadDuel, TheRosterSlotOfTheMadMemberDrawsNothingMore) {
  for (const uint32_t seed : {1u, 777u, 12345u, 99991u}) {
    uint32_t after[2] = {};
    for (int first : {0, 1}) {
      FightParty p;
      p.Join(first, "MAD");
      p.Join(1 - first, "MAD");
      p.g.GameState[GameState::MadMember] = static_cast<float>(first + 1);
      con::SetRndState(seed);
      con::HeadlessRun run;
      con::RunHeadless(run, [&] {
        FIGHT(p.g, 1);
        return 0;
      });
      after[first] = con::RndState();
    }
    EXPECT_EQ(after[0], after[1]) << seed;
  }
}

}  // namespace
}  // namespace game
