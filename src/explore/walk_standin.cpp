// Until the walk itself is built, a walk point reached from the town leads
// back there.
#include "explore/walk.h"

namespace game {

__attribute__((weak)) Where RunWalk(Game&, Where) { return Where::Town; }

}  // namespace game
