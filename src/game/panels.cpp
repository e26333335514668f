/*
 * Draws the party in three layouts: one row a member, two rows with spell points, and a cleared
 * screen with a box a member. Each calls CCHEC3 before reading PartyCombat and sets colour 6, then
 * walks the positions from 1, turning each into a roster slot and a combat row for the shared
 * helpers. The condition word becomes names here too, as screen cells or as a single index.
 */
#include "game/panels.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/packed.h"
#include "game/items.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "game/party.h"

namespace game {

namespace {

// One party member: roster slot and PartyCombat row.
struct Member {
  int slot;
  int row;
};

// Position counts from 1. The two numbers are not interchangeable: the member tables go by slot
// and PartyCombat by place in the party, so position 2 reads combat row 1 whatever its slot.
Member AtPosition(const Game& g, int position) {
  return {RosterSlotAt(g, position), position - 1};
}

const std::string& AlignmentMark(const Game& g, int slot) {
  return g.AlignmentNames[AlignmentOf(g.MemberStats(slot, MemberStats::ClassCode))];
}

const std::string& ClassName(const Game& g, int slot) {
  return g.ClassNames[ClassOf(g.MemberStats(slot, MemberStats::ClassCode))];
}

// The armour class as the panels show it: lowered by the protection spell.
con::Ext ShownArmourClass(const Game& g, Member m) {
  return con::Ext(g.PartyCombat(m.row, PartyCombat::ArmourClass)) -
         g.MemberStats(m.slot, MemberStats::ProtectionAC);
}

// Hit points right-aligned in ten columns from `col`, then " /" with the
// trend of the hit points over its blank, then the maximum.
void PrintHitPoints(const Game& g, Member m, int col, int row) {
  // With col 44 the number takes 44 to 53 and the slash lands on 55; the sign goes over the blank
  // at 54 and the maximum starts at 56.
  PrintAt(col, row, con::Using("##########@", {g.MemberValues(m.slot, MemberValues::HP), " /"}));
  const float change = g.PartyCombat(m.row, PartyCombat::HPChange);
  if (change < 0) PrintAt(col + 10, row, "-");
  if (change > 0) PrintAt(col + 10, row, "+");
  PrintAt(col + 12, row, con::NumDouble(g.MemberValues(m.slot, MemberValues::MaxHP)));
}

// Spell points left at levels 1..8, four columns apart, of each school whose
// level-1 maximum is not 0; the mage school 34 columns right of the priest's.
void PrintSpellPoints(const Game& g, int slot, int firstCol, int row) {
  for (int f = 0; f <= 1; ++f) {
    // The level-1 maximum answers for the whole school: at 0 nothing of it is printed, otherwise
    // all eight levels are, zeros included.
    if (g.MemberStats(slot, PointsMaxColumn(f, 1)) == 0) continue;
    for (int level = 1; level <= 8; ++level)
      PrintAt(firstCol + 34 * f + 4 * (level - 1), row,
              con::Using("###", {g.MemberStats(slot, PointsNowColumn(f, level))}));
  }
}

bool InLabyrinth(const Game& g) { return g.PartyState[PartyState::Floor] >= 1; }

}  // namespace

// Poison is printed first and moves the cursor three columns on, so a second affliction stands
// beside it: 1101 shows poisoned, then paralysed. Stone ends the search, and paralysis hides
// sleep. The first three tests are exact matches, so a word of 25500 passes them and reads as
// stone.
void PrintConditionCells(const Game& g, float c, int col, int row) {
  con::Locate(col, row);
  if (c == Cond::Lost) return con::Print(g.ConditionNames[ConditionName::Lost]);
  if (c == Cond::Soul) return con::Print(g.ConditionNames[ConditionName::Soul]);
  if (c == Cond::Dead) return con::Print(g.ConditionNames[ConditionName::Dead]);
  const bool poisoned = IsPoisoned(c);
  if (poisoned) {
    con::Print(g.ConditionNames[ConditionName::Poisoned]);
    con::Locate(col + 3, row);
  }
  if (AtLeastStone(c)) return con::Print(g.ConditionNames[ConditionName::Stone]);
  if (IsParalysed(c)) {
    con::Print(g.ConditionNames[ConditionName::Paralysed]);
  } else if (IsAsleep(c)) {
    con::Print(g.ConditionNames[ConditionName::Asleep]);
  } else if (c == Cond::Normal) {
    con::Print(g.ConditionNames[ConditionName::Normal]);
  }
  if (poisoned) PrintAt(68, row, con::Sjis("－"));
}

// Gives one name only, so the order of the tests decides: 1101 lists as paralysed though it is
// poisoned as well. Sleep has no test here, so a sleeper at 11 lists as normal.
int ListedCondition(float c) {
  if (c == Cond::Lost) return ConditionName::Lost;
  if (c == Cond::Soul) return ConditionName::Soul;
  if (c == Cond::Dead) return ConditionName::Dead;
  if (StoneOrWorse(c)) return ConditionName::Stone;
  if (IsParalysed(c)) return ConditionName::Paralysed;
  if (IsPoisoned(c)) return ConditionName::Poisoned;
  return ConditionName::Normal;
}

void HYOJI(Game& g) {
  CCHEC3(g);
  con::Color(6);
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) {
    const Member m = AtPosition(g, i);
    const int row = con::CInt(con::Ext(g.GameState[GameState::PanelPos]) + i - 1);
    PrintAt(3, row, std::string(76, ' '));
    PrintAt(3, row, g.MemberNames[m.slot]);
    PrintAt(20, row, AlignmentMark(g, m.slot));
    PrintAt(24, row, ClassName(g, m.slot));
    PrintAt(38, row, con::NumExpr(ShownArmourClass(g, m)));
    PrintHitPoints(g, m, 44, row);
    if (InLabyrinth(g)) PrintConditionCells(g, g.MemberStats(m.slot, MemberStats::Condition), 70, row);
  }
}

