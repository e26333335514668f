// SEAM: placeholder bodies of panel_seams.h, until the real ones land.
#include "game/panel_seams.h"

#include <string>

#include "console/console.h"

namespace game {

void ICAL(Game& g) {
  for (int i = 0; i < 13; ++i) g.ItemProps[i] = 0;
}
void INAME(Game& g) {
  g.NameSlots[0] = "ITEM" + std::to_string(static_cast<long>(g.GameState[GameState::ItemNumber]));
}
void CCHEC3(Game&) {}
void GDD(Game&) {}
void ArmClick(Game& g) {
  g.GameState[GameState::MouseClicked] = 0;
  con::ClickEvent(true);
}

}  // namespace game
