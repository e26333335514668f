// Surprise and the monsters' offer at the edges of their draws: each case
// puts every draw just on one side of the number it is compared with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fight.h"
#include "common/draw_pins.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/items.h"
#include "game/packed.h"

namespace game {
namespace {

using drawpin::Above;
using drawpin::Any;
using drawpin::Below;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

// Two good members and an evil one (the lean is -1: an offer up to 27 in 50),
// the top luck 15 (the ambush over (300 + 45 - 40) / 600).
struct SurpriseEdgeRun {
  testing::FightParty p;
  FightGo go = FightGo::On;
  int draws = 0;

  SurpriseEdgeRun() {
    p.Join(0, "A", 0, 1);
    p.Join(1, "B", 0, 1);
    p.Join(2, "C", 0, 3);
    p.f.FightTopLuck = 15;
    p.g.MonsterId[0] = 3;
    p.g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 0;
    for (int k = 1; k < 4; ++k) p.g.MonsterId[k] = -1;
  }
  void Run(const std::vector<Window>& windows, const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(p.g);
      const uint32_t seed = drawpin::StateFor(windows);
      go = SurpriseAndNegotiation(p.g, p.f);
      draws = drawpin::DrawsSince(seed);
      return 0;
    });
  }
  int Alignment(int slot) { return AlignmentOf(p.g.MemberStats(slot, MemberStats::ClassCode)); }
};

TEST(SurpriseEdges, EachDrawAgainstItsChanceInTurn) {
  struct Case {
    const char* what;
    std::vector<Window> draws;
    float noNegotiation;
    std::string answer;
    float surprise;
    FightGo go;
    int a, b, c;  // alignments after
    int used;
  };
  const Window some = Any(), tenth = Below(0.1L), ambush = Above(305.0L / 600), offer = Below(27.0L / 50);
  const Case cases[] = {
      {"no surprise over ten", {Over(0.1L)}, 0, "", 0, FightGo::On, 1, 1, 3, 1},
      {"a surprise under ten", {Under(0.1L), Below(305.0L / 600)}, 0, "", 1, FightGo::On, 1, 1, 3, 2},
      {"unaware under the ambush", {tenth, Under(305.0L / 600)}, 0, "", 1, FightGo::On, 1, 1, 3, 2},
      {"ambush over it", {tenth, Over(305.0L / 600)}, 10000, "", 2, FightGo::On, 1, 1, 3, 2},
      {"ambush, no offer over 27", {tenth, ambush, Over(27.0L / 50)}, 0, "", 2, FightGo::On, 1, 1, 3, 3},
      {"ambush, the group never negotiates", {tenth, ambush}, 10000, "", 2, FightGo::On, 1, 1, 3, 2},
      // Fought: each good member turns evil under three in twenty, its own draw.
      {"offer under 27, fought", {tenth, ambush, Under(27.0L / 50), Below(0.15L), Above(0.15L), some}, 9999,
       "type 1\n", 0, FightGo::On, 3, 1, 3, 6},
      {"the first stays over three in twenty", {tenth, ambush, offer, Over(0.15L), Below(0.15L), some}, 0, "type 1\n", 0,
       FightGo::On, 1, 3, 3, 6},
      {"the second turns under it", {tenth, ambush, offer, Above(0.15L), Under(0.15L), some}, 0, "type 1\n", 0,
       FightGo::On, 1, 3, 3, 6},
      // Negotiated: the evil member turns good, then the success roll.
      {"negotiated under 95", {tenth, ambush, offer, some, some, Above(0.15L), Under(0.95L)}, 0, "type 2\n", 0,
       FightGo::Exit, 1, 1, 3, 7},
      {"the evil member turns under three in twenty", {tenth, ambush, offer, some, some, Under(0.15L), Below(0.95L)}, 0,
       "type 2\n", 0, FightGo::Exit, 1, 1, 1, 7},
      {"negotiation fails over 95", {tenth, ambush, offer, some, some, Above(0.15L), Over(0.95L)}, 0, "type 2\n", 0,
       FightGo::On, 1, 1, 3, 7},
  };
  for (const Case& c : cases) {
    SurpriseEdgeRun r;
    r.p.g.MonsterGroupStats(0, MonsterGroupStats::NoNegotiationFlag) = c.noNegotiation;
    r.Run(c.draws, c.answer);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r.p.f.FightSurprise, c.surprise);
    EXPECT_EQ(r.go, c.go);
    EXPECT_EQ(r.Alignment(0), c.a);
    EXPECT_EQ(r.Alignment(1), c.b);
    EXPECT_EQ(r.Alignment(2), c.c);
    EXPECT_EQ(r.draws, c.used);
  }
}

// With a lean of +1 (two neutral members and a good one) the offer comes up
// to 25 in 50: a draw of exactly a half still brings it.
TEST(SurpriseEdges, AnOfferAtExactlyItsBound) {
  SurpriseEdgeRun r;
  r.p.g.MemberStats(0, MemberStats::ClassCode) = 200;
  r.p.g.MemberStats(1, MemberStats::ClassCode) = 200;
  r.Run({Below(0.1L), Above(305.0L / 600), drawpin::At(0.5L), Any(), Any(), Any()}, "type 1\n");
  EXPECT_EQ(r.draws, 6);
  EXPECT_EQ(r.p.f.FightSurprise, 0);
}

