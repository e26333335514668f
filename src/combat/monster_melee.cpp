// A monster's melee turn: its attacks at one member, their damage, and the
// touch effects (level drain, poison, paralysis, stoning, the critical hit).
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "game/fight_arrays.h"
#include "game/items.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/rare_items.h"
#include "magic/spells.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;

namespace {

namespace GS = MonsterGroupStats;

// Drain holds a number of levels; poison, paralysis and stone are 0 or 1. A pause of 1 means the
// last message has already been waited on, so MonsterMelee skips its closing wait.
struct Touch {
  float drain = 0, poison = 0, paralysis = 0, stone = 0, pause = 0;
};

// Rolls the touch effects; true when the critical hit killed the target.
bool RollTouch(Game& g, const MonsterTurnValues& t, Touch& e) {
  if (TouchSealed(g.MonsterState(t.g, t.m, MonsterState::Seals)) || StonePowerNow(g) == StonePower::NoTouch) return false;
  const int row = t.p - 1;
  const Ext luck = g.PartyCombat(row, PartyCombat::EffectiveStatColumn(Stat::Luck));
  // Health 15 and luck 10 give 40 against rolls of up to 110, so each touch fails about 36 times
  // in 100. Drain is tested against luck alone, and keeps that chance when the member cannot act.
  Ext resistance = 2 * static_cast<Ext>(g.PartyCombat(row, PartyCombat::EffectiveStatColumn(Stat::Health))) + luck;
  if (!CanAct(g.MemberStats(t.s, MemberStats::Condition))) resistance = 0;
  const float drain = g.MonsterGroupStats(t.g, GS::Drain);
  if (luck < RndTimes(110) && drain > 0) e.drain = drain;
  if (resistance < RndTimes(110) && FlagSet(g.MonsterGroupStats(t.g, GS::PoisonFlag))) e.poison = 1;
  if (resistance < RndTimes(110) && FlagSet(g.MonsterGroupStats(t.g, GS::ParalysisFlag))) e.paralysis = 1;
  if (resistance < RndTimes(110) && FlagSet(g.MonsterGroupStats(t.g, GS::StoneFlag))) e.stone = 1;
  // At level 50 the first roll passes about 15 times in 100 and the second once in ten, so a
  // critical hit comes about 1.5 times in 100. From level 900 up only the second roll limits it.
  const Ext r1 = RndTimes(1000), r2 = RndTimes(10);
  if (FlagSet(g.MonsterGroupStats(t.g, GS::CriticalFlag)) &&
      static_cast<Ext>(g.MonsterGroupStats(t.g, GS::Level)) + 100 > r1 && r2 > 9 &&
      StonePowerNow(g) != StonePower::Shield) {
    PrintAt(24, 11, con::Sjis("攻撃して致命傷を与えた"));
    // Only the hit points are cleared here; ApplyTouch then announces the death.
    g.MemberValues(t.s, MemberValues::HP) = 0;
    return true;
  }
  // A single equipped item with the matching digit cancels that effect entirely.
  for (int i = 1; i <= 8; ++i) {
    const float item = SlotItem(g, t.s, i);
    if (item == 0 || !SlotEquipped(g.MemberStats(t.s, MemberStats::SlotFlagsColumn(i)))) continue;
    const float protection = ItemPropsOf(item)[ItemProps::Protection];
    if (Resists(protection, ResistDigit::LevelDrain)) e.drain = 0;
    if (Resists(protection, ResistDigit::PoisonTouch)) e.poison = 0;
    if (Resists(protection, ResistDigit::StoneTouch)) e.stone = 0;
  }
  return false;
}

// Runs after every attack that hit, even with no touch effect, because death from plain damage is
// handled here too. Drain comes first since it can lose the member outright or take the last hit
// points. A death returns before the other touches, which would otherwise overwrite the dead
// condition.
void ApplyTouch(Game& g, const MonsterTurnValues& t, Touch& e) {
  const std::string& name = g.MemberNames[t.s];
  float& condition = g.MemberStats(t.s, MemberStats::Condition);
  float& command = g.PartyCombat(t.p - 1, PartyCombat::Command);
  double& level = g.MemberValues(t.s, MemberValues::Level);
  double& hp = g.MemberValues(t.s, MemberValues::HP);
  double& maxHp = g.MemberValues(t.s, MemberValues::MaxHP);
  if (e.drain > 0) {
    ClearEffectLine();
    con::Print(name + con::Sjis(" はレベルを ") + con::NumSingle(e.drain) + con::Sjis(" 下げられた"));
    con::Wait(30);
    TMWAIT(g);
    e.pause = 0;
    // A drain of 5 on a level 3 member is cut to 3, which brings the level to exactly 0 and leads
    // to the loss below.
    if (e.drain > level) e.drain = static_cast<float>(level);
    level = con::Dbl(static_cast<Ext>(level) - e.drain);
    float& drained = g.PartyCombat(t.p - 1, PartyCombat::DrainedLevels);
    drained = con::Sng(static_cast<Ext>(drained) + e.drain);
    if (level < 1) {
      command = 0;
      hp = maxHp = level = 0;
      g.MemberValues(t.s, MemberValues::Experience) = 0;
      condition = Cond::Lost;
      ClearEffectLine();
      con::Color(3);
      con::Print(name + con::Sjis(" は消失した !"));
      e.pause = 0;
      return;
    }
    const int die = HitPointDie(HitPointCodeOf(g, t.s));
    // Each drained level costs 1 plus a roll from 0 to die - 1.
    Ext loss = e.drain;
    const int rolls = con::CInt(e.drain);
    for (int k = 0; k < rolls; ++k) loss += Int(RndTimes(die));
    // Maximum hit points never fall below 1: with a maximum of 12, a loss of 15 is cut to 11.
    // Current hit points can still reach 0, and the member then dies below.
    if (loss > static_cast<Ext>(maxHp) - 1) loss = static_cast<Ext>(maxHp) - 1;
    hp = con::Dbl(static_cast<Ext>(hp) - loss);
    if (hp < 0) hp = 0;
    maxHp = con::Dbl(static_cast<Ext>(maxHp) - loss);
    g.GameState[GameState::CurrentMember] = static_cast<float>(t.s);
    g.GameState[GameState::SpellPick] = 1;
    SPM(g);
  }
  con::Color(3);
  if (hp < 1) {
    command = 0;
    FightMemberDies(g, t.s);
    return;
  }
  if (e.poison == 1) {
    ClearEffectLine();
    con::Print(name + con::Sjis(" は毒に侵された"));
    condition = Poison(condition);
    e.pause = 1;
    TMWAIT(g);
  }
  if (e.paralysis == 1) {
    ClearEffectLine();
    con::Print(name + con::Sjis(" は麻痺した"));
    command = 0;
    condition = Paralyse(condition);
    e.pause = 1;
    TMWAIT(g);
  }
  if (e.stone == 1) {
    ClearEffectLine();
    con::Print(name + con::Sjis(" は石化した"));
    command = 0;
    condition = Petrify(condition);
    // Nothing has waited on this line yet, so a 1 left by poison or paralysis is reset and the
    // caller does the waiting.
    e.pause = 0;
  }
}

}  // namespace

