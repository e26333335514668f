#pragma once
// The yes/no chooser under a question its caller has drawn: "ＹＥＳ" and
// "ＮＯ" buttons; leaves "Y" or "N" in KeyInput.
#include "game/choices.h"
#include "game/game.h"

namespace game {

void AskYesNo(Game& g);
// Tests' seam: the screen draws and answers from the table the tests ask.
// Its two buttons, valued 'Y' and 'N'; the gap between them answers nothing.
ChoiceTable YesNoChoices();

}  // namespace game
