/*
 * Turns party members into monster groups by translating their roster and combat values into the
 * packed columns of a group's row. Both entry points clear the row, choose a party position, store
 * it in MonsterId and let one shared routine fill the row; names and the rest are added
 * afterwards. MonsterId therefore holds a party position here, not a species id. The guardian
 * groups must be built in ascending order, because each looks at the positions stored by the
 * groups before it.
 */
#include "monsters/mirror.h"

#include <algorithm>

#include "runtime/random.h"
#include "game/items.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"

namespace game {

using con::Ext;
namespace C = MonsterGroupStats;

namespace {

void ClearRow(Game& g, int row) {
  for (int c = 0; c < C::Columns; ++c) g.MonsterGroupStats(row, c) = 0;
}

}  // namespace

int ClassGroupCode(int cls) {
  switch (cls) {
    case CharClass::Mage: case CharClass::Spellsword: case CharClass::Sage: return 1;
    case CharClass::Priest: case CharClass::Paladin: return 2;
    case CharClass::Scout: case CharClass::Shadowblade: return 3;
    default: return 0;
  }
}

// Regen and CriticalFlag are written just when they apply, so a row that was not cleared would
// keep old values there. Roster tables are indexed by slot s, PartyCombat by p - 1; the two must
// not be mixed.
void CopyMemberIntoGroup(Game& g, int p, int row) {
  const int s = RosterSlotAt(g, p);
  const int cls = ClassOf(g.MemberStats(s, MemberStats::ClassCode));
  const Ext abilities = AbilitiesOf(g, s);
  const double level = g.MemberValues(s, MemberValues::Level);
  auto col = [&](int c) -> float& { return g.MonsterGroupStats(row, c); };

  col(C::Exp) = 0;
  col(C::ExpHigh) = 0;
  col(C::Level) = con::Sng(std::min<Ext>(level, 99999999));
  // A copy is of type 0; its class group stands where the fight reads the
  // spell nullification.
  col(C::TypeCode) = con::Sng(MakeTypeCode(0, ClassGroupCode(cls)));
  col(C::AC) = g.PartyCombat(p - 1, PartyCombat::ArmourClass);

  // Each search runs down from level 8 and stops at the first level with a maximum above 0, so
  // maxima at levels 1 to 3 give 3. Points already spent do not lower the result.
  int priest = 0, mage = 0;
  for (int L = 8; L >= 1 && priest == 0; --L)
    if (g.MemberStats(s, PointsMaxColumn(0, L)) > 0) priest = L;
  for (int L = 8; L >= 1 && mage == 0; --L)
    if (g.MemberStats(s, PointsMaxColumn(1, L)) > 0) mage = L;

  const float weapon = g.PartyCombat(p - 1, PartyCombat::Weapon);
  const ItemPropValues props = ItemPropsOf(weapon);
  // The member's own blows, from the level before its cap; a group makes
  // seven attacks at the most.
  const int attacks = std::min(MeleeBlowCount(level, props, abilities), 7);
  // A copy breathes nothing.
  col(C::MagicCode) = con::Sng(MakeMagicCode(priest, mage, 0, attacks));

  const WeaponDamage damage = weapon < 1 ? BareHandedDamage(abilities) : WeaponDamageOf(props);
  // The member's own damage bonus comes only with a weapon.
  Ext bonus = damage.bonus;
  if (weapon >= 1) {
    bonus += Ext(g.PartyCombat(p - 1, PartyCombat::DamageBonus));
    if (bonus > 9999) bonus = 9999;
  }
  // All seven attacks get the same triple, whatever the attack count in MagicCode.
  for (int k = 1; k <= 7; ++k) {
    col(C::AttackDice(k)) = con::Sng(damage.dice);
    col(C::AttackSides(k)) = con::Sng(damage.sides);
    col(C::AttackBonus(k)) = con::Sng(bonus);
  }
  const float hpChange = g.PartyCombat(p - 1, PartyCombat::HPChange);
  if (hpChange > 0) col(C::Regen) = hpChange;
  if (FighterAndThief(abilities)) col(C::CriticalFlag) = 10001;
}

void MirrorGroups(Game& g, FightState&, int group) {
  const int n = PartySize(g);
  // Only a living member not yet copied by an earlier group can be drawn: a
  // dead one would stand as a monster without hit points.
  auto copyable = [&](int p) {
    if (AtLeastDead(ConditionAt(g, p))) return false;
    for (int j = 0; j < group; ++j)
      if (g.MonsterId[j] == p) return false;
    return true;
  };
  ClearRow(g, group);
  bool anyFree = false;
  for (int p = 1; p <= n; ++p) anyFree = anyFree || copyable(p);
  // This test must come before the draw: with nobody left to copy, the loop below would never end.
  // The row stays cleared.
  if (group > n - 1 || !anyFree) {
    g.MonsterId[group] = kNoGroup;
    return;
  }
  // Every try overwrites MonsterId and the stored slot, so the accepted draw is what remains. The
  // candidate's own entry cannot reject it, as copyable looks at earlier groups alone.
  for (;;) {
    const int p = static_cast<int>(con::Int(Ext(con::Rnd()) * n)) + 1;
    g.MonsterId[group] = static_cast<float>(p);
    g.GameState[GameState::MirrorMember0 + group] = static_cast<float>(RosterSlotAt(g, p));
    if (copyable(p)) break;
  }
  const int p = con::CInt(g.MonsterId[group]);
  const int s = RosterSlotAt(g, p);
  CopyMemberIntoGroup(g, p, group);
  const std::string name = "Mysterious " + g.ClassNames[ClassOf(g.MemberStats(s, MemberStats::ClassCode))];
  g.GroupNames(group, 0) = name;
  g.GroupNames(group, 1) = name;
  for (int L = 1; L <= 8; ++L) {
    // Current points are copied here while the spell levels came from the maxima, so a copy can
    // have a spell level with no points left.
    g.MonsterSpellPoints(group, 0, L - 1) = g.MemberStats(s, PointsNowColumn(0, L));
    g.MonsterSpellPoints(group, 1, L - 1) = g.MemberStats(s, PointsNowColumn(1, L));
  }
}

void DuelMonster(Game& g, FightState&) {
  for (int group = 0; group < kMonsterGroups; ++group) {
    ClearRow(g, group);
    g.MonsterId[group] = kNoGroup;
  }
  const int p = MadPosition(g);
  const int s = RosterSlotAt(g, p);
  g.MonsterId[0] = static_cast<float>(p);
  CopyMemberIntoGroup(g, p, 0);
  g.GroupNames(0, 0) = g.MemberNames[s];
  g.GroupNames(0, 1) = g.MemberNames[s];
  // CopyMemberIntoGroup leaves the size at the 0 from ClearRow, so it is set here.
  g.MonsterGroupStats(0, C::GroupSize) = 1;
}

}  // namespace game
