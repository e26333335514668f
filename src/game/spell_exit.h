#pragma once
// Where a spell or a miracle has sent the party. The cast leaves it in
// GameState SpellCode, over the spell's own code, and the fight, the sheet and
// the walk ask it here.
#include "game/game.h"

namespace game {

enum class SpellExit {
  Stayed,        // the party is where it was
  ChosenSquare,  // teleported to a floor and square the caster chose
  RandomSquare,  // moved to a random square (a random teleport, a floor up)
  Town,          // sent back to town, the return already made
};

inline constexpr float kChosenSquareCode = 1000;
inline constexpr float kRandomSquareCode = 2000;
inline constexpr float kTownCode = 2500;

inline SpellExit SpellExitOf(const Game& g) {
  const float code = g.GameState[GameState::SpellCode];
  if (code == kChosenSquareCode) return SpellExit::ChosenSquare;
  if (code == kRandomSquareCode) return SpellExit::RandomSquare;
  if (code == kTownCode) return SpellExit::Town;
  return SpellExit::Stayed;
}

// Leaves the way out for the caller; the party has moved already.
inline void SetSpellExit(Game& g, SpellExit e) {
  switch (e) {
    case SpellExit::ChosenSquare: g.GameState[GameState::SpellCode] = kChosenSquareCode; break;
    case SpellExit::RandomSquare: g.GameState[GameState::SpellCode] = kRandomSquareCode; break;
    case SpellExit::Town: g.GameState[GameState::SpellCode] = kTownCode; break;
    case SpellExit::Stayed: break;
  }
}

}  // namespace game
