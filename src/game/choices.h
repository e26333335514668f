#pragma once
// A screen's choices described once: each choice's button, label, keys and
// value in one table, from which the screen draws its buttons and answers a
// key or a click. A screen whose labels are drawn otherwise (in double-size
// letters, with a key hint beside them) leaves the label out and draws it
// itself; the rectangles still come from the table.
#include <span>
#include <string_view>

#include "game/game.h"

namespace game {

// A rectangle of window pixels, both edges included.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Holds(float x, float y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool Empty() const { return x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0; }
};

// An edge beyond the window: an area open on that side, as a screen that
// answers every click below (or beside) its buttons has it.
inline constexpr int kOpenEdge = 1 << 20;
// A hit area no click reaches: a choice that answers its keys only.
inline constexpr Rect kNowhere = {-1, -1, -1, -1};

struct Choice {
  Rect box = {};  // the button as drawn
  // UTF-8; none: the screen draws its own. With `scale` 0 it is printed at
  // text cell (col, row) in the colour in force, else drawn at pixel
  // (col, row) in colour 13 at that scale.
  const char* label = nullptr;
  int col = 0, row = 0;
  int scale = 0;
  std::string_view keys = {};  // each character one key that chooses it, as typed
  int value = 0;
  // Where a click chooses it, when that is not the drawn box: the screen
  // answers a wider (or narrower) area than it draws, each screen's own cut
  // of its row or strip. Empty: the box.
  Rect hit = {};
  const Rect& Area() const { return hit.Empty() ? box : hit; }
};

using ChoiceTable = std::span<const Choice>;

// Every choice's button (`Button`) and, where it has one, its label in the
// colour in force.
void DrawChoices(ChoiceTable choices);
// One choice's button alone, for a screen that draws some of its buttons
// only under a condition.
void DrawButton(const Choice& c);
// The choice of `value` in the table (the first one; it must be there).
const Choice& ChoiceValued(ChoiceTable choices, int value);
// The value of the first choice whose area holds (x, y), else `none`.
int ChoiceOfClick(ChoiceTable choices, float x, float y, int none = -1);
// The value of the first choice whose keys hold `key` (one character), else `none`.
int ChoiceOfKey(ChoiceTable choices, std::string_view key, int none = -1);

// Whether spells and chest traps are chosen by typing their names rather
// than from lists: the options' typed choice. Between saves its element of
// DefeatedMonsters holds that option alone; the save carries the whole
// settings word there, whose units digit it is, so that digit is what is read.
bool TypedChoice(const Game& g);

// The one yes/no key rule: "Y", "5" and "+" say yes, "N", "0" and "-" no,
// letters in either case; 'Y', 'N', or 0 for a key that answers nothing.
// `alsoYes`, `alsoNo`: keys a screen takes for yes or no besides (each
// character one key; the fight's confirmation takes Enter and "1" for yes,
// "*" for no, and its own "-" for going back, which it reads first).
char YesNoOfKey(std::string_view key, std::string_view alsoYes = {}, std::string_view alsoNo = {});

// The small "ＹＥＳ" / "ＮＯ" pair under a question at row 15 (valued 'Y'
// and 'N'; the gap between the boxes answers nothing).
inline constexpr Choice kSmallYesNo[] = {
    {.box = {215, 320, 293, 358}, .label = "ＹＥＳ", .col = 230, .row = 330, .scale = 1, .value = 'Y'},
    {.box = {303, 320, 381, 358}, .label = "ＮＯ", .col = 326, .row = 330, .scale = 1, .value = 'N'},
};
// A yes/no pair's answer to what came in: the click (GameState MouseClicked)
// on one of `pair`'s choices, valued 'Y' and 'N', else `key` by `YesNoOfKey`;
// 0 for neither.
char YesNoAnswer(const Game& g, ChoiceTable pair, std::string_view key);

// The large "ＹＥＳ" / "ＮＯ" pair: two 116 × 56 buttons with double-size
// letters, the YES box's left edge at `yesLeft` and the NO box's at `noLeft`.
struct LargeYesNoPlace {
  int top;
  int yesLeft = 180;
  int noLeft = 334;
};
void DrawLargeYesNo(const LargeYesNoPlace& p);
// The pair's extent, from the YES box's left edge to the NO box's right one.
Rect LargeYesNoArea(const LargeYesNoPlace& p);
// A click on the pair: 'Y' left of the middle of the gap between the boxes,
// 'N' right of it (the gap answers as well), 0 outside the pair.
char LargeYesNoOfClick(const LargeYesNoPlace& p, float x, float y);
// Waits, without a time limit, until a key (`YesNoOfKey`) or a click on the
// pair answers; true for yes. A click is looked at before a key.
bool AskLargeYesNo(Game& g, const LargeYesNoPlace& p);

}  // namespace game
