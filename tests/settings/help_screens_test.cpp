// The help screens of the camp and the guild, and the entrance screen's
// drawing: texts at their cells, the waits that end them.
#include "common/test_folder.h"
#include "game/tables.h"
#include "settings/help_screens.h"
#include "settings/settings_fixture.h"

namespace game {
namespace {

using HelpRun = testing::SettingsFixture;

// A name's row is not simply its index plus 5: that holds up to index 4 on row 9, but index 6
// stands on row 10 and index 14 on row 16. An effect moved without its name would show here.
TEST_F(HelpRun, TheTrapTableKeepsEachNameBesideItsEffect) {
  for (int k = 0; k <= 14; ++k) g.TrapNames[k] = "TRAP" + std::to_string(k);
  g.TrapNames[4] = "";  // an empty name keeps its row
  con::Color(6);
  Run("shot " + testing_support::ScreenFile("settings_traps.png") + "\ntype x\n", [&] { HYOJI9(g); });
  EXPECT_EQ(Cells(5, 9, 5), "TRAP0");
  EXPECT_EQ(Cells(9, 9, 5), "     ");
  EXPECT_EQ(Cells(10, 9, 5), "TRAP6");
  EXPECT_EQ(Cells(16, 9, 6), "TRAP14");
  EXPECT_EQ(Cells(5, 39, 32), S("罠の解除を試みた者が毒に侵される"));
  // Widths count CP932 bytes: fifteen full-width characters and one half-width dot make 31 cells.
  EXPECT_EQ(Cells(10, 39, 31), S("魔法呪文の使い手が麻痺･石化する"));
  EXPECT_EQ(Cells(16, 39, 20), S("誰か１人が霊魂となる"));
  EXPECT_EQ(con::GridColour(9, 5), 6);
  // The table leaves 4 as the text colour, not the 6 set before the call, so a caller has to set
  // its own colour again.
  EXPECT_EQ(con::TextColour(), 4);
}

// The trap and class tables call for a key on row 20, the blinking prompt
// at column 32.
TEST_F(HelpRun, TheTablesCallForAKeyOnRow20) {
  FillRuleTables(g);
  for (auto* help : {&HYOJI9, &SETUMEI}) {
    // Clears the previous table, whose text could otherwise fill the cells expected blank below.
    con::Cls();
    Run("wait 60\n", [&] { help(g); });
    // Blank up to column 31 and filled from 32 on, the row fixes where the prompt starts; the
    // empty row 21 shows that nothing spills below it.
    EXPECT_EQ(con::GridRow(20).substr(0, 32), std::string(32, ' '));
    EXPECT_NE(con::GridRow(20).substr(32, 5), std::string(5, ' '));
    EXPECT_EQ(con::GridRow(21), std::string(80, ' '));
  }
}

// The names are filled from index 0 but the table numbers classes from 1, so class 5 is
// ClassNames[4], RANGER.
TEST_F(HelpRun, TheClassTableShowsAbilitiesMinimumsAndAlignments) {
  FillRuleTables(g);
  const char* classes[] = {"FIGHTER", "MAGE", "PRIEST", "THIEF", "RANGER", "ALCHEMIST", "BISHOP", "SAMURAI"};
  for (int c = 0; c < 8; ++c) g.ClassNames[c] = classes[c];
  Run("shot " + testing_support::ScreenFile("settings_classes.png") + "\nclick 5 5\n", [&] { SETUMEI(g); });
  const std::string O = S("Ｏ"), star = S("＊");
  // Row 12: class 5, fighting and priest spells, 13 12 * 13 * * * 12, good only.
  const std::string row = con::GridRow(12);
  EXPECT_EQ(row.substr(0, 2), " 5");
  EXPECT_EQ(row.substr(4, 6), "RANGER");
  EXPECT_EQ(row.substr(17, 2), O);
  EXPECT_EQ(row.substr(21, 2), O);
  EXPECT_EQ(row.substr(25, 2), "  ");
  EXPECT_EQ(row.substr(37, 2), "13");
  EXPECT_EQ(row.substr(40, 2), "12");
  EXPECT_EQ(row.substr(43, 2), star);
  // The minimums stand three columns apart from 37, so the eighth is at 37 + 7 * 3 = 58.
  EXPECT_EQ(row.substr(58, 2), "12");
  EXPECT_EQ(row.substr(65, 2), O);
  EXPECT_EQ(row.substr(70, 2), "  ");
  EXPECT_EQ(row.substr(75, 2), "  ");
  EXPECT_EQ(Cells(3, 43, 10), S("必要能力値"));
  // The four-cell heading starts at 69, which centres it over the two-cell mark at column 70.
  EXPECT_EQ(Cells(6, 69, 4), S("中立"));
  // The script ended the table with a click, and the flag records it; the controls page below,
  // ended by a key, leaves it 0.
  EXPECT_EQ(g.GameState[GameState::MouseClicked], 1);
}

TEST_F(HelpRun, TheControlsPageDrawsItsAreasAndHints) {
  Run("shot " + testing_support::ScreenFile("settings_controls.png") + "\nwait 2\ntype q\n", [&] { HYOJI8(g); });
  // Each area's keys at the cell of its hint.
  struct Hint { int row, col; const char* text; };
  const Hint hints[] = {{6, 2, "(Hit 7 or G or T Key)"},     {8, 29, "(Hit 8 or F or ↑ Key)"},
                        {6, 57, "(Hit 5 or 9 or K or P)"},   {14, 4, "(Hit 4 or L or ← Key)"},
                        {21, 29, "(Hit 2 or B or ↓ Key)"},   {14, 55, "(Hit 6 or R or → Key)"},
                        {23, 0, "(Hit 0 or 1 or or C or Z)"}, {23, 57, "(Hit 3 or M or V Key)"}};
  // The cell count comes from the converted text, since an arrow takes two bytes in CP932 but
  // three in UTF-8. Converting the cells back keeps a failure message readable.
  for (const Hint& h : hints)
    EXPECT_EQ(con::ToUtf8(Cells(h.row, h.col, S(h.text).size())), h.text) << "the hint at row " << h.row;
  // The prompt's 11 characters have three blanks on either side, 17 cells in all.
  EXPECT_EQ(Cells(23, 32, 17), "   Hit Any Key   ");
  EXPECT_EQ(Pixel(200, 50), 11) << "an area border";
  EXPECT_EQ(Pixel(5, 300), 15) << "the view frame";
  EXPECT_EQ(g.GameState[GameState::MouseClicked], 0);
}

TEST_F(HelpRun, TheEntranceScreenOffersExpertModeFromFloorTwentyOne) {
  for (float deepest : {20.0f, 21.0f}) {
    con::Cls();
    g.PartyState[PartyState::DeepestFloor] = deepest;
    // Called without a script: the screen is drawn and control returns, with no key to wait for.
    HYOJI7(g);
    const bool expert = deepest > 20;
    if (expert) Shot("settings_entrance_expert");
    EXPECT_EQ(Pixel(472, 204), expert ? 15 : 0) << deepest;
    // A point inside the note's first character, whose corner is at (428, 120); any colour but
    // black counts as drawn.
    EXPECT_EQ(Pixel(428 + 4, 120 + 9) != 0, expert) << "the note";
    EXPECT_EQ(Pixel(248, 200), 15);
    EXPECT_EQ(Pixel(66, 212), 15);
    EXPECT_EQ(Pixel(499, 306), 15) << "the diagram's frame";
    EXPECT_EQ(Cells(15, 19, 23), S("移動中に使用する Ｋｅｙ"));
    EXPECT_EQ(Cells(21, 1, 8), S("１･Ｚ･＝"));
    EXPECT_EQ(con::TextColour(), 6);
  }
}

}  // namespace
}  // namespace game