void HYOJI5(Game& g) {
  CCHEC3(g);
  con::Color(6);
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    const Member m = AtPosition(g, p);
    // Rows count from 0, two a member, without PanelPos: member 3 starts on row 4.
    const int row = 2 * (p - 1);
    PrintAt(1, row, std::string(78, ' '));
    PrintAt(1, row, g.MemberNames[m.slot]);
    PrintAt(15, row, AlignmentMark(g, m.slot));
    PrintAt(19, row, ClassName(g, m.slot));
    PrintAt(29, row, con::Using("#########", {g.MemberValues(m.slot, MemberValues::Level)}));
    PrintAt(41, row, con::NumExpr(ShownArmourClass(g, m)));
    PrintHitPoints(g, m, 48, row);
    PrintSpellPoints(g, m.slot, 15, row + 1);
    if (InLabyrinth(g)) PrintConditionCells(g, g.MemberStats(m.slot, MemberStats::Condition), 72, row);
  }
}

void HYOJI6(Game& g) {
  con::Cls();
  CCHEC3(g);
  con::Color(6);
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    const Member m = AtPosition(g, p);
    const int i = p - 1;
    // The box steps 72 pixels a member and the text four rows, so the two must change together:
    // member 3 has its box at 144 and its text from row 8. The box is drawn first because its fill
    // lies under the text.
    con::Box(12, 72 * i, 638, 72 * i + 51, 15);
    con::BoxFill(13, 72 * i + 1, 637, 72 * i + 50, 1);
    const int top = 4 * i;
    PrintAt(0, top + 1, con::Using("#", {p}));
    PrintAt(2, top + 1, g.MemberNames[m.slot]);
    PrintAt(16, top, ClassName(g, m.slot));
    PrintAt(30, top, AlignmentMark(g, m.slot));
    PrintAt(34, top, con::Using("#########", {g.MemberValues(m.slot, MemberValues::Level)}));
    PrintAt(47, top, con::Using("######", {ShownArmourClass(g, m)}));
    PrintHitPoints(g, m, 57, top);
    PrintAt(15, top + 1, con::NumDouble(g.MemberValues(m.slot, MemberValues::Experience)));
    PrintAt(35, top + 1, con::NumDouble(g.MemberValues(m.slot, MemberValues::Gold)));
    for (int k = 0; k < Stat::Count; ++k)
      PrintAt(56 + 3 * k, top + 1, con::Using("##", {StatOf(g.MemberStats(m.slot, MemberStats::StatColumn(k)))}));
    PrintSpellPoints(g, m.slot, 14, top + 2);
  }
}

}  // namespace game
