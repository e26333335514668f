/*
 * Works out one step's hit points for the party, then sorts the party and draws its rows. CCHEC
 * takes each member's ring gain and drain and the poison loss, writes the new hit points, may set
 * the condition to Dead, and leaves the ring balance in PartyCombat HPChange. CCHEC2 acts on the
 * conditions it finds and draws the sign of HPChange, so it shows a step's result when it runs
 * after CCHEC. Positions count from 1 while PartyCombat rows count from 0, and RosterSlotAt leads
 * from a position to the member's roster slot.
 */
#include "game/upkeep.h"

#include <string>
#include <utility>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "game/packed.h"
#include "game/items.h"
#include "game/party_combat.h"
#include "game/screen_text.h"
#include "game/party.h"

namespace game {

namespace {

// The rings a member carries, equipped or not, identified or not: what they
// give per step and what the cursed ones take.
struct RingChange {
  float gain = 0;
  // A sum of negative numbers, so it is added to the hit points, not subtracted.
  float drain = 0;
};

RingChange CarriedRings(Game& g, int s) {
  RingChange r;
  for (int k = 1; k <= 8; ++k) {
    const float number = SlotItem(g, s, k);
    // ICAL is given no item, so the number travels through GameState. After the loop ItemNumber
    // holds the content of slot 8, and whatever it held before is gone.
    g.GameState[GameState::ItemNumber] = number;
    // A number of 0 alone does not skip the slot; with its identified flag set it is still worked
    // out.
    if (number == 0 && !SlotIdentified(g.MemberStats(s, MemberStats::SlotFlagsColumn(k)))) continue;
    ICAL(g);
    const float a = static_cast<float>(HitPointsPerStep(g.ItemProps));
    if (a == 0) continue;
    if (a > 0) r.gain += a;
    if (a < 0) r.drain += a;
  }
  return r;
}

// Exchanges positions i and i + 1, so i may be at most the party size less one. Just the first
// MovingColumns columns go with the member; later columns stay with the position. MarchOrder needs
// no change because it names roster slots, not positions.
void SwapPositions(Game& g, int i) {
  std::swap(g.PartyState[PartyState::Members + i - 1], g.PartyState[PartyState::Members + i]);
  for (int c = 0; c < PartyCombat::MovingColumns; ++c) std::swap(g.PartyCombat(i - 1, c), g.PartyCombat(i, c));
}

// Takes position i out and closes the gap: with four members and i = 2, positions 3 and 4 move to
// 2 and 3, place 4 is cleared and the count becomes 3. The roster slot is read first, because the
// shift overwrites the entry that leads to it.
void DropPosition(Game& g, int i) {
  const int n = PartySize(g);
  const int s = RosterSlotAt(g, i);
  g.MemberStats(s, MemberStats::LeftFloor) = 0;
  g.MemberStats(s, MemberStats::LeftPosition) = 0;
  g.MemberValues(s, MemberValues::HP) = 0;
  for (int j = i; j <= n - 1; ++j) {
    g.PartyState[PartyState::Members + j - 1] = g.PartyState[PartyState::Members + j];
    for (int c = 0; c < PartyCombat::MovingColumns; ++c) g.PartyCombat(j - 1, c) = g.PartyCombat(j, c);
  }
  for (int c = 0; c < PartyCombat::MovingColumns; ++c) g.PartyCombat(n - 1, c) = 0;
  // MarchOrder holds the roster slot plus 1, which leaves 0 free to mean an empty place. The
  // entries behind the member move up by one.
  for (int k = 0; k <= n - 1; ++k) {
    if (g.MarchOrder[k] != s + 1) continue;
    for (int j = k; j <= n - 2; ++j) g.MarchOrder[j] = g.MarchOrder[j + 1];
    g.MarchOrder[n - 1] = 0;
    break;
  }
  g.PartyState[PartyState::Members + n - 1] = 0;
  g.PartyState[PartyState::Count] = static_cast<float>(n - 1);
}

// Bubbles members of the group `forward` ahead of members of the group
// `behind`, exchanging neighbours only, so each group keeps its order.
template <typename Behind, typename Forward>
void MoveForward(Game& g, Behind behind, Forward forward) {
  bool swapped;
  // Dead, fit, dead, fit becomes fit, dead, fit, dead after one pass and fit, fit, dead, dead
  // after the second; a third pass finds nothing to swap and ends the loop. The two tests must
  // exclude each other: neighbours that met both would be swapped back and forth without end.
  do {
    swapped = false;
    const int n = PartySize(g);
    for (int i = 1; i <= n - 1; ++i) {
      if (behind(ConditionAt(g, i)) && forward(ConditionAt(g, i + 1))) {
        SwapPositions(g, i);
        swapped = true;
      }
    }
  } while (swapped);
}

void DrawPartyRow(Game& g, int p) {
  const int s = RosterSlotAt(g, p);
  const float w = g.MemberStats(s, MemberStats::Condition);
  const double hp = g.MemberValues(s, MemberValues::HP);
  const double maxHp = g.MemberValues(s, MemberValues::MaxHP);
  const int row = p + 17;
  const int y1 = 18 * p + 305;
  const int y2 = 18 * p + 322;

  PrintAt(0, row, std::string(79, ' '));
  con::BoxFill(1, y1, 21, y2, 0);
  if (HitPointsHeld(w)) {
    con::DrawText(3, y1, con::Sjis("×"), 3);
  } else if (w == Cond::Normal && hp == maxHp) {
    con::BoxFill(1, y1, 21, y2, 11);
  } else {
    // The test is for Poisoned exactly, so a member with poison and a further condition gets 5.
    const int colour = w == Cond::Normal ? 13 : w == Cond::Poisoned ? 7 : 5;
    // Cleared to 23, past the furthest end HitPointBarEnd can give, so that a shrinking bar leaves
    // nothing behind.
    con::BoxFill(1, y1, 23, y2, 0);
    con::BoxFill(1, y1, HitPointBarEnd(hp, maxHp), y2, colour);
  }

  con::Color(6);
  const float code = g.MemberStats(s, MemberStats::ClassCode);
  PrintAt(3, row, g.MemberNames[s]);
  PrintAt(19, row, g.AlignmentNames[AlignmentOf(code)]);
  PrintAt(24, row, g.ClassNames[ClassOf(code)]);
  PrintAt(38, row, con::NumExpr(con::Ext(g.PartyCombat(p - 1, PartyCombat::ArmourClass)) -
                                g.MemberStats(s, MemberStats::ProtectionAC)));
  if (g.GameState[GameState::MadMember] == 0) {
    PrintAt(45, row, con::Using("#########@", {hp, " /"}));
  } else {
    PrintAt(45, row, "       ?  /");
  }
  const float change = g.PartyCombat(p - 1, PartyCombat::HPChange);
  if (change < 0) PrintAt(54, row, "-");
  if (change > 0) PrintAt(54, row, "+");
  PrintAt(56, row, con::NumDouble(maxHp));

  con::Locate(70, row);
  if (w == Cond::Soul) return con::Print(g.ConditionNames[ConditionName::Soul]);
  if (w == Cond::Dead) return con::Print(g.ConditionNames[ConditionName::Dead]);
  const bool poisoned = IsPoisoned(w);
  // Poison can stand beside a second condition: its word goes to column 70 and the other to 73.
  // The tests below run in a fixed order and the first that holds is the one printed.
  if (poisoned) {
    con::Print(g.ConditionNames[ConditionName::Poisoned]);
    con::Locate(73, row);
  }
  if (AtLeastStone(w)) {
    con::Print(g.ConditionNames[ConditionName::Stone]);
  } else if (IsParalysed(w)) {
    con::Print(g.ConditionNames[ConditionName::Paralysed]);
  } else if (IsAsleep(w)) {
    con::Print(g.ConditionNames[ConditionName::Asleep]);
  } else if (w == Cond::Normal) {
    con::Print(g.ConditionNames[ConditionName::Normal]);
  }
  if (poisoned) PrintAt(68, row, con::Sjis("－"));
}

}  // namespace

int HitPointBarEnd(double hp, double maxHp) {
  if (maxHp <= 0) return 2;
  // 30 of 45 gives 13.33, cut to 13, and so an end at 15. The limits below catch hit points above
  // the maximum or under 0.
  const con::Ext end = con::Int(con::Dbl(con::Ext(hp) * 20 / maxHp)) + 2;
  if (end > 22) return 22;
  if (end < 2) return 2;
  return static_cast<int>(end);
}

void CCHEC(Game& g) {
  con::Color(6);
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) {
    const int s = RosterSlotAt(g, i);
    double& hp = g.MemberValues(s, MemberValues::HP);
    const double maxHp = g.MemberValues(s, MemberValues::MaxHP);
    g.PartyCombat(i - 1, PartyCombat::HPChange) = 0;
    RingChange ring;
    double poison = 0;

    // Such a member is set to 0 and gets neither rings nor poison; HPChange keeps the 0 written
    // just above.
    if (HitPointsHeld(g.MemberStats(s, MemberStats::Condition))) {
      hp = 0;
    } else {
      ring = CarriedRings(g, s);
      // For a maximum of 42 this is Int(8.4 + 1) = 9, so a ring starts to spare its bearer at 8
      // hit points.
      const con::Ext threshold = con::Int(con::Ext(maxHp) / 5 + 1);
      const float w = g.MemberStats(s, MemberStats::Condition);
      // A member kept alive by a ring at a fifth of the maximum is spared the poison.
      const bool spared = ring.gain > 0 && hp < threshold;
      if (!spared && IsPoisoned(w)) {
        // A maximum of 45 loses 4, or Int(8 / 3) = 2 when the member resists, and at least 1 in
        // either case. Health 10 and luck 9 make a resistance of 29, which beats the draw about 26
        // times in 100.
        poison = con::Dbl(con::Int(con::Ext(maxHp) / 10));
        const con::Ext resistance = con::Ext(StatOf(g.MemberStats(s, MemberStats::StatColumn(Stat::Health)))) * 2 +
                                    StatOf(g.MemberStats(s, MemberStats::StatColumn(Stat::Luck)));
        if (resistance > con::Ext(con::Rnd()) * 110) poison = con::Dbl(con::Int(con::Ext(poison) * 2 / 3));
        if (poison < 1) poison = 1;
        hp = con::Dbl(con::Ext(hp) - poison);
      }
      const con::Ext net = con::Ext(ring.gain) + ring.drain;
      g.PartyCombat(i - 1, PartyCombat::HPChange) = con::Sng(net);
      // A net gain is withheld only when poison has just left the member below
      // the fifth; a net drain always applies.
      if (net < 1 || poison == 0 || hp >= threshold) hp = con::Dbl(con::Ext(hp) + ring.gain + ring.drain);
      if (hp > maxHp) hp = maxHp;
      // Exactly 0 leaves the condition alone; death needs a value below 0, such as 3 hit points
      // less 4 for poison.
      if (hp < 0) {
        hp = 0;
        g.MemberStats(s, MemberStats::Condition) = Cond::Dead;
      }
    }

    if (g.GameState[GameState::ScreenMode] > 1) continue;
    const int row = 17 + i;
    PrintAt(45, row, con::Using("#########@", {hp, " /"}));
    PrintAt(56, row, con::NumDouble(maxHp));
    const con::Ext net = con::Ext(ring.gain) + ring.drain;
    if (net < 0 || poison > 0) {
      PrintAt(54, row, "-");
    } else if (net > 0) {
      PrintAt(54, row, "+");
    }
  }
}

void CCHEC2(Game& g) {
  // Each removal shifts the positions and shortens the party, so the scan starts over with a fresh
  // count until it finds no one to drop.
  for (bool dropped = true; dropped;) {
    dropped = false;
    const int n = PartySize(g);
    for (int i = 1; i <= n; ++i) {
      if (ConditionAt(g, i) < Cond::Lost) continue;
      DropPosition(g, i);
      dropped = true;
      break;
    }
  }
  // The second pass keeps the order the first one made. Asleep, dead, fit becomes asleep, fit,
  // dead, and then fit, asleep, dead.
  MoveForward(g, [](float a) { return AtLeastDead(a); }, [](float b) { return !IsGone(b); });
  MoveForward(g, [](float a) { return !CanAct(a); }, [](float b) { return CanAct(b); });

  // Tested after the sorting, so the party is put in order even when no row is drawn.
  float& mode = g.GameState[GameState::ScreenMode];
  if (mode == 2) return;
  if (mode == 5) mode = 2;
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) DrawPartyRow(g, p);
}

}  // namespace game
