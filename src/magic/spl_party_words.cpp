// The priest spells that change the party's standing state: the identify
// word, the return to town and the light word.
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/packed.h"
#include "game/message_pause.h"
#include "game/spell_exit.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"
#include "magic/spl_cast.h"

namespace game {

using con::Ext;

// Keeps the identify and light spells as words in PartyState and takes the party back to town.
// Both words hold the caster in thousands plus a value, so caster 4 with power 50 gives 4050.
SplEnd StartIdentify(Game& g, SplCast& k) {
  g.PartyState[PartyState::IdentifySpell] = con::Sng(Ext(k.caster) * 1000 + SpellField(g, k.s, SpellTable::Power));
  return SplEnd::Finish;
}

SplEnd ReturnToTown(Game& g, SplCast&) {
  const bool bonus = g.GameState[GameState::BonusFloor] > 0;
  // In expert mode, outside the bonus floor, the party must stand on stairs; otherwise the spell
  // ends with a message and nothing changes.
  if (g.GameState[GameState::ExpertMode] != 0 && !bonus) {
    const float pos = g.PartyState[PartyState::Position];
    const int square = SquareAt(g, PositionX(pos), PositionY(pos));
    if (square != SquareCode::StairsUp && square != SquareCode::StairsDown) {
      PrintAt(24, 16, con::Sjis("移動できません"));
      TMWAIT(g);
      return SplEnd::Finish;
    }
  }
  if (bonus) {
    g.GameState[GameState::GuardianFight] = 0;
    g.GameState[GameState::BonusFloor] = 0;
  }
  // The floor is noted before KIKAN and the town exit are run.
  g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
  KIKAN(g);
  SetSpellExit(g, SpellExit::Town);
  return SplEnd::Finish;
}

SplEnd StartLight(Game& g, SplCast& k) {
  const float power = SpellField(g, k.s, SpellTable::Power);
  float& light = g.PartyState[PartyState::LightSpell];
  // A light already at 999 is not weakened by a lesser cast: 2999 recast by caster 4 with power 30
  // becomes 4999.
  if (power < 500 && con::Mod(light, 1000) < 999) {
    light = con::Sng(Ext(k.caster) * 1000 + power);
  } else {
    light = con::Sng(Ext(k.caster) * 1000 + 999);
  }
  return SplEnd::Finish;
}

}  // namespace game
