// Stand-ins for the procedures whose subsystems are not built yet. Each is a
// weak definition: the real procedure, once it exists anywhere in the game,
// takes its place without this file changing.
#include "game/procedures.h"

#define STAND_IN __attribute__((weak))

namespace game {

STAND_IN void MNAME(Game&) {}
STAND_IN void KIROKU(Game&) {}
STAND_IN void SPK(Game& g) { g.GameState[GameState::SpellPick] = 0; }
STAND_IN void SPS(Game& g) {
  g.GameState[GameState::SpellSchool] = 9;
  g.GameState[GameState::SpellListCount] = 0;
}
STAND_IN void SPU(Game&) {}
STAND_IN void SPM(Game&) {}
STAND_IN void SPL(Game& g) { g.GameState[GameState::SpellCode] = 0; }
STAND_IN void SPELL(Game&) {}
STAND_IN void MRCH(Game&) {}
STAND_IN void MIRACLE(Game&) {}
STAND_IN void LOOK(Game&) {}
STAND_IN void CHARA(Game&) {}
STAND_IN void TCH(Game&) {}
STAND_IN void WAVC(Game&) {}
STAND_IN void JIKAN(Game&) {}
STAND_IN void HYOJI7(Game&) {}
STAND_IN void HYOJI8(Game&) {}
STAND_IN void HYOJI9(Game&) {}
STAND_IN void SETUMEI(Game&) {}

}  // namespace game
