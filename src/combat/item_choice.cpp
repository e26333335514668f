// The item command: the member's items listed, one that casts a spell picked.
#include <string>
#include <vector>

#include "combat/command_steps.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/item_pick.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party_combat.h"

namespace game {

using namespace fight;

namespace {

// Going back without a choice wipes the item list and the member's own entry on row 17 + p, then
// returns to the command prompt.
CmdStep LeaveItems(int p) {
  con::BoxFill(134, 104, 500, 316, 0);
  Blanks(70, 17 + p, 8);
  return CmdStep::Prompt;
}

}  // namespace

namespace {

// The rows from x 150.
std::vector<Choice> FightItemRows(int count) { return ItemPickRows(150, count); }

}  // namespace

// Lists the member's eight slots, then asks until an item that casts a spell is picked or the
// member goes back. The spell found is handed on in FightChosenSpell.
CmdStep ItemChoice(Game& g, FightState& f) {
  const int p = Member(f), r = RosterSlotAt(g, p);
  int rows = 0;
  for (int n = 1; n <= 8; ++n) {
    float number = SlotItem(g, r, n);
    if (!SlotIdentified(g.MemberStats(r, MemberStats::SlotFlagsColumn(n)))) number += UnidentifiedOffset;
    // A slot holding 0 and not marked identified comes to exactly UnidentifiedOffset, so it gets
    // no row.
    if (number == UnidentifiedOffset) continue;
    const std::string name = ItemPickName(g, number);
    ++rows;
    // The height follows the slot number, not the count of rows: slot 3 has y 46 and its text at
    // 182.
    const int y = 23 * (n - 1);
    con::DrawText(126, y + 136, " " + std::to_string(n), 15);
    // Index 0 of the rows is the way back, so index n is the button of slot n.
    DrawButton(FightItemRows(8)[static_cast<size_t>(n)]);
    con::DrawText(160, y + 136, name, 13);
  }
  if (rows == 0) return CmdStep::Prompt;
  DrawButton(FightItemRows(0).front());
  con::Color(6);
  PrintAt(50, 6, con::Sjis("戻る"));
  for (;;) {
    con::Color(7);
    PrintAt(19, 6, con::Sjis("どのアイテムを使いますか ?"));
    int n = 0;
    while (n == 0) {
      const std::string key = KeyOrClick(g);
      if (g.GameState[GameState::MouseClicked] != 0) {
        // A negative result is a click beside the buttons; n stays 0 and the wait goes on.
        const int hit = ChoiceOfClick(FightItemRows(rows), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (hit == 0) return LeaveItems(p);
        if (hit > 0) n = hit;
        continue;
      }
      const int v = KeyDigit(key);
      if (v == 0) return LeaveItems(p);
      if (v <= rows) n = v;
    }
    const ItemPropValues props = ItemPropsOf(SlotItem(g, r, n));
    const int spell = UseCode(props[ItemProps::SpellUse]);
    // An item without a usable spell is refused by asking again; the list is still on the screen.
    if (spell == 0 || g.SpellTable(spell, SpellTable::Flags) == 0) continue;
    SetItemCommand(g, p - 1, n);
    // The item is kept by roster slot, while the command above goes by party slot counted from 0.
    f.FightChosenItem[r] = SlotItem(g, r, n);
    con::BoxFill(126, 104, 500, 316, 0);
    f.FightChosenSpell = static_cast<float>(spell);
    return CmdStep::LevelCost;
  }
}

}  // namespace game
