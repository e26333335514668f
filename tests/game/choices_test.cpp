// The choice tables: a click answers in a choice's area (its box, or the hit
// rectangle a screen keeps), a key by the choice's characters; the one yes/no
// key rule; the large YES/NO pair in both its places; the typed choice.
#include "game/choices.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

constexpr Choice kTable[] = {
    {.box = {10, 10, 20, 20}, .keys = "1Aa", .value = 1},
    {.box = {30, 10, 40, 20}, .keys = "2", .value = 2, .hit = {25, 5, 40, 20}},
    {.box = {50, 10, 60, 20}, .keys = "3", .value = 3, .hit = kNowhere},
};

TEST(ChoiceTable, ClicksAnswerInTheAreaEdgesIncludedKeysByTheirCharacters) {
  struct Case { float x, y; int value; };
  const Case clicks[] = {{10, 10, 1}, {20, 20, 1}, {9, 15, -1},  {21, 15, -1}, {25, 5, 2},
                         {24, 15, -1}, {40, 20, 2}, {30, 21, -1}, {55, 15, -1}, {0, 0, -1}};
  for (const Case& c : clicks) EXPECT_EQ(ChoiceOfClick(kTable, c.x, c.y), c.value) << c.x << "," << c.y;
  EXPECT_EQ(ChoiceOfClick(kTable, 0, 0, 9), 9) << "the caller's none";
  struct KeyCase { const char* key; int value; };
  const KeyCase keys[] = {{"1", 1}, {"A", 1}, {"a", 1}, {"2", 2}, {"3", 3}, {"4", -1}, {"", -1}, {"1A", -1}};
  for (const KeyCase& k : keys) EXPECT_EQ(ChoiceOfKey(kTable, k.key), k.value) << k.key;
  EXPECT_EQ(&ChoiceValued(kTable, 3), &kTable[2]);
}

TEST(YesNoKeys, OneRuleAndTheKeysAScreenAdds) {
  for (const char* k : {"Y", "y", "5", "+"}) EXPECT_EQ(YesNoOfKey(k), 'Y') << k;
  for (const char* k : {"N", "n", "0", "-"}) EXPECT_EQ(YesNoOfKey(k), 'N') << k;
  for (const char* k : {"\r", "1", "*", "x", "", "YY"}) EXPECT_EQ(YesNoOfKey(k), 0) << k;
  EXPECT_EQ(YesNoOfKey("\r", "\r1"), 'Y');
  EXPECT_EQ(YesNoOfKey("1", "\r1"), 'Y');
  EXPECT_EQ(YesNoOfKey("0", "\r1"), 'N');
}

TEST(LargeYesNo, ThePairIsSplitInTheMiddleOfItsGapInBothPlaces) {
  struct Case { LargeYesNoPlace place; float x, y; char answer; };
  const LargeYesNoPlace usual{190};
  const LargeYesNoPlace map{.top = 360, .yesLeft = 380, .noLeft = 514};
  const Case cases[] = {
      {usual, 180, 190, 'Y'}, {usual, 314, 246, 'Y'}, {usual, 315, 200, 'N'}, {usual, 450, 246, 'N'},
      {usual, 179, 200, 0},   {usual, 451, 200, 0},   {usual, 200, 189, 0},   {usual, 200, 247, 0},
      {map, 380, 360, 'Y'},   {map, 504, 416, 'Y'},   {map, 505, 400, 'N'},   {map, 630, 416, 'N'},
      {map, 379, 400, 0},     {map, 631, 400, 0},     {map, 500, 359, 0},     {map, 500, 417, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LargeYesNoOfClick(c.place, c.x, c.y), c.answer) << c.x << "," << c.y;
}

// The spell in a fight and on the sheet, the multiplier and the chest's trap
// all read the option as the units digit of its element, which a save fills with the whole
// settings word.
TEST(TypedChoice, IsTheSettingsWordsUnitsDigit) {
  auto g = std::make_unique<Game>();
  struct Case { float word; bool typed; };
  const Case cases[] = {{0, false}, {1, true}, {2, false}, {10, false}, {11, true}, {12011, true}, {12010, false}};
  for (const Case& c : cases) {
    g->DefeatedMonsters[DefeatedMonsters::SettingsWord] = c.word;
    EXPECT_EQ(TypedChoice(*g), c.typed) << c.word;
  }
}

}  // namespace
}  // namespace game
