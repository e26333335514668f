// After the last tick of a round: the members' follow-up attacks, the monster
// lists tidied, sleepers' chance to wake, and the checks that decide whether
// the fight goes on.
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "combat/melee.h"
#include "console/console.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/upkeep.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;
using con::Mod;

namespace {

// Closes a round and decides whether another follows. ScheduleDone is the way in: it runs the
// follow-up attacks, then the housekeeping, then the end checks. The attacks must come first
// because they find their victims by the group and monster indices recorded during the round,
// which the housekeeping changes when it closes gaps. The checks rely on the housekeeping having
// brought MonsterId and GroupAlive into agreement. A group is spread over several parallel arrays
// that share one index.
bool Living(const Game& g, int group, int m) { return g.MonsterState(group, m, MonsterState::HP) > 0; }

// Hands its work to PrepareWeaponAttack through shared fields, so the target, attacker and cleared
// damage must be set before that call. The target is packed as group * 10 + monster: monster 5 of
// group 2 is 25.
void FollowUpAttack(Game& g, FightState& f, int slot, int roster, int group, int monster, int firstRow,
                    int lastRow) {
  g.PartyCombat(slot, PartyCombat::Target) = static_cast<float>(group * 10 + monster);
  f.FightMeleeDamage = 0;
  con::Color(5);
  for (int row = firstRow; row <= lastRow; ++row) Blanks(19, row, 55);
  f.FightSlot = static_cast<float>(slot);
  f.FightAttacker = static_cast<float>(roster);
  PrepareWeaponAttack(g, f);
}

// A monster of the group able to take an extra attack, -1 for none.
int FollowUpVictim(const Game& g, int group, int excluded) {
  for (int m = 0; m < kMonstersPerGroup; ++m)
    if (g.MonsterState(group, m, MonsterState::HP) >= 1 && m != excluded) return m;
  return -1;
}

// Moves a group by copying its row in each array listed here; a new array that belongs to the
// group must be added, or its values stay behind with the old index.
void CopyGroup(Game& g, FightState& f, int to, int from) {
  g.GroupNames(to, 0) = g.GroupNames(from, 0);
  g.GroupNames(to, 1) = g.GroupNames(from, 1);
  for (int c = 0; c < MonsterGroupStats::Columns; ++c) g.MonsterGroupStats(to, c) = g.MonsterGroupStats(from, c);
  g.MonsterId[to] = g.MonsterId[from];
  g.GroupUnidentified[to] = g.GroupUnidentified[from];
  g.GroupAlive[to] = g.GroupAlive[from];
  // The origin travels with the group because RoundStart uses it to mark the right entry in
  // FightGroupSeen after groups have moved.
  f.FightGroupOrigin[to] = g.MonsterId[to] < 0 ? -1 : f.FightGroupOrigin[from];
  for (int m = 0; m < kMonstersPerGroup; ++m) {
    g.MonsterSpeed(to, m) = g.MonsterSpeed(from, m);
    for (int c = 0; c < MonsterState::Columns; ++c) g.MonsterState(to, m, c) = g.MonsterState(from, m, c);
  }
  for (int s = 0; s < 2; ++s)
    for (int l = 0; l < 8; ++l) g.MonsterSpellPoints(to, s, l) = g.MonsterSpellPoints(from, s, l);
  // A copied group's member moves with it: its spell power is bounded by that member.
  g.GameState[GameState::MirrorMember0 + to] = g.GameState[GameState::MirrorMember0 + from];
}

// After the later groups move up, index 3 still holds a duplicate of the group now at 2. Clearing
// it stops that group from being counted and fought twice.
void ClearLastGroup(Game& g, FightState& f) {
  g.MonsterId[3] = -1;
  g.GroupUnidentified[3] = 0;
  g.GroupAlive[3] = 0;
  f.FightGroupOrigin[3] = -1;
  for (int m = 0; m < kMonstersPerGroup; ++m) {
    g.MonsterSpeed(3, m) = 0;
    for (int c = 0; c < MonsterState::Columns; ++c) g.MonsterState(3, m, c) = 0;
  }
  for (int s = 0; s < 2; ++s)
    for (int l = 0; l < 8; ++l) g.MonsterSpellPoints(3, s, l) = 0;
}

// Slides later MonsterState rows down over each dead one. The row that lands on m is not looked at
// again in the same sweep, so two dead in a row need a second: dead, dead, A becomes dead, A, then
// A. The loop ends once no living monster stands behind a dead one; dead rows at the tail are
// harmless to that test.
void CompactGroup(Game& g, int group) {
  for (;;) {
    for (int m = 0; m < kMonstersPerGroup; ++m) {
      if (Living(g, group, m)) continue;
      for (int j = m; j <= 7; ++j)
        for (int c = 0; c < MonsterState::Columns; ++c) g.MonsterState(group, j, c) = g.MonsterState(group, j + 1, c);
      for (int c = 0; c < MonsterState::Columns; ++c) g.MonsterState(group, 8, c) = 0;
    }
    bool gap = false;
    for (int m = 0; m <= 7 && !gap; ++m)
      if (!Living(g, group, m))
        for (int k = m + 1; k < kMonstersPerGroup; ++k) gap = gap || Living(g, group, k);
    if (!gap) return;
  }
}

// Every living monster of the standing group regains its group's
// regeneration, up to its maximum. A copy of a member who loses more than it
// regains can fall to 0 here: it is beaten, with no experience for it, and
// leaves the list at once, so that the standing keep the first places.
void Regenerate(Game& g, int k) {
  bool fell = false;
  for (int m = 0; m < kMonstersPerGroup; ++m) {
    if (!Living(g, k, m)) continue;
    float& hp = g.MonsterState(k, m, MonsterState::HP);
    hp = con::Sng(static_cast<Ext>(hp) + g.MonsterGroupStats(k, MonsterGroupStats::Regen));
    if (hp > g.MonsterState(k, m, MonsterState::MaxHP)) hp = g.MonsterState(k, m, MonsterState::MaxHP);
    if (hp <= 0) {
      hp = 0;
      fell = true;
      if (g.GroupAlive[k] > 0) g.GroupAlive[k] -= 1;
    }
  }
  // Left until the loop is over, since sliding rows during it would make the next monster miss its
  // turn.
  if (fell) CompactGroup(g, k);
}

// One pass over the groups in order: a standing group regenerates (only in
// the round's first pass), a fallen or absent one is taken out and the later
// groups move up. The group that has just moved into an index is passed over
// until the next pass.
void GroupPass(Game& g, FightState& f, bool regenerate) {
  for (int k = 0; k < kMonsterGroups; ++k) {
    if (g.GroupAlive[k] >= 1) {
      if (regenerate) Regenerate(g, k);
      continue;
    }
    // For the last index this loop does nothing and the group is simply cleared.
    for (int c = k; c <= 2; ++c) CopyGroup(g, f, c, c + 1);
    ClearLastGroup(g, f);
  }
}

}  // namespace

