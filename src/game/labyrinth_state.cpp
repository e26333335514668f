/*
 * Sets and clears the state kept for the labyrinth. Both seal calls go through one helper that
 * also zeroes the shop approach, and the full clear starts by lifting the seal, so it resets both.
 */
#include "game/labyrinth_state.h"

#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/party.h"

namespace game {

namespace {

void PutSpellSeal(Game& g, float seal) {
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = seal;
  g.GameState[GameState::ShopApproach] = 0;
}

}  // namespace

void LiftSpellSeal(Game& g) { PutSpellSeal(g, Seal::None); }
void SealSpells(Game& g) { PutSpellSeal(g, Seal::Sealed); }

void ClearLabyrinthState(Game& g) {
  LiftSpellSeal(g);
  g.GameState[GameState::MemoryUses] = 0;
  g.GameState[GameState::BlindSteps] = 0;
  g.GameState[GameState::Affliction] = 0;
  for (int i = PartyState::PreviousFloor; i <= PartyState::IdentifySpell; ++i) g.PartyState[i] = 0;
  const int size = PartySize(g);
  for (int p = 1; p <= size && p <= 6; ++p) {
    const int m = RosterSlotAt(g, p);
    if (m < 0 || m >= 20) continue;
    g.MemberStats(m, MemberStats::ProtectionAC) = 0;
  }
}

void DrawShopSeed(Game& g) {
  // With Rnd below 1 the seed is a whole number from 1 to 1000: a draw of 0.25 gives 251.
  g.LabyrinthFlags[LabyrinthFlags::ShopSeed] = con::Sng(con::Int(static_cast<con::Ext>(con::Rnd()) * 1000) + 1);
}

}  // namespace game
