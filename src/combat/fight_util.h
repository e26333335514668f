#pragma once
// Small helpers that the fight's screens share.
#include <string>

#include "runtime/numeric.h"
#include "game/fight_state.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/screen_text.h"

namespace game::fight {

// A draw of the generator times `scale`, not rounded.
con::Ext RndTimes(int scale);
// The four group pictures again unless pictures are off.
void RedrawGroupPictures(Game& g, FightState& f);
// The hex form of a picture number followed by "VOR.BMP".
std::string PictureFile(int number);

}  // namespace game::fight
