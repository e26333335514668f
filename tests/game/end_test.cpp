#include "game/end.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

TEST(EndGame, NoticeOnlyAfterASavedGameOfTheFirstLabyrinthBelowFloor100) {
  struct Case { float deepest, quitWithoutSave, labyrinth; bool notice; };
  const Case cases[] = {{99, 0, 0, true}, {100, 0, 0, false}, {0, 0, 0, true},
                        {99, 1, 0, false}, {99, 0, 1, false}};
  for (const auto& c : cases) {
    auto g = std::make_unique<Game>();
    g->PartyState[PartyState::DeepestFloor] = c.deepest;
    g->GameState[GameState::QuitWithoutSave] = c.quitWithoutSave;
    g->MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = c.labyrinth;
    EXPECT_EQ(ShowsNotice(*g), c.notice) << c.deepest << " " << c.quitWithoutSave << " " << c.labyrinth;
  }
}

TEST(EndGame, CloseButtonTakesItsBoxAndEverythingBelow) {
  EXPECT_TRUE(ChoiceOfClick(NoticeClose(), 270, 393) == 1);
  EXPECT_TRUE(ChoiceOfClick(NoticeClose(), 370, 431) == 1);
  EXPECT_FALSE(ChoiceOfClick(NoticeClose(), 269, 400) == 1);
  EXPECT_FALSE(ChoiceOfClick(NoticeClose(), 371, 400) == 1);
  EXPECT_FALSE(ChoiceOfClick(NoticeClose(), 300, 392) == 1);
}

}  // namespace
}  // namespace game
