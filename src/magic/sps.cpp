// SPS: which school the caster casts from (asked only when it has both),
// then the caster's known spells of that school as a grid of numbered cells.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "magic/spell_list.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

namespace magic {

// Cells run down in columns of eight, with n counted from 1 and `top` a text row of 18 pixels.
// With top 5, n = 10 is the second cell of the second column: x 181 to 310, y 108 to 125.
Rect SpellCellBox(int top, int n) {
  const int x = 160 * ((n - 1) / 8), y = 18 * (top + (n - 1) % 8);
  return {x + 21, y, x + 150, y + 17};
}

// The values are the cell numbers of SpellCellBox, with 0 for `back`. From 10 on the key is a
// letter in either case, matching the labels SPS prints.
std::vector<Choice> SpellListChoices(int top, Rect back) {
  static constexpr std::string_view kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Aa", "Bb",
                                               "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj", "Kk", "Ll",
                                               "Mm", "Nn", "Oo", "Pp", "Qq", "Rr", "Ss", "Tt", "Uu"};
  std::vector<Choice> choices{{.box = back, .keys = "0", .value = 0}};
  for (int n = 1; n <= 30; ++n) {
    const Rect cell = SpellCellBox(top, n);
    // The cell's bottom edge answers nothing: it is the line between two
    // cells, and a click on it picks neither.
    choices.push_back({.box = cell, .keys = kKeys[n - 1], .value = n, .hit = {cell.x1, cell.y1, cell.x2, cell.y2 - 1}});
  }
  return choices;
}

// Overprints the one-character labels of SPS with two-digit numbers. Cells 1 to 9 get blanks,
// since ReadTwoDigitPosition cannot return them.
void ShowTwoDigitNumbers(int top, int count) {
  con::Color(6);
  for (int n = 1; n <= count; ++n)
    PrintAt(20 * ((n - 1) / 8), top + (n - 1) % 8, n <= 9 ? std::string(2, ' ') : con::Using("##", {n}));
}

// The match is exact. The lowest number wins if two spells share a name, and 0 means none was
// found.
int SpellNamed(const Game& g, const std::string& name) {
  for (int s = 1; s <= 60; ++s)
    if (g.SpellNames[s] == name) return s;
  return 0;
}

// A first digit of 0 or above 3 ends the entry without waiting for a second key. 3 then 1 makes
// 31, past the last cell, and so gives 0.
int ReadTwoDigitPosition() {
  const int tens = KeyDigit(WaitKey());
  if (tens == 0 || tens > 3) return 0;
  const int position = 10 * tens + KeyDigit(WaitKey());
  return position > 30 ? 0 : position;
}

}  // namespace magic

namespace {

// The school question's buttons, `y` pixels down: 0 priest, 1 mage, 9 back.
// They are cut at x 305 and 460, the gaps split between the buttons.
std::vector<Choice> SchoolChoices(int y) {
  return {
      {.box = {170, y + 24, 286, y + 70}, .keys = "1", .value = 0, .hit = {170, y + 24, 304, y + 70}},
      {.box = {324, y + 24, 440, y + 70}, .keys = "2", .value = 1, .hit = {305, y + 24, 459, y + 70}},
      {.box = {478, y + 24, 594, y + 70}, .keys = "0", .value = 9, .hit = {460, y + 24, 594, y + 70}},
  };
}

// `d` lifts only the question text; the buttons stay where SchoolChoices has them, so drawing and
// clicks agree.
void DrawSchoolQuestion(int y, int d) {
  const std::vector<Choice> choices = SchoolChoices(y);
  con::DrawText(184, y - d, con::Sjis("どちらの呪文を唱えますか ?"), 15);
  DrawButton(choices[0]);
  DrawButton(choices[1]);
  con::DrawText(156, y + 38, "1", 15);
  con::DrawText(308, y + 38, "2", 15);
  con::DrawText(196, y + 38, con::Sjis("神聖呪文"), 13);
  con::DrawText(350, y + 38, con::Sjis("魔法呪文"), 13);
  DrawButton(choices[2]);
  con::DrawText(464, y + 38, "0", 15);
  con::DrawText(520, y + 38, con::Sjis("戻る"), 13);
}

// 0 priest, 1 mage, 9 back.
int AskSchoolAt(Game& g, int y) {
  for (;;) {
    // An empty key means that a click ended the wait. An answer that matches no button is negative
    // and asks again.
    const std::string key = KeyOrClick(g);
    const std::vector<Choice> choices = SchoolChoices(y);
    const int school = key.empty()
                           ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(choices, key);
    if (school >= 0) return school;
  }
}

}  // namespace

