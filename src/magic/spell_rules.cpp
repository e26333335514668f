/*
 * Reads a spell's packed flags, passes changes to a member's known spells on to the packed-digit
 * helpers, and waits for a key.
 */
#include "magic/spell_rules.h"

#include "console/console.h"
#include "game/packed.h"

namespace game::magic {

using con::Ext;

bool Available(const Game& g, int spell) {
  const Ext flags = g.SpellTable(spell, SpellTable::Flags);
  // Flags of 10453 split into the digit 3, the chance 45 and, in CostMarks, the mark 1.
  return con::Mod(flags, 10) != 0 && con::Mod(con::Int(flags / 10), 1000) > 0;
}

int CostMarks(const Game& g, int spell) {
  return static_cast<int>(con::Int(Ext(g.SpellTable(spell, SpellTable::Flags)) / 10000));
}

bool Knows(const Game& g, int slot, int spell) { return SpellDigitNotZero(g, slot, spell); }

void Forget(Game& g, int slot, int spell) { SetSpellKnown(g, slot, spell, false); }

void Learn(Game& g, int slot, int spell) { SetSpellKnown(g, slot, spell, true); }

std::string WaitKey() {
  for (;;) {
    std::string key = con::Inkey();
    if (!key.empty()) return key;
    con::WaitForInput();
  }
}

}  // namespace game::magic
