// The opening of every round: identification, music, group lines, the
// party's square and the initiative.
#include <string>

#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/fight_arrays.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/rare_items.h"
#include "game/scene_music.h"
#include "labyrinth/floor_map.h"

namespace game {

using namespace fight;
using con::Ext;
using con::Int;

void RoundStart(Game& g, FightState& f) {
  con::BoxFill(1, 100, 102, 310, 0);
  con::BoxFill(537, 100, 639, 310, 0);
  for (int k = 0; k < kMonsterGroups; ++k) {
    if (con::Rnd() * 100 < 2 * static_cast<Ext>(f.FightTopKnowledge)) {
      g.GroupUnidentified[k] = 0;
      if (f.FightGroupOrigin[k] > -1) f.FightGroupSeen[con::CInt(f.FightGroupOrigin[k])] = 1;
    }
    if (g.GroupAlive[k] > 0 && g.GameState[GameState::MonsterPicturesOff] == 0) {
      f.FightGroupIndex = static_cast<float>(k);
      ShowGroupPicture(g, f);
    }
  }
}

// Sent at every round: from the second on the device refuses the OPEN of an
// alias that is open already, and PLAY goes to the music that plays.
void FightMusic(Game& g) { PlaySceneMusic(g, "FIGHT"); }

void GroupLines(Game& g, FightState& f) {
  con::Color(6);
  for (int k = 0; k < kMonsterGroups; ++k) {
    Blanks(0, k + 1, 80);
    if (g.MonsterId[k] < 0 || g.GroupAlive[k] < 1) continue;
    std::string name = ShownGroupName(g, k);
    if (g.GroupUnidentified[k] == 1) name += " ?";
    PrintAt(14, k + 1, name);
    int able = 0;
    for (int m = 0; m < con::CInt(g.GroupAlive[k]); ++m)
      if (g.MonsterState(k, m, MonsterState::Status) == 0) ++able;
    PrintAt(54, k + 1,
       con::NumSingle(g.GroupAlive[k]) + con::Sjis(" (行動可能 ") + con::NumSingle(static_cast<float>(able)) + ")");
    if (g.GameState[GameState::MonsterPicturesOff] == 0) {
      f.FightGroupIndex = static_cast<float>(k);
      ShowGroupPicture(g, f);
    }
  }
}

void RoundSquare(Game& g, FightState& f) {
  f.FightMeleeTargetNext = 1;
  const float p = PartyPositionWord(g);
  f.FightSquareX = static_cast<float>(PositionX(p));
  f.FightSquareY = static_cast<float>(PositionY(p));
  f.FightSwamp = FightSquareCode(g, f) == SquareCode::Swamp ? 1 : 0;
}

int FightSquareCode(Game& g, FightState& f) {
  return SquareAt(g, con::CInt(f.FightSquareX), con::CInt(f.FightSquareY));
}

namespace {

// The schedule's tick starts at kMostInitiative: an initiative above it
// would never come to act, so it is held there.
float HeldInitiative(Ext v) {
  if (v > kMostInitiative) v = kMostInitiative;
  return con::Sng(v);
}

}  // namespace

void RollInitiative(Game& g, FightState& f) {
  int die = 5;
  while (die < 12 && con::Rnd() * 10 > 3) ++die;
  const int n = PartySize(g);
  for (int s = 0; s < kPartyScheduleSlots && s < n; ++s) {
    const Ext loss = f.FightSwamp == 1 ? Int(con::Rnd() * 4) : 0;
    Ext v = 2 * static_cast<Ext>(g.PartyCombat(s, PartyCombat::EffectiveStatColumn(Stat::Agility))) +
            Int(con::Rnd() * die) - loss;
    if (StonePowerNow(g) == StonePower::Swift) v += 100;
    g.ActionOrder(0, s) = HeldInitiative(v);
  }
  for (int k = 0; k < kMonsterGroups; ++k) {
    for (int m = 0; m < kMonstersPerGroup && m < g.GroupAlive[k]; ++m) {
      const Ext v = 2 * static_cast<Ext>(g.MonsterSpeed(k, m)) + Int(con::Rnd() * die);
      g.ActionOrder(k + 1, m) = HeldInitiative(v);
    }
  }
}

}  // namespace game
