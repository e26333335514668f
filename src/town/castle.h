#pragma once
// The castle: a member of the party rises in level, one level per check.
//
//   CastleEntrance      frame, music, title, who enters
//   CastleLevelCheck    one check: experience test, level, hit points,
//                       stats, spells and their points
//   CastleShortfall     the screen for lacking experience
//   CastleFurtherCheck  whether to check again: one level, up to the limit,
//                       fast, or stop; the repeated checks poll for a stop
#include <string_view>

#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// The castle's state while one member is served.
struct CastleVisit {
  float toLimit = 0;         // checks repeat, each with the hit-point roll
  float fast = 0;            // checks repeat, each gaining old maximum + 1
  float shortfallShown = 0;  // the last check found the experience lacking
  double experience = 0;     // the member's experience at the check's start
  double needed = 0;         // what the next level needs (LVCALC)
};

enum class CastleCheckEnd { LevelBound, Shortfall, Gained };

// One check for the member in GameState CurrentMember.
CastleCheckEnd CastleLevelCheck(Game& g, CastleVisit& v);
void CastleShortfall(Game& g, CastleVisit& v);

// The further-check menu's strip, valued by CastleChoice: after a shortfall
// only its stop button.
enum class CastleChoice { None, OneLevel, ToLimit, Fast, Stop };
ChoiceTable CastleStrip(bool shortfallShown);

// Whether the next check goes on (true) or the castle is left (false).
bool CastleFurtherCheck(Game& g, CastleVisit& v);

// The town's way in: the facility until it is left; returns where the game goes.
Where CastleEntrance(Game& g);

}  // namespace game
