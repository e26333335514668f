#include "combat/fight_util.h"

#include <cstdio>

#include "console/console.h"
#include "console/numeric.h"
#include "console/random.h"
#include "game/mouse.h"
#include "game/routines.h"

namespace game::fight {

int PartySize(const Game& g) { return con::CInt(g.PartyState[PartyState::Count]); }

int RosterOf(const Game& g, int p) { return con::CInt(g.PartyState[p]) - 1; }

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

void At(int col, int row, const std::string& cp932) {
  con::Locate(col, row);
  con::Print(cp932);
}

std::string ShownName(const Game& g, int group) {
  return g.GroupNames(group, con::CInt(g.GroupUnidentified[group]));
}

std::string WaitKeyOrClick(Game& g, bool stir) {
  ArmClick(g);
  std::string key;
  do {
    key = con::Inkey();
    con::Wait(1);
    if (stir) con::Rnd();
  } while (key.empty() && g.GameState[GameState::MouseClicked] == 0);
  if (g.GameState[GameState::MouseClicked] != 0) return "";
  con::ClickEvent(false);
  return key;
}

int KeyValue(const std::string& key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
  return 0;
}

void Button(int x1, int y1, int x2, int y2) {
  con::Box(x1, y1, x2, y2, 15);
  con::BoxFill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 1);
}

void RedrawGroupPictures(Game& g, FightState& f) {
  if (g.GameState[GameState::MonsterPicturesOff] != 0) return;
  for (int k = 0; k < 4; ++k) {
    f.FightGroupIndex = static_cast<float>(k);
    ShowGroupPicture(g, f);
  }
}

std::string PictureFile(int number) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(number));
  return std::string(hex) + "VOR.BMP";
}

}  // namespace game::fight
