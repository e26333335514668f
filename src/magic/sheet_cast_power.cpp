// The sheet's spell action: how many times over a healing, protection or
// memory spell works, within the points the member has left at its level.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "runtime/errors.h"
#include "runtime/val.h"
#include "game/multiplier_grid.h"
#include "game/party_combat.h"
#include "magic/sheet_cast.h"
#include "magic/spell_rules.h"

namespace game::magic {

namespace {

using con::Ext;

// One placement feeds both the drawing and the click test through MultiplierChoices, so the
// buttons stay where the clicks are looked for.
constexpr MultiplierPlace kSheetPlace{.back = {16, 246, 80, 276}, .rowsTop = 310, .gridTop = 289, .gridBottom = 426};

// Used up to a bound of 10, five buttons to a row. Entry 0 of the choices is the back button, so
// multiplier n sits at index n. For n = 7, i is 6, which gives column 1 and row 1, and the key
// label lands at x 169, y 371.
void DrawRowButtons(int bound) {
  const std::vector<Choice> choices = MultiplierChoices(kSheetPlace, bound);
  for (int i = 0; i < bound; ++i) {
    const int c = i % 5;
    const int r = i / 5;
    const int n = i + 1;
    DrawButton(choices[static_cast<size_t>(n)]);
    if (n <= 9) {
      con::DrawText(65 + 104 * c, 323 + 48 * r, " " + std::to_string(n), 13);
      con::DrawText(98 + 104 * c, 314 + 48 * r, " " + std::to_string(n), 13, 2, 2);
    } else {
      // Only n = 10 comes here. It has no single digit key, so the button shows the A that
      // ButtonChoice accepts for it.
      con::DrawText(73 + 104 * c, 323 + 48 * r, "A", 13);
      con::DrawText(90 + 104 * c, 314 + 48 * r, " " + std::to_string(n), 13, 2, 2);
    }
  }
}

// Used above a bound of 10, seventeen buttons to a row, so the largest bound of 100 fills six
// rows. For n = 18, i is 17, which gives column 0 and row 1.
void DrawGridButtons(int bound) {
  const std::vector<Choice> choices = MultiplierChoices(kSheetPlace, bound);
  for (int i = 0; i < bound; ++i) {
    const int c = i % 17;
    const int r = i / 17;
    const int n = i + 1;
    DrawButton(choices[static_cast<size_t>(n)]);
    // Shifts the number by half a character per digit, so that one, two and three digits all sit
    // in the middle of their button.
    const int d = n <= 9 ? 4 : (n <= 99 ? 0 : -4);
    con::DrawText(16 + 36 * c + d, 292 + 24 * r, " " + std::to_string(n), 13);
  }
}

// The multiplier by the buttons (or keys); 0 to go back.
float ButtonChoice(Game& g, SheetCast& c, int bound, bool drawn) {
  if (drawn) {
    DrawButton(MultiplierChoices(kSheetPlace, bound).front());
    PrintAt(4, 14, con::Sjis("戻る"));
    if (bound <= 10) {
      DrawRowButtons(bound);
    } else {
      DrawGridButtons(bound);
    }
  }
  for (;;) {
    c.key = KeyOrClick(g);
    int n;
    if (c.key.empty()) {
      // The final 0 is the answer for a click that hits no button, so 0 waits again and a negative
      // value is what goes back.
      n = ChoiceOfClick(MultiplierChoices(kSheetPlace, bound), g.GameState[GameState::MouseX],
                        g.GameState[GameState::MouseY], 0);
      if (n < 0) return 0;
      if (n == 0) continue;
    } else if (c.key == "A" || c.key == "a") {
      n = 10;
    } else {
      n = KeyDigit(c.key);
      if (n < 1 || n > 9) continue;
    }
    // Keys are not limited by the buttons drawn: with a bound of 4, the key 7 is ignored here and
    // the wait goes on.
    if (n > bound) continue;
    return static_cast<float>(n);
  }
}

// The multiplier typed as a number; 0 to go back. A number above the bound
// asks again.
float TypedMultiplier(SheetCast& c, int bound) {
  for (;;) {
    Blanks(50, 14, 5);
    con::Locate(25, 17);
    con::Print("Input 1 -" + con::NumSingle(static_cast<float>(bound)) + con::Sjis("   (0 で戻る)"));
    con::Locate(51, 14);
    c.key = con::LineInput("");
    // A number too large for a single (or a double) is far above any bound.
    Ext v;
    try {
      v = con::Val(c.key);
    } catch (const con::RuntimeError& e) {
      if (e.number != con::err::Overflow) throw;
      continue;
    }
    // Both range tests come before the narrowing to single, so a huge value of either sign never
    // reaches con::Sng. With a bound of 10, 500 asks again here, while 10.5 passes and is turned
    // down by the last test. An empty line counts as 0 and goes back.
    if (v > bound + 1) continue;
    if (v < -1) return 0;
    const float n = con::Sng(v);
    if (n < 1) return 0;
    if (n <= bound) return n;
  }
}

}  // namespace

// With eligibility set, the spell and its target first decide whether a power question is due at
// all; without it the method goes straight to the bound. The memory spell needs the second way,
// because the eligibility test sends every spell above 30 directly to the cast.
SheetStep ChooseSpellPower(Game& g, SheetCast& c, bool eligibility) {
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  const int s = c.spell;
  if (eligibility) {
    const int t = con::CInt(g.SpellTable(s, SpellTable::Effect));
    int target = -1;
    if (c.pick >= 1 && c.pick <= PartySize(g)) target = RosterSlotAt(g, c.pick);
    // One point heals up to 10000, so a target missing no more than that needs no multiplier. At
    // 500 of 12000 HP, 11500 are missing and the question follows; at 9000 of 12000 the spell is
    // cast at once.
    if (s == 24 && target >= 0 &&
        Ext(g.MemberValues(target, MemberValues::MaxHP)) - g.MemberValues(target, MemberValues::HP) < 10001) {
      return SheetStep::Cast;
    }
    // Among effect types from 1 up, this leaves priest types 1 and 3, and spell 24 when its type
    // is 2.
    if ((s < 31 && ((t == 2 && s != 24) || t > 3)) || s > 30) return SheetStep::Cast;
  }
  const int school = SpellSchool(s);
  const int level = SpellLevel(g, s);
  const float most = PointsMax(g, m, school, level);
  if (most < 10) return SheetStep::Cast;
  // The maximum sets the ceiling and the points left lower it: a maximum of 120 with 37 left gives
  // 37, a maximum of 40 with 25 left gives 10. A bound of exactly 1 skips the question and stores
  // 1.
  Ext bound = most > 99 ? 100 : 10;
  const float now = PointsNow(g, m, school, level);
  if (bound > now) bound = now;
  float n = 1;
  if (bound != 1) {
    Blanks(19, 14, 52);
    con::BoxFill(1, 235, 639, 431, 0);
    con::Color(7);
    PrintAt(21, 14, con::Sjis("呪文の効果は何倍にしますか ?"));
    con::Color(6);
    if (s == 24) PrintAt(23, 15, con::Sjis("ＨＰ回復は１ＭＰにつき１００００までです"));
    const float uses = g.GameState[GameState::MemoryUses];
    if (s == 59 && uses > 0) {
      PrintAt(23, 15, con::Sjis("残り使用回数は") + con::NumSingle(uses) + con::Sjis("です"));
    }
    if ((s == 1 || s == 14 || s == 18 || s == 24) && c.pick >= 1 && c.pick <= PartySize(g)) {
      const int target = RosterSlotAt(g, c.pick);
      con::Locate(55, 14);
      con::Print(con::Using("##########@", {g.MemberValues(target, MemberValues::HP), " /"}));
      con::Print(con::NumDouble(g.MemberValues(target, MemberValues::MaxHP)));
    }
    // The bound is a whole number of buttons; points left with a fraction
    // offer the whole ones.
    const int whole = static_cast<int>(con::Int(bound));
    n = c.byKey == 1 ? TypedMultiplier(c, whole) : ButtonChoice(g, c, whole, true);
    if (n == 0) {
      ClearActionArea(0);
      return SheetStep::Start;
    }
  }
  con::BoxFill(1, 235, 639, 431, 0);
  Blanks(0, 14, 79);
  Blanks(0, 15, 79);
  // Member and multiplier share one number: member 3 at 25 times is stored as 3025, and
  // SheetCastSpell gets the 25 back with Mod 1000. The multiplier must therefore stay below 1000;
  // the bound holds it to 100.
  g.PartyCombat(c.slot, PartyCombat::Multiplier) = con::Sng(Ext(m) * 1000 + n);
  return SheetStep::Cast;
}

}  // namespace game::magic
