// A monster's spell (cast through SPL) and its breath on the whole party.
#include <cmath>

#include "combat/fight.h"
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
#include "labyrinth/floor_map.h"
#include "magic/spells.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;
using con::Mod;

namespace {

void PrintMemberHP(Game& g, int position) {
  con::Locate(45, 17 + position);
  con::Print(con::Using("#########", {g.MemberValues(RosterSlotAt(g, position), MemberValues::HP)}));
}

}  // namespace

// On a sealing square the turn ends before a cast is spent, and without a message.
void MonsterCastsSpell(Game& g, FightState& f, const MonsterTurnValues& t) {
  if (FightSquareCode(g, f) == SquareCode::SpellSeal) return;
  const int spell = con::CInt(g.MonsterState(t.g, t.m, MonsterState::SpellChoice));
  const int level = SpellLevel(g, spell);
  float& slots = g.MonsterState(t.g, t.m, MonsterState::SpellSlotsColumn(SpellSchool(spell), level));
  // Takes one from the level's own decimal digit: at place 2 a column of 3200 becomes 3100, and
  // the other levels keep their counts.
  slots = con::Sng(static_cast<Ext>(slots) - std::pow(static_cast<Ext>(10), MonsterState::SpellSlotPlace(level)));
  g.GameState[GameState::SpellCode] = static_cast<float>(spell + 200);
  // Packs caster and target as digits: monster 4 of group 2 aiming at position 3 gives 4203. SPL
  // receives only g, so this must be set before the call.
  g.GameState[GameState::CasterTarget] = static_cast<float>(t.m * 1000 + t.g * 100 + t.p);
  SPL(g);
  con::Color(6);
  for (int i = 1; i <= PartySize(g); ++i) PrintMemberHP(g, i);
}

// Rounds a whole number up: 8 and 7 both give 4, and 1 stays 1, so repeated halving never brings
// the damage to nothing.
double BreathHalf(double d) {
  if (con::Mod(d, 2) == 0) return con::Dbl(static_cast<Ext>(d) / 2);
  return con::Dbl((static_cast<Ext>(d) + 1) / 2);
}

// The damage starts at half the breather's current hit points and may be halved by luck and again
// by equipment: 50 gives 25, then 13, then 7. It is worked out afresh for each member who is not
// gone.
void MonsterBreathes(Game& g, const MonsterTurnValues& t) {
  con::Color(3);
  PrintAt(24, 7, ShownGroupName(g, t.g) + con::Sjis(" は"));
  PrintAt(26, 9, con::Sjis("ブレスを吐いた"));
  if (BreathSealed(g.MonsterState(t.g, t.m, MonsterState::Seals))) {
    PrintAt(24, 12, con::Sjis("しかしブレスは封じられている"));
    TMWAIT(g);
    return;
  }
  const int kind = MagicBreath(g.MonsterGroupStats(t.g, MonsterGroupStats::MagicCode));
  const int count = PartySize(g);
  for (int i = 1; i <= count; ++i) {
    const int r = RosterSlotAt(g, i);
    const float condition = g.MemberStats(r, MemberStats::Condition);
    if (IsGone(condition)) continue;
    Blanks(24, 11, 50);
    Blanks(24, 13, 40);
    double d = BreathHalf(g.MonsterState(t.g, t.m, MonsterState::HP));
    if (CanAct(condition)) {
      // Luck 12 makes 72 against a roll of up to 200, about 36 percent, or 96 when guarding. A
      // member unable to act gets no roll.
      const Ext k = CommandKind(g, i - 1) == MemberCommand::Guard ? 8 : 6;
      if (static_cast<Ext>(g.PartyCombat(i - 1, PartyCombat::EffectiveStatColumn(Stat::Luck))) * k >
          con::Rnd() * static_cast<Ext>(200))
        d = BreathHalf(d);
    }
    for (int j = 1; j <= 8; ++j) {
      const float item = SlotItem(g, r, j);
      if (item == 0 || !SlotEquipped(g.MemberStats(r, MemberStats::SlotFlagsColumn(j)))) continue;
      // Breath kinds count from 1 and protection digits from 0. The break lets only one item halve
      // the damage, however many resist.
      if (Resists(ItemPropsOf(item)[ItemProps::Protection], kind - 1)) {
        d = BreathHalf(d);
        break;
      }
    }
    con::Color(3);
    PrintAt(24, 11, g.MemberNames[r] + con::Sjis(" は ") + con::NumDouble(d) + con::Sjis(" のダメージ"));
    TMWAIT(g);
    double& hp = g.MemberValues(r, MemberValues::HP);
    hp = con::Dbl(static_cast<Ext>(hp) - d);
    if (hp < 1) {
      g.PartyCombat(i - 1, PartyCombat::Command) = 0;
      FightMemberDies(g, r);
    }
    con::Color(6);
    PrintMemberHP(g, i);
  }
}

}  // namespace game
