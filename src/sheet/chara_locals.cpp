/*
 * Decides whether an item slot counts as taken, for the item actions.
 */
#include "sheet/chara_locals.h"

#include "game/packed.h"

namespace game {

bool SlotHoldsSomething(Game& g, int s, int n) { return SlotItem(g, s, n) > 0 || HasFlags(SlotFlags(g, s, n)); }

}  // namespace game
