// The member choice menu: what each key and click chooses, and the buttons drawn.
#include "game/member_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "party_fixture.h"

namespace game {
namespace {

using testing::PartyFixture;

// One click and the choice it must give. The position stays 0 for a choice that names no member.
struct ClickCase {
  float x, y;  // relative to P for y
  MenuAction action;
  int position;
};

// Turns a choice into text, so a failed comparison prints words. The position is written for a
// member alone, so a position left in any other choice would not fail a test that compares these
// texts.
std::string Describe(const MenuHit& h) {
  switch (h.action) {
    case MenuAction::Ignore: return "ignore";
    case MenuAction::Member: return "member " + std::to_string(h.position);
    case MenuAction::Back: return "back";
    case MenuAction::Resume: return "resume";
    case MenuAction::ShareGold: return "share gold";
  }
  return "?";
}

std::string Describe(MenuAction a, int position) { return Describe(MenuHit{a, position}); }

// Builds the choices from the menu state, finds the one under the point, then turns it into an
// action and position. Nothing is drawn on the way.
MenuHit MemberMenuClick(const MemberMenuState& m, float x, float y) {
  return MenuHitOf(ChoiceOfClick(MemberMenuChoices(m), x, y));
}
MenuHit MemberMenuKey(const MemberMenuState& m, std::string_view key) {
  return MenuHitOf(ChoiceOfKey(MemberMenuChoices(m), key));
}

TEST(MemberMenuClick, ClicksOfAPartyOfFourChooseByTheDrawnBoxes) {
  using A = MenuAction;
  // Pairs of cases sit on both sides of an edge, and edges belong to the box. Rows are 48 apart
  // and 41 high: P - 5 to P + 35, then P + 43 to P + 83. The columns meet between x 320 and 321,
  // in the space between the drawn boxes, so a click there still chooses a member.
  const std::vector<ClickCase> cases = {
      {200, -5, A::Member, 1},   {200, 35, A::Member, 1},  {200, 36, A::Ignore, 0},
      {200, 42, A::Ignore, 0},   {200, 43, A::Member, 2},  {200, 83, A::Member, 2},
      {200, 91, A::Member, 3},   {200, 131, A::Member, 3}, {200, 132, A::Ignore, 0},
      {200, -6, A::Ignore, 0},   {126, 0, A::Member, 1},   {125, 0, A::Ignore, 0},
      {320, 0, A::Member, 1},    {321, 0, A::Member, 4},   {514, 0, A::Member, 4},
      {515, 0, A::Ignore, 0},    {400, 60, A::Ignore, 0},  {400, 100, A::Ignore, 0},  // where 5 and 6 would be
      {538, -5, A::ShareGold, 0}, {610, 55, A::ShareGold, 0}, {537, 0, A::Ignore, 0},
      {611, 0, A::Ignore, 0},    {570, 56, A::Ignore, 0},  {570, 59, A::Ignore, 0},
      {570, 60, A::Back, 0},     {570, 120, A::Back, 0},   {570, 121, A::Ignore, 0},
  };
  // Two panel tops show that the boxes move with P: the case at y -5 is clicked at 115 and then at
  // 295.
  for (const float p : {120.0f, 300.0f}) {
    const MemberMenuState m{p, 4, 0, 0};
    for (const ClickCase& c : cases) {
      EXPECT_EQ(Describe(MemberMenuClick(m, c.x, p + c.y)), Describe(c.action, c.position))
          << "P " << p << " click (" << c.x << ", P + " << c.y << ")";
    }
  }
}

TEST(MemberMenuClick, TheSeventhButtonResumesOnlyFromTheCampSheetAndIsAbsentFromTheWalkSheet) {
  // The fields are the panel top, the party's size, the extra flag and the walk flag. Y 320 is P +
  // 20, inside the seventh button, and 400 is P + 100, inside the back button.
  const MemberMenuState camp{300, 6, 1, 0};
  EXPECT_EQ(MemberMenuClick(camp, 570, 320).action, MenuAction::Resume);
  const MemberMenuState walk{300, 6, 1, 1};
  EXPECT_EQ(MemberMenuClick(walk, 570, 320).action, MenuAction::Ignore);
  EXPECT_EQ(MemberMenuClick(walk, 570, 400).action, MenuAction::Back);
  // With six members the third row of the right column answers: 240 is P + 120, where a party of
  // four has no box.
  const MemberMenuState six{120, 6, 0, 0};
  EXPECT_EQ(Describe(MemberMenuClick(six, 400, 240)), "member 6");
}

struct KeyCase {
  const char* key;
  float extra, fromWalk;
  MenuAction action;
  int position;
};

TEST(MemberMenuKey, KeysOfAPartyOfFour) {
  using A = MenuAction;
  // Key 7 depends on both flags: it shares the gold when both are 0, resumes when extra alone is
  // 1, and does nothing once the walk flag is set. Digits above the party's size are ignored.
  const std::vector<KeyCase> cases = {
      {"1", 0, 0, A::Member, 1},  {"4", 0, 0, A::Member, 4},    {"5", 0, 0, A::Ignore, 0},
      {"6", 0, 0, A::Ignore, 0},  {"0", 0, 0, A::Back, 0},      {"0", 1, 0, A::Back, 0},
      {"7", 0, 0, A::ShareGold, 0}, {"7", 1, 0, A::Resume, 0},  {"7", 1, 1, A::Ignore, 0},
      {"7", 0, 1, A::Ignore, 0},  {"8", 0, 0, A::Ignore, 0},    {"a", 0, 0, A::Ignore, 0},
      {"\x1e", 0, 0, A::Ignore, 0}, {"\r", 0, 0, A::Ignore, 0}, {"\x82", 0, 0, A::Ignore, 0},
  };
  for (const KeyCase& c : cases) {
    const MemberMenuState m{120, 4, c.extra, c.fromWalk};
    // The key is printed as a number because some keys are control characters. Going through
    // unsigned char makes "\x82" print 130, not a negative number where char is signed.
    EXPECT_EQ(Describe(MemberMenuKey(m, c.key)), Describe(c.action, c.position))
        << "key " << static_cast<int>(static_cast<unsigned char>(c.key[0])) << " extra " << c.extra
        << " from walk " << c.fromWalk;
  }
}

class MemberMenuDrawing : public PartyFixture {};

// Pixels lie row by row, so x must stay below kWidth: x equal to kWidth would read the start of
// the next row.
int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

// Counts the pixels of one colour, both corners included. Tests ask for more than 0 or exactly 0,
// so they check a label's place and colour without fixing the shape of its letters.
int InkIn(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += At(x, y) == colour;
  return n;
}

TEST_F(MemberMenuDrawing, ButtonsOfAPartyOfFourWithTheSecondMarked) {
  const char* names[] = {"アレク", "ベル", "カイ", "ディーナ"};
  // Roster slots 3 to 6 join as positions 1 to 4, so a menu that took a position for a slot would
  // look up the wrong members.
  for (int i = 0; i < 4; ++i) {
    MakeCharacter(i + 3, names[i], i, 1, 10, 10);
    Join(i + 3);
  }
  // The rows read below follow from this top: 115 is P - 5, 155 is P + 35, 180 is P + 60 and 240
  // is P + 120.
  g.GameState[GameState::PanelPos] = 120;
  g.GameState[GameState::MarkedMember] = 2;
  g.GameState[GameState::ChooserExtra] = 0;
  g.GameState[GameState::CharaFromWalk] = 0;
  DrawMemberMenu(g);
  Screenshot("member_menu");

  // The labels use colours 13 and 5, yet the text colour must be 6 once drawing ends.
  EXPECT_EQ(con::TextColour(), 6);
  // Member boxes: outline 15, grey inside, right column only for position 4.
  EXPECT_EQ(At(126, 115), 15);
  EXPECT_EQ(At(310, 155), 15);
  EXPECT_EQ(At(127, 116), 1);
  EXPECT_EQ(At(330, 115), 15);
  EXPECT_EQ(At(330, 163), 0);  // no box for position 5
  // Labels: the digit left of the box, the name inside; the marked one in red.
  EXPECT_GT(InkIn(114, 126, 121, 143, 13), 0);                // "1"
  EXPECT_GT(InkIn(154, 126, 250, 143, 13), 0);                // first name
  EXPECT_GT(InkIn(114, 174, 121, 191, 5), 0);                 // "2" in red
  // The area spans the digit and the name, so no part of the marked row may keep the ordinary
  // colour.
  EXPECT_EQ(InkIn(114, 174, 250, 191, 13), 0);
  // The back and seventh buttons.
  EXPECT_EQ(At(538, 180), 15);
  EXPECT_EQ(At(610, 240), 15);
  EXPECT_EQ(At(539, 181), 1);
  EXPECT_EQ(At(538, 115), 15);
  EXPECT_GT(InkIn(526, 201, 533, 218, 13), 0);  // "0"
  EXPECT_GT(InkIn(526, 136, 533, 153, 13), 0);  // "7"
}

TEST_F(MemberMenuDrawing, NoSeventhButtonOnTheSheetFromTheWalk) {
  MakeCharacter(0, "アレク", 0, 1, 10, 10);
  MakeCharacter(1, "ベル", 1, 2, 10, 10);
  Join(0);
  Join(1);
  g.GameState[GameState::PanelPos] = 300;
  g.GameState[GameState::CharaFromWalk] = 1;
  DrawMemberMenu(g);
  // With the top at 300 the seventh button's corner would be at 295 and its digit from 316; the
  // back button still starts at 360.
  EXPECT_EQ(At(538, 295), 0);
  EXPECT_EQ(InkIn(526, 316, 533, 333, 13), 0);
  EXPECT_EQ(At(538, 360), 15);
}

}  // namespace
}  // namespace game

