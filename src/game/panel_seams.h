#pragma once
// SEAM: stand-ins for routines that other branches are building, declared
// with their real names and signatures so that nothing else changes when they
// land: this header and panel_seams.cpp go, and the users include the real
// headers instead (game/items.h,
// game/party_combat.h, sheet/gold.h, game/mouse.h).
#include "console/numeric.h"
#include "game/game.h"

namespace game {

// SEAM(items): what the panels read of the item codec and the combat table.
namespace ItemProps {
inline constexpr int ClassCode = 0;
inline constexpr int DiceCount = 4;
}  // namespace ItemProps
namespace PartyCombat {
inline constexpr int ArmourClass = 9;
inline constexpr int HPChange = 35;
inline constexpr int MovingColumns = 36;
}  // namespace PartyCombat
void ICAL(Game& g);
void INAME(Game& g);
void CCHEC3(Game& g);
void GDD(Game& g);

// SEAM(startup): the start of every key-or-click wait.
void ArmClick(Game& g);

}  // namespace game
