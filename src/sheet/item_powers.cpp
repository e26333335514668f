#include "sheet/item_powers.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/rare_items.h"
#include "magic/spells.h"
#include "sheet/actions.h"
#include "sheet/item_lines.h"
#include "sheet/look.h"

namespace game {

using con::Ext;

namespace {

void FlashWindow(int colour, std::string_view message) {
  con::BoxFill(0, 0, 639, 431, colour);
  con::BoxFill(147, 186, 500, 228, 0);
  PrintAt(20, 11, message);
}

// Every item of every member that has a number becomes identified.
void RodIdentifiesParty(Game& g) {
  const int m = PartySize(g);
  for (int p = 1; p <= m; ++p) {
    const int s = RosterSlotAt(g, p);
    for (int j = 1; j <= 8; ++j) {
      if (SlotItem(g, s, j) == 0) continue;
      SlotFlags(g, s, j) = MarkIdentified(SlotFlags(g, s, j));
    }
  }
}

// The flash stays until a key or a click, whatever the message time.
SheetNext EndOfSpecialItem(Game& g, CharaLocals& c) {
  ForcedWait(g);
  con::Cls();
  BreakChosenItem(g, c);
  IHYJ(g);
  LOOK(g);
  return SheetNext::Menu;
}

PowerNext UseUpRoll(Game& g, CharaLocals& c, Ext u) {
  if (UseUpChance(u) > static_cast<Ext>(con::Rnd()) * 100) {
    BreakChosenItem(g, c);
    IHYJ(g);
  }
  if (g.GameState[GameState::CellOrMiracle] == 9) return PowerNext::End;
  LOOK(g);
  return PowerNext::Menu;
}

bool RefusedCode(const Game& g) {
  return MiracleIdleOutsideFight(g, con::CInt(g.GameState[GameState::CellOrMiracle]));
}

// The party position (1..6) of roster slot r, 0 outside the party.
int PartyPositionOf(const Game& g, int r) {
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p)
    if (static_cast<Ext>(g.PartyState[PartyState::Members + p - 1]) - 1 == r) return p;
  return 0;
}

// Said where the item prompt stands, as the other refusals of the item list are.
void RefuseMiracleHere() {
  con::Color(3);
  PrintAt(21, 12, con::Sjis("この場所では効果がない"));
  con::Wait(30);
  Blanks(21, 12, 42);
  con::Color(7);
}

void PerformMiracle(Game& g, int wearer) {
  for (int row = 14; row <= 19; ++row) Blanks(19, row, 60);
  WorkMiracle(g, wearer);
}

}  // namespace

int StoneColour(float item, bool identified) {
  const int k = static_cast<int>(item) - FirstStone;
  return identified ? k : DrawStoneColour(k);
}

SheetNext SpecialItemPower(Game& g, CharaLocals& c) {
  if (g.PartyState[PartyState::Floor] == 0) {
    LOOK(g);
    return SheetNext::Menu;
  }
  Blanks(21, 12, 50);
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  const float n = SlotItem(g, s, c.chosenSlot);
  if (n == MysticRod) {
    for (int k = 0; k < kStoneColours; ++k) {
      FlashWindow(StoneFlashColour(k), con::Sjis("MYSTIC ROD は七色の光を放って燃え上がった"));
      con::Wait(20);
    }
    RodIdentifiesParty(g);
  } else if (SpecialItemOf(n) == SpecialItem::MiracleStone) {
    const int k = StoneColour(n, IdentifiedDigitNotZero(SlotFlags(g, s, c.chosenSlot)));
    FlashWindow(StoneFlashColour(k), StoneBurstText(k));
    BurstStone(g, 0, k);
  }
  return EndOfSpecialItem(g, c);
}

PowerNext MiraclePower(Game& g, CharaLocals& c, const ItemPropValues& props) {
  const int r = con::CInt(g.GameState[GameState::CurrentMember]);
  if (!EquippedDigitNotZero(SlotFlags(g, r, c.chosenSlot))) return PowerNext::Prompt;
  const Ext u = props[ItemProps::MiracleUse];
  const int code = UseCode(u);
  if (code == 0) return PowerNext::Prompt;
  g.GameState[GameState::CellOrMiracle] = static_cast<float>(code);
  // A ring always breaks when used, so a miracle that can do nothing here, or a
  // wearer outside the party, must not cost the player the ring.
  const int found = PartyPositionOf(g, r);
  if (RefusedCode(g) || found == 0) {
    RefuseMiracleHere();
    return PowerNext::Prompt;
  }
  for (int row = 10; row <= 22; ++row) Blanks(0, row, 80);
  Blanks(0, 23, 79);
  con::BoxFill(1, 235, 639, 431, 0);
  PerformMiracle(g, found);
  return UseUpRoll(g, c, u);
}

PowerNext MiracleSpell(Game& g, CharaLocals& c, float useValue) {
  for (int row = 13; row <= 22; ++row) Blanks(0, row, 80);
  Blanks(0, 23, 79);
  g.GameState[GameState::MiracleSpell] = g.GameState[GameState::SpellCode];
  MRCH(g);
  if (RefusedCode(g)) {
    RefuseMiracleHere();
    LOOK(g);
    return PowerNext::Menu;
  }
  PerformMiracle(g, 0);
  return UseUpRoll(g, c, useValue);
}

}  // namespace game
