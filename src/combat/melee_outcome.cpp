// What a member's melee attack comes to once its blows are rolled: each hit
// joins the total (twice over for a weapon marked against the target), the
// report of blows, hits and damage, the monster's fall with the credit of the
// kill, and the end of the attack.
#include "combat/fight_util.h"
#include "combat/melee.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/fight_arrays.h"
#include "game/member_caps.h"
#include "game/message_pause.h"
#include "game/party_combat.h"

namespace game {

using namespace fight;
using con::Ext;

namespace {

struct MeleeTarget {
  int group, monster;
};

MeleeTarget TargetOf(const Game& g, const FightState& f) {
  const float t = g.PartyCombat(con::CInt(f.FightSlot), PartyCombat::Target);
  return {con::CInt(con::Int(static_cast<Ext>(t) / 10)), con::CInt(con::Mod(t, 10))};
}

// Exactly one pause per attack, after its last line.
void EndAttack(Game& g, FightState& f) {
  TMWAIT(g);
  con::Color(6);
  g.PartyCombat(con::CInt(f.FightSlot), PartyCombat::Command) = 0;
}

}  // namespace

void MeleeOutcomeHit(Game&, FightState& f, int32_t hitDamage, int slayDigit) {
  if (slayDigit != 0) hitDamage = con::StoreLong(static_cast<Ext>(hitDamage) * 2);
  f.FightMeleeDamage = con::StoreLong(static_cast<Ext>(f.FightMeleeDamage) + hitDamage);
}

void MeleeOutcomeFall(Game& g, FightState& f) {
  const MeleeTarget t = TargetOf(g, f);
  PrintAt(24, 15, ShownGroupName(g, t.group) + con::Sjis(" は倒れた"));
  CountKill(g, con::CInt(f.FightAttacker));
  g.GameValues[GameValues::FightExperience] =
      con::Dbl(static_cast<Ext>(g.GameValues[GameValues::FightExperience]) +
               g.MonsterGroupStats(t.group, MonsterGroupStats::Exp) +
               static_cast<Ext>(10000) * g.MonsterGroupStats(t.group, MonsterGroupStats::ExpHigh));
  g.MonsterState(t.group, t.monster, MonsterState::HP) = 0;
  g.GroupAlive[t.group] = con::Sng(static_cast<Ext>(g.GroupAlive[t.group]) - 1);
  if (g.GroupAlive[t.group] < 1) g.GroupAlive[t.group] = 0;
  EndAttack(g, f);
}

void MeleeOutcome(Game& g, FightState& f, int blows, int hits) {
  const MeleeTarget t = TargetOf(g, f);
  if (g.MonsterState(t.group, t.monster, MonsterState::Status) > 0)
    f.FightMeleeDamage = con::StoreLong(static_cast<Ext>(f.FightMeleeDamage) * 2);
  con::Locate(26, 11);
  con::Print(con::NumSingle(static_cast<float>(blows)) + con::Sjis(" 回攻撃して "));
  if (hits < 1) {
    PrintAt(30, 13, con::Sjis("はずれた !"));
    EndAttack(g, f);
    return;
  }
  con::Print(con::NumSingle(static_cast<float>(hits)) + con::Sjis(" 回命中"));
  PrintAt(28, 13, con::NumExpr(f.FightMeleeDamage) + con::Sjis(" のダメージを与えた"));
  float& hp = g.MonsterState(t.group, t.monster, MonsterState::HP);
  if (f.FightMeleeDamage >= hp) {
    MeleeOutcomeFall(g, f);
    return;
  }
  hp = con::Sng(static_cast<Ext>(hp) - f.FightMeleeDamage);
  EndAttack(g, f);
}

}  // namespace game
