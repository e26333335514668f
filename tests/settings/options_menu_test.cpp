// The options menu: its choices by key and click, each option's question,
// the yes/no chooser, and the settings word that saving makes of them.
#include "settings/options_menu.h"

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "game/save_pack.h"
#include "settings/settings_fixture.h"
#include "settings/yes_no.h"

namespace game {
namespace {

// The question of how many monster pictures, read whole (the question
// before it is drawn as a picture).
constexpr char kPicturesQuestion[] = R"(


















                   モンスター数の分のグラフィックを表示しますか ?
)";


using OptionsRun = testing::SettingsFixture;

TEST_F(OptionsRun, KeysChooseOptionsAndEveryOtherKeyGoesBack) {
  struct Case { const char* key; int option; };
  const Case cases[] = {{"0", 0}, {"1", 1}, {"7", 7}, {"8", 8}, {"9", -1}, {"x", 0}, {"\r", 0}, {"\x1e", 0}};
  g.GameState[GameState::MusicState] = 2;
  for (const Case& c : cases) EXPECT_EQ(OptionOfKey(g, c.key), c.option) << c.key;
  g.GameState[GameState::MusicState] = 1;
  EXPECT_EQ(OptionOfKey(g, "8"), -1) << "the music option is hidden";
}

TEST_F(OptionsRun, ClicksHitExactlyTheDrawnButtons) {
  struct Case { float x, y; int option; };
  const Case cases[] = {{560, 296, 0}, {621, 426, 0},  {550, 353, -1}, {30, 296, 1},  {257, 327, 1},
                        {29, 300, -1}, {294, 296, 2},  {519, 327, 2},  {520, 300, -1}, {100, 328, -1},
                        {100, 329, 3}, {300, 360, 4},  {100, 362, 5},  {300, 393, 6},  {100, 426, 7},
                        {300, 426, 8}, {100, 427, -1}, {275, 310, -1}};
  g.GameState[GameState::MusicState] = 0;
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(OptionChoices(g), c.x, c.y), c.option) << c.x << "," << c.y;
  g.GameState[GameState::MusicState] = 1;
  EXPECT_EQ(ChoiceOfClick(OptionChoices(g), 300, 410), -1);
}

TEST(YesNo, KeysAndClicks) {
  for (const char* k : {"Y", "y", "5", "+"}) EXPECT_EQ(YesNoOfKey(k), 'Y') << k;
  for (const char* k : {"N", "n", "0", "-"}) EXPECT_EQ(YesNoOfKey(k), 'N') << k;
  for (const char* k : {"\r", "\x1b", "1", "\x1c", "x"}) EXPECT_EQ(YesNoOfKey(k), 0) << k;
  struct Case { int x, y; char answer; };
  const Case cases[] = {{220, 360, 'Y'}, {308, 401, 'Y'}, {332, 360, 'N'}, {420, 401, 'N'}, {309, 380, 0},
                        {331, 380, 0},   {219, 380, 0},   {421, 380, 0},   {300, 359, 0},   {300, 402, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(YesNoChoices(), c.x, c.y, 0), c.answer) << c.x << "," << c.y;
}

TEST_F(OptionsRun, EachQuestionStoresItsAnswerAndTheSaveWordCarriesThem) {
  g.GameState[GameState::MusicState] = 1;
  g.PartyState[PartyState::PictureLayout] = 23;
  g.GameState[GameState::ScreenMode] = 5;
  // 2: "n" (do not ask); 3: a click on YES; 4: "+"; 5: a click on the third
  // mode; 6: "0" (no pictures), then "2"; 7: NO by click; 9 is ignored; "x" leaves.
  Run("type 2\ntype n\n"
      "type 3\nclick 250 380\n"
      "type 4\ntype +\n"
      "click 100 380\nshot " +
          testing_support::ScreenFile("settings_options_mode.png") +
          "\nclick 300 420\n"
          "type 6\ntype 0\ntype 2\n"
          "click 100 410\nclick 400 380\n"
          "shot " +
          testing_support::ScreenFile("settings_options.png") + "\ntype 9\ntype x\n",
      [&] { OptionsMenu(g); });
  EXPECT_EQ(g.GameState[GameState::ConfirmDiscard], 1);
  EXPECT_EQ(g.DefeatedMonsters[DefeatedMonsters::SettingsWord], 1);
  EXPECT_EQ(g.SimpleShopList, 1);
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 2);
  EXPECT_EQ(g.GameState[GameState::MonsterPicturesOff], 1);
  EXPECT_EQ(g.PartyState[PartyState::PictureLayout], 20) << "only the units digit";
  EXPECT_EQ(g.GameState[GameState::NoMapSave], 1);
  EXPECT_EQ(PackSettingsWord(g), 1 + 10 + 100 + 2000 + 10000);
  EXPECT_EQ(Cells(18, 0, 10), std::string(10, ' ')) << "the menu blanks its rows";
  EXPECT_EQ(Pixel(30, 296), 15) << "the menu stands drawn again";
  EXPECT_EQ(Pixel(300, 410), 0) << "no music option while it is hidden";
}

TEST_F(OptionsRun, TheScreenModeQuestionNamesTheModeAndThePictureCountTakesClicks) {
  g.GameState[GameState::ScreenMode] = 5;
  g.PartyState[PartyState::PictureLayout] = 20;
  Run("type 5\nwait 2\n", [&] { OptionsMenu(g); });
  const std::string row18 = con::GridRow(18);
  EXPECT_EQ(row18.substr(20, 32), S("画面表示モードはどれにしますか ?"));
  EXPECT_EQ(row18.substr(56, S("(現在は迷宮優先)").size()), S("(現在は迷宮優先)"));
  // The screen mode: y 384 to 408 is the second mode; the picture count: y 360 is the first choice.
  Run("type 5\nclick 300 360\nclick 300 384\ntype 6\ntype y\n" + testing_support::GridAndShot("options_pictures.txt") +
          "click 300 360\ntype 0\n",
      [&] { OptionsMenu(g); });
  EXPECT_TRUE(testing_support::ScreenIs("options_pictures.txt", kPicturesQuestion));
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 1);
  EXPECT_EQ(g.GameState[GameState::MonsterPicturesOff], 0);
  EXPECT_EQ(g.PartyState[PartyState::PictureLayout], 21);
}

// The first screen mode is 0, and the menu blanks the caller's rows down
// to the last.
TEST_F(OptionsRun, TheFirstScreenModeIsZeroAndTheMenuBlanksTheLastRow) {
  con::Locate(0, 23);
  con::Print("CAMP");
  Run("type 0\n", [&] { OptionsMenu(g); });
  EXPECT_EQ(con::GridRow(23), std::string(80, ' '));
  g.GameState[GameState::ScreenMode] = 2;
  Run("type 5\ntype 1\ntype 0\n", [&] { OptionsMenu(g); });
  EXPECT_EQ(g.GameState[GameState::ScreenMode], 0);
}

TEST_F(OptionsRun, OptionOneIsTheMessageTime) {
  Run("type 1\ntype 4\ntype 0\n", [&] { OptionsMenu(g); });
  EXPECT_EQ(g.GameState[GameState::MessageTime], 1600);
}

}  // namespace
}  // namespace game
