#pragma once
// Save files for tests that need a value no save of the game's own could
// hold, and the generator states that make a chosen save key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/generator_step.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/game.h"
#include "game/save_file.h"

namespace game::test {

using testing_support::StateBefore;

// The generator state whose next draw makes the save key k.
inline uint32_t StateForKey(int k) {
  // A draw of all zero bits is skipped by the generator.
  const uint64_t bits = std::max<uint64_t>(1, ((static_cast<uint64_t>(k - 3000) << 23) + 6999) / 7000);
  return StateBefore(static_cast<uint32_t>(bits << 9));
}

// A file that holds `value` at a place of the save: its line is written in
// full digits, as no save of the game's own does beyond six, and the check
// sums are those of the value the loading makes of that line.
struct Place {
  enum Kind { Member, Party, Stock, Defeated } kind;
  int i, j;
};
inline std::vector<std::string> FileHolding(Game& g, Place at, double value, int key) {
  const con::Ext k = key;
  con::Ext offset = 0;
  size_t line = 0;
  switch (at.kind) {
    case Place::Member:
      offset = con::Mod(k, 197 + at.i) + 37 + (at.i * at.j) % 23;
      line = 20 + 85 * at.i + at.j;
      break;
    case Place::Party:
      offset = con::Mod(k, 487 + at.i) + 197 + (at.i * 37) % 89;
      line = 1721 + at.i;
      break;
    case Place::Stock:
      offset = con::Mod(k, 721) + 1113 + (at.i * 7) % 91;
      line = 1739 + 2 * at.i;
      break;
    case Place::Defeated:
      offset = con::Mod(k, 127) + 11113 + (at.i * 7) % 31;
      line = 1740 + 2 * at.i;
      break;
  }
  const bool negated = at.kind == Place::Defeated;
  const con::Ext written = negated ? offset - value : value + offset;
  const con::Ext read = con::Sng(con::Sng(written) - offset);
  const float loaded = con::Sng(negated ? -read : read);
  switch (at.kind) {
    case Place::Member: g.MemberStats(at.i, at.j) = loaded; break;
    case Place::Party:
      g.PartyState[at.i] = loaded;
      // The save writes this one from the message time.
      if (at.i == PartyState::SavedMessageTime) g.GameState[GameState::MessageTime] = loaded;
      break;
    case Place::Stock: g.ShopStock[at.i] = loaded; break;
    case Place::Defeated: g.DefeatedMonsters[at.i] = loaded; break;
  }
  con::SetRndState(StateForKey(key));
  auto lines = game::SaveScramble(g, game::PackSaveValues(g));
  EXPECT_EQ(g.FileKey, key);
  lines[line] = con::NumDouble(con::Dbl(written));
  return lines;
}

}  // namespace game::test
