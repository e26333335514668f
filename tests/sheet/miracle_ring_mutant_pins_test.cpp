// A ring's miracle worked from the sheet: the rows it clears before the
// miracle, over a screen full of old text.
#include <string>

#include "common/grid_text.h"
#include "console/console.h"
#include "game/items.h"
#include "sheet/chara_locals.h"
#include "sheet/item_powers.h"
#include "sheet_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace miracle_ring_pins {

using MiracleRingPins = SheetFixture;

// Rows 10 to 23 are cleared whole before the miracle, whose own end clears
// only the middle of rows 7 to 21: row 9 keeps its text at both ends. The
// return to town ends the sheet, so nothing is drawn over them after.
TEST_F(MiracleRingPins, TheRingsMiracleClearsEveryRowBelow9) {
  MakeCharacter(0, "アレク", 0, 1, 5, 50);
  Join(0);
  g.PartyState[PartyState::Floor] = 3;
  g.GameState[GameState::NoMapSave] = 1;
  const int ring = FindItem([](Game& game) {
    return Category(game) == 5 && static_cast<int>(game.ItemProps[ItemProps::MiracleUse]) % 100 == 9;
  });
  PutItem(0, 1, static_cast<float>(ring), true, true);
  g.GameState[GameState::CurrentMember] = 0;
  CharaLocals c;
  c.chosenSlot = 1;
  con::Cls();
  testing_support::MarkRows(0, 23, 'x', 'o');
  // Used up never (0 in the hundreds), so that no broken ring is shown over the rows.
  ItemPropValues props = ItemPropsOf(static_cast<float>(ring));
  props[ItemProps::MiracleUse] = 9;
  PowerNext next = PowerNext::Prompt;
  ASSERT_TRUE(RunScript("", [&] { next = MiraclePower(g, c, props); }));
  EXPECT_EQ(next, PowerNext::End);
  EXPECT_EQ(g.PartyState[PartyState::Floor], 0);
  for (int r = 0; r < 24; ++r) {
    if (r == 18) continue;  // the party's one row, drawn again at the end
    std::string row = r < 10 ? testing_support::MarkedRow(r, 'x', 'o') : std::string(80, ' ');
    if (r >= 7 && r <= 9) row.replace(20, 50, 50, ' ');  // the miracle's own end
    EXPECT_EQ(con::GridRow(r), row) << r;
  }
}

}  // namespace miracle_ring_pins
}  // namespace game::testing
