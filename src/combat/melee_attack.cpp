// A member's melee attack on one monster: who strikes whom, the blows, the
// chance to hit, the critical blow, and each hit's dice and slay mark. What
// the hits come to (the report, the damage, a fall) follows in MeleeOutcome.
#include <cstdint>

#include "combat/fight_util.h"
#include "combat/melee.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/rare_items.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;
using con::Mod;

namespace {

// The tier of level + armour class that a seasoned fighter's chance starts from.
Ext HitTier(Ext x) {
  // The branches join without a jump, and each tenfold step adds nine: 100 and 101 both give 20,
  // 1000 and 1001 both give 29.
  if (x < 0) return 0;
  if (x < 11) return x + 1;
  if (x < 101) return Int(x / 10) + 10;
  if (x < 1001) return Int(x / 100) + 19;
  if (x < 10001) return Int(x / 1000) + 28;
  if (x < 100001) return Int(x / 10000) + 37;
  if (x < 1000001) return Int(x / 100000) + 46;
  if (x < 10000001) return Int(x / 1000000) + 55;
  return Int(x / 10000000) + 64;
}

}  // namespace

// The result is subtracted from the chance, so a negative value helps the attacker: a fighter
// striking a sleeper off the swamp has -25, on it -5.
int MeleePenalty(bool onSwamp, Ext abilities, Ext targetStatus) {
  int p = onSwamp ? 20 : 0;
  if (HasAbility(abilities, Ability::Fighter)) p -= 5;
  if (targetStatus > 0) p -= 20;
  return p;
}

double MeleeHitChance(Ext level, Ext armour, Ext strength, Ext hitBonus, Ext penalty) {
  double h;
  // From level 100 on the plain rule holds by chance up to level 999; the
  // number is drawn at every such level, 1000 and above included.
  bool plain = level < 100;
  if (!plain) {
    // At level 250 about three draws in four keep the plain rule. From 1000 on the draw changes
    // nothing but is still made.
    const bool lucky = con::Rnd() * static_cast<Ext>(1000) > level;
    plain = level < 1000 && lucky;
  }
  if (plain) {
    // Level 10, armour class 2, strength 15 and no bonus or penalty give 5 * 12 + 2 * 5 = 70.
    h = con::Dbl(5 * (level + armour) + 2 * (strength - 10) + hitBonus - penalty);
  } else {
    const Ext v = HitTier(level + armour);
    Ext d = -armour;
    // The floor of 1 keeps the division below valid for armour class 0 and above. Level 300
    // against -10 gives tier 21 and r 30.
    if (d < 1) d = 1;
    Ext r = Int(level / d);
    if (r > 50) r = 50;
    h = con::Dbl(v + r + 2 * (strength - 10) + hitBonus);
    // This cap comes before the penalty, so a penalty of 20 always shows: even the strongest
    // attacker is left with 80 at most.
    if (h > 100) h = 100;
    h = con::Dbl(h - penalty);
  }
  if (h > 95) h = 95;
  return h;
}

bool MeleeRollHits(Ext roll, Ext chance) {
  // A chance below 0 is turned down before low rolls are considered, so not even a 1 hits.
  if (roll > 95 || chance < 0) return false;
  return roll < 6 || roll <= chance;
}

