#pragma once
// The 50 species (monster id MOD 50): what the digits of an id do not give.
// Generation applies a species row to a group's record; the bestiary applies
// the same row to its own profile of a recorded id.
namespace game {

struct SpeciesRow {
  int typeCode = 0;      // MonsterType x 1000 + spell nullify percent
  int sizeCode = 0;      // die sides x 100 + rolls x 10 + fixed count
  int drain = 0;         // levels drained by a melee turn that hits
  int regen = 0;         // hit points regained per round
  int magicCode = 0;     // priest x 1000 + mage x 100 + breath x 10 + attacks
  unsigned flags = 0;    // bit c - 13 for each flag column c (13..23) that the row sets
  int attackGrowth = 0;  // 1..9: how fast the attack dice grow with the id
  bool Flag(int column) const { return (flags >> (column - 13)) & 1u; }
};

// The row of species id MOD 50, its id-dependent entries evaluated for `id`
// (a whole number 0 to 29999).
SpeciesRow SpeciesFor(int id);

}  // namespace game
