#pragma once
// What the character actions share while CHARA runs: the member on the
// sheet, the action chosen, the item list's counts, and the small screen
// helpers every action uses (buttons, blank rows, the key-or-click wait).
#include <string>

#include "game/game.h"
#include "game/mouse.h"
#include "game/screen_text.h"

namespace game {

// CHARA's own values for one call; its actions run inside the same call.
struct CharaLocals {
  bool preset = false;     // the caller named the member: "0" ends CHARA
  int sheetMemberRow = 0;  // party position - 1 of the member on the sheet
  int actionChoice = 0;    // 1..9 chosen in the action menu (0 back)
  int itemCount = 0;       // rows of the last item list
  int equippedCount = 0;   // of those, how many are equipped
  int chosenSlot = 0;      // the item slot an action works on (1..8)
};

// Where an action goes when it is done.
enum class SheetNext { Menu, End };

// ---- Item slots of roster slot s (n = 1..8) ---------------------------------------
inline float& SlotFlags(Game& g, int s, int n) { return g.MemberStats(s, MemberStats::SlotFlagsColumn(n)); }
// Item number above 0, or any flag digit: a broken item holds its slot too.
bool SlotHoldsSomething(Game& g, int s, int n);

}  // namespace game