// Reads the level digit by digit, from ten millions to hundreds. The leading digit d gives one
// attack with a chance of d in 10, and each lower place down to the hundreds gives one for
// certain. Level 2500 has one sure attack from the hundreds and a 20% chance of another from its 2
// thousands. The result never exceeds 6.
int FrontRowFollowUps(double level) {
  const Ext whole = level;
  Ext rest = whole;
  int n = 0;
  Ext d = Int(rest / 10000000);
  if (d > con::Rnd() * static_cast<Ext>(10)) ++n;
  static constexpr double kPlaces[] = {10000000, 1000000, 100000, 10000, 1000, 100};
  for (int k = 1; k < 6; ++k) {
    rest -= d * static_cast<Ext>(kPlaces[k - 1]);
    d = Int(rest / static_cast<Ext>(kPlaces[k]));
    const Ext r = con::Rnd() * static_cast<Ext>(10);
    if (Mod(d, 10) > r || whole > static_cast<Ext>(kPlaces[k - 1]) - 1) ++n;
  }
  return n;
}

// No dice here, only thresholds: level 100 gives one attack, 10000 two and 1000000 three.
int BackRowFollowUps(double level) {
  if (!(level > 99)) return 0;
  int n = 1;
  if (level > 9999) ++n;
  if (level > 999999) ++n;
  return n;
}

void FollowUpAttacks(Game& g, FightState& f) {
  if (f.FightFleeChosen == 1) return;
  const int size = PartySize(g);
  for (int slot = 0; slot < 6; ++slot) {
    const bool front = slot < 3;
    if (g.PartyCombat(slot, PartyCombat::CommandEntered) != MemberCommand::Fight) continue;
    const float followUp = g.PartyCombat(slot, PartyCombat::FirstTarget);
    if (followUp == 0 || slot >= size) continue;
    const int roster = RosterSlotAt(g, slot + 1);
    const float condition = g.MemberStats(roster, MemberStats::Condition);
    // The front row must be in normal condition, while the back row only has to be able to act.
    if (front ? condition != Cond::Normal : !CanAct(condition)) continue;
    // The tens digit is the group and the units digit the monster; the outer Mod drops anything
    // higher, so 123 and 23 both mean monster 3 of group 2.
    const int group = con::CInt(Mod(Int(static_cast<Ext>(followUp) / 10), 10));
    if (g.MonsterId[group] < 0) continue;
    const double level = g.MemberValues(roster, MemberValues::Level);
    int n;
    if (front) {
      if (level < 100) continue;
      n = FrontRowFollowUps(level);
    } else {
      n = BackRowFollowUps(level);
      if (n == 0) continue;
    }
    // A front member's extra attacks go to others than the first target. The back row excludes
    // nobody, as -1 matches no index.
    const int excluded = front ? con::CInt(Mod(followUp, 10)) : -1;
    for (int k = 1; k <= n; ++k) {
      // Chosen afresh for each attack, because the one before may have killed the victim.
      const int m = FollowUpVictim(g, group, excluded);
      if (m < 0) continue;
      FollowUpAttack(g, f, slot, roster, group, m, front ? 8 : 7, front ? 14 : 15);
    }
  }
}

