#pragma once
// What the chest's screens share: blank rows, the question line, the party
// member at a position and the values the trap actions read of it.
#include <string>
#include <string_view>

#include "console/console.h"
#include "runtime/numeric.h"
#include "game/game.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game::chest {

// `width` blanks from column `col` on rows `from` to `to`.
inline void BlankRows(int col, int from, int to, int width) {
  for (int row = from; row <= to; ++row) Blanks(col, row, width);
}
// The question line of an action and its erasure.
inline void Question(std::string_view text) {
  con::Color(7);
  PrintAt(30, 3, text);
}
inline void EraseQuestion() { Blanks(24, 3, 50); }

inline bool AbleAt(const Game& g, int p) { return CanAct(ConditionAt(g, p)); }
// Effective 器用 and 幸運 of party position p.
inline con::Ext SkillAt(const Game& g, int p) {
  return g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Dexterity));
}
inline con::Ext LuckAt(const Game& g, int p) {
  return g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Luck));
}

inline bool MonsterPicturesOn(const Game& g) { return g.GameState[GameState::MonsterPicturesOff] == 0; }

}  // namespace game::chest
