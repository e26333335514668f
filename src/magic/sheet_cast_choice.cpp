// The sheet's spell action: which spell the member casts, from the list of
// its known spells or by its typed name, and consent to a level cost.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/using.h"
#include "magic/sheet_cast.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game::magic {

namespace {

constexpr int kTypedChoice = 2000;  // DefeatedMonsters element of the typed-choice option

void DrawSpellPrompt() {
  con::DrawText(150, 404, con::Sjis("どの呪文を唱えますか ?"), 15);
  Button(416, 399, 480, 427);
  con::DrawText(400, 404, con::Sjis("0   戻る"), 13);
}

// The list position a letter key stands for: "A" 10 .. "U" 30; 0 for none.
int LetterPosition(const std::string& key) {
  if (key.size() != 1) return 0;
  char ch = key[0];
  if (ch >= 'a' && ch <= 'u') ch = static_cast<char>(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'U') return ch - 'A' + 10;
  return 0;
}

// Positions 10 to 30 typed as two digits: 0 cancels.
int TwoDigitEntry(const SheetCast& c) {
  con::Color(6);
  for (int p = 1; p <= c.listCount; ++p) {
    con::Locate(20 * ((p - 1) / 8), 14 + (p - 1) % 8);
    con::Print(p <= 9 ? std::string("  ") : con::Using("##", {p}));
  }
  PrintAt(12, 13, con::Sjis("マウスは使えません　（選択には１０以上の数字を入力してください）"));
  const int tens = KeyDigit(WaitKey());
  if (tens == 0 || tens > 3) return 0;
  const int position = 10 * tens + KeyDigit(WaitKey());
  if (position > 30) return 0;
  Blanks(12, 13, 66);
  return position;
}

SheetStep Cancel() {
  return SheetStep::SheetMenu;
}

// The list's prompt and its wait, until a castable spell is picked.
SheetStep ListPick(Game& g, SheetCast& c) {
  DrawSpellPrompt();
  for (;;) {
    int position = 0;
    c.key = KeyOrClick(g);
    if (c.key.empty()) {
      c.byKey = 0;
      const int x = MouseX(g);
      const int y = MouseY(g);
      if (415 < x && x < 481 && 398 < y && y < 428) return Cancel();
      if (x < 20 || x > 630 || y < 252 || y > 395) continue;
      for (int n = 0; n <= 29 && position == 0; ++n) {
        const int col = n / 8;
        const int row = n % 8;
        if (160 * col + 20 < x && x < 160 * col + 151 && 18 * row + 251 < y && y < 18 * row + 269) {
          c.pick = n;
          position = n + 1;
        }
      }
      if (position == 0) continue;
    } else {
      c.byKey = 1;
      if (c.key == "0") return Cancel();
      if (c.key == "\r" && c.listCount > 9) {
        position = TwoDigitEntry(c);
        if (position == 0) return Cancel();
      } else if ((position = LetterPosition(c.key)) == 0) {
        position = KeyDigit(c.key);
        if (position < 1 || position > 9) continue;
      }
    }
    c.pick = position;
    const int spell = CastableSpellAt(g, con::CInt(g.GameState[GameState::CurrentMember]),
                                      con::CInt(g.GameState[GameState::SpellSchool]), position);
    if (spell == 0) continue;
    c.spell = spell;
    return SheetStep::LevelQuestion;
  }
}

SheetStep ListRoute(Game& g, SheetCast& c) {
  for (int row = 13; row <= 22; ++row) Blanks(0, row, 80);
  Blanks(0, 23, 79);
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
    c.byKey = 1;
    int s = 0;
    for (int n = 1; n <= 60 && s == 0; ++n) {
      if (g.SpellNames[n] == c.key) s = n;
    }
    if (!SpellCastableBy(g, m, s)) continue;
    c.spell = s;
    return SheetStep::LevelQuestion;
  }
}

SheetStep LevelQuestion(Game& g, SheetCast& c) {
  if (g.SpellTable(c.spell, SpellTable::Flags) < 10000) return SheetStep::Usability;
  for (int row = 6; row <= 13; ++row) Blanks(0, row, 80);
  if (AskLevelCost(g)) return SheetStep::Usability;
  return SheetStep::SheetStart;
}

}  // namespace

bool TypedChoice(const Game& g) { return g.DefeatedMonsters[kTypedChoice] == 1; }

SheetStep ChooseSheetSpell(Game& g, SheetCast& c, SheetStep from) {
  switch (from) {
    case SheetStep::Start: return TypedChoice(g) ? TypedRoute(g, c) : ListRoute(g, c);
    case SheetStep::AskAgain: return TypedChoice(g) ? TypedRoute(g, c) : ListPick(g, c);
    default: return LevelQuestion(g, c);
  }
}

}  // namespace game::magic
