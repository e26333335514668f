// The first group's level at the edges of its draws: the shallow floors'
// ranges, and on deep floors the expert steps, the jumps, the creep and the
// final draw of the level between half the cap and the cap.
#include <gtest/gtest.h>

#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::At;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

TEST(MonsterLevelEdges, TheCapAndLevelFollowEachDraw) {
  // A top level of 100 and a lair square keep the cap from being cut.
  struct Case {
    const char* what;
    float floor, bonus, expert;
    std::vector<Window> draws;
    float cap, level;
  };
  // A level of -1 is not looked at: its draw is left free.
  const Window none3 = Below(0.99L), noCreep = Below(5.0L / 6), half = At(0.5L), a = drawpin::Any();
  const Case cases[] = {
      {"floor 3, lowest", 3, 0, 0, {Under(1.0L / 9)}, 10, 2},
      {"floor 3, highest", 3, 0, 0, {Over(8.0L / 9)}, 10, 10},
      {"floor 20, under a ninth", 20, 0, 0, {Under(1.0L / 9)}, 27, 19},
      {"floor 20, over it", 20, 0, 0, {Over(1.0L / 9)}, 27, 20},
      {"floor 4, the middle range", 4, 0, 0, {Under(1.0L / 9)}, 11, 3},
      {"bonus 14, the cap held up to 10", 1, 14, 0, {Over(0.5L)}, 10, 6 + 1},
      {"bonus 10, the level held up to 5", 1, 10, 0, {Under(0.5L)}, 10, 5},
      {"bonus 300", 1, 300, 0, {Over(59.0L / 60)}, 200, 140 + 59},
      // A bonus of 1 still takes the bonus rule: cap 10, level held up to 5.
      {"bonus 1", 1, 1, 0, {drawpin::Any()}, 10, 5},
      // Floor 50: c = 42, h = 22; three jump draws, the creep roll over 5 in 6.
      {"floor 50, nothing", 50, 0, 0, {none3, none3, none3, noCreep, Under(0.5L)}, 42, 32},
      {"floor 50, the level at half", 50, 0, 0, {none3, none3, none3, noCreep, half}, 42, 33},
      {"floor 50, a creep of three", 50, 0, 0,
       {none3, none3, none3, Over(5.0L / 6), Between(0.4L, 0.6L), Above(0.5L), Above(0.5L), noCreep, a}, 45, -1},
      {"floor 21, the deep rule", 21, 0, 0, {none3, none3, none3, noCreep, Under(0.5L)}, 27, 20},
      {"floor 35 creeps only over 9 in 10", 35, 0, 0, {none3, none3, none3, Between(5.0L / 6, 0.9L), half}, 34, 27},
      {"floor 36 creeps over 5 in 6", 36, 0, 0,
       {none3, none3, none3, Between(5.0L / 6, 0.9L), Below(0.2L), Above(0.5L), Above(0.5L), noCreep, half}, 36, 28},
      // Expert: +50 while the draw x 10 is above 4, 5, 6 ...
      {"expert, one step", 50, 0, 1, {Above(0.4L, 0.1L), At(0.5L), none3, none3, none3, noCreep, a}, 92, -1},
      {"expert, six steps and no seventh draw", 21, 0, 1,
       {Above(0.4L), Above(0.5L), Above(0.6L), Above(0.7L), Above(0.8L), Above(0.9L), none3, none3, none3, Below(0.9L),
        a},
       210, -1},
      // Jumps: +1000 over 199 in 200 from floor 500, +100 over 99 in 100 from
      // floor 100 (and the three again), +10000 over 2004 - k in 2000.
      {"floor 600, +1000", 600, 0, 0, {Below(0.5L), Over(0.995L), Below(0.99L, 0.01L), noCreep, a}, 1317, -1},
      {"floor 600, +100", 600, 0, 0,
       {Below(0.5L), Below(0.995L, 0.005L), Over(0.99L), none3, none3, none3, noCreep, a}, 417, -1},
      {"floor 5000, +10000", 5000, 0, 0, {Over(0.9995L), Below(0.97L), Below(0.94L), noCreep, a}, 12517, -1},
      {"floor 5000, no jump under 1999", 5000, 0, 0, {Under(0.9995L), Below(0.97L), Below(0.94L), noCreep, a}, 2517, -1},
      // Floor 24000 (k 24): +1000 over 175 in 200 and +100 over 75 in 100,
      // each bound a draw of its own: a draw on it adds nothing.
      {"floor 24000, no +1000 at 7 in 8", 24000, 0, 0, {Below(0.99L), At(0.875L), Below(0.75L), noCreep, a}, 12017, -1},
      {"floor 24000, no +100 at 3 in 4", 24000, 0, 0, {Below(0.99L), Below(0.875L), At(0.75L), noCreep, a}, 12017, -1},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.g.PartyState[PartyState::Floor] = c.floor;
    p.g.PartyState[PartyState::Position] = 505;
    p.g.EncounterMarks(5, 5) = 1;
    p.g.GameState[GameState::BonusFloor] = c.bonus;
    p.g.GameState[GameState::ExpertMode] = c.expert;
    p.f.FightEntryLevel = 100;
    const uint32_t seed = drawpin::StateFor(c.draws);
    MonsterLevelRoll(p.g, p.f);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(p.f.FightLevelCap, c.cap);
    if (c.level >= 0) {
      EXPECT_EQ(p.f.FightMonsterLevel, c.level);
      // The species picture: one of 50, counted round by the level.
      EXPECT_EQ(p.f.FightSpeciesPicture, static_cast<float>(static_cast<int>(c.level) % 50 + 1));
    }
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

TEST(MonsterLevelEdges, TheJumpsOpenAboveFloors99And499AndTheEntryLevelHoldsBelow100) {
  // Each pass of the jumps draws three: +10000, +1000 over 199 in 200 above
  // floor 499, +100 over 99 in 100 above floor 99 (which draws the three
  // again). Below floor 100 the cap is held to eight times the level the
  // party entered at. Then the creep's draw and the level's.
  struct Case {
    float floor, entry;
    std::vector<Window> draws;
    float cap;
  };
  const Window none = Below(0.5L), none2 = Below(0.995L), none3 = Below(0.99L), noCreep = Below(5.0L / 6);
  const Window a = drawpin::Any();
  const Case cases[] = {
      {499, 100, {none, Over(0.995L), none3, noCreep, a}, 266},
      {500, 100, {none, Over(0.995L), none3, noCreep, a}, 1267},
      {501, 100, {none, Over(0.995L), none3, noCreep, a}, 1267},
      {99, 100, {none, none2, Over(0.99L), noCreep, a}, 66},
      {100, 100, {none, none2, Over(0.99L), none, none2, none3, noCreep, a}, 167},
      {101, 100, {none, none2, Over(0.99L), none, none2, none3, noCreep, a}, 167},
      {99, 8, {none, none2, none3, noCreep, a}, 64},
      {100, 8, {none, none2, none3, noCreep, a}, 67},
      {101, 8, {none, none2, none3, noCreep, a}, 67},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.g.PartyState[PartyState::Floor] = c.floor;
    p.g.PartyState[PartyState::Position] = 505;
    p.g.EncounterMarks(5, 5) = 1;
    p.f.FightEntryLevel = c.entry;
    const uint32_t seed = drawpin::StateFor(c.draws);
    MonsterLevelRoll(p.g, p.f);
    SCOPED_TRACE(::testing::Message() << "floor " << c.floor << ", entry " << c.entry);
    EXPECT_EQ(p.f.FightLevelCap, c.cap);
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

TEST(MonsterLevelEdges, TheDeepCapAtItsOwnBounds) {
  // Each pass of the jumps draws three: +10000 while the cap is under 20000,
  // +1000 under 29000, +100 under 29900 (which passes again); a cap past
  // 29998 after the +100 is topped at 29999 and stops there. The creep adds
  // INT(draw x 5) + 1 and stops past 29998 or from 29995; a creep past five
  // times the floor is cut to it unless the draw x 100 is 1 or less and the
  // next x 1000 is 999 or more. The cap starts at INT(floor / 2) + 17.
  struct Case {
    const char* what;
    float floor, expert, entry, marks;
    std::vector<Window> draws;
    float cap;
  };
  const Window a = drawpin::Any(), none3 = Below(0.99L), noCreep = Below(5.0L / 6), creep = Above(5.0L / 6);
  // Floors 17764 to 19766 (k 17 to 19): +10000 over 0.9935 to 0.9925, +1000
  // over 0.91 to 0.9, +100 over 0.82 to 0.8.
  const Window jump17 = Above(0.9935L), jump19 = Above(0.9925L);
  const Case cases[] = {
      {"19999 jumps again", 19764, 0, 100, 1, {jump19, Below(0.9L), Above(0.8L), jump19, a, a, noCreep, a}, 29999},
      {"20000 does not", 19766, 0, 100, 1, {jump19, Below(0.9L), Above(0.8L), jump19, Below(0.9L), Below(0.8L), noCreep, a},
       20000},
      {"28999 takes the 1000", 17764, 0, 100, 1,
       {jump17, Below(0.91L), Above(0.82L), jump17, Above(0.91L), Below(0.82L), noCreep, a}, 29999},
      {"29000 does not", 17766, 0, 100, 1,
       {jump17, Below(0.91L), Above(0.82L), jump17, Above(0.91L), Below(0.82L), noCreep, a}, 29000},
      {"29899 takes the 100 and tops", 19564, 0, 100, 1, {jump19, Below(0.9L), Above(0.8L), jump19, a, Above(0.8L), a},
       29999},
      {"29900 does not", 19566, 0, 100, 1, {jump19, Below(0.9L), Above(0.8L), jump19, a, Above(0.8L), noCreep, a},
       29900},
      {"29998 after the 100 is not topped", 19562, 0, 100, 1,
       {jump19, Below(0.9L), Above(0.8L), jump19, a, Above(0.8L), a, a, a, noCreep, a}, 29998},
      {"a creep to 29998 goes on to its cut draws", 19760, 0, 100, 1,
       {jump19, Below(0.9L), Above(0.8L), jump19, a, a, creep, Below(0.2L), a, a, a}, 29998},
      {"a creep to 29999 stops at once", 19760, 0, 100, 1,
       {jump19, Below(0.9L), Above(0.8L), jump19, a, a, creep, Between(0.2L, 0.4L), a}, 29999},
      {"a creep to 29994 creeps again", 19752, 0, 100, 1,
       {jump19, Below(0.9L), Above(0.8L), jump19, a, a, creep, Below(0.2L), a, a, noCreep, a}, 29994},
      {"a creep to 29995 stops", 19754, 0, 100, 1,
       {jump19, Below(0.9L), Above(0.8L), jump19, a, a, creep, Below(0.2L), a, a, a}, 29995},
      // Floor 35 creeps over 9 in 10: 34 + 1.
      {"floor 35 creeps over 9 in 10", 35, 0, 100, 1, {none3, none3, none3, Above(0.9L), Below(0.2L), a, a, Below(0.9L), a},
       35},
      // Floor 21, two expert steps: 127, a creep of 1 passes 105.
      {"kept over 105 by both cut draws", 21, 1, 100, 1,
       {Above(0.4L), Above(0.5L), Below(0.6L), none3, none3, none3, Above(0.9L), Below(0.2L), Below(0.01L),
        Above(0.999L), Below(0.9L), a},
       128},
      {"cut by the first", 21, 1, 100, 1,
       {Above(0.4L), Above(0.5L), Below(0.6L), none3, none3, none3, Above(0.9L), Below(0.2L), Above(0.01L, 0.01L),
        Above(0.999L), a},
       105},
      {"cut by the second", 21, 1, 100, 1,
       {Above(0.4L), Above(0.5L), Below(0.6L), none3, none3, none3, Above(0.9L), Below(0.2L), Below(0.01L),
        Below(0.999L, 0.001L), a},
       105},
      // Floor 38, three expert steps: 186. A creep of four reaches 190, five
      // times the floor, which is no cut: the creep draws again. A creep of
      // five passes it and is cut back.
      {"a creep onto five times the floor", 38, 1, 100, 1,
       {Above(0.4L), Above(0.5L), Above(0.6L), Below(0.7L), a, a, a, creep, Between(0.6L, 0.8L), Above(0.01L), a,
        noCreep, a},
       190},
      {"a creep past five times the floor", 38, 1, 100, 1,
       {Above(0.4L), Above(0.5L), Above(0.6L), Below(0.7L), a, a, a, creep, Above(0.8L), Above(0.01L), a, noCreep}, 190},
      // Floor 21, four expert steps: 227, past ten times the floor, cut to it.
      {"cut to ten times the floor", 21, 1, 100, 1,
       {Above(0.4L), Above(0.5L), Above(0.6L), Above(0.7L), Below(0.8L), none3, none3, none3, Below(0.9L), a}, 210},
      // The lair's cut by a fifth on a mark of 100 as on 0: 27 to 21.
      {"a mark of 100 cuts", 21, 0, 100, 100, {none3, none3, none3, noCreep, a}, 21},
      // A top level of 0 holds the cap to 0; the lair's cut by a fifth then
      // raises it to 1.
      {"at least 1 after the lair's cut", 21, 0, 0, 0, {none3, none3, none3, noCreep, a}, 1},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.g.PartyState[PartyState::Floor] = c.floor;
    p.g.PartyState[PartyState::Position] = 505;
    p.g.EncounterMarks(5, 5) = c.marks;
    p.g.GameState[GameState::ExpertMode] = c.expert;
    p.f.FightEntryLevel = c.entry;
    const uint32_t seed = drawpin::StateFor(c.draws);
    MonsterLevelRoll(p.g, p.f);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(p.f.FightLevelCap, c.cap);
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Nine draws make a group: its fixed hit points and its eight attacks.
std::vector<drawpin::Window> WithGroup(std::vector<drawpin::Window> draws) {
  for (int k = 0; k < 9; ++k) draws.push_back(drawpin::Any());
  return draws;
}

TEST(MonsterLevelEdges, FurtherGroupsFollowAtNinetyFiveNinetyAndEightyFive) {
  // Cap 16: a further group's level is INT(draw x 16), drawn again below 8
  // above floor 7.
  struct Case {
    const char* what;
    float floor;
    std::vector<drawpin::Window> draws;
    float ids[4];
  };
  const auto g0 = WithGroup({});
  auto then = [](std::vector<drawpin::Window> a, const std::vector<drawpin::Window>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"none over 95", 9, then(g0, {Over(0.95L)}), {5, -1, -1, -1}},
      {"a second under 95, floor 2", 2, then(g0, then(WithGroup({Under(0.95L), Above(0.5L)}), {drawpin::Any()})),
       {5, -2, -1, -1}},
      {"a second at half the cap", 9, then(g0, then(WithGroup({Below(0.95L), At(0.5L)}), {Above(0.9L)})),
       {5, 8, -1, -1}},
      {"no third over 90", 9, then(g0, then(WithGroup({Below(0.95L), Above(0.5L)}), {Over(0.9L)})), {5, -2, -1, -1}},
      {"a level under half drawn again", 9,
       then(g0, then(WithGroup({Below(0.95L), Under(0.5L), Above(15.0L / 16)}), {Above(0.9L)})), {5, 15, -1, -1}},
      {"drawn again on floor 8", 8,
       then(g0, then(WithGroup({Below(0.95L), Under(0.5L), Above(15.0L / 16)}), {Above(0.9L)})), {5, 15, -1, -1}},
      {"kept under half on floor 7", 7, then(g0, then(WithGroup({Below(0.95L), Under(0.5L)}), {Above(0.9L)})),
       {5, 7, -1, -1}},
      {"a third under 90, floor 3", 3,
       then(g0, then(WithGroup({Below(0.95L), Above(0.5L)}), then(WithGroup({Under(0.9L), Above(15.0L / 16)}),
                                                                     {drawpin::Any()}))),
       {5, -2, 15, -1}},
      {"no fourth over 85", 9,
       then(g0,
            then(WithGroup({Below(0.95L), Above(0.5L)}), then(WithGroup({Below(0.9L), Above(0.5L)}), {Over(0.85L)}))),
       {5, -2, -2, -1}},
      {"a fourth under 85", 9,
       then(g0, then(WithGroup({Below(0.95L), Above(0.5L)}),
                     then(WithGroup({Below(0.9L), Above(0.5L)}), WithGroup({Under(0.85L), Above(15.0L / 16)})))),
       {5, -2, -2, 15}},
      {"floor 2 stops the third after its draw", 2, then(g0, then(WithGroup({Below(0.95L), Below(1.0L / 16)}),
                                                                  {Below(0.9L)})), {5, 0, -1, -1}},
  };
  for (const Case& c : cases) {
    testing::FightParty p;
    p.g.PartyState[PartyState::Floor] = c.floor;
    p.f.FightFloor = c.floor;
    p.f.FightLevelCap = 16;
    p.f.FightMonsterLevel = 5;
    const uint32_t seed = drawpin::StateFor(c.draws);
    GroupGeneration(p.g, p.f);
    SCOPED_TRACE(c.what);
    for (int k = 0; k < 4; ++k) {
      if (c.ids[k] == -2) {
        EXPECT_GE(p.g.MonsterId[k], 8) << k;
      } else {
        EXPECT_EQ(p.g.MonsterId[k], c.ids[k]) << k;
      }
    }
    EXPECT_EQ(drawpin::DrawsSince(seed), static_cast<int>(c.draws.size()));
  }
}

}  // namespace
}  // namespace game
