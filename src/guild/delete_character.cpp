/*
 * Asks for confirmation and, on a yes, removes the selected character with DeleteFromRoster; a no
 * leads back to the operations menu.
 */
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/choices.h"
#include "guild/roster_rows.h"
#include "guild/train.h"

namespace game::guild {

Place DeleteCharacter(Game& g, TrainLocals& t) {
  const int T = t.TrainSelectedSlot;
  for (int r = 21; r <= 23; ++r) Blanks(0, r, 79);
  if (InLabyrinthParty(g, T)) return Place::OperationsMenu;

  con::DrawText(100, 384, g.MemberNames[T], 13);
  con::DrawText(270, 384, con::Sjis("本当に削除してもいいですか ?"), 15);
  static constexpr Choice kAnswers[] = {
      {.box = {220, 407, 288, 430}, .label = "ＹＥＳ", .col = 230, .row = 411, .scale = 1, .value = 'Y'},
      {.box = {298, 407, 386, 430}, .label = "ＮＯ", .col = 326, .row = 411, .scale = 1, .value = 'N'},
  };
  DrawChoices(kAnswers);
  for (;;) {
    const Input in = WaitChoice(g, t);
    // A click outside both boxes gives 0, which matches neither letter, so the loop waits on.
    const char answer = in.click ? static_cast<char>(ChoiceOfClick(kAnswers, in.x, in.y, 0)) : YesNoOfKey(in.key);
    if (answer == 'N') return Place::OperationsMenu;
    if (answer == 'Y') {
      DeleteFromRoster(g, T);
      // Later characters have moved up by now, so slot T holds someone else or nobody.
      return Place::RosterScreen;
    }
  }
}

}  // namespace game::guild
