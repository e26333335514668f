// Camp item 2: the player names the member for each position in turn; the
// party takes the new order, every member with its whole combat row, only
// once the last position is filled.
#include <array>
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/using.h"
#include "console/val.h"
#include "explore/camp_menu.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "game/upkeep.h"

namespace game {
namespace {

struct Reorder {
  std::array<std::array<float, 37>, 6> combat{};  // old position p's row in p - 1
  std::array<int, 6> placedAt{};                  // new position p: the old position placed there
  std::array<bool, 6> placed{};                   // old position q: placed already
  int size = 0;
  int filling = 1;                                // the position being filled
};

void Draw(Game& g, const Reorder& r) {
  con::Color(6);
  for (int k = 1; k <= r.size; ++k) {
    const int m = RosterSlotAt(g, k);
    const int row = 2 * k + 6;
    con::BoxFill(60, 36 * k + 103, 500, 36 * k + 130, 0);
    Blanks(0, row, 62);
    if (!r.placed[k - 1]) {
      Button(60, 36 * k + 103, 500, 36 * k + 130);
    }
    con::Locate(5, row);
    con::Print(con::NumSingle(static_cast<float>(k)) + "  " + g.MemberNames[m]);
    con::Locate(26, row);
    con::Print(g.ClassNames[con::CInt(con::Mod(g.MemberStats(m, MemberStats::ClassCode), 100))]);
    con::Locate(40, row);
    con::Print(con::Using("##########@", {g.MemberValues(m, MemberValues::HP), " /"}));
    con::Locate(52, row);
    con::Print(con::NumDouble(g.MemberValues(m, MemberValues::MaxHP)));
  }
  Button(412, 62, 484, 100);
  con::Locate(50, 4);
  con::Print(con::Sjis("0   中止"));
  if (r.filling >= 2) {
    Button(532, 62, 604, 100);
    con::Locate(65, 4);
    con::Print(con::Sjis("9   戻る"));
  } else {
    con::BoxFill(532, 62, 604, 100, 0);
    Blanks(65, 4, 10);
  }
  con::Color(7);
  con::Locate(19, 4);
  con::Print(con::NumSingle(static_cast<float>(r.filling)) + con::Sjis("番目は誰にしますか ?"));
}

}  // namespace

int ReorderClick(float x, float y, int filling, int size) {
  if (x > 411 && x < 485 && y > 61 && y < 101) return kReorderCancel;
  if (x > 531 && x < 605 && y > 61 && y < 101 && filling > 1) return kReorderStepBack;
  if (x < 60 || x > 500) return kReorderIgnored;
  for (int c = 1; c <= size; ++c)
    if (y > 36 * c + 102 && y < 36 * c + 131) return c;
  return kReorderIgnored;
}

int ReorderKey(const std::string& key, int filling, int size) {
  if (key == "0") return kReorderCancel;
  const int v = con::ValChar(key);
  if (v == 9 && filling > 1) return kReorderStepBack;
  if (v < 1 || v > size) return kReorderIgnored;
  return v;
}

void ReorderParty(Game& g) {
  Reorder r;
  con::Cls();
  r.size = PartySize(g);
  for (int p = 1; p <= r.size; ++p) {
    for (int c = 0; c < 37; ++c) r.combat[p - 1][c] = g.PartyCombat(p - 1, c);
    g.GameState[p + 1] = g.PartyState[p];
  }
  r.filling = 1;
  Draw(g, r);
  for (;;) {
    const std::string key = PollKeyOrClick(g);
    int what;
    if (g.GameState[GameState::MouseClicked] != 0) {
      what = ReorderClick(g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], r.filling, r.size);
    } else {
      what = ReorderKey(key, r.filling, r.size);
    }
    if (what == kReorderIgnored) continue;
    if (what == kReorderCancel) return;
    if (what == kReorderStepBack) {
      r.filling -= 1;
      const int c = r.placedAt[r.filling - 1];
      r.placed[c - 1] = false;
      r.placedAt[r.filling - 1] = 0;
      Blanks(63, 2 * r.filling + 6, 17);
      Draw(g, r);
      continue;
    }
    const int c = what;
    if (r.placed[c - 1]) continue;
    r.placedAt[r.filling - 1] = c;
    r.placed[c - 1] = true;
    con::Color(7);
    con::Locate(63, 2 * r.filling + 6);
    con::Print(con::NumSingle(static_cast<float>(r.filling)) + " " +
               g.MemberNames[RosterSlotAt(g, c)]);
    r.filling += 1;
    if (r.filling <= r.size) {
      Draw(g, r);
      continue;
    }
    break;
  }
  for (int p = 1; p <= r.size; ++p) {
    const int c = r.placedAt[p - 1];
    g.PartyState[p] = g.GameState[c + 1];
    for (int col = 0; col < 37; ++col) g.PartyCombat(p - 1, col) = r.combat[c - 1][col];
  }
  CCHEC2(g);
  CCHEC3(g);
}

}  // namespace game
