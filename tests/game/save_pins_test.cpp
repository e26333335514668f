// The caps an old save's values meet when it is converted: each cap is kept
// as it stands, and a value one above it comes down to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/game.h"
#include "game/new_game.h"
#include "game/save_file.h"
#include "game/save_pack.h"

namespace {

namespace MV = game::MemberValues;

struct OldSaveCapCase {
  int column;
  double cap;
};

std::unique_ptr<game::Game> OldSaveWith(int column, double value) {
  auto g = std::make_unique<game::Game>();
  game::NewGameState(*g);
  game::GlobalCell(*g, game::GlobalRow::FileVersion) = 6;
  for (int s : {0, 19}) g->MemberValues(s, column) = value;
  return g;
}

TEST(SavePins, AnOldSaveKeepsEachCapAndBringsWhatIsAboveItDownToIt) {
  for (const OldSaveCapCase& c : {OldSaveCapCase{MV::Level, 30000}, OldSaveCapCase{MV::HP, 240000},
                                  OldSaveCapCase{MV::MaxHP, 240000}, OldSaveCapCase{MV::Gold, 200000000}}) {
    for (double value : {c.cap - 1, c.cap, c.cap + 1}) {
      auto g = OldSaveWith(c.column, value);
      game::ConvertOldSave(*g);
      for (int s : {0, 19})
        EXPECT_EQ(g->MemberValues(s, c.column), std::min(value, c.cap)) << c.column << " at " << value;
    }
  }
}

}  // namespace
