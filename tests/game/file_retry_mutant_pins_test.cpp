// The retry prompt's offer: a click takes it on the pixel rows of its first
// line only (row 16: pixels 288 to 305), and both its lines are blanked
// when the prompt ends.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/errors.h"
#include "console/testing.h"
#include "game/file_retry.h"
#include "game/mouse.h"

namespace game {
namespace {

TEST(RetryOffer, AClickTakesItOnTheRowsOfItsFirstLineAndBothLinesGo) {
  // 20 bytes each: the first line from column 30, pixels 240 to 399.
  constexpr RetryOffer kOffer = {{"GO ON WITHOUT IT NOW", "THE SECOND LINE HERE"}, nullptr};
  struct Case {
    int y;
    bool takes;
  };
  const Case cases[] = {{287, false}, {288, true}, {305, true}, {306, false}};
  for (const Case& c : cases) {
    Game g;
    con::testing::HeadlessRun run;
    run.script = "wait 10\nclick 320 " + std::to_string(c.y) + "\n";
    bool takes = !c.takes;
    std::string row16, row17;
    con::testing::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      con::Cls();
      takes = FileRetryPrompt(g, 72, "A.DAT", &kOffer);
      row16 = con::GridRow(16);
      row17 = con::GridRow(17);
      return 0;
    });
    EXPECT_EQ(takes, c.takes) << c.y;
    EXPECT_EQ(row16, std::string(80, ' ')) << c.y;
    EXPECT_EQ(row17, std::string(80, ' ')) << c.y;
  }
}

// When the prompt ends, what it wrote is blanked to the cell: the message
// (row 23 from column 22 for a disk not ready), "準備ができたら" (row 14 from
// 33) and the blinking line (row 15 from 32, 17 cells); the rest stays.
TEST(RetryPrompt, EndsByBlankingExactlyWhatItWrote) {
  Game g;
  con::testing::HeadlessRun run;
  run.script = "wait 60\ntype x\n";
  std::string rows[24];
  con::testing::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    con::Cls();
    for (int r = 12; r <= 23; ++r) {
      con::Locate(0, r);
      con::Print(std::string(79, 'x'));
    }
    FileRetryPrompt(g, con::err::DiskNotReady, "A.DAT", nullptr);
    for (int r = 12; r <= 23; ++r) rows[r] = con::GridRow(r).substr(0, 79);
    return 0;
  });
  const auto blanked = [](int from, int cells) {
    return std::string(static_cast<size_t>(from), 'x') + std::string(static_cast<size_t>(cells), ' ') +
           std::string(static_cast<size_t>(79 - from - cells), 'x');
  };
  EXPECT_EQ(rows[23], blanked(22, 28));
  EXPECT_EQ(rows[14], blanked(33, 14));
  EXPECT_EQ(rows[15], blanked(32, 17));
  for (int r : {12, 13, 16, 22}) EXPECT_EQ(rows[r], std::string(79, 'x')) << r;
}

}  // namespace
}  // namespace game
