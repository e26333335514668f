/*
 * Draws the sheet from the top row down, one helper to a block. LOOK takes the roster slot from
 * CurrentMember and looks up its party row: the Member tables go by slot, PartyCombat by row, so
 * effective stats are shown and the armour class stored only for a party member. The item pass has
 * to run before the hit point sign and the armour class are printed, as both come from its result.
 * It overwrites ItemNumber and ItemProps on its way, so a caller can't count on either surviving
 * the drawing.
 */
#include "sheet/look.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "sheet/chara_locals.h"
#include "sheet/item_lines.h"

namespace game {

using con::Ext;

namespace {

// The party row of roster slot s, or -1 outside the party.
int PartyRowOf(const Game& g, int s) {
  const int n = PartySize(g);
  // Members holds roster slots counted from 1: entry 5 is slot 4.
  for (int i = 1; i <= n; ++i)
    if (g.PartyState[PartyState::Members + i - 1] == s + 1) return i - 1;
  return -1;
}

// A lost character gets no word, nor does one outside the party with LeftFloor above 0 who is not
// dead or worse. The labyrinth is tested first, so a dead party member with LeftFloor 3 is shown
// there even while Floor is 0.
std::string LocationWord(const Game& g, int s, bool inParty) {
  const float w = g.MemberStats(s, MemberStats::Condition);
  const float left = g.MemberStats(s, MemberStats::LeftFloor);
  const float floor = g.PartyState[PartyState::Floor];
  if (w == Cond::Lost) return {};
  if ((inParty && floor > 0) || (DeadOrWorse(w) && left > 0)) return con::Sjis("迷宮内");
  if ((inParty && floor < 1) || (!inParty && left == 0)) return con::Sjis("街にいる");
  return {};
}

void PrintCondition(const Game& g, int s) {
  const float w = g.MemberStats(s, MemberStats::Condition);
  int word;
  // The first match wins: the exact values come before StoneOrWorse, which takes in worse
  // conditions too.
  if (w == Cond::Lost) {
    word = ConditionName::Lost;
  } else if (w == Cond::Soul) {
    word = ConditionName::Soul;
  } else if (w == Cond::Dead) {
    word = ConditionName::Dead;
  } else if (StoneOrWorse(w)) {
    word = ConditionName::Stone;
  } else if (IsParalysed(w)) {
    word = ConditionName::Paralysed;
  } else if (w == Cond::Normal) {
    word = ConditionName::Normal;
  } else if (IsPoisoned(w)) {
    word = ConditionName::Poisoned;
  } else {
    return;
  }
  PrintAt(62, 2, g.ConditionNames[word]);
  if ((word == ConditionName::Stone || word == ConditionName::Paralysed) && PoisonDigitSet(w))
    PrintAt(59, 2, g.ConditionNames[ConditionName::Poisoned]);
}

void PrintStats(const Game& g, int s, int row) {
  const float affliction = g.GameState[GameState::Affliction];
  for (int k = 0; k < Stat::Count; ++k) {
    PrintAt(10 * k, 3, g.StatNames[k]);
    // Afflictions 2 and 3 hide the effective agility or knowledge, outside the party too; the
    // stored stat above stays visible.
    if ((affliction == 2 && k == Stat::Agility) || (affliction == 3 && k == Stat::Knowledge)) {
      PrintAt(10 * k + 4, 4, con::Sjis("(？)"));
    } else if (row >= 0) {
      PrintAt(10 * k + 4, 4, con::Using("@##@", {"(", g.PartyCombat(row, PartyCombat::EffectiveStatColumn(k)), ")"}));
    }
    PrintAt(10 * k + 5, 3, con::Using("##", {StatOf(g.MemberStats(s, MemberStats::StatColumn(k)))}));
    const float m = g.MemberFeatures(s, MemberFeatures::StatModifierColumn(k));
    if (m > 0) PrintAt(10 * k + 7, 3, con::Using("@#", {"+", m}));
    if (m < 0) PrintAt(10 * k + 7, 3, con::Using("##", {m}));
  }
}

void PrintSpellPoints(const Game& g, int s) {
  PrintAt(40, 11, con::Sjis("ＭＰ"));
  for (int f = 0; f < 2; ++f) {
    for (int L = 1; L <= 8; ++L) {
      // The last column of the second group starts at 41 + 35 = 76, so its four digits end on cell
      // 79, the window's edge.
      const int c = 41 * f + 5 * (L - 1);
      PrintAt(c, 10, con::Using("####", {g.MemberStats(s, PointsNowColumn(f, L))}));
      PrintAt(c + 3, 11, "/");
      PrintAt(c, 12, con::Using("####", {g.MemberStats(s, PointsMaxColumn(f, L))}));
    }
  }
}

void PrintKnownSpells(const Game& g, int s) {
  int i = 0, j = 0;
  // Going by level first sorts the names by level, then by number. With eight names to a column,
  // the tenth of the left group (i = 9) stands at column 10, row 14; 30 spells need at most four
  // columns, so the left group starts none at 40 or beyond.
  for (int level = 1; level <= 8; ++level) {
    for (int n = 1; n <= 60; ++n) {
      if (SpellLevel(g, n) != level || !SpellKnown(g, s, n)) continue;
      const std::string& name = g.SpellNames[n];
      if (n <= 30) {
        PrintAt(10 * (i / 8), 13 + i % 8, name);
        ++i;
      } else {
        PrintAt(40 + 10 * (j / 8), 13 + j % 8, name);
        ++j;
      }
    }
  }
}

}  // namespace

SheetItemSums SheetItemPass(Game& g, int s) {
  Ext A = 10, up = 0, down = 0;
  bool anyEquipped = false;
  for (int n = 1; n <= 8; ++n) {
    g.GameState[GameState::ItemNumber] = SlotItem(g, s, n);
    ICAL(g);
    // Hit points count for a carried item too, armour only for an equipped one: worn pieces of 3
    // and 2 bring A from 10 to 5.
    const Ext h = HitPointsPerStep(g.ItemProps);
    if (SlotEquipped(SlotFlags(g, s, n))) {
      anyEquipped = true;
      A -= ArmourWorn(g.ItemProps[ItemProps::ClassCode]);
    }
    if (h > 0) up += h;
    if (h < 0) down += h;
  }
  // Any slot marked worn keeps the sheet from it, a bag, a scroll or a slot
  // without an item too, where the party's table (CCHEC3) counts only a worn
  // item of another category: the sheet gives the level's class only to a
  // member who wears nothing at all.
  if (!anyEquipped && FighterAndThief(AbilitiesOf(g, s)))
    A = LevelArmourClass(g.MemberValues(s, MemberValues::Level));
  return {con::Sng(A), up + down};
}

void LOOK(Game& g) {
  const int s = con::CInt(g.GameState[GameState::CurrentMember]);
  const int row = PartyRowOf(g, s);
  con::Cls();
  con::Color(7);

  const float code = g.MemberStats(s, MemberStats::ClassCode);
  PrintAt(2, 0, "Character  No. " + con::NumExpr(static_cast<Ext>(s) + 1));
  PrintAt(29, 0, "Name   " + g.MemberNames[s]);
  PrintAt(62, 0, LocationWord(g, s, row >= 0));
  PrintAt(2, 1, con::Sjis("クラス   ") + g.ClassNames[ClassOf(code)]);
  PrintAt(24, 1, con::Sjis("レベル  ") + con::NumDouble(g.MemberValues(s, MemberValues::Level)));
  PrintAt(49, 1, con::Sjis("性格   ") + g.AlignmentNames[AlignmentOf(code)]);
  PrintAt(62, 1, con::Sjis("種族   ") + g.RaceNames[RaceOf(code)]);

  PrintAt(2, 2, con::Using("@##########@", {con::Sjis("ＨＰ　"), g.MemberValues(s, MemberValues::HP), " /"}));
  PrintAt(20, 2, con::NumDouble(g.MemberValues(s, MemberValues::MaxHP)));
  const SheetItemSums sums = SheetItemPass(g, s);
  if (sums.hpChange < 0) PrintAt(18, 2, "-");
  if (sums.hpChange > 0) PrintAt(18, 2, "+");
  // Stored before protection, which comes off for display only: 5 with a ProtectionAC of 2 is
  // shown as 3.
  if (row >= 0) g.PartyCombat(row, PartyCombat::ArmourClass) = sums.armourClass;
  PrintAt(38, 2, con::Sjis("ＡＣ     ") +
                     con::NumExpr(static_cast<Ext>(sums.armourClass) - g.MemberStats(s, MemberStats::ProtectionAC)));
  PrintCondition(g, s);

  PrintStats(g, s, row);

  PrintAt(2, 5, con::Sjis("経験値 ") + con::NumDouble(g.MemberValues(s, MemberValues::Experience)));
  PrintAt(26, 5, con::Sjis("所持金 ") + con::NumDouble(g.MemberValues(s, MemberValues::Gold)));
  PrintAt(50, 5, con::Sjis("倒したモンスター "));
  const double kills = g.MemberValues(s, MemberValues::Kills);
  // A count of twelve digits or more starts one column earlier.
  PrintAt(kills > 99999999999.0 ? 66 : 67, 5, con::NumDouble(kills));

  IHYJ(g);
  con::Color(7);
  PrintSpellPoints(g, s);
  PrintKnownSpells(g, s);
}

}  // namespace game
