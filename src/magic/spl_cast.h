#pragma once
// One call of SPL: the working values that the frame decodes and every
// effect block reads, and the effect blocks themselves. A block ends either
// by the common end of a cast (EndSpellCast) or, for a map request, by
// leaving SPL at once; it says which by what it returns.
#include <string>

#include "runtime/numeric.h"
#include "game/fight_arrays.h"
#include "game/game.h"
#include "game/monster_group.h"
#include "game/party.h"
#include "game/screen_text.h"
#include "magic/cast_shared.h"

namespace game {

struct SplCast : SplFrame {
  int s = 0;             // the spell 1..60
  int e = 0;             // its effect type
  int t = 0;             // the target: roster slot, group x 10 + monster, or party position
  int monsterIndex = 0;  // a casting monster's place in its group
  int casterPos = 0;     // a casting member's party position, 0 when not in the party
  float n = 0;           // the power multiplier N
  int m = 0;             // the power multiplier of a casting monster
  std::string multText;  // " X" and the multiplier, or empty
  // The map display.
  float viewedFloor = 0; // the floor typed for the map of another floor
  // The map of another floor: its floor-group file as read, (slot, row,
  // column), and its layout as built, (x, y, layer). Both are filled before
  // the map shows them, and the current floor is left as it was.
  Arr3<float, 10, 21, 4> FloorFileData;
  Arr3<float, 20, 20, 4> FloorMapCopy;
};

enum class SplEnd { Finish, Leave };

// ---- Shared by the blocks ---------------------------------------------------------
inline float SpellCodeNow(const Game& g) { return g.GameState[GameState::SpellCode]; }
inline float SpellField(const Game& g, int s, int field) { return g.SpellTable(s, field); }
// The monster walk of a member's cast: the group is visited (it exists and is
// the one aimed at unless the spell strikes all), the monster is struck (it
// stands and is the one aimed at for a one-target spell).
bool GroupVisited(const Game& g, const SplCast& k, int group);
bool MonsterStanding(const Game& g, int group, int monster);
bool MonsterAimedAt(const Game& g, const SplCast& k, int monster);
// The party walk of a monster's cast: the position is the one aimed at for a
// one-target spell and is not the member gone mad.
bool PositionAimedAt(const Game& g, const SplCast& k, int position);
// The monster power multiplier from the level of a group (outside the guardian fight).
int MonsterPowerOfLevel(float level);
// A member killed by a spell of the member side.
void MemberDies(Game& g, int position);

// ---- Effect blocks ------------------------------------------------------------------
SplEnd HealMembers(Game& g, SplCast& k);
SplEnd CureAndRaise(Game& g, SplCast& k);
void DropLostMembers(Game& g);
SplEnd LowerArmourClass(Game& g, SplCast& k);
SplEnd RaiseAttribute(Game& g, SplCast& k);
SplEnd PriestDamageEffect(Game& g, SplCast& k);
SplEnd PriestParalysisEffect(Game& g, SplCast& k);
SplEnd PriestDeathEffect(Game& g, SplCast& k);
SplEnd PriestSilenceEffect(Game& g, SplCast& k);
SplEnd LowerSpellResistance(Game& g, SplCast& k);
SplEnd StartIdentify(Game& g, SplCast& k);
SplEnd ReturnToTown(Game& g, SplCast& k);
SplEnd StartLight(Game& g, SplCast& k);
SplEnd MageDamageEffect(Game& g, SplCast& k);
SplEnd AnnihilateEffect(Game& g, SplCast& k);
SplEnd MageDeathEffect(Game& g, SplCast& k);
SplEnd InflictCondition(Game& g, SplCast& k);
SplEnd SealAbilities(Game& g, SplCast& k);
SplEnd RaiseArmourClass(Game& g, SplCast& k);
SplEnd RaiseSpellResistance(Game& g, SplCast& k);
SplEnd TeleportEffect(Game& g, SplCast& k);
// The locate text and the map: the spell way in and the request way in.
SplEnd MapDisplay(Game& g, SplCast& k);
SplEnd MapRequestDisplay(Game& g, SplCast& k);

}  // namespace game
