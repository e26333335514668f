/*
 * Draws two buttons and polls keys and clicks until one of them is answered, then hands the answer
 * back as a one-letter string.
 */
#include "settings/yes_no.h"

#include "settings/settings_common.h"

namespace game {
namespace {

constexpr Choice kYesNo[] = {
    {.box = {220, 360, 308, 401}, .label = "ＹＥＳ", .col = 240, .row = 372, .scale = 1, .value = 'Y'},
    {.box = {332, 360, 420, 401}, .label = "ＮＯ", .col = 360, .row = 372, .scale = 1, .value = 'N'},
};

}  // namespace

ChoiceTable YesNoChoices() { return kYesNo; }

void AskYesNo(Game& g) {
  DrawChoices(kYesNo);
  for (;;) {
    g.KeyInput = settings::PollKeyOrClick(g);
    // The button values are the letters themselves; a click on neither button gives the 0 passed
    // here, and the loop polls again.
    const char answer = g.GameState[GameState::MouseClicked] != 0
                            ? static_cast<char>(ChoiceOfClick(kYesNo, g.GameState[GameState::MouseX],
                                                              g.GameState[GameState::MouseY], 0))
                            : YesNoOfKey(g.KeyInput);
    if (answer != 0) {
      g.KeyInput = std::string(1, answer);
      return;
    }
  }
}

}  // namespace game