// Returns the percentage from 1 to 95 that a blow is rolled against. Higher armour makes the
// member easier to hit, and the modifier is subtracted.
float MonsterMeleeChance(float level, float armour, float modifier) {
  const Ext l = level, a = armour < -30000 ? -30000 : armour, m = modifier;
  Ext base;
  bool linear = l < 100;
  if (!linear) {
    const Ext r = RndTimes(1000);
    // Between levels 100 and 999 the linear rule applies at random, less often as the level rises:
    // at 300 in about 70 calls of 100.
    linear = l < 1000 && r > l;
  }
  if (linear) {
    base = 5 * (l + a) - m;
  } else {
    // Compresses large sums into steps that join up: 10 gives 20, 11 gives 22, 100 gives 40 and
    // 101 gives 42, before the modifier.
    const Ext v = l + a;
    if (v < 0) base = v - m;
    else if (v < 11) base = 2 * v - m;
    else if (v < 101) base = 2 * Int(v / 10) + 20 - m;
    else if (v < 1001) base = 2 * Int(v / 100) + 40 - m;
    else base = 2 * Int(v / 1000) + 60 - m;
  }
  // The divisor is held at 1 or more, so zero or negative armour neither divides by zero nor turns
  // the term negative. Level 400 with armour -350 would add 400, cut to 50.
  Ext d = a;
  if (d < 1) d = 1;
  Ext term = Int(l / d);
  if (term > 50) term = 50;
  Ext chance = base + term;
  if (chance < 1) chance = 1;
  if (chance > 95) chance = 95;
  return con::Sng(chance);
}

