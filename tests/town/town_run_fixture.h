#pragma once
// A game folder with a save of our own making, for whole runs through the
// town's facilities.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/headless_run.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/save_file.h"

namespace game::test {

// A character in roster slot s, fit and in town.
inline void AddCharacter(Game& g, int s, const std::string& name, int cls, int alignment, double gold = 0) {
  g.MemberNames[s] = name;
  g.MemberStats(s, MemberStats::Condition) = 1;
  g.MemberStats(s, MemberStats::ClassCode) = MakeClassCode(cls, alignment, 0);
  for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = 12;
  g.MemberValues(s, MemberValues::Level) = 1;
  g.MemberValues(s, MemberValues::HP) = 10;
  g.MemberValues(s, MemberValues::MaxHP) = 10;
  g.MemberValues(s, MemberValues::Gold) = gold;
}

inline void JoinParty(Game& g, int s) {
  const int n = static_cast<int>(g.PartyState[PartyState::Count]) + 1;
  g.PartyState[n] = static_cast<float>(s + 1);
  g.PartyState[PartyState::Count] = static_cast<float>(n);
}

// Writes the game's save with the new-game state as `shape` leaves it.
inline void WriteSave(const HeadlessGame& game, const std::function<void(Game&)>& shape) {
  auto g = std::make_unique<Game>();
  NewGameState(*g);
  shape(*g);
  SaveGame(*g, (game.Dir() / kSaveFileName).string());
}

}  // namespace game::test
