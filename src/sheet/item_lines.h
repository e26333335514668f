#pragma once
// The item block of the character sheet: the eight item slots of the roster
// character in GameState CurrentMember on text rows 6 to 9, two columns of
// four, in text colour 7; an equipped item has an "*" left of its name.
#include <string>

#include "game/game.h"
#include "game/rare_items.h"

namespace game {

// Text cells of item slot n (1..8): the name, and the mark just left of it.
inline int ItemLineRow(int n) { return 6 + (n - 1) % 4; }
inline int ItemNameColumn(int n) { return 3 + 40 * ((n - 1) / 4); }
inline int ItemMarkColumn(int n) { return ItemNameColumn(n) - 1; }

// Draws the item block of the sheet: the eight slots' names, equipped ones marked "*".
void IHYJ(Game& g);

}  // namespace game
