// A position of the spell list back to the spell, when it can be cast now.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/choices.h"
#include "game/packed.h"
#include "game/screen_text.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

using con::Ext;

namespace magic {
int ListedSpell(const Game& g, int slot, int school, int position) {
  int n = 0;
  for (int level = 1; level <= 8; ++level) {
    for (int s = 30 * school + 1; s <= 30 * school + 30; ++s) {
      if (!Available(g, s) || SpellLevel(g, s) != level || !Knows(g, slot, s)) continue;
      if (++n == position) return s;
    }
  }
  return 0;
}
}  // namespace magic

bool SpellCastableBy(const Game& g, int rosterSlot, int spell) {
  if (spell < 1 || spell > 60 || !magic::Knows(g, rosterSlot, spell)) return false;
  const int f = SpellSchool(spell);
  const int level = SpellLevel(g, spell);
  if (g.MemberStats(rosterSlot, PointsNowColumn(f, level)) < 1) return false;
  if (magic::CostMarks(g, spell) % 2 == 0) return true;
  const int cls = ClassOf(g.MemberStats(rosterSlot, MemberStats::ClassCode));
  Ext needed = Ext(g.ClassTable(cls, ClassTable::FirstLevelRow(f))) +
               (level - 1) * Ext(g.ClassTable(cls, ClassTable::StepRow(f)));
  if (needed < 3 * level - 2) needed = 3 * level - 2;
  if (g.MemberValues(rosterSlot, MemberValues::Level) < needed) return false;
  return LevelCostPayable(g, rosterSlot, spell);
}

int CastableSpellAt(const Game& g, int m, int school, int position) {
  const int s = (school == 0 || school == 1) ? magic::ListedSpell(g, m, school, position) : 0;
  return s != 0 && SpellCastableBy(g, m, s) ? s : 0;
}

bool AskLevelCost(Game& g) {
  con::Color(7);
  PrintAt(23, 8, con::Sjis("レベルが下がってもよろしいですか ?"));
  const LargeYesNoPlace place{.top = 190};
  DrawLargeYesNo(place);
  // The plain yes/no keys only: Enter is no answer, a level is too dear to
  // give away by a stray key.
  const bool yes = AskLargeYesNo(g, place);
  const Rect pair = LargeYesNoArea(place);
  con::BoxFill(pair.x1, pair.y1, pair.x2, pair.y2, 0);
  Blanks(23, 8, 34);
  return yes;
}

}  // namespace game
