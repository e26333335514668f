// Every road from the labyrinth to town that is not the ordinary return
// leaves nothing of the labyrinth with the party, and keeps the squares it saw.
#include <functional>
#include <string>

#include "explore/camp_menu.h"
#include "explore/labyrinth_bottom.h"
#include "explore/walk.h"
#include "explore/walk_fixture.h"
#include "explore/wipe_out.h"
#include "labyrinth/visited_map.h"

namespace game {
namespace {

class RoadsToTown : public testing::WalkFixture {
 protected:
  WalkState w;
};

struct Road {
  const char* name;
  const char* script;
  std::function<void(Game&, WalkState&)> take;
};

const Road kRoads[] = {
    {"wipe-out", "wait 100\ntype x\n", [](Game& g, WalkState& w) { PartyWipedOut(g, w); }},
    {"rock", "wait 100\ntype x\n", [](Game& g, WalkState&) { RockSquare(g); }},
    {"disband", "type y\n", [](Game& g, WalkState& w) { LeaveLabyrinth(g, w, 3); }},
    {"renewal", "type y\ntype y\n", [](Game& g, WalkState& w) { BottomOfLabyrinth(g, w); }},
};

TEST_F(RoadsToTown, NothingOfTheLabyrinthStaysAndTheSeenSquaresAreKept) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    g.GameState[GameState::NoMapSave] = 0;
    g.PartyState[PartyState::Count] = 0;
    Member(0);
    Member(1);
    g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = 0;
    g.PartyState[PartyState::DeepestFloor] = 1;
    BuildFloor(1);
    g.VisitedMap(FloorSlotOf(1), 7, 2) = 100;  // a square seen on this visit
    g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1;
    g.GameState[GameState::MemoryUses] = 20;
    g.GameState[GameState::ShopApproach] = 50;
    g.GameState[GameState::BlindSteps] = 3;
    g.GameState[GameState::Affliction] = 2;
    g.GameState[GameState::TrapRevealFloor] = -1;
    g.PartyState[PartyState::LightSpell] = 99;
    g.PartyState[PartyState::ProtectionSpell] = 4;
    g.PartyState[PartyState::IdentifySpell] = 1;
    g.MemberStats(0, MemberStats::ProtectionAC) = 4;
    g.MemberStats(1, MemberStats::ProtectionAC) = 4;

    Run(road.script, [&] { road.take(g, w); });

    EXPECT_EQ(g.LabyrinthFlags[LabyrinthFlags::SpellSeal], 0);
    EXPECT_EQ(g.GameState[GameState::MemoryUses], 0);
    EXPECT_EQ(g.GameState[GameState::ShopApproach], 0);
    EXPECT_EQ(g.GameState[GameState::BlindSteps], 0);
    EXPECT_EQ(g.GameState[GameState::Affliction], 0);
    for (int e = PartyState::PreviousFloor; e <= PartyState::IdentifySpell; ++e) EXPECT_EQ(g.PartyState[e], 0) << e;
    EXPECT_EQ(g.MemberStats(0, MemberStats::ProtectionAC), 0);
    EXPECT_EQ(g.MemberStats(1, MemberStats::ProtectionAC), 0);
    // Only the renewal forgets the trap positions bought for the next start.
    EXPECT_EQ(g.GameState[GameState::TrapRevealFloor], std::string(road.name) == "renewal" ? 0 : -1);

    // The next descent reads the group's file back.
    g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = 0;
    g.PartyState[PartyState::DeepestFloor] = 1;
    g.VisitedMap(FloorSlotOf(1), 7, 2) = 0;
    BuildFloor(1);
    EXPECT_EQ(g.VisitedMap(FloorSlotOf(1), 7, 2), 100);
  }
}

}  // namespace
}  // namespace game
