#pragma once
// The places the town leads to. Each screen returns where the game goes
// next; the dispatcher (main.cpp) enters it.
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
