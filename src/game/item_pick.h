#pragma once
// The list of a member's items that the fight's item command and the chest's
// use of an item both show: a row a slot, the same rows and back button, only
// further right at the chest.
#include <string>
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game {

// The back button (valued 0) and the first `count` rows of the slot list,
// row k valued k, the rows from x `left`. A slot is drawn on row k by its
// number, but a click answers among the first `count` rows, however many
// slots were skipped.
std::vector<Choice> ItemPickRows(int left, int count);
// The name a row shows for a slot's number (plus UnidentifiedOffset while
// unidentified): "BROKEN ITEM" for 0, the special items by their kind, else
// ItemNameOf's name.
std::string ItemPickName(const Game& g, float listed);

}  // namespace game
