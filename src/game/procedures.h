#pragma once
// The game's procedures: each takes its inputs from agreed elements of the
// game state and leaves its results there. Declared together so that any
// subsystem can call any procedure; each is defined in its own subsystem's
// files.
#include "game/game.h"

namespace game {

// Start-up, game data and town hub
void TMWAIT(Game& g);
void CCHEC(Game& g);
void CCHEC2(Game& g);
void CCHEC3(Game& g);
void CCHEC4(Game& g);
void CCHEC5(Game& g);
void HYOJI(Game& g);
void HYOJI2(Game& g);
void HYOJI3(Game& g);
void HYOJI4(Game& g);
void HYOJI5(Game& g);
void HYOJI6(Game& g);
void ICAL(Game& g);
void INAME(Game& g);
void IHYJ(Game& g);
void LVCALC(Game& g);
// Labyrinth floors and view
void CALC(Game& g);
void MAP3D(Game& g);
void FLREAD(Game& g);
void MWRIT(Game& g);
void KIKAN(Game& g);
// Monsters and treasure
void MNAME(Game& g);
void KIROKU(Game& g);
// Combat
void FIGHT(Game& g);
// Magic
void SPK(Game& g);
void SPS(Game& g);
void SPU(Game& g);
void SPM(Game& g);
void SPL(Game& g);
void SPELL(Game& g);
void MRCH(Game& g);
void MIRACLE(Game& g);
// Character sheet and items
void LOOK(Game& g);
void CHARA(Game& g);
void GDD(Game& g);
// Training ground
void TRAIN(Game& g);
// Settings, sound, help and records
void TCH(Game& g);
void WAVC(Game& g);
void JIKAN(Game& g);
void HYOJI7(Game& g);
void HYOJI8(Game& g);
void HYOJI9(Game& g);
void SETUMEI(Game& g);

}  // namespace game
