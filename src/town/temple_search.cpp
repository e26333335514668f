/*
 * Lists the occupied roster slots on a cleared screen, one row each, then waits for a key or click
 * and goes back to the temple. The last column comes from TemplePlaceText, which turns a member's
 * stored floor and packed position into words. The listing itself only reads member data.
 */
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/panels.h"
#include "town/temple.h"

namespace game {

std::string TemplePlaceText(const Game& g, int s) {
  const float floor = g.MemberStats(s, MemberStats::LeftFloor);
  // Floor 0 means in town, so the position is not unpacked.
  if (floor == 0) return con::Sjis("街にいる");
  const float position = g.MemberStats(s, MemberStats::LeftPosition);
  const int y = PositionY(position);
  const int x = PositionX(position);
  return con::Sjis("地下") + con::NumSingle(floor) + con::Sjis("階  北") + con::NumExpr(y) + con::Sjis(" 東") +
         con::NumExpr(x);
}

Where TempleCharacterSearch(Game& g) {
  con::Cls();
  // The list keeps the colour that the temple menu left (yellow).
  for (int s = 0; s < 20; ++s) {
    const float c = g.MemberStats(s, MemberStats::Condition);
    if (c == Cond::Free) continue;
    // The row follows the slot, not a running count: a free slot 2 leaves row 3 blank.
    const int row = s + 1;
    con::Locate(1, row);
    con::Print(g.MemberNames[s]);
    con::Locate(18, row);
    con::Print(g.ClassNames[ClassOf(g.MemberStats(s, MemberStats::ClassCode))]);
    con::Locate(28, row);
    con::Print(con::Using("#########", {g.MemberValues(s, MemberValues::Level)}));
    con::Locate(41, row);
    con::Print(g.ConditionNames[ListedCondition(c)]);
    con::Locate(51, row);
    con::Print(TemplePlaceText(g, s));
  }
  // Set only after the list, so just the prompt changes colour.
  con::Color(4);
  float counter = 0;
  ArmClick(g);
  BlinkWait(g, 32, 23, kHitAnyKey, kClickLeftButton, counter);
  return Where::Temple;
}

}  // namespace game
