#pragma once
// The action menu under the character sheet: nine actions and "0 戻る" on
// text rows 21 to 23. What the member may do is worked out afresh each time
// the menu is drawn; a refused choice is silent.
#include <string_view>

#include "game/choices.h"
#include "game/game.h"
#include "sheet/chara_locals.h"

namespace game {

struct ActionMenuState {
  int partySize = 1;
  bool canAct = false;          // condition word 1 or 1001
  bool hasSpellPoints = false;  // a level-1 maximum above 0 in either school
  bool hasGold = false;
  bool slot1Empty = true;
  int held = 0;                 // slots that hold something
  int equipped = 0;             // of those, equipped
  bool canIdentify = false;     // the class has both the mage and the priest digit
  bool otherSlot8Item = false;  // party of two: the other member's slot 8 has an item number
  bool otherSlot8Flag = false;  // ... or its identified digit is set
};

ActionMenuState ReadActionMenuState(Game& g, const CharaLocals& c);
// Whether choice 1..9 is drawn as available.
bool ActionAvailable(const ActionMenuState& m, int choice);
// Whether the menu refuses choice 1..9 (not quite the drawn availability).
bool ActionRefused(const ActionMenuState& m, int choice);
void DrawActionMenu(const ActionMenuState& m);
// The menu's buttons, valued 1..9 and 0 for back, with their letters as keys.
ChoiceTable ActionMenuChoices();
// The choice a key makes (0 for every key that names no action).
int ActionMenuKey(std::string_view key);

}  // namespace game
