// Weak stand-ins for the routines of routines.h whose owners are not built
// yet; the real definition, wherever it is, takes the stand-in's place.
#include "game/routines.h"

#include "game/procedures.h"

#define STAND_IN __attribute__((weak))

namespace game {

// ---- Start-up, game data and town hub --------------------------------------------
// ---- Labyrinth exploration -----------------------------------------------------------
// ---- Monsters and treasure ---------------------------------------------------------
// ---- Combat ----------------------------------------------------------------------------
// ---- Magic -------------------------------------------------------------------------------
STAND_IN bool CastSpellFromSheet(Game& g, int) {
  LOOK(g);
  return false;
}
// ---- Character sheet and items ---------------------------------------------------------
// ---- Training ground -----------------------------------------------------------------
// ---- Town facilities -------------------------------------------------------------------
// ---- Settings, sound, help and records ---------------------------------------------
STAND_IN void OptionsMenu(Game&) {}
STAND_IN void AdventureRecordScreen(Game&) {}

}  // namespace game
