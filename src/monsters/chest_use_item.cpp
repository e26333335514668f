#include "monsters/chest_use_item.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/choices.h"
#include "game/item_pick.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "labyrinth/floor_map.h"
#include "monsters/chest.h"
#include "monsters/chest_screen.h"
#include "monsters/trap_effects.h"

namespace game {

using con::Ext;

namespace {

void ClearMenuArea() { con::BoxFill(195, 97, 600, 316, 0); }

// Reading the trap (index 12). Jumps to the chest menu whatever it shows.
void ReadTrap(Game& g, FightState& f) {
  if (OnSpellSealSquare(g)) return;
  con::Locate(30, 9);
  con::Color(6);
  ChestSpellReading(g, f);
}

// The rows from x 230.
std::vector<Choice> ChestItemRows(int count) { return ItemPickRows(230, count); }

}  // namespace

ChestStep ChestUseItem(Game& g, FightState& f) {
  ClearMenuArea();
  bool ask = g.PartyState[PartyState::Count] != 1;
  if (!ask) f.FightChoice = 1;
  for (;; ask = true) {
    if (ask) {
      chest::Question(con::Sjis("誰のアイテムを使いますか ?"));
      f.FightPickMode = 0;
      f.FightChoice = static_cast<float>(PickMember(g, f));
      if (f.FightChoice == 0) return ChestStep::Menu;
      // Only a member able to act handles the chest, as when forcing it.
      if (!chest::AbleAt(g, con::CInt(f.FightChoice))) continue;
      ClearMenuArea();
      chest::EraseQuestion();
    }
    const int slot = RosterSlotAt(g, con::CInt(f.FightChoice));
    auto flags = [&](int k) -> float& { return g.MemberStats(slot, MemberStats::SlotFlagsColumn(k)); };

    int rows = 0;
    for (int k = 1; k <= 8; ++k) {
      const float listed = con::Sng(Ext(SlotItem(g, slot, k)) + (SlotIdentified(flags(k)) ? 0 : 10000));
      if (listed == 10000) continue;
      const std::string name = ItemPickName(g, listed);
      ++rows;
      const int y0 = 134 + 23 * (k - 1);
      con::DrawText(212, y0 + 2, " " + std::to_string(k), 13);
      DrawButton(ChestItemRows(8)[static_cast<size_t>(k)]);
      con::DrawText(240, y0 + 2, name, 13);
    }
    if (rows == 0) continue;
    DrawButton(ChestItemRows(0).front());
    con::Color(6);
    con::Locate(46, 6);
    con::Print(con::Sjis("0   戻る"));
    chest::Question(con::Sjis("どのアイテムを使いますか ?"));

    for (;;) {
      const std::string key = KeyOrClick(g);
      int chosen = 0;
      bool back = false;
      if (g.GameState[GameState::MouseClicked] != 0) {
        const int hit = ChoiceOfClick(ChestItemRows(rows), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (hit < 0) continue;
        back = hit == 0;
        chosen = hit;
      } else {
        const int v = KeyDigit(key);
        if (v == 0) back = true;
        else if (v > rows) continue;
        else chosen = v;
      }
      if (back) {
        ClearMenuArea();
        break;
      }

      const float n = SlotItem(g, slot, chosen);
      const ItemFields fields = DecodeItemNumber(n);
      const int index = fields.scrollIndex;
      // Only the scrolls of the two chest spells act; anything else does
      // nothing and the list waits on.
      if (fields.kind != ItemKind::Scroll || (index != 12 && index != 23)) continue;
      const Ext r = con::Rnd();
      if (UseUpChance(ItemPropsOf(n)[ItemProps::SpellUse]) > r * 100) {
        BreakItem(g, slot, chosen);
      }
      chest::EraseQuestion();
      ClearMenuArea();
      // A square that seals spells stops the scroll; the floor's seal, which
      // stops the disarm spell, does not.
      if (index == 23) return ChestSpellDisarm(g, OnSpellSealSquare(g));
      ReadTrap(g, f);
      return ChestStep::Menu;
    }
  }
}

}  // namespace game
