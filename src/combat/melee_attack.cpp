// A member's melee attack on one monster: the blows, the hit chance, the
// critical blow, the damage with the weapon's slay marks, and the result.
#include <cmath>

#include "combat/fight_arrays.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/random.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/procedures.h"
#include "game/routines.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;
using con::Mod;

namespace {

constexpr double kKillCap = 999999999999.0;

void DecodeItem(Game& g, float item) {
  g.GameState[GameState::ItemNumber] = item;
  ICAL(g);
}

Ext Pow10(int e) { return std::pow(static_cast<Ext>(10), static_cast<Ext>(e)); }

// The hit chance: the linear rule below level 100 (and by chance up to 999),
// the tiers of L + A above.
Ext MemberHitChance(Ext level, Ext armour, Ext strength, Ext hitBonus, Ext penalty) {
  Ext h;
  bool linear = level < 100;
  if (!linear) linear = level < 1000 && con::Rnd() * static_cast<Ext>(1000) > level;
  if (linear) {
    h = 5 * (level + armour) + 2 * (strength - 10) + hitBonus - penalty;
  } else {
    const Ext x = level + armour;
    Ext v;
    if (x < 0) v = 0;
    else if (x < 11) v = x + 1;
    else if (x < 101) v = Int(x / 10) + 10;
    else if (x < 1001) v = Int(x / 100) + 19;
    else if (x < 10001) v = Int(x / 1000) + 28;
    else if (x < 100001) v = Int(x / 10000) + 37;
    else if (x < 1000001) v = Int(x / 100000) + 46;
    else if (x < 10000001) v = Int(x / 1000000) + 55;
    else v = Int(x / 10000000) + 64;
    Ext d = -armour;
    if (d < 1) d = 1;
    Ext r = Int(level / d);
    if (r > 50) r = 50;
    h = v + r + 2 * (strength - 10) + hitBonus;
    if (h > 100) h = 100;
    h -= penalty;
  }
  if (h > 95) h = 95;
  return h;
}

// The critical blow, tried at the first hit of an attack.
bool CriticalBlow(Game& g, int roster, Ext level, Ext abilities, bool& tried) {
  if (Digit(g.GameState[GameState::StoneEffect], 0) == 3) return true;
  tried = true;
  Ext factor = 2, chance = 0;
  for (int k = 1; k <= 8; ++k) {
    const float n = g.MemberStats(roster, MemberStats::ItemSlots + k - 1);
    if (n == 0 || !SlotEquipped(g.MemberStats(roster, MemberStats::StatSlot + k - 1))) continue;
    DecodeItem(g, n);
    const int grade = Digit(g.ItemProps[ItemProps::Bonus], 2);
    if (grade == 0) continue;
    const Ext k2 = Int(static_cast<Ext>(n) / 200) + 10;
    if (k2 > chance) {
      chance = k2;
      if (grade + 3 > con::Rnd() * static_cast<Ext>(10)) factor = 3;
    }
  }
  if (Digit(abilities, 1) == 0 || Int(abilities / 10000) == 0) {
    if (chance == 0) return false;
  } else {
    Ext own = Int(level / 200) + 15;
    if (own > 65) own = 65;
    if (own > chance) chance = own;
  }
  return !(chance * factor / 2 < con::Rnd() * static_cast<Ext>(100));
}

// The monster falls to the attacker: its line and the credit of the kill.
void MeleeKill(Game& g, int roster, int group, int monster) {
  At(24, 15, ShownName(g, group) + con::Sjis(" は倒れた"));
  double& kills = g.MemberValues(roster, MemberValues::Kills);
  kills = con::Dbl(static_cast<Ext>(kills) + 1);
  if (kills > kKillCap) kills = kKillCap;
  g.GameValues[GameValues::FightExperience] =
      con::Dbl(static_cast<Ext>(g.GameValues[GameValues::FightExperience]) +
               g.MonsterGroupStats(group, MonsterGroupStats::Exp) +
               static_cast<Ext>(10000) * g.MonsterGroupStats(group, MonsterGroupStats::ExpHigh));
  g.MonsterState(group, monster, MonsterState::HP) = 0;
  g.GroupAlive[group] = con::Sng(static_cast<Ext>(g.GroupAlive[group]) - 1);
  if (g.GroupAlive[group] < 1) g.GroupAlive[group] = 0;
}

}  // namespace