// ---- The whole menu under the headless front end --------------------------------

namespace game {
namespace {

// PanelPos carries the panel's top into HYOJI2 and the chosen position out of it. Back and resume
// both leave 0 there; ChooserExtra tells them apart, as resuming sets it to 2 and going back
// leaves it as it was.
struct RunCase {
  const char* script;
  float top, chooserExtra, fromWalk;
  float chosen, extraAfter;
};

TEST_F(MemberMenuDrawing, KeysAndClicksEndTheMenuWithTheirChoice) {
  for (int i = 0; i < 4; ++i) {
    MakeCharacter(i, "M", 0, 1, 1, 1);
    Join(i);
  }
  const std::vector<RunCase> cases = {
      {"type 2\n", 120, 0, 0, 2, 0},
      {"type 5\ntype 6\ntype a\nkey Up\ntype 4\n", 120, 1, 0, 4, 0},
      {"click 200 170\n", 120, 0, 0, 2, 0},
      {"click 200 159\nclick 400 211\ntype 0\n", 120, 1, 0, 0, 1},    // a gap, a box that is not there, then back
      {"click 570 240\n", 120, 0, 0, 0, 0},                              // the back button
      {"click 570 300\n", 300, 1, 0, 0, 2},                              // 行動再開 from the camp's sheet
      {"type 7\n", 300, 1, 0, 0, 2},
      {"type 7\nclick 570 300\ntype 1\n", 300, 1, 1, 1, 0},              // no seventh button on the walk's sheet
      {"type 7\nclick 570 130\ntype 3\n", 120, 0, 0, 3, 0},              // sharing the gold goes on waiting
      {"click 330 300\n", 300, 0, 0, 4, 0},
  };
  for (const RunCase& c : cases) {
    // These are set again for every case because the menu overwrites PanelPos and ChooserExtra in
    // the shared game state.
    g.GameState[GameState::PanelPos] = c.top;
    g.GameState[GameState::ChooserExtra] = c.chooserExtra;
    g.GameState[GameState::CharaFromWalk] = c.fromWalk;
    con::HeadlessRun run;
    run.script = c.script;
    // Becomes true after HYOJI2 comes back, so a run that ends while the menu is still waiting
    // fails.
    bool returned = false;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      HYOJI2(g);
      returned = true;
      return 0;
    });
    EXPECT_TRUE(returned) << c.script;
    EXPECT_EQ(g.GameState[GameState::PanelPos], c.chosen) << c.script;
    EXPECT_EQ(g.GameState[GameState::ChooserExtra], c.extraAfter) << c.script;
    EXPECT_EQ(con::TextColour(), 6);
  }
}

