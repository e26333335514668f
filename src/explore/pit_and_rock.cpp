// The pit, which hurts everyone, and the rock, in which the party is lost.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "explore/acknowledge.h"
#include "explore/step_forward.h"
#include "explore/view_refresh.h"
#include "explore/walk.h"
#include "explore/wipe_out.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_combat.h"

namespace game {

// Plays out two squares the party can step on. The pit takes a share of the current hit points
// from each member in party order, marks those it empties as dead, and hands back to the walk's
// command reading. The rock marks the whole party lost before the save that ends in town.
void AcknowledgeWait(Game& g, int col, int row) {
  con::Locate(col, row);
  con::Print(kClickLeftButton);
  ReadKeyOrClick(g);
}

Where PitSquare(Game& g, WalkState& w) {
  DrawEventBox();
  con::Color(6);
  con::Locate(34, 9);
  con::Print(con::Sjis("落とし穴だ !"));
  AcknowledgeWait(g, 32, 12);
  for (int p = 1; p <= PartySize(g); ++p) {
    const int s = RosterSlotAt(g, p);
    double& hp = g.MemberValues(s, MemberValues::HP);
    // 15 per cent of the hit points held now, cut to a whole number: 100 gives 15, or 7 once
    // halved below. Agility and luck adding up to 60 or more always halve it, since Rnd stays
    // under 1.
    con::Ext d = con::Int(static_cast<con::Ext>(hp) * 3 / 20);
    const con::Ext r = con::Rnd();
    const con::Ext agilityAndLuck =
        static_cast<con::Ext>(g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Agility))) +
        g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Luck));
    if (agilityAndLuck > r * 60) d = con::Int(d / 2);
    if (d < 1) d = 1;
    // A member at 0 has had d raised to 1 just above; this brings it back to 0, so hit points
    // never go negative.
    if (d > hp) d = hp;
    hp = con::Dbl(hp - d);
    con::Locate(45, p + 17);
    con::Print(con::Using("#########", {hp}));
    float& condition = g.MemberStats(s, MemberStats::Condition);
    // The second test keeps a worse condition from being overwritten with Dead.
    if (hp < 1 && !AtLeastDead(condition)) {
      condition = Cond::Dead;
      Blanks(26, 10, 30);
      con::Locate(26, 10);
      con::Print(g.MemberNames[s] + con::Sjis(" は死んだ"));
      TMWAIT(g);
      TMWAIT(g);
    }
    Blanks(24, 10, 40);
  }
  ClearEventBox(g);
  RedrawView(g, w);
  return Where::ReadCommand;
}

Where RockSquare(Game& g) {
  con::Cls();
  con::Color(6);
  con::Locate(31, 11);
  con::Print(con::Sjis("岩の中にいる !!"));
  TMWAIT(g);
  // Drops keys pressed during the pause, so that they cannot answer the prompt below.
  while (!con::Inkey().empty()) {
  }
  con::Color(4);
  float counter = 0;
  ArmClick(g);
  BlinkWait(g, 30, 14, kClickLeftButton, kHitAnyKey, counter);

  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) ConditionAt(g, i) = Cond::Lost;
  LeavePartyWhereItStands(g);
  return SaveAndGoToTown(g);
}

}  // namespace game
