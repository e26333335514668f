#pragma once
// The hotel: one member at a time rests in the lobby (spell points only, free)
// or in one of four rooms, paying week by week for hit points until they are
// full or the gold runs short.
#include <string>

#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

struct HotelRoom {
  int fee;   // gold per week
  int gain;  // hit points per week (0: the lobby's one pass)
};
// Rooms 1 (the lobby) to 5.
HotelRoom HotelRoomOf(int room);

// Tests' seam: the screen draws and answers from the table the tests ask.
// The room screen's choices: 1..5 a room, 0 leaving.
ChoiceTable HotelChoices();

// Whether a member of this condition word keeps the hit points a room gives:
// not petrified, dead, a soul or lost.
bool CanRestForHitPoints(float condition);

// The weeks of a stay, worked out at once: the fewer of the weeks the hit
// points need to reach the maximum and the weeks the gold pays for. `full`
// tells whether the stay ends with full hit points (the lobby: with its pass).
struct HotelWeeks {
  con::Ext weeks;
  bool full;
};
HotelWeeks HotelWeeksOf(double hp, double maxHp, double gold, int room);

// The stay of roster slot s in a room: true when it ended with full hit
// points (or after the lobby's pass), false when the gold ran short first.
bool HotelStay(Game& g, int s, int room);

// The town's way in: the facility until it is left; returns where the game goes.
Where HotelEntrance(Game& g);

}  // namespace game
