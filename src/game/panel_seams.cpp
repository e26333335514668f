// SEAM: placeholder bodies of panel_seams.h, until the real ones land.
#include "game/panel_seams.h"

#include <string>

#include "console/console.h"

namespace game {

int Digit(con::Ext v, int j) {
  con::Ext p = 1;
  for (int i = 0; i < j; ++i) p *= 10;
  return con::CInt(con::Mod(con::Int(v / p), 10));
}
int ClassOf(float code) { return con::CInt(con::Mod(code, 100)); }
int AlignmentOf(float code) { return Digit(code, 2); }
int StatOf(float field) { return con::CInt(con::Mod(field, 100)); }
bool SlotIdentified(float field) { return Digit(field, 2) == 1; }
bool SlotEquipped(float field) { return Digit(field, 3) == 1; }
bool IsPoisoned(float w) { return Digit(w, 3) == 1; }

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
