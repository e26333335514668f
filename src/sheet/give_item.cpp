// Giving items, one at a time, to one other member of the party.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/packed.h"
#include "game/party.h"
#include "sheet/actions.h"
#include "sheet/item_lines.h"
#include "sheet/look.h"

namespace game {

namespace {

// Broken items count too, so a member can show 8 / 8 with fewer than eight working items.
int OccupiedSlots(Game& g, int s) {
  int count = 0;
  for (int n = 1; n <= 8; ++n) count += SlotHoldsSomething(g, s, n) ? 1 : 0;
  return count;
}

// The recipients' buttons laid out as the member menu's, at y 295; the gap
// between the two columns goes to the nearer one. Back ("0") is valued 0.
std::vector<Choice> RecipientChoices() {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6"};
  std::vector<Choice> choices{{.box = {538, 295, 610, 355}, .keys = kDigits[0], .value = 0}};
  for (int p = 1; p <= 6; ++p) {
    // Positions fill two columns of three. Position 5 gives dx 204 and dy 48, so its box runs from
    // 330, 343 to 514, 383, while its click area starts further left, at x 321.
    const int dx = 204 * ((p - 1) / 3), dy = 48 * ((p - 1) % 3);
    choices.push_back({.box = {126 + dx, 295 + dy, 310 + dx, 335 + dy}, .keys = kDigits[p], .value = p,
                       .hit = {p <= 3 ? 126 : 321, 295 + dy, p <= 3 ? 320 : 514, 335 + dy}});
  }
  return choices;
}

// The giver and members with eight taken slots appear in colour 5. The giver gets no button, but a
// full member does, and choosing one brings the refusal in GiveItem.
void DrawRecipients(Game& g, int giver) {
  const std::vector<Choice> choices = RecipientChoices();
  con::Color(6);
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    const int dx = 204 * ((p - 1) / 3), dy = 48 * ((p - 1) % 3);
    const int s = RosterSlotAt(g, p);
    const int count = OccupiedSlots(g, s);
    const int colour = (p == giver || count == 8) ? 5 : 13;
    if (p != giver) DrawButton(choices[static_cast<size_t>(p)]);
    con::DrawText(106 + dx, 306 + dy, " " + std::to_string(p) + "    " + g.MemberNames[s], colour);
    con::DrawText(254 + dx, 306 + dy, " " + std::to_string(count) + " / 8", colour);
  }
  DrawButton(choices.front());
  con::DrawText(526, 316, con::Sjis("0   戻る"), 13);
}

// 0 back, 1..6 a position (not yet tested against the party size), -1 nothing.
int RecipientAnswer(Game& g, const std::string& key) {
  const std::vector<Choice> choices = RecipientChoices();
  if (!key.empty()) return ChoiceOfKey(choices, key);
  return ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
}

// The way out for every path of GiveItem: StartGiving cleared the lower sheet rows, so the sheet
// has to be drawn again before the menu returns.
SheetNext Back(Game& g) {
  LOOK(g);
  return SheetNext::Menu;
}

}  // namespace

// Settles the receiver once, then hands over items to that same member until the player goes back,
// nothing unequipped is left or the receiver is full.
SheetNext GiveItem(Game& g, CharaLocals& c) {
  const auto [giverSlot, giver] = StartGiving(g, c);
  const int size = PartySize(g);

  int to;
  if (size == 2) {
    to = RosterSlotAt(g, OtherOfTwo(giver));
    // With only one possible receiver there is nobody else to pick, so a full one ends the action
    // instead of asking again.
    if (FirstFreeItemSlot(g, to) == 0) {
      con::Color(3);
      PrintAt(21, 14, con::Sjis("そのキャラクターはこれ以上持てません"));
      con::Wait(50);
      Blanks(21, 14, 50);
      return Back(g);
    }
  } else {
    con::Color(7);
    PrintAt(29, 12, con::Sjis("誰に渡しますか ?"));
    DrawRecipients(g, giver);
    for (;;) {
      const int answer = RecipientAnswer(g, ReadKeyOrClick(g));
      if (answer == 0) return Back(g);
      // The choices cover six positions whatever the party size, so a click or key for a place
      // beyond the party must be dropped before RosterSlotAt looks it up.
      if (answer < 0 || answer > size) continue;
      if (answer == giver) {
        DrawRecipients(g, giver);
        continue;
      }
      to = RosterSlotAt(g, answer);
      // Leaving the loop only with a free slot found is what makes the first transfer below valid;
      // the test at the end of each round does the same for later ones.
      if (FirstFreeItemSlot(g, to) != 0) break;
      con::Color(3);
      PrintAt(21, 14, con::Sjis("そのキャラクターはこれ以上持てません"));
      con::Wait(50);
      Blanks(21, 14, 50);
      DrawRecipients(g, giver);
    }
  }

  for (;;) {
    Blanks(0, 12, 78);
    con::BoxFill(80, 295, 620, 431, 0);
    ItemChoiceList(g, c);
    // Equipped items cannot be given, so a list made up wholly of them ends the action just as an
    // empty one does.
    if (c.itemCount == 0 || c.itemCount == c.equippedCount) return Back(g);
    int m;
    for (;;) {
      Blanks(17, 12, 35);
      con::Color(7);
      PrintAt(19, 12, con::Sjis("どのアイテムを渡しますか ?"));
      const std::string key = ReadKeyOrClick(g);
      if (key.empty()) {
        m = ChoiceOfClick(ItemListChoices(c.itemCount), g.GameState[GameState::MouseX],
                          g.GameState[GameState::MouseY]);
        if (m == 0) return Back(g);
        if (m < 0) continue;
      } else {
        m = KeyDigit(key);
        if (m == 0) return Back(g);
        if (m > c.itemCount) continue;
      }
      // The list shows equipped items as well, so they are refused here, and the prompt is drawn
      // again on the next pass.
      if (EquippedDigitAboveZero(SlotFlags(g, giverSlot, m))) {
        con::Color(3);
        PrintAt(19, 12, con::Sjis("装備しているアイテムは渡せません"));
        con::Color(6);
        con::Wait(50);
        continue;
      }
      break;
    }

    // The item keeps its own flags: it changes hands, it is not new.
    const int j = FirstFreeItemSlot(g, to);
    // The copy to the receiver must come before the shift below, which overwrites slot m.
    SlotItem(g, to, j) = SlotItem(g, giverSlot, m);
    SlotFlags(g, to, j) = MoveFlags(SlotFlags(g, to, j), SlotFlags(g, giverSlot, m));
    // Closes the gap so that the giver's items stay in consecutive slots and list rows keep
    // matching slot numbers. With m = 3, slots 4 to 8 move to 3 to 7; with m = 8 nothing moves.
    for (int i = m; i <= 7; ++i) {
      SlotItem(g, giverSlot, i) = SlotItem(g, giverSlot, i + 1);
      SlotFlags(g, giverSlot, i) = MoveFlags(SlotFlags(g, giverSlot, i), SlotFlags(g, giverSlot, i + 1));
    }
    // After the shift slot 8 still holds its old contents; left alone, the last item would exist
    // twice.
    SlotItem(g, giverSlot, 8) = 0;
    SlotFlags(g, giverSlot, 8) = WithoutFlags(SlotFlags(g, giverSlot, 8));
    IHYJ(g);
    con::Color(6);
    if (FirstFreeItemSlot(g, to) == 0) return Back(g);
  }
}

}  // namespace game
