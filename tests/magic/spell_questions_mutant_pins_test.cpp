// The spell screens at the edges of what they show and clear: the second
// page's prompt one hundredth either side of its change, and the level
// question's line cleared to its last cell and no further.
#include <fstream>
#include <string>

#include "common/grid_text.h"
#include "console/console.h"
#include "console/cp932.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace spell_question_pins {

using SpellQuestionPins = MagicFixture;

// Row 21 of a captured grid.
std::string Row21(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  for (int r = 0; r <= 21 && std::getline(in, line);) ++r;
  return line;
}

// The second page's wait starts where the first page's blanking left the
// counter (18): the prompt changes to "Click Left Button" 33 passes on,
// which with the hundredth the key took is 34 hundredths after it.
TEST_F(SpellQuestionPins, TheSecondPagesPromptChangesAfterThirtyThreePasses) {
  struct Case {
    int hundredths;
    const char* shown;
  };
  for (const Case& c : {Case{33, "Hit Any Key"}, Case{34, "Click Left Button"}}) {
    const std::string grid = testing_support::OwnFile("spell_prompt.txt");
    ASSERT_TRUE(RunScript("type 1\ntype x\nwait " + std::to_string(c.hundredths) + "\ngrid " + grid +
                              "\ntype x\nclick 594 400\n",
                          [&] { SPELL(g); }));
    EXPECT_NE(Row21(grid).find(c.shown), std::string::npos) << c.hundredths << ": " << Row21(grid);
  }
}

// The level question's line is cleared where the question stood, columns
// 23 to 56, and no further: the text beside it stays.
TEST_F(SpellQuestionPins, TheLevelQuestionClearsItsOwnCellsOnly) {
  con::Cls();
  testing_support::MarkRows(7, 9, 'x', 'o');
  ASSERT_TRUE(RunScript("type n\n", [&] { AskLevelCost(g); }));
  EXPECT_EQ(con::GridRow(7), testing_support::MarkedRow(7, 'x', 'o'));
  EXPECT_EQ(con::GridRow(8), std::string(23, 'x') + std::string(34, ' ') + std::string(23, 'x'));
  EXPECT_EQ(con::GridRow(9), testing_support::MarkedRow(9, 'x', 'o'));
}

}  // namespace spell_question_pins
}  // namespace game::testing
