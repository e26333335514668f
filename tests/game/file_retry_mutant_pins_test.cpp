// The retry prompt's offer: a click takes it on the pixel rows of its first
// line only (row 16: pixels 288 to 305), and both its lines are blanked
// when the prompt ends.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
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

}  // namespace
}  // namespace game
