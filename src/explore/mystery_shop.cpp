#include "explore/walk.h"
#include "game/routines.h"
namespace game {
Where MysteryShop(Game& g) { return CloseEventBox(g); }
}  // namespace game
