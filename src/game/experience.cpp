#include "game/experience.h"

#include "runtime/numeric.h"
#include "game/packed.h"

namespace game {

using con::Ext;

void LVCALC(Game& g) {
  int s = con::CInt(g.GameState[GameState::CurrentMember]);
  int c = ClassOf(g.MemberStats(s, MemberStats::ClassCode));
  double f = g.ExpFactor[c];  // widened exactly from the single
  double b = g.ClassTable(c, ClassTable::ExpForLevel2);
  double n = g.MemberValues(s, MemberValues::Level) + 1;
  double e = b;
  if (n != 2) {
    double k = n < 15 ? n - 2 : 12;
    // One multiplication after the other, each product formed with the
    // 64-bit significand and then stored as a double: a power function, or a
    // product rounded straight to double precision, can differ in the last bit.
    for (float i = 1; i <= k; ++i) e = con::Dbl(Ext(e) * f);
    if (n >= 15) {
      double e11 = b;
      for (int i = 1; i <= 11; ++i) e11 = con::Dbl(Ext(e11) * f);
      double d = e - e11;
      // The linear part runs with the 64-bit significand and is rounded to a
      // double once; at very high levels the last digit depends on it.
      e = con::Dbl(Ext(e) + Ext(d) * (Ext(n) - 14));
    }
  }
  g.GameValues[GameValues::NextLevelExp] = con::Dbl(con::Int(e));
}

}  // namespace game
