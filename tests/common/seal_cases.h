#pragma once
// The floor's spell seal as each of its readers takes it, by the value it
// holds: 0 none, 1 sealed, 2 sealed when the game was saved. A spell cast
// is lost under 1 and 2; the chest's spells, the wandering shop (its coming
// and its offer to lift the seal) and the steps that bring it near are held
// by 1 alone. The tests of each reader walk this one table, so that a
// reading moved to the other edge fails the reader's own test at 2.

namespace testing_support {

struct SealCase {
  float seal;
  bool spellLost;         // a member's and a monster's cast
  bool chestAndShopHeld;  // the chest's spells fail, the shop lifts the seal, comes, counts the steps
};

inline constexpr SealCase kSealCases[] = {
    {0, false, false},
    {1, true, true},
    {2, true, false},
};

}  // namespace testing_support
