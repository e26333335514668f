#pragma once
// Small helpers that the fight's screens share.
#include <string>

#include "combat/fight_state.h"
#include "game/game.h"

namespace game::fight {

int PartySize(const Game& g);
// Roster slot of the member at party position p (1..6).
int RosterOf(const Game& g, int p);
std::string Blanks(int n);
// Print at a text cell.
void At(int col, int row, const std::string& cp932);
// A group's name as the fight shows it (the species word while unidentified).
std::string ShownName(const Game& g, int group);
// The wait loop of every question: arm the click, poll one key a hundredth
// of a second until a key or a click. Returns the key ("" after a click; a
// key switches the click event off). With stir, every poll also draws a
// random number that is thrown away.
std::string WaitKeyOrClick(Game& g, bool stir = false);
// A key's numeric value: the digit's value, 0 for any other key.
int KeyValue(const std::string& key);
// A button: outline in colour 15, the inside one pixel in filled with colour 1.
void Button(int x1, int y1, int x2, int y2);
// The four group pictures again unless pictures are off.
void RedrawGroupPictures(Game& g, FightState& f);
// The hex form of a picture number followed by "VOR.BMP".
std::string PictureFile(int number);

}  // namespace game::fight
