#pragma once
// Stand-ins for the places the town leads to while their subsystems are
// being built: each is entered and left as its real one will be (music
// opened and closed, the state the town relies on) and comes straight back
// to the town. The stand-ins are weak definitions: the real one, defined in
// its subsystem's own files, takes the stand-in's place.
#include "game/game.h"
#include "game/where.h"

namespace game {

Where PubEntrance(Game& g);
Where ShopEntrance(Game& g);
Where HotelEntrance(Game& g);
Where TempleEntrance(Game& g);
Where CastleEntrance(Game& g);
// atHead: town choice 8 (resume the labyrinth save); otherwise choice 7.
Where EnterLabyrinth(Game& g, bool atHead);
// The training ground; returns when it is left.
void TRAIN(Game& g);

}  // namespace game
