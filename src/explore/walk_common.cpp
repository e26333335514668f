#include <string>

#include "console/console.h"
#include "console/numeric.h"
#include "explore/walk.h"
#include "game/scene_music.h"

namespace game {

float& PositionWord(Game& g) {
  return g.GameState[GameState::BonusFloor] != 0 ? g.GameState[GameState::BonusPosition]
                                                 : g.PartyState[PartyState::Position];
}

void DrawEventBox(int outline) {
  con::Box(200, 135, 440, 260, outline);
  con::BoxFill(201, 136, 439, 259, 0);
}

void CloseWalkMusic(Game& g) { CloseSceneMusic(g); }

void AddShopPayment(Game& g, double amount) {
  double& paid = g.GameValues[GameValues::ShopSpending];
  paid = con::Dbl(static_cast<con::Ext>(paid) + amount);
  if (paid > 999999999999999.0) paid = 999999999999999.0;
}

}  // namespace game
