#include "console/console.h"
#include "console/cp932.h"
#include "guild/roster_rows.h"
#include "guild/train.h"

namespace game::guild {

Place DeleteCharacter(Game& g, TrainLocals& t) {
  const int T = t.TrainSelectedSlot;
  for (int r = 21; r <= 23; ++r) Blanks(0, r, 79);
  if (InLabyrinthParty(g, T)) return Place::OperationsMenu;

  con::DrawText(100, 384, g.MemberNames[T], 13);
  con::DrawText(270, 384, con::Sjis("本当に削除してもいいですか ?"), 15);
  Button(220, 407, 288, 430);
  con::DrawText(230, 411, con::Sjis("ＹＥＳ"), 13);
  Button(298, 407, 386, 430);
  con::DrawText(326, 411, con::Sjis("ＮＯ"), 13);
  for (;;) {
    const Input in = WaitChoice(g, t);
    int answer = 0;  // 1 yes, 2 no
    if (in.click) {
      if (in.x < 220 || in.x > 386 || in.y < 407 || in.y > 430) continue;
      if (in.x > 297) answer = 2;
      else if (in.x < 289) answer = 1;
    } else if (in.key == "Y" || in.key == "y" || in.key == "5" || in.key == "+") {
      answer = 1;
    } else if (in.key == "N" || in.key == "n" || in.key == "0" || in.key == "-") {
      answer = 2;
    }
    if (answer == 2) return Place::OperationsMenu;
    if (answer == 1) {
      DeleteFromRoster(g, T);
      return Place::RosterScreen;
    }
  }
}

}  // namespace game::guild
