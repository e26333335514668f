/*
 * Draws the framed screen with its title and handles the two questions put on it: which member
 * enters, and which key or click comes next. Answers travel through GameState, which the chooser
 * and the mouse share with the callers.
 */
#include "town/temple_frame.h"

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "game/mouse.h"
#include "game/procedures.h"

namespace game::hall {

void Frame(int colour) {
  con::Cls();
  con::BoxFill(0, 0, 639, 431, colour);
  con::BoxFill(20, 20, 619, 411, 0);
}

void Title(const Game& g, int slot, int row) {
  const std::string& name = g.NameSlots[slot];
  // The name table allows 77 bytes; a longer name starts at the left edge.
  const int col = 38 - static_cast<int>(name.size() / 2);
  con::Locate(col < 0 ? 0 : col, row);
  con::Print(name);
}

int AskWhoEnters(Game& g) {
  con::Color(7);
  con::Locate(31, 5);
  con::Print(con::Sjis("誰が入りますか ?"));
  // PanelPos serves both ways: it is set to 120 before the chooser runs and read afterwards as the
  // chosen party position.
  g.GameState[GameState::PanelPos] = 120;
  g.GameState[GameState::MarkedMember] = 0;
  HYOJI2(g);
  return con::CInt(g.GameState[GameState::PanelPos]);
}

int SlotAt(const Game& g, int position) { return con::CInt(g.PartyState[position]) - 1; }
int PartySize(const Game& g) { return con::CInt(g.PartyState[PartyState::Count]); }

std::string WaitKeyOrClick(Game& g) {
  ArmClick(g);
  std::string key;
  do {
    key = con::Inkey();
    con::Wait(1);
  } while (key.empty() && !Clicked(g));
  if (Clicked(g)) return "";
  con::ClickEvent(false);
  return key;
}

}  // namespace game::hall
