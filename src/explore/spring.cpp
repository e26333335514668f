// The spring: one member takes a dip, and something happens to it.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "explore/energy_drain.h"
#include "explore/spring.h"
#include "explore/step_forward.h"
#include "explore/walk.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/panels.h"
#include "labyrinth/floor_map.h"

namespace game {

// Lets one chosen member enter the spring and applies the effect that belongs to the square.
// SpringSquare asks who enters, announces that something happened, and only then has SpringEffect
// change the member's record in place. Choosing nobody leaves the party untouched.
void SpringEffect(Game& g, int kind, int slot) {
  switch (kind) {
    case 1: {
      float& code = g.MemberStats(slot, MemberStats::ClassCode);
      // Draws 1 to 3 evenly, so the member may keep the alignment already held.
      const int alignment = static_cast<int>(con::Int(static_cast<con::Ext>(con::Rnd()) * 3)) + 1;
      code = WithAlignment(code, alignment);
      break;
    }
    case 2: g.MemberValues(slot, MemberValues::HP) = g.MemberValues(slot, MemberValues::MaxHP); break;
    case 3: {
      const int f = con::CInt(g.PartyState[PartyState::Floor]);
      // Refills two spell levels, always four apart, in both schools: floor 5 gives levels 6 and
      // 2, floor 8 gives 1 and 5.
      for (const int level : {f % 8 + 1, (f + 4) % 8 + 1})
        for (int school = 0; school < 2; ++school)
          g.MemberStats(slot, PointsNowColumn(school, level)) = g.MemberStats(slot, PointsMaxColumn(school, level));
      break;
    }
    case 4: {
      // Stone over a sound body, so that a cure leaves a normal member.
      static const float kCondition[] = {Cond::Normal, Paralyse(Cond::Normal), Cond::Poisoned,
                                         Petrify(Cond::Normal), Cond::Dead, Cond::Soul};
      const int k = con::CInt(con::Int(static_cast<con::Ext>(con::Rnd()) * 6));
      // Replaces the old condition whatever it was, each of the six being equally likely, so the
      // dip can cure or raise a member as well as kill one.
      g.MemberStats(slot, MemberStats::Condition) = kCondition[k];
      // The dead hold 0 hit points; one brought back to life needs at least one.
      double& hp = g.MemberValues(slot, MemberValues::HP);
      if (!HitPointsHeld(kCondition[k]) && hp < 1) hp = 1;
      break;
    }
    default: break;
  }
}

Where SpringSquare(Game& g, WalkState& w) {
  const int n = PartySize(g);
  // Set before HYOJI draws the list; the member numbers below start on the same row, 18.
  g.GameState[GameState::PanelPos] = 18;
  HYOJI(g);
  for (int p = 1; p <= n; ++p) {
    con::Locate(0, p + 17);
    con::Print(con::Using("#", {p}));
  }
  DrawEventBox();
  con::DrawText(272, 154, con::Sjis("泉があります"), 13);
  DrawWhoEnters(n, "戻る");
  // A negative answer is no choice yet, 0 is the way back, and 1 to n is a place in the party, not
  // a roster slot.
  int member = -1;
  while (member < 0) member = ReadWhoEnters(g, n);
  if (member == 0) return CloseEventBox(g, w);
  g.Choice = static_cast<float>(member);

  const int slot = RosterSlotAt(g, member);
  g.GameState[GameState::CurrentMember] = static_cast<float>(slot);
  con::BoxFill(201, 136, 439, 259, 0);
  for (int p = 1; p <= n; ++p) {
    con::Locate(0, p + 17);
    con::Print(" ");
  }
  con::Locate(26, 10);
  con::Print(g.MemberNames[slot] + con::Sjis(" に何かが起こった"));
  TMWAIT(g);
  ClearEventBox(g);
  const int x = con::CInt(w.SquareX), y = con::CInt(w.SquareY);
  SpringEffect(g, SpringKindAt(g, x, y), slot);
  // The whole screen is wiped here, so the walk resumes as it does after camp and not through
  // CloseEventBox.
  con::Cls();
  return Where::ResumeAfterCamp;
}

}  // namespace game
