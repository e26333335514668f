/*
 * Gives the fight screens an unrounded random draw, a redraw of the group pictures and the file
 * names of pictures.
 */
#include "combat/fight_util.h"

#include <cstdio>

#include "combat/fight_turns.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/monster_group.h"

namespace game::fight {

con::Ext RndTimes(int scale) { return con::Rnd() * static_cast<con::Ext>(scale); }

void RedrawGroupPictures(Game& g, FightState& f) {
  if (g.GameState[GameState::MonsterPicturesOff] != 0) return;
  for (int k = 0; k < kMonsterGroups; ++k) {
    // ShowGroupPicture takes its group from f, not from an argument.
    f.FightGroupIndex = static_cast<float>(k);
    ShowGroupPicture(g, f);
  }
}

std::string PictureFile(int number) {
  char hex[16];
  // No padding: 26 gives 1AVOR.BMP.
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(number));
  return std::string(hex) + "VOR.BMP";
}

}  // namespace game::fight
