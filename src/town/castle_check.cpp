#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "game/experience.h"
#include "game/packed.h"
#include "magic/spells.h"
#include "town/castle.h"
#include "town/facility.h"

namespace game {
namespace {

using con::Ext;

constexpr double kLevelBound = 99999998;
constexpr double kHitPointCap = 300000000;
// Health plus its modifier stays far below 100, so the re-roll ends; the
// bound only guards against a record with impossible stats.
constexpr int kMostRerolls = 1000;
constexpr int64_t kRollsBetweenBreaths = 100000;

// The maximum hit points of one gain (before the caps).
double RollMaximum(Game& g, int s, double newLevel, double old, int die, bool fast) {
  if (fast) return con::Dbl(Ext(old) + 1);
  const Ext health = StatOf(g.MemberStats(s, MemberStats::StatColumn(Stat::Health)));
  const Ext modifier = g.MemberFeatures(s, MemberFeatures::StatModifierColumn(Stat::Health));
  // Every level from 2 on rolls its die again: the old maximum takes no part.
  const int64_t rolls = newLevel >= 2 ? static_cast<int64_t>(std::floor(newLevel)) - 1 : 0;
  double m = 0;
  for (int tries = 0;; ++tries) {
    // INT(RND * die) of a draw bits / 2^23 is (bits * die) >> 23, and the sum
    // stays a whole number far inside a double's exact range.
    int64_t sum = 8;
    for (int64_t done = 0; done < rolls;) {
      // A very high level is a long roll: the window keeps answering (a stop
      // key waits in the buffer for the check after this one).
      const int64_t until = std::min(rolls, done + kRollsBetweenBreaths);
      for (; done < until; ++done) sum += ((static_cast<int64_t>(con::RndBits()) * die) >> 23) + 1;
      if (done < rolls) con::Breathe();
    }
    m = static_cast<double>(sum);
    const Ext u = con::Rnd();
    if (!(m <= old && health + modifier > u * 100) || tries >= kMostRerolls) break;
  }
  return m;
}

void GainHitPoints(Game& g, int s, double newLevel, bool fast) {
  double& maxHp = g.MemberValues(s, MemberValues::MaxHP);
  double& hp = g.MemberValues(s, MemberValues::HP);
  const double old = maxHp;
  const int die = HitPointDie(HitPointCodeOf(g, s));
  double m = RollMaximum(g, s, newLevel, old, die, fast);
  if (m <= old) m = con::Dbl(Ext(old) + 1);
  if (m > 299999999) {
    m = kHitPointCap;
    if (old > 299999999) return;
  }
  con::Locate(49, 5);
  con::Print(con::NumDouble(m));
  if (newLevel >= 10000) {
    const double cap = con::Dbl(Ext(newLevel) * (die + 2));
    if (m > cap) m = cap;
  }
  if (old > m) {
    maxHp = m;
    if (hp > m) hp = m;
    return;
  }
  con::Locate(23, 5);
  con::Print(con::Sjis("ＨＰが ") + con::NumExpr(Ext(m) - old) + con::Sjis(" 上昇した"));
  hp = con::Dbl(Ext(hp) - old + m);
  maxHp = m;
  if (hp > maxHp) hp = maxHp;
}

void ChangeStats(Game& g, int s) {
  const int race = RaceOf(g.MemberStats(s, MemberStats::ClassCode));
  for (int k = 0; k < Stat::Count; ++k) {
    float& field = g.MemberStats(s, MemberStats::StatColumn(k));
    const int row = 7 + k;
    con::Locate(25, row);
    // The blanks wipe the change message of an earlier check.
    con::Print(g.StatNames[k] + con::Sjis("度          "));
    const Ext limit = Ext(g.RaceStats(race, k)) + 10;
    if (con::Rnd() * 10 < 6) {
      const Ext r = con::Int(con::Rnd() * 100) + 1;
      const Ext stat = StatOf(field);
      if (r > 95 || stat > limit) {
        if (stat >= 2) {
          con::Locate(31, row);
          con::Print(con::Sjis("が減少した"));
          field = WithStat(field, StatOf(field) - 1);
        }
      } else if (!(r > 40 || stat > limit - 1)) {
        con::Locate(31, row);
        con::Print(con::Sjis("が増加した"));
        field = WithStat(field, StatOf(field) + 1);
      }
    }
    con::Locate(50, row);
    con::Print(con::Using("##@##", {StatOf(field), " / ", limit}));
  }
}

void PrintSpellPointMaxima(const Game& g, int s) {
  for (int level = 1; level <= 8; ++level) {
    con::Locate(45 + 4 * (level - 1), 16);
    con::Print(con::Using("###", {g.MemberStats(s, PointsMaxColumn(0, level))}));
    con::Locate(45 + 4 * (level - 1), 17);
    con::Print(con::Using("###", {g.MemberStats(s, PointsMaxColumn(1, level))}));
  }
}

}  // namespace

CastleCheckEnd CastleLevelCheck(Game& g, CastleVisit& v) {
  const int s = ServedMember(g);
  v.experience = g.MemberValues(s, MemberValues::Experience);
  if (g.MemberValues(s, MemberValues::Level) > kLevelBound) return CastleCheckEnd::LevelBound;
  LVCALC(g);
  v.needed = g.GameValues[GameValues::NextLevelExp];
  // Repeated checks write each level over the one before.
  if (v.toLimit == 0 && v.fast == 0) con::Cls();
  con::Color(6);
  v.shortfallShown = 0;
  if (v.needed > v.experience) return CastleCheckEnd::Shortfall;

  const double level = con::Dbl(Ext(g.MemberValues(s, MemberValues::Level)) + 1);
  con::Locate(19, 2);
  con::Print(g.MemberNames[s] + con::Sjis(" は ") + con::NumDouble(level) + con::Sjis(" レベルになった"));
  g.MemberValues(s, MemberValues::Level) = level;

  GainHitPoints(g, s, level, v.fast == 1);
  ChangeStats(g, s);
  g.GameState[GameState::SpellPick] = 0;
  SPM(g);
  PrintSpellPointMaxima(g, s);
  return CastleCheckEnd::Gained;
}

}  // namespace game
