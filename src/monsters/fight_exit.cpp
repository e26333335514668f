/*
 * Winds a fight down member by member, then resets the group records so that nothing of this
 * fight's groups carries into the next.
 */
#include "monsters/fight_exit.h"

#include "console/console.h"
#include "runtime/numform.h"
#include "game/scene_music.h"
#include "game/party.h"

namespace game {

void FightExit(Game& g, FightState& f) {
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    const int slot = RosterSlotAt(g, p);
    con::Locate(56, 17 + p);
    con::Print(con::NumDouble(g.MemberValues(slot, MemberValues::MaxHP)));
    // PartyCombat rows count from 0, party positions from 1.
    for (int c = 24; c <= 34; ++c) g.PartyCombat(p - 1, c) = 0;
  }
  CloseSceneMusic(g);
  con::Cls();
  g.GameState[GameState::FightEndFlag] = 0;
  f.GroupTablesHeld = false;
  f.FightGroupIds.fill(0);
  f.FightGroupSeen.fill(0);
  f.FightGroupOrigin.fill(0);
}

}  // namespace game
