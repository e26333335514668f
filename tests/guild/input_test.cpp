// What each click and key chooses on the guild's screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guild/class_choice.h"
#include "guild/create_character.h"
#include "guild/feature_change.h"
#include "guild/guild_menu.h"
#include "guild/operations_menu.h"
#include "guild/stat_allocation.h"
#include "guild/train.h"

namespace game::guild {
namespace {

// want is the number the matched choice carries, not its place in the list; a miss gives -1, or
// whatever fallback the call passes as its last argument.
struct Click {
  float x, y;
  int want;
};

// The fallback is left at -1 here because 0 is itself a choice of this menu: the point (300, 400)
// answers 0, so a miss must be told apart from it.
TEST(GuildInput, GuildMenuClicksAndKeys) {
  const std::vector<Click> clicks = {
      {180, 170, 1}, {492, 170, 1}, {179, 170, -1}, {493, 170, -1},   // x edges count
      {300, 146, 1}, {300, 145, -1}, {300, 196, 1}, {300, 197, -1},   // y edges strict
      {300, 198, -1}, {300, 199, -1}, {300, 200, 2}, {300, 250, 2},
      {300, 280, 3}, {300, 330, 4}, {300, 400, 0}, {300, 413, -1},
      {518, 170, 5}, {610, 170, 5}, {517, 170, -1}, {611, 170, -1}, {560, 197, -1},
      {500, 170, -1},
  };
  // All rows share this one assertion, so the point is streamed to tell which of them failed.
  for (const Click& c : clicks) EXPECT_EQ(ChoiceOfClick(GuildMenuChoices(), c.x, c.y), c.want) << c.x << "," << c.y;
  // The menu answers "0" to "5". A digit past the last choice, a letter and the control keys all
  // fall through to -1.
  const std::vector<std::pair<std::string, int>> keys = {
      {"0", 0}, {"1", 1}, {"5", 5}, {"6", -1}, {"9", -1}, {"a", -1}, {"\r", -1}, {"\x1e", -1}};
  for (const auto& [key, want] : keys) EXPECT_EQ(ChoiceOfKey(GuildMenuChoices(), key), want) << key;
}

// These screens number their choices from 1, so the calls pass 0 as the fallback and a miss reads
// as "nothing chosen". Key "0" therefore gives the same result as a key with no choice, such as
// "4" for alignment or "6" for race.
TEST(GuildInput, AlignmentAndRaceChoices) {
  const std::vector<Click> alignment = {{248, 240, 1}, {376, 240, 1}, {247, 240, 0}, {377, 240, 0},
                                        {300, 217, 0}, {300, 218, 1}, {300, 270, 0}, {300, 272, 2},
                                        {300, 376, 3}, {300, 377, 0}};
  for (const Click& c : alignment) EXPECT_EQ(ChoiceOfClick(AlignmentChoices(), c.x, c.y, 0), c.want) << c.x << "," << c.y;
  // Both x edges belong to the area, 24 and 184 hitting while 23 and 185 miss. Rows have gaps
  // between them: row 1 answers from y 228 to 258, 259 misses, and 264 is already row 2.
  const std::vector<Click> race = {{24, 240, 1}, {23, 240, 0}, {184, 240, 1}, {185, 240, 0}, {100, 227, 0},
                                   {100, 228, 1}, {100, 258, 1}, {100, 259, 0}, {100, 264, 2}, {100, 400, 5},
                                   {100, 403, 0}};
  for (const Click& c : race) EXPECT_EQ(ChoiceOfClick(RaceChoices(), c.x, c.y, 0), c.want) << c.x << "," << c.y;
  EXPECT_EQ(ChoiceOfKey(AlignmentChoices(), "3", 0), 3);
  EXPECT_EQ(ChoiceOfKey(AlignmentChoices(), "4", 0), 0);
  EXPECT_EQ(ChoiceOfKey(AlignmentChoices(), "0", 0), 0);
  EXPECT_EQ(ChoiceOfKey(RaceChoices(), "5", 0), 5);
  EXPECT_EQ(ChoiceOfKey(RaceChoices(), "6", 0), 0);
}

// A click is decoded in two steps, ChoiceOfClick giving a number and StatInputOf turning it into
// an action and a stat, so the fallback 0 has to decode to StatAction::None. Keys take another
// way, StatAllocationKey, because the arrows depend on where the cursor stands.
TEST(GuildInput, StatAllocationClicksAndKeys) {
  struct Case {
    float x, y;
    StatAction action;
    int stat;
  };
  // The rows lie 36 apart. Row 1 answers from y 138 to 166 and row 2 starts at 138 + 36 = 174; row
  // 8 starts at 138 + 7 x 36 = 390, which the last case hits. Within a row x decides the action:
  // 152 to 200 raises, 240 to 288 lowers, and the space between does nothing.
  const std::vector<Case> clicks = {
      {500, 400, StatAction::Cancel, 0},   {625, 400, StatAction::None, 0},  // the drawn "Z" box is not the area
      {324, 400, StatAction::ClassStep, 0}, {470, 400, StatAction::None, 0},
      {152, 140, StatAction::Raise, 1},    {200, 150, StatAction::Raise, 1},
      {201, 150, StatAction::None, 0},     {239, 150, StatAction::None, 0},
      {240, 150, StatAction::Lower, 1},    {288, 150, StatAction::Lower, 1},
      {289, 150, StatAction::None, 0},     {160, 137, StatAction::None, 0},  // above row 1's area
      {160, 138, StatAction::Raise, 1},    {160, 166, StatAction::Raise, 1},  // its box less two rows
      {160, 167, StatAction::None, 0},     {160, 173, StatAction::None, 0},  // between rows 1 and 2
      {160, 174, StatAction::Raise, 2},    {260, 390, StatAction::Lower, 8},
  };
  for (const Case& c : clicks) {
    const StatInput in = StatInputOf(ChoiceOfClick(StatAllocationChoices(), c.x, c.y, 0));
    EXPECT_EQ(in.action, c.action) << c.x << "," << c.y;
    // A stat of 0 in the table means the action concerns no single stat, so in.stat is not
    // compared then.
    if (c.stat) {
      EXPECT_EQ(in.stat, c.stat) << c.x << "," << c.y;
    }
  }
  struct KeyCase {
    std::string key;
    int cursor;
    StatAction action;
    int stat;
  };
  // Digits raise and letters lower the stat they name whatever the cursor marks: "1" with the
  // cursor on 4 still raises stat 1, and "h", the eighth letter, lowers stat 8. Only the arrows
  // use the cursor, and it does not wrap: up on stat 1 and down on stat 8 give None.
  const std::vector<KeyCase> keys = {
      {"Z", 1, StatAction::Cancel, 0},      {"z", 1, StatAction::Cancel, 0},
      {"0", 1, StatAction::ClassStep, 0},   {"A", 1, StatAction::Lower, 1},
      {"h", 1, StatAction::Lower, 8},       {"1", 4, StatAction::Raise, 1},
      {"8", 4, StatAction::Raise, 8},       {"9", 4, StatAction::None, 0},
      {"I", 4, StatAction::None, 0},        {"i", 4, StatAction::None, 0},
      {"\r", 4, StatAction::None, 0},       {"\x1e", 1, StatAction::None, 0},
      {"\x1e", 2, StatAction::CursorUp, 0}, {"\x1f", 8, StatAction::None, 0},
      {"\x1f", 7, StatAction::CursorDown, 0},
      {"\x1d", 3, StatAction::Raise, 3},    // left arrow raises the marked stat
      {"\x1c", 3, StatAction::Lower, 3},    // right arrow lowers it
  };
  for (const KeyCase& k : keys) {
    const StatInput in = StatAllocationKey(k.key, k.cursor);
    // The key is printed as its character code, since the control keys would not be readable in a
    // failure message.
    EXPECT_EQ(in.action, k.action) << static_cast<int>(k.key[0]);
    if (k.stat) {
      EXPECT_EQ(in.stat, k.stat) << static_cast<int>(k.key[0]);
    }
  }
}

// Classes are numbered from 0 while their keys start at "1", so key "8" must give class 7. Key "0"
// is left free for going back.
TEST(GuildInput, ClassChoiceClicksAndKeys) {
  struct Case {
    float x, y;
    ClassAction action;
    int cls;
  };
  const std::vector<Case> clicks = {
      {335, 400, ClassAction::None, 0}, {336, 400, ClassAction::Back, 0},  {476, 400, ClassAction::Back, 0},
      {507, 400, ClassAction::None, 0}, {508, 400, ClassAction::Cancel, 0}, {348, 30, ClassAction::Pick, 0},
      {452, 30, ClassAction::Pick, 0},  {347, 30, ClassAction::None, 0},    {400, 45, ClassAction::None, 0},
      {400, 11, ClassAction::None, 0},  {400, 12, ClassAction::Pick, 0},    {400, 290, ClassAction::Pick, 7},
      {400, 295, ClassAction::None, 0},
  };
  for (const Case& c : clicks) {
    const ClassInput in = ClassInputOf(ChoiceOfClick(ClassChoices(), c.x, c.y, 0));
    EXPECT_EQ(in.action, c.action) << c.x << "," << c.y;
    // Class 0 is a real pick, so the action decides whether cls is compared; testing cls for
    // nonzero, as the stat test does, would skip the first class.
    if (c.action == ClassAction::Pick) {
      EXPECT_EQ(in.cls, c.cls) << c.x << "," << c.y;
    }
  }
  EXPECT_EQ(ClassInputOf(ChoiceOfKey(ClassChoices(), "z", 0)).action, ClassAction::Cancel);
  EXPECT_EQ(ClassInputOf(ChoiceOfKey(ClassChoices(), "0", 0)).action, ClassAction::Back);
  EXPECT_EQ(ClassInputOf(ChoiceOfKey(ClassChoices(), "8", 0)).cls, 7);
  EXPECT_EQ(ClassInputOf(ChoiceOfKey(ClassChoices(), "9", 0)).action, ClassAction::None);
  EXPECT_EQ(ClassInputOf(ChoiceOfKey(ClassChoices(), "a", 0)).action, ClassAction::None);
}

TEST(GuildInput, RosterKeysAndClicks) {
  // Keys "1" to "9" are slots 0 to 8 and letters go on from slot 9 in either case: K is ten
  // letters after A, so 9 + 10 = 19, the last slot. "0" gives kRosterBack, which must not be
  // confused with slot 0.
  const std::vector<std::pair<std::string, int>> keys = {
      {"1", 0}, {"9", 8}, {"a", 9}, {"A", 9}, {"K", 19}, {"k", 19}, {"L", -1}, {"0", kRosterBack},
      {"#", -1}, {"\x1e", -1}, {"\r", -1}};
  for (const auto& [key, want] : keys) EXPECT_EQ(ChoiceOfKey(RosterChoices(20), key), want) << key;
  // Rows are 18 high with no gap: row n covers y 18 + 18n to 35 + 18n, so 35 is still row 0, 36 is
  // row 1 and 71 ends row 2.
  const std::vector<Click> clicks = {{12, 18, 0}, {130, 35, 0}, {11, 20, -1}, {131, 20, -1}, {50, 17, -1},
                                     {50, 36, 1}, {50, 71, 2}, {50, 72, -1}};  // three rows listed
  for (const Click& c : clicks) EXPECT_EQ(ChoiceOfClick(RosterChoices(3), c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_EQ(ChoiceOfClick(RosterChoices(3), 50, 365), -1) << "slot 19 listed third answers its key only";
  // With twenty listed, y 365 falls in row 19, which covers 360 to 377.
  EXPECT_EQ(ChoiceOfClick(RosterChoices(20), 50, 365), 19);
  // An empty roster has no areas, not even at the height of its first row.
  EXPECT_EQ(ChoiceOfClick(RosterChoices(0), 50, 20), -1);
}

TEST(GuildInput, OperationsClicksAndKeys) {
  // Choices 1 to 5 share the lower strip, where the first box answers from x 11 to 117 and y 404
  // to 431; choice 0 sits above them, so its y alone keeps it apart from 4 and 5.
  const std::vector<Click> clicks = {
      {11, 404, 1},  {117, 431, 1}, {10, 420, -1}, {118, 420, -1}, {5, 420, -1}, {60, 403, -1},
      {139, 420, 2}, {300, 420, 3}, {450, 420, 4}, {600, 420, 5},  {523, 390, 0}, {629, 376, 0},
      {515, 390, -1}, {600, 432, -1},
  };
  for (const Click& c : clicks) EXPECT_EQ(ChoiceOfClick(OperationsChoices(), c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_EQ(ChoiceOfKey(OperationsChoices(), "0"), 0);
  EXPECT_EQ(ChoiceOfKey(OperationsChoices(), "5"), 5);
  EXPECT_EQ(ChoiceOfKey(OperationsChoices(), "6"), -1);
  EXPECT_EQ(ChoiceOfKey(OperationsChoices(), "a"), -1);
}

TEST(GuildInput, FeatureCellsAndButtons) {
  struct Case {
    float x, y;
    bool hit;
    int group, option;
  };
  // The points fit columns 128 apart and rows 54 apart: option 4 starts at x 12 + 4 x 128 = 524,
  // and group 6 ends at y 40 + 6 x 54 = 364.
  const std::vector<Case> cells = {
      {12, 11, true, 0, 0},    {116, 40, true, 0, 0},  {11, 20, false, 0, 0}, {117, 20, false, 0, 0},
      {20, 10, false, 0, 0},   {20, 41, false, 0, 0},  {524, 20, true, 0, 4}, {628, 40, true, 0, 4},
      {140, 65, true, 1, 1},   {600, 364, true, 6, 4}, {600, 365, false, 0, 0},
  };
  for (const Case& c : cells) {
    const int cell = ChoiceOfClick(FeatureCells(), c.x, c.y);
    EXPECT_EQ(cell >= 0, c.hit) << c.x << "," << c.y;
    // A cell's number is group x 10 + option, so group 6, option 4 is 64. Missed points carry 0, 0
    // in the table, which would name the real cell 0, hence the comparison for hits only.
    if (c.hit) {
      EXPECT_EQ(cell, c.group * 10 + c.option) << c.x << "," << c.y;
    }
  }
  // The buttons are numbered 1 and 2, so 0 can stand for a miss. x 461 to 479 is the gap between
  // them.
  const std::vector<Click> buttons = {{360, 411, 1}, {460, 430, 1}, {461, 420, 0}, {479, 420, 0},
                                      {480, 420, 2}, {580, 420, 2}, {581, 420, 0}, {400, 410, 0},
                                      {400, 431, 0}, {359, 420, 0}};
  for (const Click& c : buttons) EXPECT_EQ(ChoiceOfClick(FeatureButtons(), c.x, c.y, 0), c.want) << c.x << "," << c.y;
}

// A feature cell answers a click up to its frame's right edge and not a pixel
// beyond it.
TEST(GuildInput, ACellAnswersUpToItsRightEdge) {
  struct Case {
    int x, y, cell;
  };
  // Each pair is the last pixel inside and the first outside. Option 1 starts at x 140 and reaches
  // 104 further, to 244.
  const Case cases[] = {{244, 65, 11}, {245, 65, -1}, {628, 335, 64}, {629, 335, -1}, {116, 11, 0}, {117, 11, -1}};
  for (const Case& c : cases) EXPECT_EQ(ChoiceOfClick(guild::FeatureCells(), c.x, c.y), c.cell) << c.x << " " << c.y;
}

}  // namespace
}  // namespace game::guild
