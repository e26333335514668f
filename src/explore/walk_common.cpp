#include <string>

#include "console/console.h"
#include "console/numeric.h"
#include "explore/walk.h"
#include "game/mouse.h"
#include "game/scene_music.h"

namespace game {

float& PositionWord(Game& g) {
  return g.GameState[GameState::BonusFloor] != 0 ? g.GameState[GameState::BonusPosition]
                                                 : g.PartyState[PartyState::Position];
}

int MemberSlot(const Game& g, int p) { return con::CInt(g.PartyState[PartyState::Members + p - 1]) - 1; }

int PartySize(const Game& g) { return con::CInt(g.PartyState[PartyState::Count]); }

void DrawEventBox(int outline) {
  con::Box(200, 135, 440, 260, outline);
  con::BoxFill(201, 136, 439, 259, 0);
}

void DrawButton(int x1, int y1, int x2, int y2) {
  con::Box(x1, y1, x2, y2, 15);
  con::BoxFill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 1);
}

std::string WaitKeyOrClick(Game& g) {
  ArmClick(g);
  for (;;) {
    std::string key = con::Inkey();
    if (g.GameState[GameState::MouseClicked] != 0) return "";
    if (!key.empty()) {
      con::ClickEvent(false);
      return key;
    }
    con::Wait(1);
  }
}

void CloseWalkMusic(Game& g) { CloseSceneMusic(g); }

void AddShopPayment(Game& g, double amount) {
  double& paid = g.GameValues[GameValues::ShopSpending];
  paid = con::Dbl(static_cast<con::Ext>(paid) + amount);
  if (paid > 999999999999999.0) paid = 999999999999999.0;
}

}  // namespace game
