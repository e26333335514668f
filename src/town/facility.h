#pragma once
// The entrance that the shop, the castle and the temple share: the framed
// screen in the facility's colour, its music, its name as the title and,
// where one member is served, the question who enters; and the way a
// facility is left.
#include "runtime/numeric.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

enum class FacilityPlace { Shop, Castle, TempleMenu, CurseRemoval };

// Runs the place's entrance. True: go on to the place's next screen, with
// `member` the party position served (1 without asking for a party of one;
// the temple menu leaves it as it is). False: the question was answered 0; the music has been closed
// and the place jumps to its answer-0 target (the town; the temple menu for
// the curse removal). The temple menu never asks and always answers true.
bool FacilityEntrance(Game& g, FacilityPlace place, float& member);

// The screen a facility opens on: cleared, framed in `colour`.
void FacilityFrame(int colour);
// A facility's name (g.NameSlots[slot]) centred on `row` in the colour in force.
void FacilityTitle(const Game& g, int slot, int row);
// The question who enters, answered on the party panel: the position chosen,
// or 0, is left in GameState PanelPos.
void AskWhoEntersOnPanel(Game& g);

// Leaving the shop or the castle: a party of one closes the music and goes
// to the town; a larger party goes back to the facility's own entrance
// (`entrance`) with the music left playing, so another member can be served.
Where LeaveFacility(Game& g, Where entrance);

// The roster slot of the member at party position `member`, the one being
// served, set into GameState CurrentMember.
void SetServedMember(Game& g, float member);
// The roster slot of the member being served (GameState CurrentMember).
inline int ServedMember(const Game& g) { return con::CInt(g.GameState[GameState::CurrentMember]); }

}  // namespace game
