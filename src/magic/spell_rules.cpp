#include "magic/spell_rules.h"

#include "console/console.h"
#include "console/val.h"

namespace game::magic {

using con::Ext;

namespace {
Ext Pow10(int j) {
  Ext p = 1;
  for (int i = 0; i < j; ++i) p *= 10;
  return p;
}
int DigitOf(Ext v, int j) { return static_cast<int>(con::Mod(con::Int(v / Pow10(j)), 10)); }
}  // namespace

int LevelOf(const Game& g, int spell) {
  return static_cast<int>(con::Mod(con::CInt(g.SpellTable(spell, SpellTable::Level)), 10));
}

bool Available(const Game& g, int spell) {
  const Ext flags = g.SpellTable(spell, SpellTable::Flags);
  return con::Mod(flags, 10) != 0 && con::Mod(con::Int(flags / 10), 1000) > 0;
}

int CostMarks(const Game& g, int spell) {
  return static_cast<int>(con::Int(Ext(g.SpellTable(spell, SpellTable::Flags)) / 10000));
}

bool Knows(const Game& g, int slot, int spell) {
  return DigitOf(g.MemberStats(slot, MemberStats::KnownSpells + (spell - 1) / 5), (spell - 1) % 5) != 0;
}

void Forget(Game& g, int slot, int spell) {
  float& cell = g.MemberStats(slot, MemberStats::KnownSpells + (spell - 1) / 5);
  const int j = (spell - 1) % 5;
  cell = con::Sng(Ext(cell) - DigitOf(cell, j) * Pow10(j));
}

void Learn(Game& g, int slot, int spell) {
  float& cell = g.MemberStats(slot, MemberStats::KnownSpells + (spell - 1) / 5);
  const int j = (spell - 1) % 5;
  cell = con::Sng(Ext(cell) + (1 - DigitOf(cell, j)) * Pow10(j));
}

std::string WaitKey() {
  for (;;) {
    std::string key = con::Inkey();
    if (!key.empty()) return key;
    con::WaitForInput();
  }
}

int KeyDigit(std::string_view key) { return con::ValChar(key.substr(0, 1)); }

}  // namespace game::magic
