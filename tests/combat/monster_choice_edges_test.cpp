// The monsters' choice at the edges of its draws: the gaze, the call, the
// member a gaze is aimed at, and the pick among the three candidates.
#include <gtest/gtest.h>

#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "fight_fixture.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::Below;
using drawpin::Between;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

// Three members standing and one monster of group k; a plain monster draws
// for the gaze and the call in each of its three slots, then makes melee
// candidates aimed at members 1, 2 and 3 (actions 10, 20, 30).
struct ChoiceEdge {
  testing::FightParty p;
  explicit ChoiceEdge(int k) {
    p.Join(0, "A");
    p.Join(1, "B");
    p.Join(2, "C");
    p.Group(k, 1, 50);
    p.f.FightLivingMembers = 3;
  }
  float Choose(const std::vector<Window>& draws, int k, int* used) {
    const uint32_t seed = drawpin::StateFor(draws);
    MonsterActionChoice(p.g, p.f);
    *used = drawpin::DrawsSince(seed);
    return p.g.MonsterState(k, 0, MonsterState::Action);
  }
};

TEST(MonsterChoiceEdges, TheFinalPickTakesSlotZeroThenOneByTheGroupsNumbers) {
  // Slot 0 when the draw x 100 is above 35 + 3 x group; else (after a draw
  // for the spell powers) slot 1 when the next is above 24 + group.
  struct Case {
    int group;
    Window first, second;
    float action;
    int used;
  };
  const Case cases[] = {
      {0, Over(0.35L), Any(), 10, 7},
      {0, Under(0.35L), Above(0.24L, 0.01L), 20, 9},
      {0, Below(0.35L, 0.01L), Over(0.24L), 20, 9},
      {0, Below(0.35L), Under(0.24L), 30, 10},
      {3, Over(0.44L), Any(), 10, 7},
      {3, Under(0.44L), Above(0.27L, 0.01L), 20, 9},
      {3, Below(0.44L, 0.01L), Over(0.27L), 20, 9},
      {3, Below(0.44L), Under(0.27L), 30, 10},
      {1, Over(0.38L), Any(), 10, 7},
      {1, Under(0.38L), Above(0.25L, 0.01L), 20, 9},
      {1, Below(0.38L, 0.01L), Over(0.25L), 20, 9},
  };
  const Window a = Any();
  for (const Case& c : cases) {
    ChoiceEdge e(c.group);
    int used = 0;
    const float action = e.Choose({a, a, a, a, a, a, c.first, a, c.second, a}, c.group, &used);
    EXPECT_EQ(action, c.action) << c.group;
    EXPECT_EQ(used, c.used) << c.group;
  }
}

TEST(MonsterChoiceEdges, AGazeAboveTwoInTenAndACallAboveTheGroupsCount) {
  // Slot 0 is picked at the end (the last draw above 0.44). A gaze draws its
  // member: INT(draw x 3) + 1, drawn again while the member is gone unless
  // the next draw x 100 is 1 or less. A call of a group of one needs the draw
  // x 14 above 4. A gaze is taken in one slot only, so once slot 0 gazes the
  // later slots' gaze draws are free.
  struct Case {
    const char* what;
    bool gaze, call;
    float secondCondition;
    std::vector<Window> draws;
    float action;
    float alive = 1;  // a group of five calls over eight in fourteen; six or more never
  };
  const Window a = Any(), none = Below(0.2L), pick = Above(0.44L);
  const Case cases[] = {
      {"a gaze over two", true, false, 1, {Over(0.2L), Below(1.0L / 3), a, none, a, none, a, pick}, 15},
      {"the gaze at the first", true, false, 1, {Above(0.2L), Under(1.0L / 3), a, none, a, none, a, pick}, 15},
      {"no gaze under two", true, false, 1, {Under(0.2L), a, none, a, none, a, pick}, 10},
      {"the gaze at the second", true, false, 1, {Above(0.2L), Over(1.0L / 3), a, none, a, none, a, pick}, 25},
      {"the gaze at the third", true, false, 1, {Above(0.2L), Over(2.0L / 3), a, none, a, none, a, pick}, 35},
      {"a gone member is drawn again", true, false, 20000,
       {Above(0.2L), Between(1.0L / 3, 2.0L / 3), Over(0.01L), Above(2.0L / 3), a, a, a, a, a, pick}, 35},
      {"unless the draw is one in a hundred", true, false, 20000,
       {Above(0.2L), Between(0.34L, 0.66L), Under(0.01L), none, a, none, a, pick}, 25},
      {"a call over four in fourteen", false, true, 1, {a, Over(4.0L / 14), a, a, a, a, pick}, 3},
      {"no call under it", false, true, 1, {a, Under(4.0L / 14), a, Below(4.0L / 14), a, Below(4.0L / 14), pick}, 10},
      {"a group of four calls", false, true, 1, {a, Over(7.0L / 14), a, a, a, a, pick}, 3, 4},
      {"a group of five calls", false, true, 1, {a, Over(8.0L / 14), a, a, a, a, pick}, 3, 5},
      {"a group of six never", false, true, 1, {a, Above(0.95L), a, Above(0.95L), a, Above(0.95L), pick}, 10, 6},
      {"a group of seven never", false, true, 1, {a, Above(0.95L), a, Above(0.95L), a, Above(0.95L), pick}, 10, 7},
  };
  for (const Case& c : cases) {
    ChoiceEdge e(3);
    e.p.g.MonsterGroupStats(3, MonsterGroupStats::GazeFlag) = c.gaze ? 10000 : 0;
    e.p.g.MonsterGroupStats(3, MonsterGroupStats::CallFlag) = c.call ? 10000 : 0;
    e.p.g.MemberStats(1, MemberStats::Condition) = c.secondCondition;
    e.p.g.GroupAlive[3] = c.alive;
    int used = 0;
    EXPECT_EQ(e.Choose(c.draws, 3, &used), c.action) << c.what;
    EXPECT_EQ(used, static_cast<int>(c.draws.size())) << c.what;
  }
}