void PrepareWeaponAttack(Game& g, FightState& f) {
  const int slot = con::CInt(f.FightSlot);
  const int roster = con::CInt(f.FightAttacker);
  const float target = g.PartyCombat(slot, PartyCombat::Target);
  const int group = con::CInt(Int(static_cast<Ext>(target) / 10));
  const int monster = con::CInt(Mod(target, 10));
  At(24, 7, g.MemberNames[roster] + con::Sjis(" は "));
  At(24, 9, ShownName(g, group) + con::Sjis(" を"));

  const float weapon = g.PartyCombat(slot, PartyCombat::Weapon);
  DecodeItem(g, weapon);
  const Ext level = g.MemberValues(roster, MemberValues::Level);
  const Ext abilities = g.ClassTable(ClassOf(g.MemberStats(roster, MemberStats::ClassCode)), ClassTable::Abilities);
  const Ext most = Int(static_cast<Ext>(g.ItemProps[ItemProps::WeaponDice]) / 1000);
  Ext blows = Int(level / 10) + 1;
  if (blows > most) blows = most;
  if (abilities < 10000) blows -= 2;
  if (blows < 1) blows = 1;

  Ext penalty = f.FightSwamp == 1 ? 20 : 0;
  if (abilities > 9999) penalty -= 5;
  const float status = g.MonsterState(group, monster, MonsterState::Status);
  if (status > 0) penalty -= 20;

  int dice = con::CInt(Mod(g.ItemProps[ItemProps::DiceCount], 100));
  int sides = con::CInt(Mod(g.ItemProps[ItemProps::WeaponDice], 1000));
  int bonus = con::CInt(Mod(g.ItemProps[ItemProps::Bonus], 100));
  if (weapon < 1) {
    dice = 1;
    bonus = 0;
    sides = (Digit(abilities, 1) == 1 && Int(abilities / 10000) == 1) ? 8 : 2;
  }
  const int type = con::CInt(Int(static_cast<Ext>(g.MonsterGroupStats(group, MonsterGroupStats::TypeCode)) / 1000));
  const int markElement = ItemProps::SlayMarks + type / 5;
  const Ext markWeight = Pow10(((14 - type) % 5 + 5) % 5);

  const Ext chance = MemberHitChance(level, g.MonsterState(group, monster, MonsterState::Armour),
                                     g.PartyCombat(slot, PartyCombat::EffectiveStats),
                                     g.PartyCombat(slot, PartyCombat::HitBonus), penalty);
  float hits = 0;
  bool critTried = false;
  const int blowCount = con::CInt(blows);
  for (int b = 1; b <= blowCount; ++b) {
    const Ext roll = Int(con::Rnd() * static_cast<Ext>(100) + 1);
    if (roll > 95 || chance < 0) continue;
    if (roll >= 6 && roll > chance) continue;
    if (!critTried && CriticalBlow(g, roster, level, abilities, critTried)) {
      At(26, 11, con::Sjis("攻撃して致命傷を与えた"));
      MeleeKill(g, roster, group, monster);
      TMWAIT(g);
      con::Color(6);
      g.PartyCombat(slot, PartyCombat::Command) = 0;
      return;
    }
    hits += 1;
    Ext blow = bonus + static_cast<Ext>(g.PartyCombat(slot, PartyCombat::DamageBonus));
    for (int k = 0; k < dice; ++k) blow += Int(con::Rnd() * static_cast<Ext>(sides) + 1);
    int32_t blowDamage = con::StoreLong(blow);
    DecodeItem(g, weapon);
    if (Mod(Int(static_cast<Ext>(g.ItemProps[markElement]) / markWeight), 10) != 0)
      blowDamage = con::StoreLong(static_cast<Ext>(blowDamage) * 2);
    f.FightMeleeDamage = con::StoreLong(static_cast<Ext>(f.FightMeleeDamage) + blowDamage);
  }

  if (status > 0) f.FightMeleeDamage = con::StoreLong(static_cast<Ext>(f.FightMeleeDamage) * 2);
  con::Locate(26, 11);
  con::Print(con::NumSingle(static_cast<float>(blows)) + con::Sjis(" 回攻撃して "));
  if (hits > 0) {
    con::Print(con::NumSingle(hits) + con::Sjis(" 回命中"));
    At(28, 13, con::NumExpr(f.FightMeleeDamage) + con::Sjis(" のダメージを与えた"));
    float& hp = g.MonsterState(group, monster, MonsterState::HP);
    if (f.FightMeleeDamage >= hp)
      MeleeKill(g, roster, group, monster);
    else
      hp = con::Sng(static_cast<Ext>(hp) - f.FightMeleeDamage);
  } else {
    At(30, 13, con::Sjis("はずれた !"));
  }
  TMWAIT(g);
  con::Color(6);
  g.PartyCombat(slot, PartyCombat::Command) = 0;
}

}  // namespace game