void EndOfRoundHousekeeping(Game& g, FightState& f) {
  for (int k = 0; k < kMonsterGroups; ++k)
    if (g.MonsterId[k] >= 0) CompactGroup(g, k);
  // Hit points come back once a round: the passes that close the remaining
  // gaps only move groups.
  for (bool first = true;; first = false) {
    GroupPass(g, f, first);
    for (int k = 0; k < kMonsterGroups; ++k) {
      // Makes the two signs of an absent group agree, so the gap test below can go by MonsterId
      // alone. With alive counts 0, 0, 3, 1 one pass leaves 0, 3, 1, 0, and the gap at the front
      // calls for another.
      if (g.GroupAlive[k] < 1) g.MonsterId[k] = -1;
      if (g.MonsterId[k] == -1) g.GroupAlive[k] = 0;
    }
    bool gap = false;
    for (int k = 0; k <= 2 && !gap; ++k)
      if (g.MonsterId[k] < 0)
        for (int j = k + 1; j < kMonsterGroups; ++j) gap = gap || g.MonsterId[j] >= 0;
    if (!gap) break;
  }
  const int size = PartySize(g);
  for (int i = 1; i <= size; ++i) {
    const Ext r = con::Rnd() * static_cast<Ext>(120);
    float& condition = ConditionAt(g, i);
    // Health 20 and luck 15 make 75 against a roll of up to 120, a chance of about 62%. A sum of
    // 120 or more always succeeds.
    const Ext guard = 3 * static_cast<Ext>(g.PartyCombat(i - 1, PartyCombat::EffectiveStatColumn(Stat::Health))) +
                      g.PartyCombat(i - 1, PartyCombat::EffectiveStatColumn(Stat::Luck));
    if (guard > r) condition = WakeUp(condition);
  }
}

RoundOutcome RoundEndChecks(Game& g, FightState&) {
  CCHEC(g);
  CCHEC4(g);
  if (g.GameState[GameState::ScreenMode] == 2) g.GameState[GameState::ScreenMode] = 5;
  CCHEC2(g);
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    const int roster = RosterSlotAt(g, p);
    if (CanAct(g.MemberStats(roster, MemberStats::Condition))) continue;
    // The caster's roster slot is stored in the thousands, so 3025 belongs to slot 3. A member who
    // can no longer act loses the party spells he keeps up.
    auto caster = [&](int e) { return Int(static_cast<Ext>(g.PartyState[e]) / 1000) == roster; };
    if (caster(PartyState::LightSpell)) g.PartyState[PartyState::LightSpell] = 0;
    if (caster(PartyState::ProtectionSpell)) {
      g.PartyState[PartyState::ProtectionSpell] = 0;
      // The protection was entered for each member separately, so ending the spell has to clear it
      // for the whole party.
      for (int q = 1; q <= size; ++q) g.MemberStats(RosterSlotAt(g, q), MemberStats::ProtectionAC) = 0;
    }
    if (caster(PartyState::IdentifySpell)) g.PartyState[PartyState::IdentifySpell] = 0;
  }
  const int mad = MadPosition(g);
  bool anyone = false;
  for (int p = 1; p <= size && !anyone; ++p)
    if (p != mad && NotHeld(ConditionAt(g, p))) anyone = true;
  // A mad member does not count as someone left to fight. This comes before the monsters are
  // looked at, so a party with nobody standing leaves by Exit even if the last monster fell too.
  if (!anyone) {
    CCHEC2(g);
    return RoundOutcome::Exit;
  }
  if (g.GameState[GameState::MadMember] > 0) {
    int standing = 0;
    for (int p = 1; p <= size; ++p)
      if (NotHeld(ConditionAt(g, p))) ++standing;
    if (standing == 1) {
      CCHEC2(g);
      return RoundOutcome::Exit;
    }
  }
  bool monster = false;
  for (int k = 0; k < kMonsterGroups; ++k)
    for (int m = 0; m < kMonstersPerGroup; ++m) monster = monster || g.MonsterState(k, m, MonsterState::HP) > 0;
  // Another round needs both a monster with hit points and a group still marked as present;
  // failing either, the fight is won.
  if (monster)
    for (int k = 0; k < kMonsterGroups; ++k)
      if (g.GroupAlive[k] > 0 && g.MonsterId[k] > -1) return RoundOutcome::NextRound;
  return RoundOutcome::Victory;
}

FightGo ScheduleDone(Game& g, FightState& f) {
  FollowUpAttacks(g, f);
  EndOfRoundHousekeeping(g, f);
  switch (RoundEndChecks(g, f)) {
    case RoundOutcome::NextRound: return FightGo::On;
    case RoundOutcome::Exit: return FightGo::Exit;
    case RoundOutcome::Victory: break;
  }
  // On from FightVictory does not mean another round here: it lets the drained levels be settled
  // and, outside a guardian fight, the lair be cleared. The fight ends in either case.
  if (FightVictory(g, f) == FightGo::On) {
    SettleDrainedLevels(g, f);
    if (g.GameState[GameState::GuardianFight] == 0) ClearFightLair(g, f);
  }
  return FightGo::Exit;
}

}  // namespace game
