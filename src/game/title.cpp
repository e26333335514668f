/*
 * Draws the title at a height taken from g.LoadStep, and shows the bad-data notice that ends the
 * program. LoadStep stores the value before it calls TitleScreen, which reads it back from the
 * Game.
 */
#include "game/title.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "game/end.h"
#include "game/message_pause.h"
#include "game/mouse.h"

namespace game {

void TitleScreen(const Game& g) {
  const int y0 = static_cast<int>(g.LoadStep * 18);
  con::BoxFill(0, 0, 639, 431, 10);
  con::DrawText(150, y0 - 18, "DUNGEON of VORLANIS", 15, 2, 2);
  con::DrawText(490, y0, con::Sjis("Ver.５.５"), 11);
  // At step 23 y0 is 414, so the next line, at 432, would start below the filled area, which ends
  // at 431.
  if (g.LoadStep < 23) {
    con::DrawText(222, y0 + 18, con::Sjis("for  Windows 95 以降"), 13);
    con::DrawText(560, y0 + 36, "by  Zeph.", 7);
  }
}

void LoadStep(Game& g, int step) {
  g.LoadStep = static_cast<float>(step);
  TitleScreen(g);
}

void BadDataScreen(Game& g, int errorType) {
  // Over whatever the window shows: during start-up, the title.
  con::Locate(28, 5);
  con::Color(7);
  con::Print(con::Sjis("   ＤＡＴＡが違います"));
  con::Locate(32, 7);
  con::Print("Error Type " + con::NumSingle(static_cast<float>(errorType)));
  float counter = 0;
  ArmClick(g);
  BlinkWait(g, 32, 10, kClickLeftButton, kHitAnyKey, counter);
  QuitProgram(g);
}

}  // namespace game