// Two values serve both ways. On entry SpellSchool is the text row of the question and
// SpellListCount the row the list is placed by; on return they hold the school and the number of
// spells listed. On 9 (back, or no spell available) SpellListCount still holds the row, so a
// caller must set both before each call.
void SPS(Game& g) {
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  const int r = con::CInt(g.GameState[GameState::SpellSchool]);
  const int a = con::CInt(g.GameState[GameState::SpellListCount]);
  const int y = 18 * r;
  con::Color(6);
  con::BoxFill(0, y - 18, 639, y + 130, 0);
  const int d = r > 16 ? 0 : 12;

  int school;
  if (g.MemberStats(m, MemberStats::PriestPointsMax) == 0) {
    school = 1;
  } else if (g.MemberStats(m, MemberStats::MagePointsMax) == 0) {
    school = 0;
  } else {
    DrawSchoolQuestion(y, d);
    school = AskSchoolAt(g, y);
    if (school == 9) {
      g.GameState[GameState::SpellSchool] = 9;
      return;
    }
  }

  con::BoxFill(156, y - d, 594, y + 70, 0);
  for (int row = a - 2; row <= a + 6; ++row) Blanks(0, row, 80);

  // This counts the school's available spells whether or not the caster knows them, so the list
  // below can still come out empty, with a count of 0.
  int available = 0;
  for (int s = 30 * school + 1; s <= 30 * school + 30; ++s) available += magic::Available(g, s) ? 1 : 0;
  if (available == 0) {
    g.GameState[GameState::SpellSchool] = 9;
    return;
  }

  int k = 0;
  // Going by level first sorts the list by spell level, then by spell number. A cell's number is
  // therefore its place in this list, not the spell's own number.
  for (int level = 1; level <= 8; ++level) {
    for (int s = 30 * school + 1; s <= 30 * school + 30; ++s) {
      if (!magic::Available(g, s) || SpellLevel(g, s) != level || !magic::Knows(g, m, s)) continue;
      const int c = 20 * (k / 8);
      const int row = a - 1 + k % 8;
      // A spell whose level has no points left keeps its number and place, but is drawn in another
      // colour and without a box.
      if (magic::PointsNow(g, m, school, level) < 1) {
        con::Color(2);
      } else {
        con::Color(6);
        // `k` still counts from 0 here while SpellCellBox counts from 1. The box is filled before
        // the text is printed, or it would cover it.
        const Rect cell = magic::SpellCellBox(a - 1, k + 1);
        con::Box(cell.x1, cell.y1, cell.x2, cell.y2, 15);
        con::BoxFill(cell.x1 + 1, cell.y1 + 1, cell.x2 - 1, cell.y2 - 1, 1);
      }
      ++k;
      con::Locate(c + 1, row);
      // `k` has just been raised, so the tenth spell prints as 10 + 55 = 65, the letter A.
      con::Print(k < 10 ? con::Using("#", {k}) : std::string(1, static_cast<char>(k + 55)));
      con::Locate(c + 3, row);
      con::Print(g.SpellNames[s]);
      con::Locate(c + 19, row);
      con::Color(4);
      con::Print(con::Using("#", {level}));
    }
  }
  g.GameState[GameState::SpellSchool] = static_cast<float>(school);
  g.GameState[GameState::SpellListCount] = static_cast<float>(k);
}

}  // namespace game
