// Giving items, one at a time, to one other member of the party.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "game/item_lines.h"
#include "game/packed.h"
#include "game/party.h"
#include "sheet/actions.h"
#include "sheet/look.h"

namespace game {

namespace {

int OccupiedSlots(Game& g, int s) {
  int count = 0;
  for (int n = 1; n <= 8; ++n) count += SlotHoldsSomething(g, s, n) ? 1 : 0;
  return count;
}

void DrawRecipients(Game& g, int giver) {
  con::Color(6);
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    const int dx = 204 * ((p - 1) / 3), dy = 48 * ((p - 1) % 3);
    const int s = RosterSlotAt(g, p);
    const int count = OccupiedSlots(g, s);
    const int colour = (p == giver || count == 8) ? 5 : 13;
    if (p != giver) Button(126 + dx, 295 + dy, 310 + dx, 335 + dy);
    con::DrawText(106 + dx, 306 + dy, " " + std::to_string(p) + "    " + g.MemberNames[s], colour);
    con::DrawText(254 + dx, 306 + dy, " " + std::to_string(count) + " / 8", colour);
  }
  Button(538, 295, 610, 355);
  con::DrawText(526, 316, con::Sjis("0   戻る"), 13);
}

// 0 back, 1..6 a position (not yet tested against the party size), -1 nothing.
int RecipientAnswer(Game& g, const std::string& key) {
  if (!key.empty()) {
    if (key == "0") return 0;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') return key[0] - '0';
    return -1;
  }
  const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
  if (x >= 538 && x <= 610 && y >= 295 && y <= 355) return 0;
  int column;
  if (x >= 126 && x <= 320) {
    column = 0;
  } else if (x >= 321 && x <= 514) {
    column = 1;
  } else {
    return -1;
  }
  for (int r = 0; r < 3; ++r)
    if (y >= 295 + 48 * r && y <= 335 + 48 * r) return 1 + r + 3 * column;
  return -1;
}

SheetNext Back(Game& g) {
  LOOK(g);
  return SheetNext::Menu;
}

}  // namespace

SheetNext GiveItem(Game& g, CharaLocals& c) {
  const int giverSlot = con::CInt(g.GameState[GameState::CurrentMember]);
  const int giver = c.sheetMemberRow + 1;
  const int size = PartySize(g);
  for (int row = 10; row <= 20; ++row) Blanks(0, row, 80);

  int to;
  if (size == 2) {
    to = RosterSlotAt(g, 3 - giver);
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
      if (answer < 0 || answer > size) continue;
      if (answer == giver) {
        DrawRecipients(g, giver);
        continue;
      }
      to = RosterSlotAt(g, answer);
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
    if (c.itemCount == 0 || c.itemCount == c.equippedCount) return Back(g);
    int m;
    for (;;) {
      Blanks(17, 12, 35);
      con::Color(7);
      PrintAt(19, 12, con::Sjis("どのアイテムを渡しますか ?"));
      const std::string key = ReadKeyOrClick(g);
      if (key.empty()) {
        const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
        if (x >= 540 && x <= 604 && y >= 240 && y <= 283) return Back(g);
        m = 0;
        if (x >= 152 && x <= 500)
          for (int k = 1; k <= c.itemCount; ++k)
            if (y >= 24 * k + 216 && y <= 24 * k + 239) m = k;
        if (m == 0) continue;
      } else {
        m = KeyValue(key);
        if (m == 0) return Back(g);
        if (m > c.itemCount) continue;
      }
      if (Digit(SlotFlags(g, giverSlot, m), 3) > 0) {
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
    SlotItem(g, to, j) = SlotItem(g, giverSlot, m);
    SlotFlags(g, to, j) = MoveFlags(SlotFlags(g, to, j), SlotFlags(g, giverSlot, m));
    for (int i = m; i <= 7; ++i) {
      SlotItem(g, giverSlot, i) = SlotItem(g, giverSlot, i + 1);
      SlotFlags(g, giverSlot, i) = MoveFlags(SlotFlags(g, giverSlot, i), SlotFlags(g, giverSlot, i + 1));
    }
    SlotItem(g, giverSlot, 8) = 0;
    SlotFlags(g, giverSlot, 8) = con::Sng(con::Mod(SlotFlags(g, giverSlot, 8), 100));
    IHYJ(g);
    con::Color(6);
    if (FirstFreeItemSlot(g, to) == 0) return Back(g);
  }
}

}  // namespace game
