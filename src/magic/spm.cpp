// SPM: after a level or class change, the chance to learn the spells the
// new level reaches, and the maximum points of each spell level anew.
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/packed.h"
#include "magic/spell_rules.h"
#include "magic/spells.h"

namespace game {

using con::Ext;

namespace magic {

// The maximum points of spell level l (1..8) at a character level; 0 above
// the reachable spell level r.
Ext SpellPointsFor(Ext level, Ext first, Ext step, int l, Ext r) {
  const int i = l - 1;
  Ext p;
  // Each band carries on from the cap of the one before. For l = 1, level 99 gives at most 9,
  // level 100 gives 1 + 9 = 10, and level 10000 gives 1 + 99 = 100.
  if (level <= 99 + 100 * i) {
    p = con::Int((2 * (level - first - step * i) + 1) / step) + 2;
    if (p > 9) p = 9;
  } else if (level > 8999999 + 10000 * Ext(i)) {
    p = 999;
  } else if (level < 10000 * Ext(i) + 10000) {
    p = con::Int(level / 100) + 9 - i;
    if (p > 99) p = 99;
  } else {
    p = con::Int(level / 10000) + 99 - i;
  }
  if (l > r || p < 0) p = 0;
  return p;
}

}  // namespace magic

void SPM(Game& g) {
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  const int cls = ClassOf(g.MemberStats(m, MemberStats::ClassCode));
  const Ext level = g.MemberValues(m, MemberValues::Level);
  const Ext abilities = AbilitiesOf(g, m);
  if (!CastsSpells(abilities)) return;
  // SpellPick 1 skips the learning rolls. 0 allows them and lets no maximum fall; other values
  // allow them and set the maximum even when it is lower.
  const bool lost = g.GameState[GameState::SpellPick] == 1;
  const bool keepHigher = g.GameState[GameState::SpellPick] == 0;
  bool learnt = false;

  for (int school = 0; school <= 1; ++school) {
    if (!HasAbility(abilities, school == 0 ? Ability::Priest : Ability::Mage)) continue;
    Ext step = g.ClassTable(cls, ClassTable::StepRow(school));
    if (step < 1) step = 1;
    const Ext first = g.ClassTable(cls, ClassTable::FirstLevelRow(school));
    Ext reach = con::Int((level - first) / step) + 1;
    if (reach > 8) reach = 8;

    if (!lost) {
      const int statColumn = MemberStats::StatColumn(school == 0 ? Stat::Faith : Stat::Knowledge);
      const Ext stat = StatOf(g.MemberStats(m, statColumn));
      const Ext bonus = (stat - 10) * 2;
      for (int s = 30 * school + 1; s <= 30 * school + 30; ++s) {
        const Ext flags = g.SpellTable(s, SpellTable::Flags);
        // Flags of 451 mean a chance of 45, and a last digit of 0 bars learning. A stat of 15 adds
        // 10, so a roll up to 55 succeeds.
        const Ext chance = con::Mod(con::Int(flags / 10), 1000);
        if (con::Mod(flags, 10) == 0 || chance < 1 || SpellLevel(g, s) > reach) continue;
        const Ext x = Ext(con::Rnd()) * 100;
        if (x > chance + bonus) continue;
        // Tested before Learn, so that a spell already known does not bring up the message.
        if (!magic::Knows(g, m, s)) learnt = true;
        magic::Learn(g, m, s);
      }
    }

    for (int l = 1; l <= 8; ++l) {
      float& most = magic::PointsMax(g, m, school, l);
      float& now = magic::PointsNow(g, m, school, l);
      const Ext p = magic::SpellPointsFor(level, first, step, l, reach);
      if (keepHigher && p < most) continue;
      // Spent points stay spent: with 3 of 5 left and a new maximum of 7, 5 are left. The old
      // maximum is needed here, so it is overwritten only afterwards.
      Ext n = Ext(now) + p - Ext(most);
      if (n < 0) n = 0;
      most = con::Sng(p);
      now = con::Sng(n);
    }
  }
  if (learnt) {
    con::Locate(23, 17);
    con::Print(con::Sjis("新しい呪文を習得した"));
  }
}

}  // namespace game
