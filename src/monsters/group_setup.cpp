/*
 * Fills the fight's monsters either by rolling from a group's MonsterGroupStats row or by copying
 * a party member. The row must be complete beforehand, and RollGroupSize has to run before
 * SetupGroupMonsters, which creates as many monsters as GroupAlive says. Both ways share
 * SetSpellSlots for the magic and WriteGroupLine for the list.
 */
#include "monsters/group_setup.h"

#include <algorithm>

#include "console/console.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/monster_group.h"
#include "game/party.h"
#include "game/party_combat.h"

namespace game {

using con::Ext;
namespace C = MonsterGroupStats;

namespace {

// INT(r x sides + 1) for a fresh draw.
Ext Roll(Ext sides) { return con::Int(Ext(con::Rnd()) * sides + 1); }

// Monster 0 of `group` takes the copied member's speed, hit points and armour.
void CopyMemberIntoMonster(Game& g, int group, int p) {
  const int slot = RosterSlotAt(g, p);
  g.MonsterSpeed(group, 0) = g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Agility));
  // Current hit points, not the member's maximum, become both values, so a wounded member yields a
  // weaker copy that starts at full health.
  const float hp = con::Sng(std::min<Ext>(g.MemberValues(slot, MemberValues::HP), 999999999));
  g.MonsterState(group, 0, MonsterState::MaxHP) = hp;
  g.MonsterState(group, 0, MonsterState::HP) = hp;
  g.MonsterState(group, 0, MonsterState::Armour) = g.PartyCombat(p - 1, PartyCombat::ArmourClass);
}

}  // namespace

// Prints GroupAlive and the name as they stand at the call, so a later change shows only once the
// line is written again. Group 0 appears as number 1 on row 1.
void WriteGroupLine(Game& g, int group) {
  con::Color(7);
  con::Locate(10, group + 1);
  con::Print(con::NumExpr(group + 1));
  con::Color(6);
  con::Locate(14, group + 1);
  con::Print(ShownGroupName(g, group));
  con::Locate(54, group + 1);
  con::Print(con::NumSingle(g.GroupAlive[group]));
}

void RollGroupSize(Game& g, FightState& f, int group) {
  const Ext r = con::Rnd();
  // Knowledge 15 recognises the group half the time, 30 or more every time. The draw is made even
  // when the affliction rules recognition out, and a failed roll leaves the flag as it was.
  if (r * 60 < 2 * Ext(f.FightTopKnowledge) && g.GameState[GameState::Affliction] != 3) {
    g.GroupUnidentified[group] = 0;
    const float origin = f.FightGroupOrigin[group];
    // A negative origin has no entry in FightGroupSeen and must not be used as an index.
    if (origin > -1) f.FightGroupSeen[con::CInt(origin)] = 1;
  }
  const Ext code = g.MonsterGroupStats(group, C::GroupSize);
  float& alive = g.GroupAlive[group];
  alive = con::Sng(GroupSizeFixed(code));
  const int rolls = GroupSizeRolls(code);
  const Ext sides = GroupSizeSides(code);
  for (int i = 0; i < rolls; ++i) alive = con::Sng(Ext(alive) + Roll(sides));
  // The limit applies after all the rolls: a fixed 2 plus two rolls of 4 sides gives 4 to 10, and
  // 10 becomes 9.
  if (alive > 9) alive = 9;
}

void SetupGroupMonsters(Game& g, FightState& f, int group) {
  f.FightGroupIndex = static_cast<float>(group);
  WriteGroupLine(g, group);
  auto row = [&](int c) { return Ext(g.MonsterGroupStats(group, c)); };
  for (int m = 0; m < con::CInt(g.GroupAlive[group]); ++m) {
    float& speed = g.MonsterSpeed(group, m);
    const Ext speedCode = row(C::SpeedCode);
    // Speed is rolled before hit points for each monster, starting from the base packed in the
    // speed code.
    speed = con::Sng(SpeedCodeBase(speedCode));
    const Ext speedRolls = SpeedCodeRolls(speedCode);
    for (Ext i = 0; i < speedRolls; ++i) speed = con::Sng(Ext(speed) + Roll(SpeedCodeDie(speedCode)));
    float& maxHp = g.MonsterState(group, m, MonsterState::MaxHP);
    maxHp = con::Sng(row(C::HPBase));
    // One die per count on top of the base: base 5 with two dice of 6 sides gives 7 to 17.
    for (Ext i = 0; i < row(C::HPDiceCount); ++i) maxHp = con::Sng(Ext(maxHp) + Roll(row(C::HPDice)));
    g.MonsterState(group, m, MonsterState::HP) = maxHp;
    g.MonsterState(group, m, MonsterState::Armour) = g.MonsterGroupStats(group, C::AC);
    g.MonsterState(group, m, MonsterState::Nullify) = con::Sng(NullifyPercentOf(row(C::TypeCode)));
    SetSpellSlots(g, group, m, row(C::MagicCode));
  }
}

void SetMonsterAbility(Game& g, int group, int monster, int level, int school) {
  static const float first[9] = {0, 2, 23, 234, 2345, 3456, 4567, 5678, 6789};
  static const float second[9] = {0, 0, 0, 0, 0, 2, 23, 234, 2345};
  // The level indexes both tables, so anything outside 1 to 8 leaves the slots untouched.
  if (level < 1 || level > 8) return;
  g.MonsterState(group, monster, MonsterState::SpellSlotsColumn(school, 1)) = first[level];
  // Level 6 stores 4567 in the first column and 23 in this one; below level 5 this column keeps
  // its old value.
  if (level >= 5) g.MonsterState(group, monster, MonsterState::SpellSlotsColumn(school, 5)) = second[level];
}

void SetSpellSlots(Game& g, int group, int monster, con::Ext magicCode) {
  const int priest = MagicPriestLevel(magicCode), mage = MagicMageLevel(magicCode);
  if (priest != 0) SetMonsterAbility(g, group, monster, priest, 0);
  if (mage != 0) SetMonsterAbility(g, group, monster, mage, 1);
}

void SetupMemberOpponent(Game& g, FightState&, int group) {
  // Zeroed before the test so that a group without a copied member stays empty and gets no line.
  // MonsterId holds a party position here, not a monster id.
  g.GroupAlive[group] = 0;
  if (g.MonsterId[group] < 0) return;  // no member was copied into it
  g.GroupAlive[group] = 1;
  CopyMemberIntoMonster(g, group, con::CInt(g.MonsterId[group]));
  SetSpellSlots(g, group, 0, g.MonsterGroupStats(group, C::MagicCode));
  WriteGroupLine(g, group);
}

void SetupMadMemberGroup(Game& g, FightState&) {
  // GroupAlive is not set here, so the line shows the count the group already has.
  CopyMemberIntoMonster(g, 0, MadPosition(g));
  SetSpellSlots(g, 0, 0, g.MonsterGroupStats(0, C::MagicCode));
  WriteGroupLine(g, 0);
}

}  // namespace game
