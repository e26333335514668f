#include "sheet/chara_locals.h"

#include "console/val.h"
#include "game/packed.h"

namespace game {

bool SlotHoldsSomething(Game& g, int s, int n) { return SlotItem(g, s, n) > 0 || HasFlags(SlotFlags(g, s, n)); }

int KeyValue(std::string_view key) { return con::ValChar(key.substr(0, 1)); }

}  // namespace game
