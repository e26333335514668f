#pragma once
// The floor's spell seal as each of its readers takes it, by the value it
// holds: 0 none, 1 sealed, 2 sealed when the game was saved. A spell cast
// is lost under 1 and 2; the chest's spells, the wandering shop (its coming
// and its offer to lift the seal) and the steps that bring it near are held
// by 1 alone. The tests of each reader walk this one table, each reading its
// own column, so that a reading moved to the other edge fails the reader's
// own test at 2, and a reader moved on purpose changes its column alone.

namespace testing_support {

struct SealCase {
  float seal;
  bool spellLost;         // a member's and a monster's cast
  bool chestSpellsFail;   // the chest's identify and disarm spells
  bool shopLiftsSeal;     // the wandering shop offers the seal's lifting in place of its service
  bool shopComes;         // the wandering shop comes once its steps are counted
  bool stepsCount;        // a step counts toward the wandering shop
};

inline constexpr SealCase kSealCases[] = {
    {0, false, false, false, false, false},
    {1, true, true, true, true, true},
    {2, true, false, false, false, false},
};

}  // namespace testing_support
