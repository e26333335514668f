// The sheet's spell action: which spell the member casts, from the list of
// its known spells or by its typed name, and consent to a level cost.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "game/choices.h"
#include "magic/sheet_cast.h"
#include "magic/spell_list.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game::magic {

namespace {

// The list's cells from text row 14, and its back button.
constexpr int kListTop = 14;
// The same rectangle is drawn by DrawSpellPrompt and handed to SpellListChoices as the hit box, so
// the button and the area that answers a click move together.
constexpr Rect kBack = {416, 399, 480, 427};

void DrawSpellPrompt() {
  con::DrawText(150, 404, con::Sjis("どの呪文を唱えますか ?"), 15);
  Button(kBack.x1, kBack.y1, kBack.x2, kBack.y2);
  con::DrawText(400, 404, con::Sjis("0   戻る"), 13);
}

// Positions 10 to 30 typed as two digits: 0 cancels.
int TwoDigitEntry(const SheetCast& c) {
  // ReadTwoDigitPosition gives 0 for every answer outside 10 to 30, so a mistyped number gives up
  // the cast just as a deliberate 0 does.
  ShowTwoDigitNumbers(kListTop, c.listCount);
  PrintAt(12, 13, con::Sjis("マウスは使えません　（選択には１０以上の数字を入力してください）"));
  const int position = ReadTwoDigitPosition();
  if (position == 0) return 0;
  Blanks(12, 13, 66);
  return position;
}

SheetStep Cancel() {
  return SheetStep::SheetMenu;
}

// The list's prompt and its wait, until a castable spell is picked.
SheetStep ListPick(Game& g, SheetCast& c) {
  DrawSpellPrompt();
  const std::vector<Choice> choices = SpellListChoices(kListTop, kBack);
  for (;;) {
    int position = 0;
    c.key = KeyOrClick(g);
    c.byKey = c.key.empty() ? 0 : 1;
    if (c.key == "\r" && c.listCount > 9) {
      position = TwoDigitEntry(c);
      if (position == 0) return Cancel();
    } else {
      position = c.key.empty() ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                               : ChoiceOfKey(choices, c.key);
      if (position == 0) return Cancel();
      // Position 0 is the back button, while a negative one means that the key or click matched no
      // choice, so the wait simply goes on.
      if (position < 0) continue;
    }
    c.pick = position;
    const int spell = CastableSpellAt(g, con::CInt(g.GameState[GameState::CurrentMember]),
                                      con::CInt(g.GameState[GameState::SpellSchool]), position);
    // All thirty cells answer, even those with no spell drawn, so the refusal has to happen here.
    // A 0 keeps waiting on the same list.
    if (spell == 0) continue;
    c.spell = spell;
    return SheetStep::LevelQuestion;
  }
}

SheetStep ListRoute(Game& g, SheetCast& c) {
  for (int row = 13; row <= 22; ++row) Blanks(0, row, 80);
  Blanks(0, 23, 79);
  // Both cells carry values into SPS and its answer out again: afterwards a SpellSchool of 9
  // cancels, and SpellListCount holds the number of spells listed, which ListPick needs to decide
  // whether Enter opens the two-digit entry.
  g.GameState[GameState::SpellSchool] = 16;
  g.GameState[GameState::SpellListCount] = 15;
  SPS(g);
  if (g.GameState[GameState::SpellSchool] == 9) return Cancel();
  c.listCount = con::CInt(g.GameState[GameState::SpellListCount]);
  return ListPick(g, c);
}

SheetStep TypedRoute(Game& g, SheetCast& c) {
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  for (;;) {
    Blanks(19, 22, 32);
    con::Color(6);
    PrintAt(10, 23, con::Sjis("中止のときは何も入力せずに Enter Key を押す"));
    con::Color(7);
    con::Locate(19, 22);
    c.key = con::LineInput(con::Sjis("何の呪文を唱えますか ?  "));
    if (c.key.empty()) return SheetStep::Menu;
    // Marking the choice as typed makes ChooseSpellPower ask later for a typed multiplier instead
    // of showing buttons.
    c.byKey = 1;
    const int s = SpellNamed(g, c.key);
    if (!SpellCastableBy(g, m, s)) continue;
    c.spell = s;
    return SheetStep::LevelQuestion;
  }
}

SheetStep LevelQuestion(Game& g, SheetCast& c) {
  // Below 10000 the mark that CostMarks takes from the flags is 0, so nothing needs consent.
  // Otherwise the question overwrites rows 6 to 13, and a refusal goes to SheetStart, where the
  // sheet is drawn again.
  if (g.SpellTable(c.spell, SpellTable::Flags) < 10000) return SheetStep::Usability;
  for (int row = 6; row <= 13; ++row) Blanks(0, row, 80);
  if (AskLevelCost(g)) return SheetStep::Usability;
  return SheetStep::SheetStart;
}

}  // namespace

// AskAgain relies on an earlier Start: ListPick draws only the prompt and uses the list and
// listCount that ListRoute left. That works because SheetCastUsability turns a spell down before
// it clears the action area.
SheetStep ChooseSheetSpell(Game& g, SheetCast& c, SheetStep from) {
  switch (from) {
    case SheetStep::Start: return TypedChoice(g) ? TypedRoute(g, c) : ListRoute(g, c);
    case SheetStep::AskAgain: return TypedChoice(g) ? TypedRoute(g, c) : ListPick(g, c);
    default: return LevelQuestion(g, c);
  }
}

}  // namespace game::magic
