#pragma once
// The list of one character's item slots that the shop menu, selling,
// identifying and the temple's curse removal show.
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game {

namespace ItemListMode {
inline constexpr int CurseRemoval = 0;  // every item, rows as buttons, half prices
inline constexpr int Identify = 1;      // the unidentified items alone, with their fees
inline constexpr int ShopMenu = 2;      // every item from text row 3, no buttons, no prices
inline constexpr int Sell = 3;          // every item; what the shop will not buy in red
}  // namespace ItemListMode

// Clears the window and lists the item slots of roster slot
// GameState CurrentMember as `mode` (an ItemListMode) says; returns the
// number of rows. Outside the shop menu's mode row k (1 to 8) stands on
// text row 2k + 3 with its button from (162, 36k + 49) to (500, 36k + 77).
int MemberItemList(Game& g, int mode);

// The list's back button ("0", valued 0) and its first `count` rows (their
// digits, valued 1..count): the buttons ItemListChoice answers.
std::vector<Choice> TownItemListChoices(int count);
// The back button under a list: "0   戻る" from (162, 385) to (238, 425).
void ItemListBackButton();
// The wait on a list with buttons and the back button: a row's number key or
// a click in its band (x 162 to 500) gives the row (1 to `listed`), "0" or
// the back button 0; anything else waits on.
int ItemListChoice(Game& g, float listed);


}  // namespace game