// Rolls the blows and sums their damage, rolls the touch effects once if anything hit, takes the
// damage off and leaves deaths and conditions to ApplyTouch.
void MonsterMelee(Game& g, FightState&, const MonsterTurnValues& t) {
  if (g.MemberValues(t.s, MemberValues::HP) < 1) {
    con::Color(6);
    return;
  }
  Touch e;
  float hits = 0;
  Ext total = 0;
  con::Color(3);
  PrintAt(24, 7, ShownGroupName(g, t.g) + con::Sjis(" は "));
  PrintAt(26, 9, g.MemberNames[t.s] + con::Sjis(" を"));
  float n = static_cast<float>(MagicAttacks(g.MonsterGroupStats(t.g, GS::MagicCode)));
  if (n > 8) n = 8;
  const float condition = g.MemberStats(t.s, MemberStats::Condition);
  // Subtracted from the hit chance: guarding lowers it by 10 points, while being unable to act
  // raises it by 20 and poison by 5.
  float modifier = CommandKind(g, t.p - 1) == MemberCommand::Guard ? 10 : 0;
  if (!CanAct(condition)) modifier -= 20;
  if (condition == Cond::Poisoned) modifier -= 5;
  const float armour = con::Sng(static_cast<Ext>(g.PartyCombat(t.p - 1, PartyCombat::ArmourClass)) -
                                g.MemberStats(t.s, MemberStats::ProtectionAC));
  const float chance = MonsterMeleeChance(g.MonsterGroupStats(t.g, GS::Level), armour, modifier);
  const bool guardian = g.GameState[GameState::GuardianFight] > 0;
  // Comes after the cap of 8, which can be exceeded here because the guardian's damage does not
  // use k to pick an attack column.
  if (guardian) n = 10;
  const int attacks = con::CInt(n);
  for (int k = 1; k <= attacks; ++k) {
    const Ext roll = Int(RndTimes(100) + 1);
    // Rolls of 1 to 5 pass and 96 to 100 miss whatever the chance, so even a chance of 1 hits 5
    // times in 100.
    if (roll > 95) continue;
    if (roll >= 6 && roll > chance) continue;
    if (RndTimes(10) > 5 && StonePowerNow(g) == StonePower::Swift) continue;
    hits += 1;
    Ext h = 0;
    if (!guardian) {
      auto triple = [&](int col) { return con::CInt(AttackPart(g.MonsterGroupStats(t.g, col))); };
      const int dice = triple(GS::AttackDice(k)), sides = triple(GS::AttackSides(k));
      h = triple(GS::AttackBonus(k));
      for (int d = 0; d < dice; ++d) h += Int(RndTimes(sides) + 1);
    } else {
      // In a guardian fight MonsterId holds a party position counted from 1, and the blow uses
      // that member's weapon and damage bonus.
      const int q = con::CInt(g.MonsterId[t.g]);
      const WeaponDamage weapon = WeaponDamageOf(ItemPropsOf(g.PartyCombat(q - 1, PartyCombat::Weapon)));
      h = weapon.bonus + static_cast<Ext>(g.PartyCombat(q - 1, PartyCombat::DamageBonus));
      for (int d = 0; d < weapon.dice; ++d) h += Int(RndTimes(weapon.sides) + 1);
    }
    total = con::Dbl(total + static_cast<Ext>(con::Dbl(h)));
  }
  bool critical = false;
  if (hits > 0) critical = RollTouch(g, t, e);
  if (!critical) {
    PrintAt(26, 11, con::NumSingle(n) + con::Sjis(" 回攻撃して"));
    if (hits == 0) {
      PrintAt(30, 13, con::Sjis("はずれた !"));
      if (e.pause == 0) TMWAIT(g);
      con::Color(6);
      return;
    }
    double& hp = g.MemberValues(t.s, MemberValues::HP);
    if (total > hp) total = hp;
    // The tenth is taken after the cap at the hit points left: 800 against 57 becomes 57, then 5.
    // In the other order 80 would remain and kill.
    if (StonePowerNow(g) == StonePower::Shield) total = Int(total / 10);
    PrintAt(28, 13, con::NumDouble(con::Dbl(total)) + con::Sjis(" のダメージを与えた"));
    hp = con::Dbl(static_cast<Ext>(hp) - total);
  }
  ApplyTouch(g, t, e);
  con::Color(6);
  con::Locate(45, 17 + t.p);
  con::Print(con::Using("#########", {g.MemberValues(t.s, MemberValues::HP)}));
  if (e.pause == 0) TMWAIT(g);
  con::Color(6);
}

}  // namespace game