TEST_F(MemberMenuDrawing, SharingTheGoldKeepsTheMenuWaiting) {
  const double gold[] = {10, 0, 0, 1};
  for (int i = 0; i < 4; ++i) {
    MakeCharacter(i, "M", 0, 1, 1, 1);
    g.MemberValues(i, MemberValues::Gold) = gold[i];
    Join(i);
  }
  g.GameState[GameState::PanelPos] = 120;
  g.GameState[GameState::ChooserExtra] = 0;
  g.GameState[GameState::CharaFromWalk] = 0;
  con::HeadlessRun run;
  // Key 7 shares the gold here because both flags are 0. The 2 typed afterwards must still be
  // taken as a choice, which shows the menu went on waiting.
  run.script = "type 7\nshot " + testing_support::ScreenFile("member_menu_after_share.png") + "\ntype 2\n";
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    HYOJI2(g);
    return 0;
  });
  EXPECT_EQ(g.GameState[GameState::PanelPos], 2);
  // The purses hold 10 + 0 + 0 + 1 = 11. Four members get 2 each, and the 3 left over go one by
  // one to the first three, so the total stays 11.
  const double shared[] = {3, 3, 3, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.MemberValues(i, MemberValues::Gold), shared[i]) << i;
}

}  // namespace
}  // namespace game