// A monster that may flee does so in its first slot once the party's top
// level is over twice its own (level 10), with no draw of its own; the slot is
// then picked as any other.
TEST(MonsterChoiceEdges, AMonsterFleesAPartyOverTwiceItsLevel) {
  struct Case {
    float topLevel;
    float action;
  };
  const Window a = Any();
  for (const Case& c : {Case{19, 10}, Case{20, 10}, Case{21, MonsterAction::Flee}, Case{30, MonsterAction::Flee}}) {
    ChoiceEdge e(3);
    e.p.g.MonsterGroupStats(3, MonsterGroupStats::FleeFlag) = 10000;
    e.p.g.MonsterGroupStats(3, MonsterGroupStats::Level) = 10;
    e.p.f.FightTopLevel = c.topLevel;
    const std::vector<Window> draws = {a, a, a, a, a, a, Above(0.44L)};
    int used = 0;
    EXPECT_EQ(e.Choose(draws, 3, &used), c.action) << c.topLevel;
    EXPECT_EQ(used, static_cast<int>(draws.size())) << c.topLevel;
  }
}

TEST(MonsterChoiceEdges, ABreathersRollAndTheMeleeThatMayPassTheBreathOver) {
  // A monster of 50 hit points at most that breathes (and casts nothing):
  // below its maximum it searches only when its first draw x 10 is above 9;
  // then its breath is passed over when twice its melee value is above three
  // times the breath and the next draw x 10 is above 4. Slots 1 and 2 do not
  // search and aim melee at members 1 and 2; the last draw picks slot 0.
  struct Case {
    const char* what;
    float hp, magic;
    std::vector<Window> slot0;
    float action;
  };
  const Window a = Any(), pick = Above(0.44L);
  const Case cases[] = {
      {"no search under nine", 40, 10, {Under(0.9L), a, a}, 10},
      {"a search over nine breathes", 40, 10, {Over(0.9L), a, a}, 2},
      {"melee 50 against breath 30 passes it over above four", 30, 12, {Above(0.9L), Over(0.4L), a}, 10},
      {"and breathes under four", 30, 12, {Above(0.9L), Under(0.4L), a}, 2},
      {"melee 50 against breath 40 breathes", 40, 12, {Above(0.9L), Above(0.4L), a}, 2},
  };
  for (const Case& c : cases) {
    ChoiceEdge e(3);
    auto& stats = e.p.g.MonsterGroupStats;
    stats(3, MonsterGroupStats::MagicCode) = c.magic;
    stats(3, 13) = 10;
    stats(3, 14) = 10;
    e.p.g.MonsterState(3, 0, MonsterState::MaxHP) = 50;
    e.p.g.MonsterState(3, 0, MonsterState::HP) = c.hp;
    std::vector<Window> draws = c.slot0;
    for (int k = 0; k < 2; ++k)
      for (const Window w : {Below(0.9L), a, a}) draws.push_back(w);
    draws.push_back(pick);
    int used = 0;
    EXPECT_EQ(e.Choose(draws, 3, &used), c.action) << c.what;
    EXPECT_EQ(used, static_cast<int>(draws.size())) << c.what;
  }
}

}  // namespace
}  // namespace game
