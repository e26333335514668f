// The character sheet's texts drawn into the picture, read at their pixels:
// the back button of the actions, the list of items, the members to give
// one to and the items to identify.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "game/packed.h"
#include "sheet_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace sheet_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill
constexpr int kRed = 5;

class SheetPicture : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    // One of the first class that identifies items, who carries the first
    // item known and equipped, the second unknown; two fighters with nothing
    // (a party of three: a gift asks to whom).
    int identifier = 0;
    while (Digit(g.ClassTable(identifier, ClassTable::Abilities), 2) == 0 ||
           Digit(g.ClassTable(identifier, ClassTable::Abilities), 3) == 0)
      ++identifier;
    MakeCharacter(0, "アリス", identifier, 1, 30, 40);
    g.MemberStats(0, MemberStats::HPPieces) = 30;  // stored as every character's are
    MakeCharacter(1, "ボブ", 0, 1, 12, 50);
    MakeCharacter(2, "マヤ", 0, 1, 12, 50);
    for (int s = 0; s < 3; ++s) Join(s);
    PutItem(0, 1, 1, true, true);
    PutItem(0, 2, 2, false);
  }
};

// Member 1's sheet; each key stands left of its box.
TEST_F(SheetPicture, EachListStandsAtItsPixels) {
  struct Case {
    const char* name;
    std::string script;  // CAPTURE where the picture is taken
    bool itemList;       // with the list's back button
    std::vector<DrawnText> texts;
  };
  const std::vector<DrawnText> back = {{524, 253, "0"}, {556, 253, "戻る", 13, kButton}};
  const Case cases[] = {
      // The back button's "(B)" stands across its right edge.
      {"sheet_actions", "CAPTURE\n", false,
       {{574, 378, "0"}, {584, 396, "戻る", 13, kButton}, {617, 414, "(B)", 13, kAnyGround}}},
      // The items to give to member 2.
      {"sheet_items", "type 3\ntype 2\nCAPTURE\ntype 0\ntype 0\n", true,
       {{136, 243, "1"},
        {168, 244, "*", 13, kButton},
        {184, 243, "STAFF", 13, kButton},
        {136, 267, "2"},
        {184, 267, "DAGGER ?", 13, kButton},
        {136, 291, " "}}},  // two rows: the hit points after slot 8 are no item
      // The giver has no button and is drawn red.
      {"sheet_recipients", "type 3\nCAPTURE\ntype 0\n", false,
       {{114, 306, "1", kRed},
        {154, 306, "アリス", kRed},
        {262, 306, "2 / 8", kRed},
        {114, 354, "2"},
        {154, 354, "ボブ", 13, kButton},
        {262, 354, "0 / 8", 13, kButton},
        {114, 402, "3"},
        {154, 402, "マヤ", 13, kButton},
        {262, 402, "0 / 8", 13, kButton},
        {526, 316, "0"},
        {558, 316, "戻る", 13, kButton}}},
      // One row only: the hit points after slot 8 are no item.
      {"sheet_identify", "type 8\nCAPTURE\ntype 0\n", true,
       {{136, 243, "1"}, {184, 243, "DAGGER ?", 13, kButton}, {136, 267, " "}}},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    RunChara("type 1\n" + Captured(c.script, c.name) + "type 0\ntype 0\n");
    std::vector<DrawnText> texts = c.texts;
    if (c.itemList) texts.insert(texts.end(), back.begin(), back.end());
    EXPECT_TRUE(ShotShows(c.name, texts));
  }
}

// A recipient's count is of its eight slots: the last one counts, the stored
// hit points after them do not; a full member is drawn red.
TEST_F(SheetPicture, TheRecipientsCountTheirEightSlots) {
  for (int s = 1; s < 3; ++s) g.MemberStats(s, MemberStats::HPPieces) = 12;
  for (int n = 1; n <= 8; ++n) PutItem(2, n, 5, true);
  RunChara("type 1\n" + Captured("type 3\nCAPTURE\ntype 0\n", "sheet_recipients_full") + "type 0\ntype 0\n");
  EXPECT_TRUE(ShotShows("sheet_recipients_full", {{262, 354, "0 / 8", 13, kButton}, {262, 402, "8 / 8", kRed, kButton}}));
}

// The two ways to choose a recipient, read in the picture: the member panel
// of giving money and the recipients of giving an item, each from y 295.
TEST_F(SheetPicture, TheRecipientsStandInTwoColumnsFromY295) {
  MakeFighters(6);
  PutItem(0, 1, PlainWeapon(), true, false);
  PutItem(4, 1, PlainWeapon(), true, false);
  const std::string gold = "give_gold_six", item = "give_item_six";
  EXPECT_TRUE(RunChara("type 1\ntype 2\n" + testing_support::GridAndShot(gold) + "type 0\ntype 3\n" +
                       testing_support::GridAndShot(item) + "type 0\ntype 0\ntype 0\n"));
  EXPECT_TRUE(testing_support::ShotShows(
      gold, {DrawnText{.x = 106, .y = 306, .text = " 1    ALEK", .colour = 5, .ground = kAnyGround},
             DrawnText{.x = 310, .y = 402, .text = " 6    FINN", .ground = kAnyGround}}));
  const char* names[] = {"ALEK", "BELL", "KAI", "DAN", "EMMA", "FINN"};
  std::vector<DrawnText> texts{{.x = 526, .y = 316, .text = "0   戻る", .ground = kAnyGround}};
  for (int p = 1; p <= 6; ++p) {
    const int dx = 204 * ((p - 1) / 3), dy = 48 * ((p - 1) % 3);
    const int colour = p == 1 ? 5 : 13;
    const int held = p == 1 || p == 5 ? 1 : 0;
    texts.push_back({.x = 106 + dx, .y = 306 + dy, .text = " " + std::to_string(p) + "    " + names[p - 1],
                     .colour = colour, .ground = kAnyGround});
    texts.push_back({.x = 254 + dx, .y = 306 + dy, .text = " " + std::to_string(held) + " / 8", .colour = colour,
                     .ground = kAnyGround});
  }
  EXPECT_TRUE(testing_support::ShotShows(item, texts));
  // Each recipient but the giver is a button: its frame's corners in colour
  // 15, the pixels beyond them not.
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(testing_support::ScreenFile(item + ".png"), width, height, rgb));
  auto at = [&](int x, int y) { return rgb[static_cast<size_t>(y) * width + x]; };
  const uint32_t frame = con::PaletteRgb(15);
  for (int p = 2; p <= 6; ++p) {
    const int dx = 204 * ((p - 1) / 3), dy = 48 * ((p - 1) % 3);
    const int x1 = 126 + dx, y1 = 295 + dy, x2 = 310 + dx, y2 = 335 + dy;
    EXPECT_EQ(at(x1, y1), frame) << p;
    EXPECT_EQ(at(x2, y2), frame) << p;
    EXPECT_NE(at(x2 + 1, y2 - 10), frame) << p;
    // the third row's frame ends on the picture's last line: nothing lies below it
    if (y2 + 1 < height) {
      EXPECT_NE(at(x2 - 10, y2 + 1), frame) << p;
    }
  }
}

}  // namespace sheet_picture
}  // namespace game::testing
