// The end of a won fight: experience shared, the defeated kinds marked for the
// bestiary, the chest; then the levels drained in the fight settled and the
// lair of the party's square cleared.

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/experience.h"
#include "game/fight_arrays.h"
#include "game/member_caps.h"
#include "game/message_pause.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/upkeep.h"
#include "labyrinth/floor_map.h"
#include "monsters/bestiary.h"
#include "monsters/chest.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;
using con::Mod;

namespace {

void RedrawPartyOnce(Game& g) {
  if (g.GameState[GameState::ScreenMode] == 2) g.GameState[GameState::ScreenMode] = 5;
  CCHEC2(g);
}

}  // namespace

// Returns Exit after a fight with a mad member, which brings no experience and no chest, and On
// otherwise.
FightGo FightVictory(Game& g, FightState& f) {
  con::BoxFill(50, 14, 600, 93, 0);
  con::BoxFill(0, 100, 102, 310, 0);
  con::BoxFill(537, 100, 639, 310, 0);
  // All six rows are reset whatever the party's size, so no armour or silence effect outlives the
  // fight.
  for (int row = 0; row < 6; ++row) {
    g.PartyCombat(row, PartyCombat::ArmourClass) = 0;
    g.PartyCombat(row, PartyCombat::Silenced) = 0;
  }
  CCHEC3(g);
  for (int row = 0; row <= 15; ++row) Blanks(0, row, 80);
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    const int r = RosterSlotAt(g, p);
    float& condition = g.MemberStats(r, MemberStats::Condition);
    // condition is a reference, so the waking is written back to the member. It happens before the
    // able members are counted, so they are judged by their new condition.
    condition = WakeIfOnlyAsleep(condition);
    // Every kill stops at the cap as it counts: this mends a count a file brought above it.
    HoldKillsAtCap(g, r);
  }
  CCHEC4(g);
  RedrawPartyOnce(g);
  if (g.GameState[GameState::MadMember] > 0) {
    // The member who went mad, wherever the fight has moved it.
    if (const int mad = MadPosition(g); mad > 0) {
      const int r = RosterSlotAt(g, mad);
      // Death sets both the condition and the hit points, so that the two agree.
      g.MemberStats(r, MemberStats::Condition) = Cond::Dead;
      g.MemberValues(r, MemberValues::HP) = 0;
    }
    CCHEC2(g);
    return FightGo::Exit;
  }
  const int n = PartySize(g);
  const int able = MembersAbleToAct(g);
  f.FightActiveMembers = static_cast<float>(able);
  // Guards the division below. If nobody is able to act, no experience is given, no kind is marked
  // and no chest appears.
  if (able > 0) {
    // Rounded down, the remainder being lost: 1000 among 3 members gives 333 each.
    const Ext share = Int(static_cast<Ext>(g.GameValues[GameValues::FightExperience]) / able);
    con::Color(6);
    PrintAt(28, 9, con::Sjis("パーティーのメンバーは"));
    PrintAt(26, 11, con::Sjis("それぞれ ") + con::NumExpr(share) + con::Sjis(" の経験値を得た"));
    // Copies of party members carry positions, not monster ids: nothing to mark.
    if (g.GameState[GameState::GuardianFight] == 0) {
      for (int k = 0; k < kMonsterGroups; ++k) {
        const float id = f.FightGroupIds[k];
        // A negative id is a group that held no monsters; a group never seen is left unmarked too.
        if (id < 0 || f.FightGroupSeen[k] == 0) continue;
        MarkMonsterDefeated(g, con::CInt(id));
      }
    }
    for (int p = 1; p <= n; ++p) {
      const int r = RosterSlotAt(g, p);
      double& exp = g.MemberValues(r, MemberValues::Experience);
      // Only members who can act receive the share, but the cap on the next line is applied to
      // everyone.
      if (CanAct(g.MemberStats(r, MemberStats::Condition))) exp = con::Dbl(static_cast<Ext>(exp) + share);
      if (exp > kExperienceCap) exp = kExperienceCap;
    }
    TMWAIT(g);
    TreasureChest(g, f);
  }
  // Cleared even when nobody was able to act; the exit for a mad member leaves it as it is.
  g.GameState[GameState::SpellCode] = 0;
  return FightGo::On;
}

// The drain has already lowered the levels; this brings the experience down to match, one member
// at a time with a message and a wait.
void SettleDrainedLevels(Game& g, FightState&) {
  for (int row = 7; row <= 14; ++row) Blanks(0, row, 80);
  const int size = PartySize(g);
  for (int p = 1; p <= size; ++p) {
    Blanks(24, 10, 50);
    Blanks(24, 12, 45);
    float& drained = g.PartyCombat(p - 1, PartyCombat::DrainedLevels);
    if (drained == 0) continue;
    const int r = RosterSlotAt(g, p);
    // LVCALC takes no member as argument, so the current member must be set before it is called.
    g.GameState[GameState::CurrentMember] = static_cast<float>(r);
    PrintAt(24, 10,
       g.MemberNames[r] + con::Sjis(" は ") + con::NumSingle(drained) + con::Sjis(" レベル分の経験値を失った"));
    TMWAIT(g);
    double& level = g.MemberValues(r, MemberValues::Level);
    // Level 1 has no lower level to work from, so the experience simply becomes 0. Below level 1
    // the member is lost as well.
    if (level < 2) {
      g.MemberValues(r, MemberValues::Experience) = 0;
      if (level < 1) g.MemberStats(r, MemberStats::Condition) = Cond::Lost;
      continue;
    }
    drained = 0;
    // level is a reference, so LVCALC sees the lowered value: for a member now at level 5 it works
    // from level 4, and the next-level experience it leaves becomes the member's experience. The
    // level must be put back afterwards, or the member would lose one more.
    level -= 1;
    LVCALC(g);
    level += 1;
    g.MemberValues(r, MemberValues::Experience) = g.GameValues[GameValues::NextLevelExp];
  }
  CCHEC4(g);
  RedrawPartyOnce(g);
}

void ClearFightLair(Game& g, FightState& f) {
  // The party's position is one packed word, split into the square's X and Y. Both are stored
  // before the fixed fight is ended and the lair cleared.
  const float position = PartyPositionWord(g);
  f.FightSquareX = static_cast<float>(PositionX(position));
  f.FightSquareY = static_cast<float>(PositionY(position));
  EndFixedFight(g);
  ClearLair(g);
}

}  // namespace game
