/*
 * Builds the clickable rows and the labels of an item list, and draws nothing itself.
 */
#include "game/item_pick.h"

#include "runtime/numeric.h"
#include "game/items.h"
#include "game/rare_items.h"

namespace game {

std::vector<Choice> ItemPickRows(int left, int count) {
  std::vector<Choice> rows{{.box = {385, 104, 444, 128}, .value = 0}};
  for (int k = 1; k <= count; ++k) rows.push_back({.box = {left, 23 * k + 111, left + 350, 23 * k + 132}, .value = k});
  return rows;
}

std::string ItemPickName(const Game& g, float listed) {
  if (listed == 0) return "BROKEN ITEM";
  // The modulus strips the unidentified offset, so a special item is still recognised: 19901
  // becomes 9901.
  const int m = con::CInt(con::Mod(listed, 10000));
  if (const char* special = SpecialItemShortName(m)) return special;
  return ItemNameOf(g, listed);
}

}  // namespace game
