#include "settings/yes_no.h"

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "settings/settings_common.h"

namespace game {

char YesNoOfKey(std::string_view key) {
  if (key == "Y" || key == "y" || key == "5" || key == "+") return 'Y';
  if (key == "N" || key == "n" || key == "0" || key == "-") return 'N';
  return 0;
}

char YesNoOfClick(int x, int y) {
  if (x < 220 || x > 420 || y < 360 || y > 401) return 0;
  if (x < 309) return 'Y';
  if (x > 331) return 'N';
  return 0;
}

void AskYesNo(Game& g) {
  settings::Button(220, 360, 308, 401);
  con::DrawText(240, 372, con::Sjis("ＹＥＳ"), 13);
  settings::Button(332, 360, 420, 401);
  con::DrawText(360, 372, con::Sjis("ＮＯ"), 13);
  for (;;) {
    g.KeyInput = settings::PollKeyOrClick(g);
    const char answer =
        g.GameState[GameState::MouseClicked] != 0
            ? YesNoOfClick(con::CInt(g.GameState[GameState::MouseX]), con::CInt(g.GameState[GameState::MouseY]))
            : YesNoOfKey(g.KeyInput);
    if (answer != 0) {
      g.KeyInput = std::string(1, answer);
      return;
    }
  }
}

}  // namespace game
