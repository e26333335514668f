// Placeholder bodies of seams.h; each goes away when its branch lands.
#include "game/seams.h"

namespace game {

void CCHEC3(Game&) {}
void CCHEC5(Game&) {}

}  // namespace game
