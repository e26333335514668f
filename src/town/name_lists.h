#pragma once
// The pub's name lists.
#include "game/game.h"

namespace game {

// The characters waiting in town who could join the party, the k-th on text
// row k from column 2 over a cleared strip; leaves the count in g.PubWaitingCount
// and text colour 6.
void RosterNameList(Game& g);

// The party's names in marching order, position i on text row 2i + 4 from
// column 47 over a cleared strip; leaves text colour 6.
void PartyNameList(Game& g);

}  // namespace game
