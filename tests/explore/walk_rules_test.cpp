// The rules of the walk's screens taken one by one: the entrance's choices,
// the command of a click or a key, the stairs' answers, the spring's and the
// shop's buttons and prices.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "explore/command_input.h"
#include "explore/entrance.h"
#include "explore/shop.h"
#include "explore/spring.h"
#include "explore/stairs.h"
#include "explore/walk.h"
#include "settings/help_screens.h"
#include "game/game.h"

namespace game {
namespace {

// The spring and the mystery shop ask who enters with the same buttons.
int WhoEntersClick(int n, float x, float y) { return ChoiceOfClick(WhoEntersChoices(n), x, y); }

// Both helpers build the choice list from g anew on each call, so a change to DeepestFloor between
// two calls shows at once. The last argument, 0, is the answer when nothing matches; calls that
// leave it out answer -1 instead, as the spring and shop tests expect.
int EntranceChoiceOfKey(const Game& g, const std::string& key) { return ChoiceOfKey(EntranceChoices(g), key, 0); }
int EntranceChoiceOfClick(const Game& g, float x, float y) { return ChoiceOfClick(EntranceChoices(g), x, y, 0); }

// The number is written in base 16 without padding: 26 is 1 * 16 + 10, so "1A", and 50 is 3 * 16 +
// 2, so "32".
TEST(Entrance, PictureNamesAreUpperCaseHexadecimal) {
  EXPECT_EQ(EntrancePictureName(1), "1VOR.BMP");
  EXPECT_EQ(EntrancePictureName(26), "1AVOR.BMP");
  EXPECT_EQ(EntrancePictureName(50), "32VOR.BMP");
}

TEST(Entrance, ExpertModeOpensAtDeepestFloor21) {
  auto g = std::make_unique<Game>();
  struct Case {
    float deepest;
    float x, y;
    std::string key;
    int choice;
  } cases[] = {
      {20, 500, 225, "9", 0}, {21, 500, 225, "9", 3}, {21, 500, 225, "E", 3}, {21, 500, 225, "e", 3},
      {21, 65, 211, "1", 1},  {1, 179, 225, "C", 1},  {1, 66, 212, "c", 1},   {1, 248, 200, "0", 2},
      {1, 247, 225, "P", 2},  {1, 396, 250, "p", 2},  {1, 397, 225, "x", 0},
  };
  // Digit and letter give the same choice, and letters answer in either case: 1 or C is choice 1,
  // 0 or P is 2, and 9 or E is 3 once the floor allows it. An unknown key answers 0, the same as a
  // barred one.
  for (const Case& c : cases) {
    g->PartyState[PartyState::DeepestFloor] = c.deepest;
    EXPECT_EQ(EntranceChoiceOfKey(*g, c.key), c.choice) << c.key << " deepest " << c.deepest;
  }
  // A click answers inside the drawn boxes, edges included.
  g->PartyState[PartyState::DeepestFloor] = 20;
  EXPECT_EQ(EntranceChoiceOfClick(*g, 65, 211), 0);
  // Between the first two boxes lies a dead strip: x 179 and x 247 both miss, while 248 is already
  // choice 2.
  EXPECT_EQ(EntranceChoiceOfClick(*g, 179, 225), 0);
  EXPECT_EQ(EntranceChoiceOfClick(*g, 66, 212), 1);
  EXPECT_EQ(EntranceChoiceOfClick(*g, 248, 200), 2);
  EXPECT_EQ(EntranceChoiceOfClick(*g, 247, 225), 0);
  EXPECT_EQ(EntranceChoiceOfClick(*g, 500, 225), 0);
  // Only the floor changes here. The click at (500, 225) that missed at 20 now finds the third
  // box, because that box joins the list at 21.
  g->PartyState[PartyState::DeepestFloor] = 21;
  EXPECT_EQ(EntranceChoiceOfClick(*g, 500, 225), 3);
  EXPECT_EQ(EntranceChoiceOfClick(*g, 585, 225), 0);
}

// A click is turned into the key that would give the same command, so the expected values are
// keys, not commands. One map use is set because the bottom right corner answers "M" only while a
// use is left.
TEST(CommandInput, ClickZonesCoverTheWindow) {
  auto g = std::make_unique<Game>();
  g->GameState[GameState::MemoryUses] = 1;
  struct Case {
    float x, y;
    const char* key;
  } cases[] = {
      {200, 140, "8"}, {300, 140, "8"}, {320, 215, "8"}, {440, 215, "6"}, {200, 215, "4"},
      {320, 290, "2"}, {199, 215, "4"}, {441, 215, "6"}, {200, 100, "8"}, {199, 100, "G"},
      {441, 100, "P"}, {0, 431, "Z"},   {639, 431, "M"}, {440, 0, "8"},   {320, 431, "2"},
      {440, 290, "6"}, {200, 290, "4"}, {440, 140, "8"}, {639, 140, "6"}, {0, 290, "4"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClickCommandKey(*g, c.x, c.y), c.key) << c.x << "," << c.y;
  g->GameState[GameState::MemoryUses] = 0;
  EXPECT_EQ(ClickCommandKey(*g, 639, 431), "");
  // Without a map use the corner goes dead but does not pass to its neighbour: x 441 answers an
  // empty string, while x 440 on the same row is still "2".
  EXPECT_EQ(ClickCommandKey(*g, 441, 291), "");
  EXPECT_EQ(ClickCommandKey(*g, 440, 291), "2");
}

TEST(CommandInput, KeysOfEachCommand) {
  auto g = std::make_unique<Game>();
  // The map keys "3" and "v" in the table need a use left; with none they would come back as None.
  g->GameState[GameState::MemoryUses] = 2;
  // The codes \x1c, \x1d, \x1e and \x1f answer like 6, 4, 8 and 2.
  struct Case {
    std::string key;
    WalkCommand command;
  } cases[] = {
      {"8", WalkCommand::Forward},  {"\x1e", WalkCommand::Forward}, {"f", WalkCommand::Forward},
      {"6", WalkCommand::Right},    {"\x1c", WalkCommand::Right},   {"R", WalkCommand::Right},
      {"4", WalkCommand::Left},     {"\x1d", WalkCommand::Left},    {"l", WalkCommand::Left},
      {"2", WalkCommand::Around},   {"A", WalkCommand::Around},     {"a", WalkCommand::Around},
      {"\x1f", WalkCommand::Around}, {"O", WalkCommand::Door},      {"*", WalkCommand::Door},
      {"5", WalkCommand::Door},     {"0", WalkCommand::Camp},       {"1", WalkCommand::Camp},
      {"=", WalkCommand::Camp},     {"S", WalkCommand::Sheets},     {"7", WalkCommand::WalkOn},
      {"/", WalkCommand::WalkOn},   {"3", WalkCommand::Map},        {"v", WalkCommand::Map},
      {"H", WalkCommand::None},     {"#", WalkCommand::None},       {"", WalkCommand::None},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandOfKey(*g, c.key), c.command) << "key " << c.key;
  g->GameState[GameState::Affliction] = 3;
  EXPECT_EQ(CommandOfKey(*g, "M"), WalkCommand::None) << "confusion bars the map";
  // The affliction has to be cleared before the uses are tested, or it would bar the map by itself
  // and hide the effect of the count.
  g->GameState[GameState::Affliction] = 0;
  g->GameState[GameState::MemoryUses] = 1;
  EXPECT_EQ(CommandOfKey(*g, "M"), WalkCommand::Map) << "the last map use";
  g->GameState[GameState::MemoryUses] = 0;
  EXPECT_EQ(CommandOfKey(*g, "M"), WalkCommand::None) << "no map use left";
}

TEST(Stairs, AnswersOfKeysAndClicks) {
  for (const char* k : {"Y", "y", "5", "+"}) EXPECT_EQ(YesNoOfKey(k), 'Y') << k;
  for (const char* k : {"N", "n", "0", "-"}) EXPECT_EQ(YesNoOfKey(k), 'N') << k;
  EXPECT_EQ(YesNoOfKey("1"), 0);
  const auto StairsAnswerOfClick = [](float x, float y) { return ChoiceOfClick(StairsAnswers(), x, y, 0); };
  EXPECT_EQ(StairsAnswerOfClick(230, 210), 'Y');
  EXPECT_EQ(StairsAnswerOfClick(318, 248), 'Y');
  // Yes ends at x 318 and No begins at 322, so the three columns between them belong to neither.
  // Both answer on rows 210 to 248.
  for (float x : {319.f, 320.f, 321.f}) EXPECT_EQ(StairsAnswerOfClick(x, 230), 0) << x;
  EXPECT_EQ(StairsAnswerOfClick(322, 230), 'N');
  EXPECT_EQ(StairsAnswerOfClick(410, 230), 'N');
  EXPECT_EQ(StairsAnswerOfClick(411, 230), 0);
  EXPECT_EQ(StairsAnswerOfClick(300, 209), 0);
  EXPECT_EQ(StairsAnswerOfClick(300, 249), 0);
}

// Members count from 1, 0 is the back button and -1 is a miss. The member buttons are 38 pixels
// apart: the first runs from 207 to 243 and the second starts at 245, so the third ends at 207 + 2
// * 38 + 36 = 319.
TEST(Spring, ButtonsOfAPartyOfThree) {
  EXPECT_EQ(WhoEntersClick(3, 390, 190), 0);
  EXPECT_EQ(WhoEntersClick(3, 400, 189), -1) << "the top four rows of the back button";
  EXPECT_EQ(WhoEntersClick(3, 207, 218), 1);
  EXPECT_EQ(WhoEntersClick(3, 243, 251), 1);
  EXPECT_EQ(WhoEntersClick(3, 244, 230), -1) << "the gap between two buttons";
  EXPECT_EQ(WhoEntersClick(3, 245, 230), 2);
  EXPECT_EQ(WhoEntersClick(3, 319, 230), 3);
  EXPECT_EQ(WhoEntersClick(3, 320, 230), -1) << "right of the last button";
  EXPECT_EQ(WhoEntersClick(3, 250, 252), -1);
}

TEST(MysteryShop, MemberAndAnswerButtons) {
  EXPECT_EQ(WhoEntersClick(3, 400, 190), 0);
  EXPECT_EQ(WhoEntersClick(3, 400, 189), -1);
  EXPECT_EQ(WhoEntersClick(3, 244, 230), -1);
  EXPECT_EQ(WhoEntersClick(3, 210, 230), 1);
  EXPECT_EQ(WhoEntersClick(3, 300, 230), 3);
  // The point that was member 3 in a party of three misses here, since the row holds only as many
  // buttons as there are members.
  EXPECT_EQ(WhoEntersClick(2, 300, 230), -1);

  // The choice table works in plain integers, so None is handed in as the miss value; the cast
  // then gives a real ShopAnswer for a miss too.
  const auto ShopAnswerOfClick = [](int n, float x, float y) {
    return static_cast<ShopAnswer>(ChoiceOfClick(ShopAnswerRow(n), x, y, static_cast<int>(ShopAnswer::None)));
  };
  EXPECT_EQ(ShopAnswerOfClick(2, 204, 210), ShopAnswer::Yes);
  EXPECT_EQ(ShopAnswerOfClick(2, 275, 248), ShopAnswer::Yes);
  // Unlike the stairs' answers these buttons touch: 275 is Yes and 276 No, 344 is No and 345
  // Gather.
  EXPECT_EQ(ShopAnswerOfClick(2, 276, 230), ShopAnswer::No);
  EXPECT_EQ(ShopAnswerOfClick(2, 344, 230), ShopAnswer::No);
  EXPECT_EQ(ShopAnswerOfClick(2, 345, 230), ShopAnswer::Gather);
  EXPECT_EQ(ShopAnswerOfClick(1, 345, 230), ShopAnswer::None) << "a party of one has no gather button";
  EXPECT_EQ(ShopAnswerOfClick(2, 437, 230), ShopAnswer::None);
  EXPECT_EQ(ShopAnswerOfClick(2, 300, 209), ShopAnswer::None);
  EXPECT_EQ(YesNoOfKey("+"), 'Y');
  EXPECT_EQ(YesNoOfKey("0"), 'N');
  EXPECT_EQ(YesNoOfKey("1"), 0);
}

TEST(MysteryShop, ConditionPrices) {
  struct Case {
    // The price is the level times a sum read from the condition's digits: 100 for the thousands,
    // 200 for the hundreds and 400 for the ten-thousands. At level 12, 11111 costs 12 * (100 + 200
    // + 400) = 8400. The tens digit adds nothing, so 11 is free.
    float condition;
    double price;
  } cases[] = {{11, 0},        {1001, 1200},  {101, 2400},   {1101, 3600},
               {10001, 4800},  {11001, 6000}, {10101, 7200}, {11111, 8400}};
  for (const Case& c : cases) EXPECT_EQ(ConditionPrice(c.condition, 12), c.price) << c.condition;
  // Held at 100,000,000: poison costs 100 a level, so level 1,000,000 costs
  // the bound itself.
  struct Held {
    float condition;
    // Level 999999 gives 99999900, just under the bound, and 1000001 would give 100000100 but is
    // held. The last case would reach 700 times 1e9.
    double level, price;
  } held[] = {{1001, 999999, 99999900}, {1001, 1000000, 100000000}, {1001, 1000001, 100000000},
              {11111, 1e9, 100000000}};
  for (const Held& c : held) EXPECT_EQ(ConditionPrice(c.condition, c.level), c.price) << c.condition << " " << c.level;
}

// Levels 1 to 4 stand in the upper row and 5 to 8 below them. To their right, 0 is above 9, and 9
// is offered only when the count is 2, not 1.
TEST(MysteryShop, LevelChoiceClicks) {
  const auto LevelPickOfClick = [](int n, float x, float y) { return ChoiceOfClick(LevelChoices(n), x, y); };
  EXPECT_EQ(LevelPickOfClick(2, 300, 185), -1);
  EXPECT_EQ(LevelPickOfClick(2, 359, 200), 0);
  EXPECT_EQ(LevelPickOfClick(2, 359, 230), 9);
  EXPECT_EQ(LevelPickOfClick(1, 359, 230), -1);
  EXPECT_EQ(LevelPickOfClick(2, 207, 200), 1);
  EXPECT_EQ(LevelPickOfClick(2, 207, 218), 5);
  EXPECT_EQ(LevelPickOfClick(2, 206, 200), -1);
  EXPECT_EQ(LevelPickOfClick(2, 357, 200), 4);
  EXPECT_EQ(LevelPickOfClick(2, 357, 240), 8);
}

TEST(MysteryShop, ItemSaleKeysAndClicks) {
  const auto ItemSaleRowOfKey = [](const char* key) { return ChoiceOfKey(ItemSaleChoices(2), key); };
  const auto ItemSaleRowOfClick = [](int n, float x, float y) { return ChoiceOfClick(ItemSaleChoices(n), x, y); };
  EXPECT_EQ(ItemSaleRowOfKey("0"), 0);
  EXPECT_EQ(ItemSaleRowOfKey("9"), 9);
  EXPECT_EQ(ItemSaleRowOfKey("a"), 10);
  EXPECT_EQ(ItemSaleRowOfKey("I"), 18);
  for (const char* k : {"J", "#", "+", "j"}) EXPECT_EQ(ItemSaleRowOfKey(k), -1) << k;
  EXPECT_EQ(ItemSaleRowOfClick(2, 410, 20), -1) << "the leave label's 0 is outside the button";
  EXPECT_EQ(ItemSaleRowOfClick(2, 420, 20), 0);
  EXPECT_EQ(ItemSaleRowOfClick(2, 600, 20), 19);
  EXPECT_EQ(ItemSaleRowOfClick(1, 600, 20), -1);
  EXPECT_EQ(ItemSaleRowOfClick(2, 80, 54), 1);
  // The list answers from y 54 to 377, which is 324 pixel rows for 18 items, or 18 apiece. Across,
  // it takes in x 80 to 620.
  EXPECT_EQ(ItemSaleRowOfClick(2, 620, 377), 18);
  EXPECT_EQ(ItemSaleRowOfClick(2, 79, 60), -1);
  EXPECT_EQ(ItemSaleRowOfClick(2, 621, 60), -1);
  EXPECT_EQ(ItemSaleRowOfClick(2, 300, 378), -1);
}

// The walk's click map on the pixels either side of each of its edges: the
// square of the four moves (its two diagonals split it) and the bands and
// corners around it.
TEST(CommandInput, EachEdgeOnThePixelsBesideIt) {
  struct Case {
    float x, y;
    bool memory;  // a map use left
    const char* key;
  };
  // At the square's left edge the top corner (200, 140) still means forward, and one pixel lower
  // the diagonal has been crossed, so (200, 141) is a left turn. The point (441, 291) comes twice,
  // with and without a map use, as the only zone here that depends on it.
  const Case cases[] = {
      {0, 140, false, "4"},   {0, 290, false, "4"},   {199, 139, false, "G"}, {199, 291, false, "Z"},
      {200, 0, false, "8"},   {200, 140, false, "8"}, {200, 141, false, "4"}, {200, 291, false, "2"},
      {201, 290, false, "4"}, {440, 0, false, "8"},   {440, 141, false, "6"}, {440, 291, false, "2"},
      {441, 139, false, "P"}, {441, 140, false, "6"}, {441, 290, false, "6"}, {441, 291, true, "M"},
      {441, 291, false, ""},
  };
  auto g = std::make_unique<Game>();
  for (const Case& c : cases) {
    // The count is set afresh for each case, since one Game serves them all and a use left from
    // the case before would change the corner's answer.
    g->GameState[GameState::MemoryUses] = c.memory ? 1 : 0;
    EXPECT_EQ(ClickCommandKey(*g, c.x, c.y), c.key) << c.x << "," << c.y << (c.memory ? " with a map use" : "");
  }
}

}  // namespace
}  // namespace game
