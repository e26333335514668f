#include "sheet/chara_locals.h"

#include "console/numeric.h"
#include "console/val.h"

namespace game {

bool SlotHoldsSomething(Game& g, int s, int n) {
  return SlotItem(g, s, n) > 0 || con::Int(static_cast<con::Ext>(SlotFlags(g, s, n)) / 100) > 0;
}

float MoveFlags(float to, float from) {
  return con::Sng(con::Mod(to, 100) + con::Int(static_cast<con::Ext>(from) / 100) * 100);
}

int KeyValue(std::string_view key) { return con::ValChar(key.substr(0, 1)); }

}  // namespace game
