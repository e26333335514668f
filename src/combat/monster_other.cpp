// A monster calls a companion, flees (a thief may steal on the way out), or
// stares a member still.
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "monsters/group_setup.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;
using con::Mod;

namespace {

namespace GS = MonsterGroupStats;

}  // namespace

// Carries out three of the actions a monster can choose: bringing another monster into its group,
// leaving the fight, and freezing a member with a stare. MonsterTurn fills the MonsterTurnValues
// first; each function takes the acting group and monster from them, and the stare also needs the
// target's position and roster slot. Results go straight into the shared group and party arrays,
// so GroupAlive has to change along with the monster's own state when one joins or leaves.
void MonsterCallsCompanions(Game& g, const MonsterTurnValues& t) {
  con::Color(3);
  PrintAt(24, 7, ShownGroupName(g, t.g) + con::Sjis(" は"));
  PrintAt(26, 9, con::Sjis("仲間を呼んだ"));
  TMWAIT(g);
  con::Locate(26, 11);
  const bool refused = RndTimes(10) > 6;
  const Ext used = static_cast<Ext>(g.GroupRoundSize(t.g, 0)) + g.GroupRoundSize(t.g, 1);
  // The sum is also the newcomer's index. Places run from 0 to 8, so with 8 used the last place is
  // filled and with 9 the call fails.
  if (refused || used > 8) {
    con::Print(con::Sjis("しかし仲間は現れなかった"));
    TMWAIT(g);
    return;
  }
  con::Print(con::Sjis("仲間が現れた"));
  TMWAIT(g);
  const int n = con::CInt(used);
  auto state = [&](int col) -> float& { return g.MonsterState(t.g, n, col); };
  state(MonsterState::Status) = 0;
  Ext hp = g.MonsterGroupStats(t.g, GS::HPBase);
  const int dice = con::CInt(g.MonsterGroupStats(t.g, GS::HPDiceCount));
  for (int k = 0; k < dice; ++k) hp += Int(RndTimes(1) * g.MonsterGroupStats(t.g, GS::HPDice) + 1);
  state(MonsterState::MaxHP) = con::Sng(hp);
  state(MonsterState::HP) = state(MonsterState::MaxHP);
  state(MonsterState::Action) = MonsterAction::Nothing;
  // The newcomer takes over the caller's seals, so calling help is no way round them.
  state(MonsterState::Seals) = g.MonsterState(t.g, t.m, MonsterState::Seals);
  state(MonsterState::Armour) = g.MonsterGroupStats(t.g, GS::AC);
  state(MonsterState::Nullify) = static_cast<float>(NullifyPercentOf(g.MonsterGroupStats(t.g, GS::TypeCode)));
  const float code = g.MonsterGroupStats(t.g, GS::SpeedCode);
  Ext speed = SpeedCodeBase(code);
  const int rolls = con::CInt(SpeedCodeRolls(code));
  const int die = SpeedCodeDie(code);
  for (int k = 0; k < rolls; ++k) speed += Int(RndTimes(die) + 1);
  g.MonsterSpeed(t.g, n) = con::Sng(speed);
  SetSpellSlots(g, t.g, n, g.MonsterGroupStats(t.g, GS::MagicCode));
  g.GroupAlive[t.g] += 1;
  // Raised together with GroupAlive, so that another call in the same round gets the next index
  // instead of overwriting this monster.
  g.GroupRoundSize(t.g, 1) += 1;
}

void MonsterFlees(Game& g, const MonsterTurnValues& t) {
  con::Color(3);
  PrintAt(24, 7, ShownGroupName(g, t.g) + con::Sjis(" は"));
  PrintAt(26, 9, con::Sjis("逃げだした"));
  TMWAIT(g);
  g.MonsterState(t.g, t.m, MonsterState::HP) = 0;
  g.GroupAlive[t.g] -= 1;
  if (g.GroupAlive[t.g] < 1) g.GroupAlive[t.g] = 0;
  if (MonsterTypeOf(g.MonsterGroupStats(t.g, GS::TypeCode)) != 3) return;
  const Ext floor = g.PartyState[PartyState::Floor];
  if (RndTimes(10) < 8 && floor < 21000) return;
  // Floor values below 15000 never pass this test. At 20000 the three tests let through about 20%,
  // 38% and 40%, so roughly 3% of the thieves try to steal.
  if (floor < RndTimes(13000) + 15000) return;
  if (floor < RndTimes(50000)) return;
  const int count = PartySize(g);
  for (;;) {
    const int i = con::CInt(Int(RndTimes(count))) + 1;
    const int r = RosterSlotAt(g, i);
    for (int j = 1; j <= 8; ++j) {
      if (SlotItem(g, r, j) == 0) continue;
      if (SlotEquipped(g.MemberStats(r, MemberStats::SlotFlagsColumn(j)))) continue;
      const bool agile = g.PartyCombat(i - 1, PartyCombat::EffectiveStatColumn(Stat::Agility)) > RndTimes(50);
      const bool lucky = g.PartyCombat(i - 1, PartyCombat::EffectiveStatColumn(Stat::Luck)) > RndTimes(100);
      // The first unequipped item settles the attempt: a member who resists ends it, and no other
      // item or member is tried.
      if (agile || lucky) return;
      RemoveItem(g, r, j);
      PrintAt(26, 9, con::Sjis("アイテムを盗んだ"));
      TMWAIT(g);
      return;
    }
    // Reached when the drawn member carries nothing loose. The small chance to stop, about 3 in
    // 500, ends the loop even if the whole party has nothing to take.
    if (!(RndTimes(500) > 3)) return;
  }
}

void MonsterGazes(Game& g, const MonsterTurnValues& t) {
  con::Color(3);
  PrintAt(24, 7, ShownGroupName(g, t.g) + con::Sjis(" は "));
  PrintAt(26, 9, g.MemberNames[t.s] + con::Sjis(" を"));
  PrintAt(26, 11, con::Sjis("睨みつけた"));
  float& condition = g.MemberStats(t.s, MemberStats::Condition);
  const int row = t.p - 1;
  bool holds = !GazeSealed(g.MonsterState(t.g, t.m, MonsterState::Seals)) && !StoneOrWorse(condition);
  if (holds) {
    // Guarding cuts the roll's range from 140 to 100. Agility 18 and luck 14 make 50, which
    // resists 50% of the time on guard and about 36% otherwise. The command must be read here,
    // before it is cleared below.
    const Ext k = CommandKind(g, row) == MemberCommand::Guard ? 5 : 7;
    const Ext guard = 2 * static_cast<Ext>(g.PartyCombat(row, PartyCombat::EffectiveStatColumn(Stat::Agility))) +
                      g.PartyCombat(row, PartyCombat::EffectiveStatColumn(Stat::Luck));
    holds = !(guard > con::Rnd() * static_cast<Ext>(20) * k);
  }
  if (holds) {
    PrintAt(24, 13, g.MemberNames[t.s] + con::Sjis(" は動けなくなった"));
    condition = PutToSleep(condition);
  } else {
    PrintAt(30, 13, con::Sjis("しかし　効果は無かった"));
  }
  g.PartyCombat(row, PartyCombat::Command) = 0;
  TMWAIT(g);
}

}  // namespace game
