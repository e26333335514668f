// SPELL: the reference screen of the sixty spells.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/using.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::magic {
std::string SpellEffectText(const Game& g, int s);
}

namespace game::testing {
namespace {

class SpellScreen : public MagicFixture {};

TEST_F(SpellScreen, EachSpellsTextAndMark) {
  struct Case {
    int spell;
    const char* text;
  } cases[] = {
      {1, "ＨＰの回復(街でも使用可能)"},     {29, "状態の回復(街でも使用可能)"},
      {3, "味方のＡＣを下げる(戦闘中)"},     {13, "味方のＡＣを下げる(戦闘中)"},
      {17, "味方のＡＣを下げる"},            {2, "敵にダメージを与える(戦闘中)"},
      {7, "罠の種類を判別する(非戦闘時)"},   {26, "街にテレポートで戻る"},
      {4, "迷宮内を明るくする"},             {12, "敵の正体を知る"},
      {42, "宝箱の罠を解除する(非戦闘時)"},  {33, "位置を確認する(非戦闘時)"},
      {46, "位置を確認する(非戦闘時)"},      {59, "移動時にＭキーで５回ＭＡＰ表示(非戦闘時)"},
      {58, "壁を抜ける(非戦闘時・使用するとレベル低下)"},
      {50, "奇跡を起こす(使用するとレベル低下)"}, {53, "奇跡を起こす(使用するとレベル低下)"},
      {55, "味方の能力値を増す(一回の戦闘)"},    {31, "敵の状態を変える(戦闘中)"},
      {30, "敵の呪文抵抗力を減す(戦闘中)"},      // the last priest spell reads the priest's texts
      {51, "テレポートする"},
  };
  for (const Case& c : cases) EXPECT_EQ(con::ToUtf8(magic::SpellEffectText(g, c.spell)), c.text) << c.spell;
  g.SpellTable(5, SpellTable::Effect) = 5;  // a type without a description
  EXPECT_EQ(magic::SpellEffectText(g, 5), "");
  // Past each school's last type there is no text: 18 types for a priest, 19 for a mage.
  g.SpellTable(6, SpellTable::Effect) = 19;
  EXPECT_EQ(magic::SpellEffectText(g, 6), "");
  g.SpellTable(40, SpellTable::Effect) = 20;
  EXPECT_EQ(magic::SpellEffectText(g, 40), "");
}

TEST_F(SpellScreen, ListQuestionAndTheTwoPagesOfASchool) {
  const std::string priestPage = testing_support::OwnFile("spell_screen_priest.txt");
  // Ignored: clicks in the gaps and outside; then the mage school by the
  // outline of its button, both pages by a key and a click, the priest
  // school by "1", its pages, and out by the third button's edge.
  ASSERT_TRUE(RunScript(Shot("spell_screen_list") + "click 300 400\nclick 460 400\nclick 400 379\ntype 3\n" +
                            "click 400 430\n" + Shot("spell_screen_mage") + "type 0\nclick 5 5\n" +
                            "type 1\ngrid " + priestPage + "\nwait 60\n" + Shot("spell_screen_priest") +
                            "type x\ntype x\nclick 594 400\n",
                        [&] { SPELL(g); }));
  std::ifstream in(priestPage);
  std::string line, all;
  while (std::getline(in, line)) all += line + "\n";
  EXPECT_NE(all.find("神聖呪文"), std::string::npos);
  EXPECT_NE(all.find("味方のＡＣを下げる(戦闘中)"), std::string::npos);
  EXPECT_NE(all.find("名称                  レベル  効果"), std::string::npos);
  EXPECT_EQ(Row(19), "                         どちらの呪文を見ますか ?") << "the list is left drawn";
  EXPECT_EQ(g.GameState[GameState::MouseClicked], 1);
}

// The page's blinking prompt counts on from 18 after every wait: the second
// page keeps the first page's "Hit Any Key" until 33 ticks have passed and
// then shows "Click Left Button".
TEST_F(SpellScreen, TheSecondPagesPromptCountsOnFromEighteen) {
  const std::string early = testing_support::OwnFile("spell_screen_prompt_early.txt");
  const std::string late = testing_support::OwnFile("spell_screen_prompt_late.txt");
  ASSERT_TRUE(RunScript("type 1\nwait 5\ntype x\nwait 20\ngrid " + early + "\nwait 20\ngrid " + late +
                            "\ntype x\nclick 594 400\n",
                        [&] { SPELL(g); }));
  auto row21 = [](const std::string& path) {
    std::ifstream in(path);
    std::string line;
    for (int r = 0; r <= 21 && std::getline(in, line);) ++r;
    return line;
  };
  EXPECT_NE(row21(early).find("Hit Any Key"), std::string::npos) << row21(early);
  EXPECT_NE(row21(late).find("Click Left Button"), std::string::npos) << row21(late);
}

// The second page is written over the first's rows 3 to 17, which are
// blanked first: a long name of the first page leaves nothing behind.
TEST_F(SpellScreen, TheSecondPageLeavesNothingOfTheFirst) {
  g.SpellNames[1] = "ABCDEFGHIJKLMNOPQRSTUV";
  g.SpellNames[16] = "AB";
  const std::string page = testing_support::OwnFile("spell_screen_second.txt");
  ASSERT_TRUE(RunScript("type 1\ntype x\ngrid " + page + "\ntype x\nclick 594 400\n", [&] { SPELL(g); }));
  std::ifstream in(page);
  std::string line;
  for (int r = 0; r <= 3 && std::getline(in, line);) ++r;
  EXPECT_EQ(line.substr(0, 8), " 16  AB ") << line;
  EXPECT_EQ(line.find("CDEF"), std::string::npos) << line;
}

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
TEST_F(SpellScreen, TheSecondPagesPromptChangesAfterThirtyThreePasses) {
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

}  // namespace
}  // namespace game::testing
