/*
 * Lays out the member choice as a list of valued boxes, draws it, and turns a key or click into an
 * action. Drawing and input build the same list from the same state, so what is shown and what
 * answers agree. Each value packs an action and a position, which MenuHitOf takes apart again.
 * PanelPos carries the menu's y pixel in and the chosen position out, so a caller must set it anew
 * before each showing.
 */
#include "game/member_menu.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/gold.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/screen_text.h"

namespace game {

MemberMenuState ReadMemberMenuState(const Game& g) {
  return {g.GameState[GameState::PanelPos], PartySize(g),
          g.GameState[GameState::ChooserExtra], g.GameState[GameState::CharaFromWalk]};
}

namespace {

// The position takes the units digit and so must stay below 10: Member at position 3 is 1 * 10 + 3
// = 13, which MenuHitOf splits back into 1 and 3.
constexpr int Code(MenuAction a, int position = 0) { return static_cast<int>(a) * 10 + position; }

}  // namespace

std::vector<Choice> MemberMenuChoices(const MemberMenuState& m) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6"};
  const int p = con::CInt(m.top);
  std::vector<Choice> choices;
  // This button goes in first, because DrawMemberMenu takes it from the front of the list under
  // the same condition.
  if (m.charaFromWalk != 1) {
    choices.push_back({.box = {538, p - 5, 610, p + 55}, .keys = m.charaFromWalk == 0 ? "7" : "",
                       .value = Code(m.chooserExtra == 1 ? MenuAction::Resume : MenuAction::ShareGold)});
  }
  choices.push_back({.box = {538, p + 60, 610, p + 120}, .keys = kDigits[0], .value = Code(MenuAction::Back)});
  for (int k = 1; k <= m.partySize && k <= 6; ++k) {
    // Positions fill the left column downwards before the right: position 5 gives dx 204 and dy
    // 48, the middle row of the right column.
    const int dx = 204 * ((k - 1) / 3);
    const int dy = 48 * ((k - 1) % 3);
    // The gap between the two columns goes to the nearer one.
    const int left = k <= 3 ? 126 : 321, right = k <= 3 ? 320 : 514;
    choices.push_back({.box = {126 + dx, p - 5 + dy, 310 + dx, p + 35 + dy}, .keys = kDigits[k],
                       .value = Code(MenuAction::Member, k), .hit = {left, p - 5 + dy, right, p + 35 + dy}});
  }
  return choices;
}

MenuHit MenuHitOf(int value) {
  // A lookup that matched no button gives -1, which becomes the default hit, Ignore.
  if (value < 0) return {};
  return {static_cast<MenuAction>(value / 10), value % 10};
}

void DrawMemberMenu(const Game& g) {
  con::Color(6);
  const int p = con::CInt(g.GameState[GameState::PanelPos]);
  const int n = PartySize(g);
  const float marked = g.GameState[GameState::MarkedMember];
  const std::vector<Choice> choices = MemberMenuChoices(ReadMemberMenuState(g));
  for (int k = 1; k <= n; ++k) {
    const int dx = 204 * ((k - 1) / 3);
    const int dy = 48 * ((k - 1) % 3);
    DrawButton(ChoiceValued(choices, Code(MenuAction::Member, k)));
    const std::string& name = g.MemberNames[RosterSlotAt(g, k)];
    const std::string label = " " + std::to_string(k) + "    " + name;
    con::DrawText(106 + dx, p + 6 + dy, label, k == marked ? 5 : 13);
  }
  DrawButton(ChoiceValued(choices, Code(MenuAction::Back)));
  con::DrawText(526, p + 81, con::Sjis("0   戻る"), 13);
  if (g.GameState[GameState::CharaFromWalk] != 1) {
    DrawButton(choices.front());
    const bool resume = g.GameState[GameState::ChooserExtra] == 1;
    con::DrawText(526, p + 16, con::Sjis(resume ? "7 行動再開" : "7 金を分配"), 13);
  }
}

void HYOJI2(Game& g) {
  DrawMemberMenu(g);
  // Read once before the loop, while PanelPos still holds the y pixel; every way out overwrites it
  // with the answer.
  const MemberMenuState m = ReadMemberMenuState(g);
  for (;;) {
    const std::string key = KeyOrClick(g);
    const std::vector<Choice> choices = MemberMenuChoices(m);
    // KeyOrClick gives an empty key after a click, so MouseClicked decides whether the pixel or
    // the key is looked up.
    const MenuHit hit = MenuHitOf(g.GameState[GameState::MouseClicked] != 0
                                      ? ChoiceOfClick(choices, g.GameState[GameState::MouseX],
                                                      g.GameState[GameState::MouseY])
                                      : ChoiceOfKey(choices, key));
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
        // This leaves only the switch: the loop waits for another choice, and PanelPos is not set
        // here.
        break;
      case MenuAction::Ignore:
        break;
    }
  }
}

}  // namespace game
