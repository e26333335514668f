/*
 * Draws tables of buttons and turns a key or a click into the value of a choice. The lookups walk
 * a table in order, so the earlier entry wins where areas or keys overlap. The yes/no functions
 * give 'Y', 'N' or 0, and AskLargeYesNo waits again on each 0. It draws nothing itself, so
 * DrawLargeYesNo has to come first, with the same place.
 */
#include "game/choices.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/mouse.h"
#include "game/screen_text.h"

namespace game {

void DrawChoices(ChoiceTable choices) {
  for (const Choice& c : choices) {
    DrawButton(c);
    if (c.label == nullptr) continue;
    if (c.scale == 0) {
      PrintAt(c.col, c.row, con::Sjis(c.label));
    } else {
      con::DrawText(c.col, c.row, con::Sjis(c.label), 13, c.scale, c.scale);
    }
  }
}

void DrawButton(const Choice& c) { Button(c.box.x1, c.box.y1, c.box.x2, c.box.y2); }

const Choice& ChoiceValued(ChoiceTable choices, int value) {
  for (const Choice& c : choices)
    if (c.value == value) return c;
  // A value not in the table yields the first choice, so the table must not be empty.
  return choices.front();
}

int ChoiceOfClick(ChoiceTable choices, float x, float y, int none) {
  for (const Choice& c : choices)
    if (c.Area().Holds(x, y)) return c.value;
  return none;
}

int ChoiceOfKey(ChoiceTable choices, std::string_view key, int none) {
  // An empty key, or one of several characters, matches nothing.
  if (key.size() != 1) return none;
  for (const Choice& c : choices)
    if (c.keys.find(key[0]) != std::string_view::npos) return c.value;
  return none;
}

// A settings word of 231 leaves 1 and means typed; 230 leaves 0.
bool TypedChoice(const Game& g) { return con::Mod(g.DefeatedMonsters[DefeatedMonsters::SettingsWord], 10) == 1; }

char YesNoOfKey(std::string_view key, std::string_view alsoYes, std::string_view alsoNo) {
  if (key.size() != 1) return 0;
  const char k = key[0];
  // The extra yes keys are tested before the no keys: "-" in alsoYes says yes, but "+" in alsoNo
  // still says yes.
  if (k == 'Y' || k == 'y' || k == '5' || k == '+' || alsoYes.find(k) != std::string_view::npos) return 'Y';
  if (k == 'N' || k == 'n' || k == '0' || k == '-' || alsoNo.find(k) != std::string_view::npos) return 'N';
  return 0;
}

char YesNoAnswer(const Game& g, ChoiceTable pair, std::string_view key) {
  // With a click pending the key is ignored, even when the click hits neither box and gives 0.
  if (g.GameState[GameState::MouseClicked] != 0)
    return static_cast<char>(ChoiceOfClick(pair, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], 0));
  return YesNoOfKey(key);
}

namespace {
constexpr int kLargeWidth = 116;
constexpr int kLargeHeight = 56;
}  // namespace

void DrawLargeYesNo(const LargeYesNoPlace& p) {
  Button(p.yesLeft, p.top, p.yesLeft + kLargeWidth, p.top + kLargeHeight);
  con::DrawText(p.yesLeft + 10, p.top + 10, con::Sjis("ＹＥＳ"), 13, 2, 2);
  Button(p.noLeft, p.top, p.noLeft + kLargeWidth, p.top + kLargeHeight);
  con::DrawText(p.noLeft + 26, p.top + 10, con::Sjis("ＮＯ"), 13, 2, 2);
}

Rect LargeYesNoArea(const LargeYesNoPlace& p) {
  return {p.yesLeft, p.top, p.noLeft + kLargeWidth, p.top + kLargeHeight};
}

char LargeYesNoOfClick(const LargeYesNoPlace& p, float x, float y) {
  if (!LargeYesNoArea(p).Holds(x, y)) return 0;
  // With the default places the middle is (180 + 116 + 334) / 2 = 315; x = 315 itself counts as
  // no.
  return x < (p.yesLeft + kLargeWidth + p.noLeft) / 2 ? 'Y' : 'N';
}

bool AskLargeYesNo(Game& g, const LargeYesNoPlace& p) {
  for (;;) {
    const std::string key = KeyOrClick(g);
    // An empty key means a click ended the wait, so only then is the mouse position read.
    const char answer = key.empty()
                            ? LargeYesNoOfClick(p, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                            : YesNoOfKey(key);
    if (answer != 0) return answer == 'Y';
  }
}

}  // namespace game
