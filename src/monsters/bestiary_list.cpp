// KIROKU: the pages of the book. A page is built by scanning DefeatedMonsters
// in ascending monster id; a full page stops (or is passed over while pages
// are being skipped), the end of the book shows the last page.
#include <cstdio>

#include "console/console.h"
#include "console/cp932.h"
#include "console/using.h"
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

void DrawEntry(Game& g, const BestiaryState& b, int p) {
  const int c = p / 20, r = p % 20;
  con::Box(320 * c + 44, 18 * r + 18, 320 * c + 319, 18 * r + 35, 15);
  con::BoxFill(320 * c + 45, 18 * r + 19, 320 * c + 318, 18 * r + 34, 1);
  con::Color(7);
  con::Locate(40 * c, r + 1);
  con::Print(con::Using("#####", {con::UsingItem(b.Number)}));
  con::Color(6);
  con::Locate(40 * c + 6, r + 1);
  con::Print(g.GroupNames(0, 0).substr(0, 34));
}

// Scans from (b.Word, b.Bit), the bit itself included, drawing each entry;
// stops at the 40th entry of the page (b.Word and b.Bit at that entry) or at
// the end of the book.
Stop Scan(Game& g, BestiaryState& b) {
  for (int w = con::CInt(b.Word); w < kBestiaryWords; ++w, b.Bit = 0) {
    b.Word = static_cast<float>(w);
    if (g.DefeatedMonsters[w] == 0) continue;
    for (int bit = con::CInt(b.Bit); bit < kBestiaryBits; ++bit) {
      b.Bit = static_cast<float>(bit);
      if (!MonsterDefeated(g, w * kBestiaryBits + bit)) continue;
      const int p = con::CInt(b.OnPage);
      b.Index(p, 0) = static_cast<float>(w);
      b.Index(p, 1) = static_cast<float>(bit);
      g.GameState[GameState::MonsterIdArg] = static_cast<float>(w * kBestiaryBits + bit);
      MNAME(g);
      DrawEntry(g, b, p);
      b.Number += 1;
      b.OnPage += 1;
      if (b.OnPage == kBestiaryPage) return Stop::PageFull;
    }
  }
  return Stop::BookEnd;
}

// A page that will be passed over, counted as Scan would go through it but
// neither named nor drawn; its last entry is named, as the scan would leave
// it. When the book ends within it, it is the page shown after all: b and
// the monster argument are put back and false returned, for Scan to draw it.
bool PassOver(Game& g, BestiaryState& b) {
  const BestiaryState before = b;
  const float idArg = g.GameState[GameState::MonsterIdArg];
  for (int w = con::CInt(b.Word); w < kBestiaryWords; ++w, b.Bit = 0) {
    b.Word = static_cast<float>(w);
    if (g.DefeatedMonsters[w] == 0) continue;
    for (int bit = con::CInt(b.Bit); bit < kBestiaryBits; ++bit) {
      b.Bit = static_cast<float>(bit);
      if (!MonsterDefeated(g, w * kBestiaryBits + bit)) continue;
      const int p = con::CInt(b.OnPage);
      b.Index(p, 0) = static_cast<float>(w);
      b.Index(p, 1) = static_cast<float>(bit);
      g.GameState[GameState::MonsterIdArg] = static_cast<float>(w * kBestiaryBits + bit);
      b.Number += 1;
      b.OnPage += 1;
      if (b.OnPage == kBestiaryPage) {
        MNAME(g);
        return true;
      }
    }
  }
  b = before;
  g.GameState[GameState::MonsterIdArg] = idArg;
  return false;
}

void NextBit(BestiaryState& b) {
  b.Bit += 1;
  if (b.Bit >= kBestiaryBits) {
    b.Bit = 0;
    b.Word += 1;
  }
}

// The entry whose box holds the click, or -1.
int EntryAt(const BestiaryState& b, float x, float y) {
  for (int p = 0; p < con::CInt(b.OnPage); ++p) {
    const int c = p / 20, r = p % 20;
    if (x > 320 * c + 43 && x < 320 * c + 319 && y > 18 * r + 17 && y < 18 * r + 36) return p;
  }
  return -1;
}

std::string WaitKeyOrClick(Game& g) {
  ArmClick(g);
  std::string key;
  do {
    key = con::Inkey();
    con::Wait(1);
  } while (key.empty() && g.GameState[GameState::MouseClicked] == 0);
  return key;
}

void DrawFullPageButtons() {
  con::Box(168, 390, 276, 431, 15);
  con::BoxFill(169, 391, 275, 430, 1);
  con::DrawText(156, 401, con::Sjis("1   次を見る    (N)"), 13);
  con::Box(372, 390, 480, 431, 15);
  con::BoxFill(373, 391, 479, 430, 1);
  con::DrawText(360, 401, con::Sjis("0     戻る      (E)"), 13);
}

void DrawLastPageButton() {
  con::BoxFill(180, 388, 480, 431, 0);
  con::Box(180, 388, 460, 431, 15);
  con::BoxFill(181, 389, 459, 430, 1);
  con::Color(6);
  con::DrawText(296, 392, con::Sjis("戻る"), 13, 2, 2);
}

// What the player chose on a page.
enum class Choice { Next, Leave, Entry };

Choice FullPageChoice(Game& g, BestiaryState& b) {
  for (;;) {
    const std::string key = WaitKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] != 0) {
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (x > 167 && x < 277 && y > 389) {
        con::Cls();
        return Choice::Next;
      }
      if (x > 371 && x < 481 && y > 389) return Choice::Leave;
      const int p = EntryAt(b, x, y);
      if (p >= 0) {
        b.Choice = static_cast<float>(p);
        return Choice::Entry;
      }
      continue;
    }
    con::ClickEvent(false);
    const char k = key[0];
    if (k == '0' || k == 'E' || k == 'e') return Choice::Leave;
    float skip = -1;
    if (k == '1' || k == 'N' || k == 'n') skip = 0;
    if (k == '2' || k == 'T' || k == 't') skip = 10;
    if (k == '3' || k == 'H' || k == 'h') skip = 100;
    if (skip < 0) continue;
    con::Cls();
    b.Skip = skip;
    return Choice::Next;
  }
}

Choice LastPageChoice(Game& g, BestiaryState& b) {
  for (;;) {
    WaitKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] == 0) {
      con::ClickEvent(false);
      return Choice::Leave;
    }
    const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
    if (x > 179 && x < 481 && y > 387) return Choice::Leave;
    const int p = EntryAt(b, x, y);
    if (p >= 0) {
      b.Choice = static_cast<float>(p);
      return Choice::Entry;
    }
  }
}

}  // namespace

void KIROKU(Game& g) {
  BestiaryState b;
  con::Cls();
  g.GameState[GameState::MonsterGroupArg] = 0;
  b.Number = 1;
  for (;;) {
    Choice choice;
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
      DrawFullPageButtons();
      choice = FullPageChoice(g, b);
    } else {
      DrawLastPageButton();
      choice = LastPageChoice(g, b);
    }
    if (choice == Choice::Leave) return;
    if (choice == Choice::Next) {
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
