// Writing the floor-group file: on leaving a group (MWRIT) and on the return
// to town (KIKAN). Both scramble a copy, so VisitedMap keeps its plain values
// whatever becomes of the write, and both write the group VisitedMap holds.
#include <string>

#include "runtime/numeric.h"
#include "game/labyrinth_state.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/save_file.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/floor_file_retry.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/flread.h"
#include "labyrinth/visited_map.h"

namespace game {

namespace {

bool IsFloor(float f) { return f >= 1 && f <= kLastFloor && f == static_cast<float>(static_cast<int>(f)); }

struct GroupHeld {
  int group = 0;  // 0: nothing to write
  int labyrinth = 0;
};

// The group whose squares VisitedMap holds, in the labyrinth it belongs to;
// before any floor was entered, the group of the floor left.
GroupHeld GroupToWrite(const Game& g) {
  if (g.VisitedGroup > 0) return {g.VisitedGroup, g.VisitedLabyrinth};
  const float left = g.GameState[GameState::LeftFloor];
  if (!IsFloor(left)) return {};
  return {FloorGroupOf(static_cast<int>(left)), LabyrinthNumber(g)};
}

void WriteGroup(Game& g, const GroupHeld& held, const VisitedArray& scrambled) {
  const std::string name = FloorGroupFileName(held.group, held.labyrinth);
  g.NameSlots[14] = name;
  WithFloorFileRetry(g, name, [&] { WriteGroupFileValues(name, scrambled); });
}

}  // namespace

void MWRIT(Game& g) {
  if (g.GameState[GameState::NoMapSave] == 1) return;
  const GroupHeld held = GroupToWrite(g);
  if (held.group == 0) return;
  const float left = g.GameState[GameState::LeftFloor];
  const int key = DrawFloorFileKey(g.VisitedMap);
  if (IsFloor(left) && FloorGroupOf(static_cast<int>(left)) == held.group)
    g.VisitedMap(FloorSlotOf(static_cast<int>(left)), VisitedMap::HeaderRow, VisitedMap::FloorColumn) = left;
  VisitedArray scrambled = g.VisitedMap;
  ScrambleVisited(scrambled, key, held.labyrinth, 1);
  g.GameState[GameState::FilePhase] = 3;
  WriteGroup(g, held, scrambled);
}

void KIKAN(Game& g) {
  const GroupHeld held = GroupToWrite(g);
  const int key = DrawFloorFileKey(g.VisitedMap);
  VisitedArray scrambled = g.VisitedMap;
  ScrambleVisited(scrambled, key, held.labyrinth, 1);
  g.GameState[GameState::FilePhase] = 3;
  if (g.GameState[GameState::NoMapSave] != 1 && held.group != 0) WriteGroup(g, held, scrambled);

  ClearLabyrinthState(g);
  KeepFitMembers(g);
}

void KeepFitMembers(Game& g) {
  const int size = PartySize(g);
  for (int p = 1; p <= size && p <= 6; ++p) {
    const int m = RosterSlotAt(g, p);
    if (m < 0 || m >= 20) continue;
    g.MemberStats(m, MemberStats::LeftFloor) = 0;
    g.MemberStats(m, MemberStats::LeftPosition) = 0;
    float& condition = g.MemberStats(m, MemberStats::Condition);
    if (CanAct(condition)) condition = Cond::Normal;  // a poisoned member who is otherwise fit is cured
  }

  // Only fit members stay; the others keep their marching order.
  for (;;) {
    const int n = PartySize(g);
    int unfit = 0;
    for (int p = 1; p <= n && p <= 6; ++p) {
      const int m = RosterSlotAt(g, p);
      if (m < 0 || m >= 20 || g.MemberStats(m, MemberStats::Condition) != Cond::Normal) {
        unfit = p;
        break;
      }
    }
    if (unfit == 0) break;
    for (int p = unfit; p < n && p < 6; ++p) g.PartyState[p] = g.PartyState[p + 1];
    g.PartyState[n > 6 ? 6 : n] = 0;
    g.PartyState[PartyState::Count] = static_cast<float>(n - 1);
  }
}

}  // namespace game
