#include "game/member_menu.h"

#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "game/gold.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/screen_text.h"

namespace game {

MemberMenuState ReadMemberMenuState(const Game& g) {
  return {g.GameState[GameState::PanelPos], PartySize(g),
          g.GameState[GameState::ChooserExtra], g.GameState[GameState::CharaFromWalk]};
}

MenuHit MemberMenuClick(const MemberMenuState& m, float x, float y) {
  const con::Ext p = m.top;
  const bool buttonsSide = 537 < x && x < 611;
  if (m.charaFromWalk != 1 && buttonsSide && p - 6 < y && y < p + 56)
    return {m.chooserExtra == 1 ? MenuAction::Resume : MenuAction::ShareGold, 0};
  if (buttonsSide && p + 59 < y && y < p + 121) return {MenuAction::Back, 0};
  if (x < 126 || x > 514) return {};
  // The row bands are the drawn boxes with their edges; the gap between the
  // two columns goes to the nearer one.
  for (int j = 1; j <= 3; ++j) {
    if (p + 48 * j - 54 < y && y < p + 48 * j - 12) {
      const int position = x > 320 ? j + 3 : j;
      if (position > m.partySize) return {};
      return {MenuAction::Member, position};
    }
  }
  return {};
}

MenuHit MemberMenuKey(const MemberMenuState& m, std::string_view key) {
  if (key == "7" && m.chooserExtra == 1 && m.charaFromWalk == 0) return {MenuAction::Resume, 0};
  if (key == "0") return {MenuAction::Back, 0};
  if (key == "7" && m.charaFromWalk == 0) return {MenuAction::ShareGold, 0};
  if (key.size() == 1 && key[0] >= '1' && key[0] - '0' <= m.partySize)
    return {MenuAction::Member, key[0] - '0'};
  return {};
}

void DrawMemberMenu(const Game& g) {
  con::Color(6);
  const int p = con::CInt(g.GameState[GameState::PanelPos]);
  const int n = PartySize(g);
  const float marked = g.GameState[GameState::MarkedMember];
  for (int k = 1; k <= n; ++k) {
    const int dx = 204 * ((k - 1) / 3);
    const int dy = 48 * ((k - 1) % 3);
    Button(126 + dx, p - 5 + dy, 310 + dx, p + 35 + dy);
    const std::string& name = g.MemberNames[RosterSlotAt(g, k)];
    const std::string label = " " + std::to_string(k) + "    " + name;
    con::DrawText(106 + dx, p + 6 + dy, label, k == marked ? 5 : 13);
  }
  Button(538, p + 60, 610, p + 120);
  con::DrawText(526, p + 81, con::Sjis("0   戻る"), 13);
  if (g.GameState[GameState::CharaFromWalk] != 1) {
    Button(538, p - 5, 610, p + 55);
    const bool resume = g.GameState[GameState::ChooserExtra] == 1;
    con::DrawText(526, p + 16, con::Sjis(resume ? "7 行動再開" : "7 金を分配"), 13);
  }
}

void HYOJI2(Game& g) {
  DrawMemberMenu(g);
  const MemberMenuState m = ReadMemberMenuState(g);
  for (;;) {
    const std::string key = KeyOrClick(g);
    MenuHit hit;
    if (g.GameState[GameState::MouseClicked] != 0) {
      hit = MemberMenuClick(m, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
    } else {
      hit = MemberMenuKey(m, key);
    }
    switch (hit.action) {
      case MenuAction::Member:
        g.GameState[GameState::PanelPos] = static_cast<float>(hit.position);
        g.GameState[GameState::ChooserExtra] = 0;
        return;
      case MenuAction::Back:
        g.GameState[GameState::PanelPos] = 0;
        return;
      case MenuAction::Resume:
        g.GameState[GameState::PanelPos] = 0;
        g.GameState[GameState::ChooserExtra] = 2;
        return;
      case MenuAction::ShareGold:
        GDD(g);
        break;
      case MenuAction::Ignore:
        break;
    }
  }
}

}  // namespace game