bool MeleeCritical(Game& g, int roster, Ext level, Ext abilities) {
  if (StonePowerNow(g) == StonePower::SureCritical) return true;
  Ext factor = 2, chance = 0;
  for (int k = 1; k <= 8; ++k) {
    // An unidentified item counts with the 10000 it is stored above its number.
    const float n = SlotItem(g, roster, k);
    if (n == 0 || !SlotEquipped(g.MemberStats(roster, MemberStats::SlotFlagsColumn(k)))) continue;
    const int grade = CriticalGrade(ItemPropsOf(n));
    if (grade == 0) continue;
    const Ext itemChance = Int(static_cast<Ext>(n) / 200) + 10;
    // Only a strictly better item replaces the chance and draws for the factor. Once the factor is
    // 3 it stays 3, even if a later item takes over the chance.
    if (itemChance > chance) {
      chance = itemChance;
      if (grade + 3 > con::Rnd() * static_cast<Ext>(10)) factor = 3;
    }
  }
  if (!FighterAndThief(abilities)) {
    if (chance == 0) return false;
  } else {
    // A fighting thief's own chance is 30 at level 3000 and stops growing at 65, from level 10000.
    // It competes with the item's chance and is not added to it.
    Ext own = Int(level / 200) + 15;
    if (own > 65) own = 65;
    if (own > chance) chance = own;
  }
  // Factor 2 leaves the chance as it is and 3 raises it by half, so 30 becomes 45.
  return !(chance * factor / 2 < con::Rnd() * static_cast<Ext>(100));
}

void PrepareWeaponAttack(Game& g, FightState& f) {
  const int slot = con::CInt(f.FightSlot);
  const int roster = con::CInt(f.FightAttacker);
  const float target = g.PartyCombat(slot, PartyCombat::Target);
  // The target packs group and monster into one number: 23 is monster 3 of group 2, both counted
  // from 0.
  const int group = con::CInt(Int(static_cast<Ext>(target) / 10));
  const int monster = con::CInt(Mod(target, 10));
  PrintAt(24, 7, g.MemberNames[roster] + con::Sjis(" は "));
  PrintAt(24, 9, ShownGroupName(g, group) + con::Sjis(" を"));

  const float weapon = g.PartyCombat(slot, PartyCombat::Weapon);
  const ItemPropValues props = ItemPropsOf(weapon);
  const Ext level = g.MemberValues(roster, MemberValues::Level);
  const Ext abilities = AbilitiesOf(g, roster);
  const int blows = MeleeBlowCount(level, props, abilities);
  const int penalty =
      MeleePenalty(f.FightSwamp == 1, abilities, g.MonsterState(group, monster, MonsterState::Status));

  const WeaponDamage damage = weapon < 1 ? BareHandedDamage(abilities) : WeaponDamageOf(props);
  const int type = MonsterTypeOf(g.MonsterGroupStats(group, MonsterGroupStats::TypeCode));

  // Worked out once before the blows, so the one draw it may make holds for the whole attack.
  const double chance = MeleeHitChance(level, g.MonsterState(group, monster, MonsterState::Armour),
                                       g.PartyCombat(slot, PartyCombat::EffectiveStatColumn(Stat::Strength)),
                                       g.PartyCombat(slot, PartyCombat::HitBonus), penalty);
  int hits = 0;
  bool criticalTried = false;
  for (int b = 1; b <= blows; ++b) {
    const Ext roll = Int(con::Rnd() * static_cast<Ext>(100) + 1);
    if (!MeleeRollHits(roll, chance)) continue;
    // Only the first hit may turn critical; a failed try is not repeated on later hits.
    if (!criticalTried) {
      criticalTried = true;
      if (MeleeCritical(g, roster, level, abilities)) {
        PrintAt(26, 11, con::Sjis("攻撃して致命傷を与えた"));
        MeleeOutcomeFall(g, f);
        // MeleeOutcomeFall has already ended the attack, so MeleeOutcome must not run as well.
        return;
      }
    }
    ++hits;
    int32_t hitDamage =
        con::StoreLong(damage.bonus + static_cast<Ext>(g.PartyCombat(slot, PartyCombat::DamageBonus)));
    // Each hit rolls its own dice. Two six-sided dice with bonuses totalling 4 give 6 to 16.
    for (int k = 0; k < damage.dice; ++k)
      hitDamage = con::StoreLong(hitDamage + Int(con::Rnd() * static_cast<Ext>(damage.sides) + 1));
    MeleeOutcomeHit(g, f, hitDamage, CarriesSlayMark(props, type) ? 1 : 0);
  }
  // Reached with no hits too, since the attack is reported and ended there.
  MeleeOutcome(g, f, blows, hits);
}

}  // namespace game
