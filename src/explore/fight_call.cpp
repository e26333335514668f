/*
 * Runs a fight for the walk and decides where the party goes afterwards. The two encounter
 * routines only set the kind and pass to StartFight, which calls FIGHT and hands over to
 * AfterFight. That one checks in a fixed order: a mad member, a return to town by spell, then
 * whether anyone can still act. BonusFloor, nonzero inside the bonus labyrinth, chooses between
 * the ordinary wipe-out and being carried to town, and it also holds the floor to return to, so it
 * is read before it is cleared.
 */
#include "explore/fight_call.h"

#include <string>

#include "combat/fight.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "explore/wipe_out.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/rare_items.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "game/spell_exit.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"

namespace game {

Where LairEncounter(Game& g, WalkState& w) {
  w.EncounterKind = Encounter::Lair;
  return StartFight(g, w);
}

// A square with any lair mark counts as MarkedSquare rather than Random.
Where RandomEncounter(Game& g, WalkState& w) {
  const int mark = LairMarkAt(g, con::CInt(w.SquareX), con::CInt(w.SquareY));
  w.EncounterKind = mark > LairMark::None ? Encounter::MarkedSquare : Encounter::Random;
  return StartFight(g, w);
}

Where StartFight(Game& g, WalkState& w) {
  Blanks(34, 12, 12);
  CloseSceneMusic(g);
  // Only a return to town made in this fight may send the party to town
  // afterwards; a value left by an earlier one would spare a beaten party.
  g.GameState[GameState::SpellCode] = 0;
  FIGHT(g, w.EncounterKind);
  return AfterFight(g, w);
}

Where AfterFight(Game& g, WalkState& w) {
  CountDownStoneEffect(g);
  CloseSceneMusic(g);
  g.CurrentFloor = g.PartyState[PartyState::Floor];
  // The flag is used up here. Unless the party went to town, the walk resumes at once, without
  // waking sleepers or testing for a wipe-out.
  if (g.GameState[GameState::MadMember] > 0) {
    g.GameState[GameState::MadMember] = 0;
    if (SpellExitOf(g) != SpellExit::Town) return Where::ResumeAfterFight;
  }
  if (SpellExitOf(g) == SpellExit::Town) return Where::Town;
  // Sleepers are woken in marching order up to the first member who can act;
  // those behind sleep on.
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    // A reference, so the woken condition is stored in the member's own state.
    float& c = ConditionAt(g, p);
    c = WakeUp(c);
    if (CanAct(c)) {
      if (g.GameState[GameState::GuardianFight] == 0) return Where::ResumeAfterFight;
      return LeaveBonusAfterGuardian(g, w);
    }
  }
  // Reached only when no member can act, even after waking.
  if (g.GameState[GameState::BonusFloor] == 0) return PartyWipedOut(g, w);
  return BonusPartyBeaten(g);
}

Where BonusPartyBeaten(Game& g) {
  g.GameState[GameState::LeftFloor] = g.GameState[GameState::BonusFloor];
  g.GameState[GameState::GuardianFight] = 0;
  g.GameState[GameState::BonusFloor] = 0;
  KIKAN(g);
  return Where::Town;
}

void ReturnFromBonus(Game& g, WalkState& w) {
  // The floor has to be restored before BonusFloor is zeroed two lines down, and both floor and
  // position before FLREAD reads the floor.
  g.PartyState[PartyState::Floor] = g.GameState[GameState::BonusFloor];
  g.GameState[GameState::GuardianFight] = 0;
  g.GameState[GameState::BonusFloor] = 0;
  g.PartyState[PartyState::Position] = w.BonusReturnPosition;
  w.BonusReturnPosition = 0;
  // LeavingBonus is set only around this one floor read.
  g.GameState[GameState::LeavingBonus] = 1;
  FLREAD(g);
  g.GameState[GameState::LeavingBonus] = 0;
}

Where LeaveBonusAfterGuardian(Game& g, WalkState& w) {
  ReturnFromBonus(g, w);
  return Where::ResumeAfterFight;
}

}  // namespace game
