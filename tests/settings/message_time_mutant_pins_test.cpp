// The message-time forms over a screen full of the caller's text and
// picture: what each form clears on entry and on leaving, where the fight's
// form shows the setting, and the buttons' edges.
#include <string>

#include "common/grid_text.h"
#include "settings/message_time.h"
#include "settings/settings_fixture.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace message_time_pins {

class MessageTimePins : public testing::SettingsFixture {
 protected:
  // The caller's screen: text rows first to last full, the picture in
  // colour 2.
  static void FillScreen(int first, int last) {
    con::BoxFill(0, 0, 639, 431, 2);
    testing_support::MarkRows(first, last, 'o', 'x');
  }
  static std::string Filled(int r) { return testing_support::MarkedRow(r, 'o', 'x'); }
};

// The main form blanks text rows 8 to 23 and fills black from (30, 140);
// leaving, from (13, 140).
TEST_F(MessageTimePins, TheMainFormClearsRows8To23AndThePictureFrom30And140) {
  g.GameState[GameState::MessageTime] = 100;
  FillScreen(8, 23);
  Run("wait 5\n", [&] { SetMessageTime(g); });
  EXPECT_EQ(Cells(8, 0, 12), std::string(12, ' '));
  EXPECT_EQ(Pixel(29, 250), 2);
  EXPECT_EQ(Pixel(30, 250), 0);
  EXPECT_EQ(Pixel(200, 139), 2);
  EXPECT_EQ(Pixel(200, 140), 0);
  // The buttons' edges: button 0 at (16, 222) to (46, 246), "無限" at
  // (556, 402) to (622, 426), their inside filled.
  struct Case {
    int x, y, colour;
  } cases[] = {{46, 234, 15}, {45, 234, 1}, {47, 234, 0}, {31, 246, 15}, {31, 245, 1}, {31, 247, 0},
               {556, 414, 15}, {555, 414, 0}, {557, 414, 1}, {622, 414, 15}, {623, 414, 0}, {600, 426, 15},
               {600, 427, 0}};
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  // Leaving fills black from (13, 140): the strip left of the entry's box
  // too.
  FillScreen(8, 23);
  Run("type 3\n", [&] { SetMessageTime(g); });
  EXPECT_EQ(g.GameState[GameState::MessageTime], 900);
  EXPECT_EQ(Pixel(12, 300), 2);
  EXPECT_EQ(Pixel(13, 300), 0);
  EXPECT_EQ(Pixel(20, 139), 2);
  EXPECT_EQ(Pixel(20, 140), 0);
}

// The fight's form blanks text rows 6 to 17 (to column 78), shows the setting at column
// 66 of row 6, fills black from x 1, y 100 to y 319, and on leaving fills
// that box again and blanks row 6.
TEST_F(MessageTimePins, TheFightFormClearsRows6To17AndTheBoxFrom1And100To319) {
  g.GameState[GameState::MessageTime] = 100;
  FillScreen(6, 18);
  Run("wait 5\n", [&] { TCH(g); });
  // Column 79 is the caller's.
  EXPECT_EQ(con::GridRow(6), std::string(66, ' ') + S("(現在  1 )") + "   o");
  EXPECT_EQ(con::GridRow(7), std::string(79, ' ') + "x");
  EXPECT_EQ(con::GridRow(18), Filled(18));
  EXPECT_EQ(Pixel(0, 200), 2);
  EXPECT_EQ(Pixel(1, 200), 0);
  EXPECT_EQ(Pixel(300, 99), 2);
  EXPECT_EQ(Pixel(300, 100), 0) << "the box starts at y 100";
  FillScreen(6, 18);
  Run("type 3\n", [&] { TCH(g); });
  EXPECT_EQ(g.GameState[GameState::MessageTime], 900);
  EXPECT_EQ(Pixel(300, 320), 2) << "the box ends at y 319";
  EXPECT_EQ(Pixel(300, 319), 0);
  EXPECT_EQ(Pixel(300, 99), 2);
  int inked = 0;
  for (int x = 1; x < 640; ++x) inked += Pixel(x, 100) != 0 ? 1 : 0;
  EXPECT_EQ(inked, 0) << "the question's top row is cleared";
  EXPECT_EQ(con::GridRow(6), std::string(79, ' ') + "o");
}

}  // namespace message_time_pins
}  // namespace game
