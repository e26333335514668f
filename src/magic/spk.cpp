// SPK: a position of the spell list back to the spell, when it can be cast now.
#include "console/numeric.h"
#include "game/procedures.h"
#include "magic/spell_rules.h"

namespace game {

using con::Ext;

namespace magic {
int ListedSpell(const Game& g, int slot, int school, int position) {
  int n = 0;
  for (int level = 1; level <= 8; ++level) {
    for (int s = 30 * school + 1; s <= 30 * school + 30; ++s) {
      if (!Available(g, s) || LevelOf(g, s) != level || !Knows(g, slot, s)) continue;
      if (++n == position) return s;
    }
  }
  return 0;
}
}  // namespace magic

void SPK(Game& g) {
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  const int f = con::CInt(g.GameState[GameState::SpellSchool]);
  const int p = con::CInt(g.GameState[GameState::SpellPick]);
  float& out = g.GameState[GameState::SpellPick];
  const int s = (f == 0 || f == 1) ? magic::ListedSpell(g, m, f, p) : 0;
  if (s == 0) {
    out = 0;
    return;
  }
  const int level = magic::LevelOf(g, s);
  if (magic::PointsNow(g, m, magic::SchoolOf(s), level) == 0) {
    out = 0;
    return;
  }
  const int cls = static_cast<int>(con::Mod(con::CInt(g.MemberStats(m, MemberStats::ClassCode)), 100));
  Ext needed = Ext(g.ClassTable(cls, 13 + 2 * f)) + (level - 1) * Ext(g.ClassTable(cls, 14 + 2 * f));
  if (needed < 3 * level - 2) needed = 3 * level - 2;
  if (magic::CostMarks(g, s) % 2 == 1 && g.MemberValues(m, MemberValues::Level) < needed) {
    out = 0;
    return;
  }
  out = static_cast<float>(s);
}

}  // namespace game
