#include "explore/wipe_out.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/end.h"
#include "game/labyrinth_state.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "labyrinth/flread.h"

namespace game {

void LeaveWipedOutParty(Game& g, WalkState& w) {
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) {
    float& c = ConditionAt(g, i);
    if (!AtLeastDead(c)) c = Cond::Dead;
  }
  LeavePartyWhereItStands(g);
  // A party that falls at the head of a step inside the bonus labyrinth
  // leaves it: the next descent starts in the normal labyrinth again.
  g.GameState[GameState::BonusFloor] = 0;
  g.GameState[GameState::GuardianFight] = 0;
  w.BonusReturnPosition = 0;
}

Where PartyWipedOut(Game& g, WalkState& w) {
  con::Cls();
  con::Color(6);
  con::Locate(29, 11);
  con::Print(con::Sjis("全員倒れてしまった !"));
  TMWAIT(g);
  for (int k = 0; k < 50; ++k) con::Inkey();
  while (!con::Inkey().empty()) {
  }
  ArmClick(g);
  float counter = 0;
  BlinkWait(g, 30, 14, kClickLeftButton, kHitAnyKey, counter);
  // The prompt goes with its answer: a file's message may come next.
  Blanks(30, 14, 17);
  LeaveWipedOutParty(g, w);
  return SaveAndGoToTown(g);
}

void LeaveMembersHere(Game& g) {
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) {
    const int s = RosterSlotAt(g, i);
    g.MemberStats(s, MemberStats::LeftFloor) = g.PartyState[PartyState::Floor];
    g.MemberStats(s, MemberStats::LeftPosition) = g.PartyState[PartyState::Position];
  }
  g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
  MWRIT(g);
}

void LeavePartyWhereItStands(Game& g) {
  // The squares seen since the group's file was last written stay on the map.
  LeaveMembersHere(g);
  ClearLabyrinthState(g);
  DissolveParty(g);
}

void DissolveParty(Game& g) {
  for (int e = 0; e <= PartyState::IdentifySpell; ++e) g.PartyState[e] = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < PartyCombat::MovingColumns; ++c) g.PartyCombat(r, c) = 0;
}

Where SaveAndGoToTown(Game& g) {
  // A save that cannot be made loses nothing: the party's end stands in
  // memory, and the town's save and quit writes it.
  SaveOnTheWay(g);
  CloseSceneMusic(g);
  con::Cls();
  con::BoxFill(0, 0, 639, 431, 10);
  return Where::TownMusic;
}

}  // namespace game
