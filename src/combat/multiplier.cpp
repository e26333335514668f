// The spell's power multiplier, asked of a caster with points to spare.
#include <string>
#include <vector>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/errors.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/multiplier_grid.h"
#include "game/packed.h"
#include "game/party_combat.h"

namespace game {

using namespace fight;

// Settles how many times over a spell is cast and stores the answer for the caster's turn.
// MultiplierBound works out the highest multiplier allowed, where 0 means the question is not put
// at all. ChoosePowerMultiplier then asks, either by typed line or by a grid of buttons, and ends
// in Store, which completes the member's command, or in Back, which returns to the spell list and
// stores nothing.
int MultiplierBound(Game& g, int r, int s, int target) {
  const int effect = con::CInt(g.SpellTable(s, SpellTable::Effect));
  if (s == 24) {
    // One point heals up to 10000, so a larger multiplier is offered only when the target lacks
    // more than that.
    if (g.MemberValues(target, MemberValues::MaxHP) - g.MemberValues(target, MemberValues::HP) < 10001) return 0;
  } else if (s <= 30) {
    if (effect == 2 || effect == 4 || effect == 5 || effect > 6) return 0;
  } else if (effect == 4 || effect == 6 || effect == 7 || effect == 8 || effect > 10) {
    return 0;
  }
  const float most = g.MemberStats(r, SpellPointsMaxColumn(g, s));
  if (most < 10) return 0;
  // The maximum picks the ceiling and the points left may lower it: 37 left gives 10 with a
  // maximum of 60, but 37 with a maximum of 120.
  int bound = most > 99 ? 100 : 10;
  const float now = g.MemberStats(r, SpellPointsColumn(g, s));
  if (now < bound) bound = con::CInt(now);
  return bound;
}

namespace {

constexpr MultiplierPlace kFightPlace{.back = {16, 120, 80, 150}, .rowsTop = 176, .gridTop = 165, .gridBottom = 307};

}  // namespace

// Drawing and click handling both take their rectangles from here, so a button and its click area
// cannot drift apart.
std::vector<Choice> FightMultiplierChoices(int bound) { return MultiplierChoices(kFightPlace, bound); }

namespace {

CmdStep Back(int cells) {
  Blanks(4, 7, 4);
  Blanks(21, 7, cells);
  con::BoxFill(0, 165, 639, 235, 0);
  return CmdStep::SpellList;
}

// Packs the roster slot and multiplier into one number: slot 3 with multiplier 25 becomes 3025.
// The bound never exceeds 100, so n cannot run into the thousands.
CmdStep Store(Game& g, int p, int r, con::Ext n) {
  con::BoxFill(16, 120, 80, 150, 0);
  con::BoxFill(13, 155, 630, 307, 0);
  g.PartyCombat(p - 1, PartyCombat::Multiplier) = con::Sng(r * 1000 + n);
  return CmdStep::EndMember;
}

void DrawGrid(int bound) {
  const std::vector<Choice> choices = FightMultiplierChoices(bound);
  DrawButton(choices.front());
  con::Color(6);
  PrintAt(4, 7, con::Sjis("戻る"));
  for (int i = 0; i < bound; ++i) {
    if (bound <= 10) {
      const int cx = (i % 5) * 104, ry = (i / 5) * 48;
      // The back button comes first in the list, so multiplier i + 1 sits at index i + 1.
      DrawButton(choices[static_cast<size_t>(i) + 1]);
      if (i < 9)
        con::DrawText(cx + 65, ry + 189, " " + std::to_string(i + 1), 13);
      else
        con::DrawText(cx + 73, ry + 189, "A", 13);
      con::DrawText(i < 9 ? cx + 98 : cx + 90, ry + 180, " " + std::to_string(i + 1), 13, 2, 2);
    } else {
      const int c = i % 17, r = i / 17;
      DrawButton(choices[static_cast<size_t>(i) + 1]);
      // Shifts the label to centre it: one digit moves 4 pixels right, three digits 4 left. The
      // button for 100 is at i = 99, column 14 of row 5, so its text starts at x 516.
      const int d = i < 9 ? 4 : i == 99 ? -4 : 0;
      con::DrawText(36 * c + 16 + d, 24 * r + 168, " " + std::to_string(i + 1), 13);
    }
  }
}

}  // namespace

CmdStep ChoosePowerMultiplier(Game& g, FightState& f) {
  const int p = Member(f), r = RosterSlotAt(g, p);
  const int s = con::CInt(g.PartyCombat(p - 1, PartyCombat::Spell));
  const int bound = MultiplierBound(g, r, s, con::CInt(g.PartyCombat(p - 1, PartyCombat::Target)));
  // Nothing is stored on this path; the member's command is complete without a multiplier.
  if (bound == 0) return CmdStep::EndMember;
  if (bound == 1) return Store(g, p, r, 1);
  Blanks(19, 9, 50);
  Blanks(19, 12, 50);
  Blanks(1, 6, 70);
  con::Color(6);
  if (s == 24) PrintAt(25, 8, con::Sjis("ＨＰ回復は１ＭＰにつき１００００までです"));
  if (s == 60) {
    std::string text = con::Sjis("２匹倒すには４倍、３匹は９倍");
    // Multipliers of 16 and 25 are mentioned only when the maximum lifts the ceiling above 10.
    if (g.MemberStats(r, SpellPointsMaxColumn(g, s)) > 99)
      text += con::Sjis("、４匹は１６倍、５匹は２５倍");
    PrintAt(21, 8, text);
  }
  con::BoxFill(1, 163, 638, 319, 0);
  con::Color(7);
  PrintAt(21, 7, con::Sjis("呪文の効果は何倍にしますか ?"));

  const bool typed = f.FightChoiceByKey == 1 || TypedChoice(g);
  if (typed) {
    for (;;) {
      Blanks(50, 7, 10);
      con::Color(6);
      PrintAt(28, 10, "Input 1 -" + con::NumSingle(static_cast<float>(bound)) + con::Sjis("   (0 で戻る)"));
      con::Locate(51, 7);
      con::Ext n;
      try {
        n = con::Val(con::LineInput(""));
      } catch (const con::RuntimeError& e) {
        if (e.number != con::err::Overflow) throw;
        continue;  // a number beyond a double's range ("9E999") is asked for again
      }
      if (n != con::Int(n)) continue;  // whole multipliers only: "2.5" would cast and cost 3
      if (n < 1) return Back(36);
      if (n > bound) continue;
      return Store(g, p, r, n);
    }
  }
  DrawGrid(bound);
  for (;;) {
    const std::string key = KeyOrClick(g);
    int n;
    if (g.GameState[GameState::MouseClicked] != 0) {
      // A negative result is the back button. Zero, the value passed for a click that hits no
      // button, falls through to the range check and the loop waits again.
      n = ChoiceOfClick(FightMultiplierChoices(bound), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], 0);
      if (n < 0) return Back(30);
    } else if (key == "A" || key == "a" || key == "/") {
      // Matches the A drawn on the tenth button. With a bound below 10 the range check turns it
      // down.
      n = 10;
    } else if (key == "0") {
      return Back(36);
    } else {
      n = KeyDigit(key);
    }
    if (n < 1 || n > bound) continue;
    return Store(g, p, r, n);
  }
}

}  // namespace game
