// Camp item 2: the player names the member for each position in turn; the
// party takes the new order, every member with its whole combat row, only
// once the last position is filled.
#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "explore/camp_menu.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "game/upkeep.h"

namespace game {
namespace {

// Working copy of the choice. PartyState and the PartyCombat rows stay untouched until the last
// position is filled, so a cancel on the way has nothing to undo there. Positions are counted from
// 1 but stored at index p - 1, and a 0 in placedAt means not filled yet.
struct Reorder {
  std::array<std::array<float, 37>, 6> combat{};  // old position p's row in p - 1
  std::array<int, 6> placedAt{};                  // new position p: the old position placed there
  std::array<bool, 6> placed{};                   // old position q: placed already
  int size = 0;
  int filling = 1;                                // the position being filled
};

// Redraws the list without clearing the screen, so each row and button area is blanked before it
// is drawn.
void Draw(Game& g, const Reorder& r) {
  // The 2 is passed whatever position is being filled: it makes the list contain the step-back
  // choice, whose box is needed below even when it is only erased.
  const std::vector<Choice> choices = ReorderChoices(2, r.size);
  con::Color(6);
  for (int k = 1; k <= r.size; ++k) {
    const int m = RosterSlotAt(g, k);
    const int row = 2 * k + 6;
    const Rect& box = ChoiceValued(choices, k).box;
    con::BoxFill(box.x1, box.y1, box.x2, box.y2, 0);
    Blanks(0, row, 62);
    // A member already placed stays listed but loses the button frame.
    if (!r.placed[k - 1]) DrawButton(ChoiceValued(choices, k));
    con::Locate(5, row);
    con::Print(con::NumSingle(static_cast<float>(k)) + "  " + g.MemberNames[m]);
    con::Locate(26, row);
    con::Print(g.ClassNames[ClassOf(g.MemberStats(m, MemberStats::ClassCode))]);
    con::Locate(40, row);
    con::Print(con::Using("##########@", {g.MemberValues(m, MemberValues::HP), " /"}));
    con::Locate(52, row);
    con::Print(con::NumDouble(g.MemberValues(m, MemberValues::MaxHP)));
  }
  DrawButton(ChoiceValued(choices, kReorderCancel));
  con::Locate(50, 4);
  con::Print(con::Sjis("0   中止"));
  const Choice& back = ChoiceValued(choices, kReorderStepBack);
  // While position 1 is being filled there is nothing to step back to, so a button left over from
  // position 2 is wiped instead.
  if (r.filling >= 2) {
    DrawButton(back);
    con::Locate(65, 4);
    con::Print(con::Sjis("9   戻る"));
  } else {
    con::BoxFill(back.box.x1, back.box.y1, back.box.x2, back.box.y2, 0);
    Blanks(65, 4, 10);
  }
  con::Color(7);
  con::Locate(19, 4);
  con::Print(con::NumSingle(static_cast<float>(r.filling)) + con::Sjis("番目は誰にしますか ?"));
}

}  // namespace

// The filling argument only decides whether step back is offered; the member choices depend on
// size alone. The boxes are 36 pixels apart: member 1 answers from y 139 to 166, member 2 from 175
// to 202. The digit table ends at 6, so size must not go above 6.
std::vector<Choice> ReorderChoices(int filling, int size) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6"};
  std::vector<Choice> choices{{.box = {412, 62, 484, 100}, .keys = "0", .value = kReorderCancel}};
  if (filling > 1) choices.push_back({.box = {532, 62, 604, 100}, .keys = "9", .value = kReorderStepBack});
  for (int c = 1; c <= size; ++c)
    choices.push_back({.box = {60, 36 * c + 103, 500, 36 * c + 130}, .keys = kDigits[c], .value = c});
  return choices;
}

void ReorderParty(Game& g) {
  Reorder r;
  con::Cls();
  r.size = PartySize(g);
  for (int p = 1; p <= r.size; ++p) {
    for (int c = 0; c < 37; ++c) r.combat[p - 1][c] = g.PartyCombat(p - 1, c);
    // The old PartyState entries are parked one element higher in GameState, 2 to 7 for a party of
    // six, because the final loop overwrites PartyState in place and would otherwise read entries
    // it has already replaced.
    g.GameState[p + 1] = g.PartyState[p];
  }
  r.filling = 1;
  Draw(g, r);
  for (;;) {
    const std::string key = PollKeyOrClick(g);
    const std::vector<Choice> choices = ReorderChoices(r.filling, r.size);
    const int what = g.GameState[GameState::MouseClicked] != 0
                         ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY],
                                         kReorderIgnored)
                         : ChoiceOfKey(choices, key, kReorderIgnored);
    if (what == kReorderIgnored) continue;
    if (what == kReorderCancel) return;
    // Step back is offered only from position 2 on, so the position returned to has a member to
    // release. Example: while filling 3, filling becomes 2, and the member in placedAt[1] can be
    // chosen again.
    if (what == kReorderStepBack) {
      r.filling -= 1;
      const int c = r.placedAt[r.filling - 1];
      r.placed[c - 1] = false;
      r.placedAt[r.filling - 1] = 0;
      // The name at column 63 lies right of the 62 columns that Draw blanks, so it is removed
      // here.
      Blanks(63, 2 * r.filling + 6, 17);
      Draw(g, r);
      continue;
    }
    const int c = what;
    // A member can be placed only once; this keeps placedAt free of duplicates, so the final copy
    // neither loses nor doubles anyone.
    if (r.placed[c - 1]) continue;
    r.placedAt[r.filling - 1] = c;
    r.placed[c - 1] = true;
    con::Color(7);
    con::Locate(63, 2 * r.filling + 6);
    con::Print(con::NumSingle(static_cast<float>(r.filling)) + " " +
               g.MemberNames[RosterSlotAt(g, c)]);
    r.filling += 1;
    if (r.filling <= r.size) {
      Draw(g, r);
      continue;
    }
    // Filling the last position ends the loop at once, with no further question and no way back.
    break;
  }
  // Slot and combat row move together from the same old position. Example: with placedAt starting
  // 2, 1, position 1 takes GameState[3] and combat[1], both saved from old position 2.
  for (int p = 1; p <= r.size; ++p) {
    const int c = r.placedAt[p - 1];
    g.PartyState[p] = g.GameState[c + 1];
    for (int col = 0; col < 37; ++col) g.PartyCombat(p - 1, col) = r.combat[c - 1][col];
  }
  CCHEC2(g);
  CCHEC3(g);
}

}  // namespace game
