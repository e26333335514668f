// The species rows. Most are constant; a few grow with the id: the warrior's
// attacks, the spell levels of the casters, drain and regeneration.
#include "monsters/kind_table.h"

#include <initializer_list>

namespace game {
namespace {

// Column c becomes bit c - 13, the mapping that SpeciesRow::Flag reads back: {19} gives 1 << 6 =
// 64, an empty list 0. A column below 13 would make the shift count negative, which C++ leaves
// undefined, so the lists must stay within 13 to 23.
unsigned Flags(std::initializer_list<int> columns) {
  unsigned bits = 0;
  for (int c : columns) bits |= 1u << (c - 13);
  return bits;
}

}  // namespace

SpeciesRow SpeciesFor(int id) {
  const int s = id % 50;
  // Whole-number division makes both growth terms climb in steps: for id 1036 by50 is 20 and by500
  // is 2, so case 36 ends with drain 3 and regen 21.
  const int by50 = id / 50, by500 = id / 500;
  SpeciesRow r;
  // Drain and regen are not parameters: a row keeps the 0 of SpeciesRow for them unless its case
  // assigns them after the call.
  auto set = [&r](int type, int size, int magic, std::initializer_list<int> flags, int growth) {
    r.typeCode = type;
    r.sizeCode = size;
    r.magicCode = magic;
    r.flags = Flags(flags);
    r.attackGrowth = growth;
  };
  switch (s) {
    case 0: set(0, 320, 1, {19}, 2); break;
    case 1: set(7000, 223, 1, {19}, 1); break;
    case 2: set(7000, 222, 1, {19}, 2); break;
    case 3: set(0, 231, 2, {19}, 2); break;
    case 4: set(7000, 322, 1, {}, 1); break;
    case 5: set(0, 222, 2, {19}, 2); break;
    case 6: set(7000, 322, 2, {19}, 2); break;
    case 7: set(9010, 322, 2, {21, 22, 23}, 2); break;
    case 8: set(12000, 323, 2, {13}, 1); break;
    case 9: set(3000, 322, 2, {19}, 2); break;
    case 10: set(7000, 221, 3, {}, 3); break;
    case 11: set(0, 322, id / 4000 + 1, {}, 4); break;
    case 12: set(7000, 232, 1, {13}, 2); break;
    case 13: set(3000, 324, 3, {18, 19}, 2); break;
    case 14: set(7000, 323, 3, {}, 3); break;
    // The mage digit climbs with the id and is then pinned: id 15 gives 101, id 465 gives (5 + 1)
    // x 100 + 1 = 601, id 515 gives 801. Without the pin, id 765 would give 1001, which reads as a
    // priest level.
    case 15: set(1010, 322, id > 500 ? 801 : (id / 80 + 1) * 100 + 1, {}, 1); break;
    case 16: set(7000, 321, 3, {}, 4); break;
    case 17: set(10, 221, id / 5000 + 2, {20, 21}, 5); break;
    case 18: set(7000, 422, 1, {20, 21}, 2); r.regen = by50 + 1; break;
    case 19: set(2010, 322, id > 500 ? 802 : (id / 80 + 2) * 1000 + 1, {}, 2); break;
    case 20: set(9020, 232, 2, {20, 21}, 3); r.drain = by500 + 1; break;
    case 21: set(0, 322, id / 6000 + 3, {16}, 3); break;
    case 22: set(0, 422, 2, {19}, 3); break;
    // The factor 1100 raises the priest and mage digits together: id 23 gives 1101, id 973 gives
    // 7701, and past 1000 both stay at 8.
    case 23: set(2010, 322, id > 1000 ? 8801 : (id / 150 + 1) * 1100 + 1, {}, 2); break;
    case 24: set(5030, 222, 201, {21, 22, 23}, 2); break;
    case 25: set(14085, 323, 201, {18}, 1); r.regen = by50 + 1; break;
    case 26: set(1010, 222, id > 500 ? 802 : (id / 90 + 3) * 100 + 1, {}, 2); break;
    case 27: set(8010, 322, 2, {23}, 4); r.regen = by50 + 1; break;
    case 28: set(9040, 322, 1, {21, 22, 23}, 2); break;
    case 29: set(0, 321, 2, {}, 5); r.regen = 2 * by50 + 1; break;
    case 30: set(14050, 221, 1, {17, 21, 22, 23}, 2); break;
    case 31: set(9030, 322, 2, {21}, 3); r.drain = by500 + 1; break;
    case 32: set(0, 322, 3, {}, 5); r.regen = by50 + 1; break;
    case 33: set(14070, 323, 2, {14, 21, 22, 23}, 3); break;
    case 34: set(13080, 323, 4004, {21}, 4); break;
    case 35: set(8020, 322, 4, {13, 23}, 5); r.regen = by50 + 1; break;
    case 36: set(9040, 324, 1, {21, 22, 23}, 3); r.drain = by500 + 1; r.regen = by50 + 1; break;
    case 37: set(11060, 323, 4, {21}, 5); break;
    case 38: set(4030, 421, id / 5000 + 2, {17}, 6); break;
    case 39: set(7010, 323, 3, {}, 5); break;
    case 40: set(7000, 322, 23, {}, 6); break;
    case 41: set(11060, 221, 1, {15, 17, 21}, 4); break;
    case 42: set(4040, 242, 4, {}, 7); break;
    case 43: set(5000, 322, 32, {22}, 6); break;
    case 44: set(13095, 110, 5002, {15, 21, 22, 23}, 5); r.regen = by50 + 1; break;
    case 45: set(11060, 322, 42, {16, 21, 22, 23}, 9); break;
    case 46:
      set(9040, 322, 504, {14, 20, 21}, 5);
      r.drain = 2 * by500 + 1;
      r.regen = 2 * by50 + 1;
      break;
    case 47: set(6050, 321, 615, {21, 22}, 8); break;
    case 48:
      set(10090, 421, 701, {13, 14, 18, 20, 21, 22, 23}, 7);
      r.drain = 3 * by500 + 1;
      r.regen = 3 * by50 + 1;
      break;
    // As ids are not negative, remainder 49 alone lands here. Its regen gains 10 for each 50 ids:
    // 1 at id 49, 11 at id 99.
    default: set(13150, 110, 7701, {21, 22, 23}, 7); r.regen = 10 * by50 + 1; break;
  }
  return r;
}

}  // namespace game
