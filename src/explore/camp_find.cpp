// Camp item 4: characters left on the party's square by a wiped-out or
// disbanded party are found and may join, one at a time, in whatever
// condition they were left.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/val.h"
#include "explore/camp_menu.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game {
namespace {

using con::Ext;

std::vector<int> LeftOnThisSquare(const Game& g) {
  std::vector<int> found;
  for (int s = 0; s < 20; ++s)
    if (LeftHere(g, s)) found.push_back(s);
  return found;
}

// The count and the question: true to take characters along.
bool TakeThem(Game& g, int count) {
  con::DrawText(180, 40, con::StrSingle(static_cast<float>(count)) + con::Sjis(" 人見つかりました"), 13, 2, 2);
  con::DrawText(240, 120, con::Sjis("どうしますか ?"), 15);
  Button(180, 176, 344, 209);
  con::DrawText(166, 184, con::Sjis("1  パーティーに加える"), 13);
  Button(384, 176, 532, 209);
  con::DrawText(370, 184, con::Sjis("0  その場に放置する"), 13);
  for (;;) {
    const std::string key = PollKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] != 0) {
      const float x = g.GameState[GameState::MouseX];
      const float y = g.GameState[GameState::MouseY];
      if (y > 175 && y < 210) {
        if (x > 179 && x < 345) return true;
        if (x > 383 && x < 533) return false;
      }
      continue;
    }
    if (key == "0") return false;
    if (key == "1") return true;
  }
}

// The list of those found; the row picked (1..count) or 0 to take nobody more.
int PickFromList(Game& g, const std::vector<int>& found) {
  con::Cls();
  con::Color(6);
  const int n = static_cast<int>(found.size());
  for (int k = 1; k <= n; ++k) {
    Button(172, 18 * k + 72, 308, 18 * k + 89);
    con::Locate(19, k + 4);
    con::Print(con::NumSingle(static_cast<float>(k)) + "  " + g.MemberNames[found[k - 1]]);
  }
  Button(440, 28, 520, 62);
  con::Locate(53, 2);
  con::Print(con::Sjis("0  加えない"));
  con::Color(7);
  con::Locate(29, 2);
  con::Print(con::Sjis("だれを加えますか ?"));
  for (;;) {
    const std::string key = PollKeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] != 0) {
      const float x = g.GameState[GameState::MouseX];
      const float y = g.GameState[GameState::MouseY];
      if (x > 439 && x < 521 && y > 27 && y < 63) return 0;
      if (x > 171 && x < 309)
        for (int k = 1; k <= n; ++k)
          if (y > 18 * k + 71 && y < 18 * k + 90) return k;
      continue;
    }
    if (key == "0") return 0;
    const int k = con::ValChar(key);
    if (k >= 1 && k <= n) return k;
  }
}

}  // namespace

bool LeftHere(const Game& g, int s) {
  // A free slot is nobody, whatever its record still holds.
  if (g.MemberStats(s, MemberStats::Condition) == 0) return false;
  const Ext left = g.MemberStats(s, MemberStats::LeftPosition);
  const Ext here = g.PartyState[PartyState::Position];
  if (g.MemberStats(s, MemberStats::LeftFloor) != g.CurrentFloor) return false;
  if (PositionX(static_cast<float>(left)) != PositionX(static_cast<float>(here))) return false;
  if (PositionY(static_cast<float>(left)) != PositionY(static_cast<float>(here))) return false;
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i)
    if (RosterSlotAt(g, i) == s) return false;
  return true;
}

void FindLeftCharacters(Game& g) {
  if (g.PartyState[PartyState::Count] == 6) return;
  con::Cls();
  con::Color(6);
  std::vector<int> found = LeftOnThisSquare(g);
  if (found.empty()) {
    con::Color(7);
    con::Locate(27, 20);
    con::Print(con::Sjis("だれも見つかりません"));
    TMWAIT(g);
    return;
  }
  if (!TakeThem(g, static_cast<int>(found.size()))) return;
  for (;;) {
    const int k = PickFromList(g, found);
    if (k == 0) return;
    const int size = PartySize(g) + 1;
    g.PartyState[PartyState::Count] = static_cast<float>(size);
    g.PartyState[size] = static_cast<float>(found[k - 1] + 1);
    // The row may still hold the fight values of an earlier member; the
    // camp rebuilds only what follows from the record and the equipment.
    for (int c = 0; c <= PartyCombat::CommandEntered; ++c) g.PartyCombat(size - 1, c) = 0;
    found = LeftOnThisSquare(g);
    if (size == 6 || found.empty()) return;
  }
}

}  // namespace game
