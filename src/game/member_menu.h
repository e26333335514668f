#pragma once
// The member choice menu: one button per party member, a back button and a
// seventh button that shares the party's gold or resumes the adventure.
//
// On entry GameState PanelPos holds the y pixel that places the buttons,
// MarkedMember a position drawn in red, ChooserExtra 1 for "7 行動再開" and
// CharaFromWalk 1 for no seventh button. On return PanelPos holds the chosen
// position (1..6) or 0; ChooserExtra is 0 after a member, 2 after "行動再開".
#include <string_view>
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game {

// What one key or one click means to the menu.
enum class MenuAction { Ignore, Member, Back, Resume, ShareGold };
struct MenuHit {
  MenuAction action = MenuAction::Ignore;
  int position = 0;  // for Member
};

// Tests' seam: the menu's inputs as the tests of a key and a click need them.
struct MemberMenuState {
  float top;          // GameState PanelPos on entry
  int partySize;
  float chooserExtra;
  float charaFromWalk;
};
MemberMenuState ReadMemberMenuState(const Game& g);

// The menu's buttons: the seventh (without CharaFromWalk 1; its key "7"
// only while CharaFromWalk is 0), back ("0") and one per member (its
// digit), valued as MenuHitOf reads; MenuHitOf(-1) is no hit.
std::vector<Choice> MemberMenuChoices(const MemberMenuState& m);
MenuHit MenuHitOf(int value);

// Draws the menu's buttons (nothing else) and leaves text colour 6.
void DrawMemberMenu(const Game& g);

// Shows the member choice and waits for it; leaves the position (or 0) in GameState PanelPos.
void HYOJI2(Game& g);

}  // namespace game
