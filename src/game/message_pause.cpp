#include "game/message_pause.h"

#include "console/console.h"
#include "runtime/numeric.h"
#include "game/mouse.h"

namespace game {

int MessageDelay(float messageTime) {
  const con::Ext n = con::Int(static_cast<con::Ext>(messageTime) / 20);
  // The platform's delay takes 0 to 65535; start-up keeps the setting far inside.
  if (n < 0) return 0;
  if (n > 65535) return 65535;
  return static_cast<int>(n);
}

namespace {

// One pass of the blinking prompt's counter: a hundredth of a second.
float BlinkStep(float counter) { return counter + 1 > 100 ? 0 : counter + 1; }

// The passes from `counter` to the one that changes the prompt (the counter
// at 1 or 51).
int PassesToBlink(float counter) {
  int n = 0;
  do {
    counter = BlinkStep(counter);
    ++n;
  } while (counter != 1 && counter != 51 && n <= 101);
  return n;
}

}  // namespace

std::string BlinkWait(Game& g, int col, int row, std::string_view first, std::string_view second,
                      float& counter) {
  std::string key;
  for (;;) {
    key = con::Inkey();
    if (!key.empty() || g.GameState[GameState::MouseClicked] == 1) break;
    // The window sleeps until input comes or the prompt is due to change.
    const int passes = con::WaitForInput(PassesToBlink(counter));
    for (int i = 0; i < passes; ++i) counter = BlinkStep(counter);
    if (counter == 1) {
      con::Locate(col, row);
      con::Print(first);
    } else if (counter == 51) {
      con::Locate(col, row);
      con::Print(second);
    }
  }
  // After a click the handler has switched the event off already; after a
  // key this also drops a click that came behind it.
  if (g.GameState[GameState::MouseClicked] == 0) con::ClickEvent(false);
  return key;
}

void TMWAIT(Game& g) {
  const float t = g.GameState[GameState::MessageTime];
  if (t == 0) return;
  if (t != kMessageTimeUntilKey) {
    con::Wait(MessageDelay(t));
    return;
  }
  con::Color(4);
  float passes = 0;
  ArmClick(g);
  BlinkWait(g, 32, 16, kHitAnyKey, kClickLeftButton, passes);
  con::Locate(32, 16);
  con::Print(std::string(18, ' '));
  con::Color(6);
}

void ForcedWait(Game& g) {
  const float saved = g.GameState[GameState::MessageTime];
  g.GameState[GameState::MessageTime] = kMessageTimeUntilKey;
  TMWAIT(g);
  g.GameState[GameState::MessageTime] = saved;
}

}  // namespace game
