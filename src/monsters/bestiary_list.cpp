// KIROKU: the pages of the book. A page is built by scanning DefeatedMonsters
// in ascending monster id; a full page stops (or is passed over while pages
// are being skipped), the end of the book shows the last page.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/mouse.h"
#include "monsters/bestiary.h"
#include "monsters/mname.h"

namespace game {

using con::Ext;

bool MonsterDefeated(const Game& g, int id) {
  const Ext v = g.DefeatedMonsters[id / kBestiaryBits];
  return con::Mod(con::Int(v / Ext(1 << (id % kBestiaryBits))), 2) == 1;
}

void MarkMonsterDefeated(Game& g, int id) {
  if (MonsterDefeated(g, id)) return;
  float& v = g.DefeatedMonsters[id / kBestiaryBits];
  v = con::Sng(Ext(v) + (1 << (id % kBestiaryBits)));
}

namespace {

enum class Stop { PageFull, BookEnd };

void DrawEntry(const BestiaryState& b, int p, const std::string& name) {
  const int c = p / 20, r = p % 20;
  con::Box(320 * c + 44, 18 * r + 18, 320 * c + 319, 18 * r + 35, 15);
  con::BoxFill(320 * c + 45, 18 * r + 19, 320 * c + 318, 18 * r + 34, 1);
  con::Color(7);
  con::Locate(40 * c, r + 1);
  con::Print(con::Using("#####", {con::UsingItem(b.Number)}));
  con::Color(6);
  con::Locate(40 * c + 6, r + 1);
  con::Print(name.substr(0, 34));
}

// Walks the book from (b.Word, b.Bit), the bit itself included: each
// defeated monster takes the next place p on the page (its index set, then
// `each(p, id)`); stops at the 40th entry of the page (b.Word and b.Bit at
// that entry) or at the end of the book.
template <class Each>
Stop Walk(const Game& g, BestiaryState& b, Each each) {
  for (int w = con::CInt(b.Word); w < kBestiaryWords; ++w, b.Bit = 0) {
    b.Word = static_cast<float>(w);
    if (g.DefeatedMonsters[w] == 0) continue;
    for (int bit = con::CInt(b.Bit); bit < kBestiaryBits; ++bit) {
      b.Bit = static_cast<float>(bit);
      if (!MonsterDefeated(g, w * kBestiaryBits + bit)) continue;
      const int p = con::CInt(b.OnPage);
      b.Index(p, 0) = static_cast<float>(w);
      b.Index(p, 1) = static_cast<float>(bit);
      each(p, w * kBestiaryBits + bit);
      b.Number += 1;
      b.OnPage += 1;
      if (b.OnPage == kBestiaryPage) return Stop::PageFull;
    }
  }
  return Stop::BookEnd;
}

// The page from (b.Word, b.Bit), each entry named and drawn.
Stop Scan(Game& g, BestiaryState& b) {
  return Walk(g, b, [&](int p, int id) { DrawEntry(b, p, MonsterNamesOf(g, id).full); });
}

// A page that will be passed over, counted as Scan would go through it but
// neither named nor drawn. When the book ends within it, it is the page
// shown after all: b is put back and false returned, for Scan to draw it.
bool PassOver(const Game& g, BestiaryState& b) {
  const BestiaryState before = b;
  if (Walk(g, b, [](int, int) {}) == Stop::PageFull) return true;
  b = before;
  return false;
}

void NextBit(BestiaryState& b) {
  b.Bit += 1;
  if (b.Bit >= kBestiaryBits) {
    b.Bit = 0;
    b.Word += 1;
  }
}

constexpr int kLeave = 1000;
constexpr int kNext = 2000;  // + the pages a key skips

// A page's choices: its buttons (a full page's "next" and "back" with their
// keys, the last page's "back") and its entries p, valued p. The entries are
// text lines; each answers in its band. The buttons answer everything below
// them, and the last page's button up to x 480, where the area cleared for it
// ends.
std::vector<Choice> PageChoices(const BestiaryState& b, bool full) {
  std::vector<Choice> choices;
  if (full) {
    choices.push_back({.box = {168, 390, 276, 431}, .keys = "1Nn", .value = kNext, .hit = {168, 390, 276, kOpenEdge}});
    choices.push_back({.keys = "2Tt", .value = kNext + 10, .hit = kNowhere});
    choices.push_back({.keys = "3Hh", .value = kNext + 100, .hit = kNowhere});
    choices.push_back({.box = {372, 390, 480, 431}, .keys = "0Ee", .value = kLeave, .hit = {372, 390, 480, kOpenEdge}});
  } else {
    choices.push_back({.box = {180, 388, 460, 431}, .value = kLeave, .hit = {180, 388, 480, kOpenEdge}});
  }
  for (int p = 0; p < con::CInt(b.OnPage); ++p) {
    const int c = p / 20, r = p % 20;
    choices.push_back({.value = p, .hit = {320 * c + 44, 18 * r + 18, 320 * c + 318, 18 * r + 35}});
  }
  return choices;
}

std::string WaitKeyOrClick(Game& g) {
  ArmClick(g);
  std::string key;
  do {
    key = con::Inkey();
    con::WaitForInput();
  } while (key.empty() && g.GameState[GameState::MouseClicked] == 0);
  return key;
}

void DrawFullPageButtons(const BestiaryState& b) {
  const std::vector<Choice> choices = PageChoices(b, true);
  DrawButton(ChoiceValued(choices, kNext));
  con::DrawText(156, 401, con::Sjis("1   次を見る    (N)"), 13);
  DrawButton(ChoiceValued(choices, kLeave));
  con::DrawText(360, 401, con::Sjis("0     戻る      (E)"), 13);
}

void DrawLastPageButton(const BestiaryState& b) {
  con::BoxFill(180, 388, 480, 431, 0);
  DrawButton(ChoiceValued(PageChoices(b, false), kLeave));
  con::Color(6);
  con::DrawText(296, 392, con::Sjis("戻る"), 13, 2, 2);
}

// What the player chose on a page.
enum class PageChoice { Next, Leave, Entry };

PageChoice FullPageChoice(Game& g, BestiaryState& b) {
  for (;;) {
    const std::string key = WaitKeyOrClick(g);
    const std::vector<Choice> choices = PageChoices(b, true);
    if (g.GameState[GameState::MouseClicked] != 0) {
      const int hit = ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
      if (hit == kNext) {
        con::Cls();
        return PageChoice::Next;
      }
      if (hit == kLeave) return PageChoice::Leave;
      if (hit >= 0) {
        b.Choice = static_cast<float>(hit);
        return PageChoice::Entry;
      }
      continue;
    }
    con::ClickEvent(false);
    const int chosen = ChoiceOfKey(choices, key);
    if (chosen == kLeave) return PageChoice::Leave;
    if (chosen < kNext) continue;
    con::Cls();
    b.Skip = static_cast<float>(chosen - kNext);
    return PageChoice::Next;
  }
}

PageChoice LastPageChoice(Game& g, BestiaryState& b) {
  for (;;) {
    WaitKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] == 0) {
      con::ClickEvent(false);
      return PageChoice::Leave;
    }
    const int hit = ChoiceOfClick(PageChoices(b, false), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
    if (hit == kLeave) return PageChoice::Leave;
    if (hit >= 0) {
      b.Choice = static_cast<float>(hit);
      return PageChoice::Entry;
    }
  }
}

}  // namespace

void KIROKU(Game& g) {
  BestiaryState b;
  con::Cls();
  b.Number = 1;
  for (;;) {
    PageChoice choice;
    // A page that is passed over is only counted: the screen is already clear.
    if (b.Skip > 1 && PassOver(g, b)) {
      b.Skip -= 1;
      b.OnPage = 0;
      NextBit(b);
      continue;
    }
    if (Scan(g, b) == Stop::PageFull) {
      b.Skip -= 1;
      if (b.Skip > 0) {
        con::Cls();
        b.OnPage = 0;
        NextBit(b);
        continue;
      }
      if (b.Skip < 0) b.Skip = 0;
      DrawFullPageButtons(b);
      choice = FullPageChoice(g, b);
    } else {
      DrawLastPageButton(b);
      choice = LastPageChoice(g, b);
    }
    if (choice == PageChoice::Leave) return;
    if (choice == PageChoice::Next) {
      b.OnPage = 0;
      NextBit(b);
      continue;
    }
    // The detail page, then the same page again from its first entry.
    BestiaryDetailPage(g, b);
    b.Number -= b.OnPage;
    b.OnPage = 0;
    b.Word = b.Index(0, 0);
    b.Bit = b.Index(0, 1);
  }
}

}  // namespace game