// Each group met keeps its level for the fight, the group of monster id 0
// too; a group not met keeps none, whatever its table says.
TEST(SurpriseEdges, EachGroupMetKeepsItsLevel) {
  SurpriseEdgeRun r;
  r.p.g.MonsterId[0] = 0;
  r.p.g.MonsterGroupStats(0, MonsterGroupStats::Level) = 5;
  r.p.g.MonsterGroupStats(1, MonsterGroupStats::Level) = 7;
  r.Run({Over(0.1L)}, "");
  EXPECT_EQ(r.p.g.GroupLevel[0], 5);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(r.p.g.GroupLevel[k], 0) << k;
}

// A member gone mad in the first place is met as the first group.
TEST(SurpriseEdges, TheMemberGoneMadFirstIsTheFirstGroup) {
  SurpriseEdgeRun r;
  r.p.g.GameState[GameState::MadMember] = 1;
  r.p.g.MemberValues(0, MemberValues::HP) = 37;
  r.Run({Any()}, "");
  EXPECT_EQ(r.p.g.MonsterState(0, 0, MonsterState::HP), 37);
}

// A guardian's fight meets the members copied into groups 1 to 3, each only
// while the party has a member past that group's number.
TEST(SurpriseEdges, AGuardiansFightCopiesAGroupPerMemberBeyondTheFirst) {
  struct Case {
    int members;
    float alive[4];
  };
  const Case cases[] = {{3, {1, 1, 1, 0}}, {4, {1, 1, 1, 1}}, {6, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    testing::FightParty p;
    for (int s = 0; s < c.members; ++s) p.Join(s, "M");
    p.g.GameState[GameState::GuardianFight] = 1;
    for (int k = 0; k < 4; ++k) p.g.MonsterId[k] = static_cast<float>(k + 1);  // the position copied
    con::HeadlessRun run;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(p.g);
      drawpin::StateFor({Any()});
      EXPECT_NO_THROW(SurpriseAndNegotiation(p.g, p.f)) << c.members;
      return 0;
    });
    for (int k = 1; k < 4; ++k) EXPECT_EQ(p.g.GroupAlive[k], c.alive[k]) << c.members << " " << k;
  }
}

// The first item found that marks a monster type.
float ItemMarking(int type) {
  for (float n = 1; n < 2000; ++n)
    if (CarriesSlayMark(ItemPropsOf(n), type) && !CarriesSlayMark(ItemPropsOf(n), type - 1)) return n;
  return 0;
}

// An ambush is turned aside by any member able to act who carries an item
// marked for the monsters' type, in any of the eight slots.
TEST(SurpriseEdges, AnAmbushIsGuardedByAMarkedItemInAnySlot) {
  const float marked = ItemMarking(1);
  ASSERT_NE(marked, 0);
  struct Case {
    int carrier, slot;  // 0: nobody
    float condition;
    bool guarded;
  };
  const Case cases[] = {{1, 1, 1, true}, {1, 8, 1, true}, {3, 8, 1, true}, {1, 1, 11, false}, {0, 0, 1, false}};
  for (const Case& c : cases) {
    testing::FightParty p;
    p.Join(0, "A");
    p.Join(1, "B");
    p.Join(2, "C");
    // The word after the eighth slot is no ninth item.
    p.g.MemberStats(0, MemberStats::HPPieces) = marked;
    if (c.carrier > 0) {
      p.g.MemberStats(c.carrier - 1, MemberStats::ItemSlots + c.slot - 1) = marked;
      p.g.MemberStats(c.carrier - 1, MemberStats::Condition) = c.condition;
    }
    EXPECT_EQ(AmbushGuarded(p.g, 1), c.guarded) << c.carrier << " " << c.slot << " " << c.condition;
  }
  // The monsters' type is the thousands of their type code: 1000 is type 1,
  // and the ambush is turned aside.
  SurpriseEdgeRun r;
  r.p.g.MemberStats(0, MemberStats::ItemSlots) = marked;
  r.p.g.MonsterGroupStats(0, MonsterGroupStats::TypeCode) = 1000;
  r.p.g.MonsterGroupStats(0, MonsterGroupStats::NoNegotiationFlag) = 10000;
  r.Run({Below(0.1L), Above(305.0L / 600)}, "");
  EXPECT_EQ(r.p.f.FightSurprise, 0);
}

// The ambush chance moves with the top luck, three in six hundred a point.
TEST(SurpriseEdges, TheTopLuckMovesTheAmbushEdge) {
  struct Case {
    float luck;
    Window second;
    float surprise;
  };
  const Case cases[] = {{0, Under(260.0L / 600), 1}, {0, Over(260.0L / 600), 2},
                        {40, Under(380.0L / 600), 1}, {40, Over(380.0L / 600), 2}};
  for (const Case& c : cases) {
    SurpriseEdgeRun r;
    r.p.f.FightTopLuck = c.luck;
    r.p.g.MonsterGroupStats(0, MonsterGroupStats::NoNegotiationFlag) = 10000;
    r.Run({drawpin::Below(0.1L), c.second}, "");
    EXPECT_EQ(r.p.f.FightSurprise, c.surprise) << c.luck;
  }
}

}  // namespace
}  // namespace game
