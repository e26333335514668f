#pragma once
// The first-person wire-frame view: the view frame, up to four rows of
// walls, doors and dark squares looking along the party's facing (as deep as
// the light allows), the upkeep of the party's spell effects and the status
// row above the frame.
#include "game/game.h"
#include "labyrinth/view_painter.h"

namespace game {

// Draws into the window. The caller has cleared it, drawn the view frame and
// blanked text rows 22 and 23, and calls this only while the party's square
// is not dark and no blindness lasts. Leaves the text colour at 6.
void MAP3D(Game& g);
void MAP3D(Game& g, ViewPainter& painter);

// The light's steps left (999 a lasting light), 0 without light.
int LightValue(const Game& g);

// Ends each party spell effect whose caster cannot act or has left the party.
void PartyEffectUpkeep(Game& g);

// The running effects in text row 0, and the lower window in screen mode 1.
void StatusRow(Game& g, ViewPainter& painter);

}  // namespace game
