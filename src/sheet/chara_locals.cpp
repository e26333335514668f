#include "sheet/chara_locals.h"

#include "console/console.h"
#include "console/numeric.h"
#include "console/val.h"
#include "game/mouse.h"

namespace game {

bool SlotHoldsSomething(Game& g, int s, int n) {
  return SlotItem(g, s, n) > 0 || con::Int(static_cast<con::Ext>(SlotFlags(g, s, n)) / 100) > 0;
}

float MoveFlags(float to, float from) {
  return con::Sng(con::Mod(to, 100) + con::Int(static_cast<con::Ext>(from) / 100) * 100);
}

std::string ReadKeyOrClick(Game& g) {
  ArmClick(g);
  for (;;) {
    std::string key = con::Inkey();
    if (g.GameState[GameState::MouseClicked] != 0) return {};
    if (!key.empty()) {
      con::ClickEvent(false);
      return key;
    }
    con::Wait(1);
  }
}

int KeyValue(std::string_view key) { return con::ValChar(key.substr(0, 1)); }

}  // namespace game
