// The temple's revival with its one draw on either side of the margin
// INT((health + its modifier) x 2 - 20) + 75: the dead need the margin above
// draw x 100, a soul is lost only below it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/draw_pins.h"
#include "common/grid_text.h"
#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "town/temple.h"
#include "town/town_fixture.h"

namespace game {
namespace {

using drawpin::At;
using drawpin::Over;
using drawpin::Under;
using drawpin::Window;

class RevivalEdges : public testing::TownFixture {
 protected:
  void SetUp() override {
    TownFixture::SetUp();
    Member(0, "PAYER", 0, 3);
    Join(0);
  }
};

TEST_F(RevivalEdges, TheDrawMeetsTheMarginFromEachSide) {
  struct Case {
    float condition, health, modifier;
    Window draw;
    float after;
    int draws;
  };
  const Case cases[] = {
      {20000, 10, 0, Under(0.75L), 1, 1},      {20000, 10, 0, At(0.75L), 25000, 1},  // 75 > 75 fails
      {25000, 10, 0, At(0.75L), 1, 1},         {25000, 10, 0, Over(0.75L), 30000, 1},
      {20000, 11, 0, Under(0.77L), 1, 1},      {20000, 11, 0, At(0.77L), 25000, 1},
      {20000, 11110, 2, Under(0.79L), 1, 1},   {20000, 11110, 2, At(0.79L), 25000, 1},  // flags are not health
      {25000, 10, -3, Under(0.69L), 1, 1},     {25000, 10, -3, At(0.69L), 30000, 1},
      {20000, 23, 0, Under(1), 1, 1},          // a margin of 101 never fails
      {10101, 10, 0, Under(1), 1, 0},          // the living are cured without a draw
  };
  for (const Case& c : cases) {
    Member(5, "PATIENT", 0, 4, c.condition, c.health);
    g.MemberFeatures(5, MemberFeatures::StatModifierColumn(Stat::Health)) = c.modifier;
    g.MemberStats(5, MemberStats::StatColumn(Stat::Knowledge)) = 3;  // the stat after health counts for nothing
    g.MemberValues(5, MemberValues::HP) = 0;
    g.MemberValues(5, MemberValues::MaxHP) = 40;
    g.MemberValues(0, MemberValues::Gold) = 1e7;
    const uint32_t state = drawpin::StateFor({c.draw});
    Run("type 1\ntype 1\ntype 0\n", [&] {
      con::SetRndState(state);
      EXPECT_EQ(TempleRevival(g), Where::Temple);
      EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.condition << " " << c.health << " " << c.draw;
    });
    const float after = g.MemberStats(5, MemberStats::Condition);
    EXPECT_EQ(after, c.after) << c.condition << " " << c.health << " " << c.draw;
    const bool raised = c.condition >= 20000 && after == 1;
    EXPECT_EQ(g.MemberValues(5, MemberValues::HP), raised ? 40 : 0) << c.condition << " " << c.draw;
  }
}

// The list takes the last roster slot, and holds 19 rows (text rows 5 to
// 23): a twentieth in need waits. Rows 1 to 9 answer their digits.
TEST_F(RevivalEdges, TheListTakesTheLastSlotAndNineteenRows) {
  struct Case {
    int first, last;  // slots first..last in need (poisoned)
    const char* key;  // chooses a row
    int row23;        // the roster slot on text row 23, or -1 for none
    const char* payee;
  };
  const Case cases[] = {
      {19, 19, "1", -1, "P19"},
      {0, 19, "9", 18, "P8"},
  };
  for (const Case& c : cases) {
    for (int s = 1; s < 20; ++s) g.MemberStats(s, MemberStats::Condition) = 0;
    for (int s = c.first; s <= c.last; ++s) Member(s, "P" + std::to_string(s), 0, 4, 10101);
    const std::string list = Capture("temple_rows.txt"), pay = Capture("temple_payee.txt");
    Run("grid " + list + "\ntype " + c.key + "\ngrid " + pay + "\ntype 0\n", [&] { TempleRevival(g); });
    const std::string rows = ReadCapture("temple_rows.txt");
    size_t at = 0;
    for (int r = 0; r < 23; ++r) at = rows.find('\n', at) + 1;
    const std::string row23 = rows.substr(at, rows.find('\n', at) - at);
    EXPECT_EQ(row23.find(c.row23 < 0 ? "  P" : " 19   P" + std::to_string(c.row23) + " ") != std::string::npos,
              c.row23 >= 0)
        << c.first << "\n" << rows;
    // The payment screen names the patient on row 1 from column 23.
    const std::string payment = ReadCapture("temple_payee.txt");
    EXPECT_EQ(payment.substr(payment.find('\n') + 1, 23 + std::string(c.payee).size() + 1),
              std::string(23, ' ') + c.payee + "\n")
        << c.key << "\n" << payment;
    Member(0, "PAYER", 0, 3);
  }
}

// A payer with exactly the fee pays it.
TEST_F(RevivalEdges, ExactlyTheFeeIsEnough) {
  Member(5, "PATIENT", 0, 4, 1001);  // poisoned: the fee is 1
  g.MemberValues(0, MemberValues::Gold) = 1;
  Run("type 1\ntype 1\ntype 0\n", [&] { TempleRevival(g); });
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 0);
  EXPECT_EQ(g.MemberStats(5, MemberStats::Condition), 1);
}

// The list of those in need answers clicks to the pixel at each edge of the
// back button and of the first row: PATIENT (row 1), SECOND (row 2).
// After the click "2", "1" and "0" follow: whoever is cured tells what the
// click chose (nothing: the "2" chooses SECOND).
TEST_F(RevivalEdges, ThePatientsAnswerClicksToTheEdgesOfTheirButtons) {
  enum Cured { kNobody, kFirst, kSecond };
  struct Case {
    int x, y;
    Cured cured;
  };
  const Case cases[] = {
      {382, 43, kNobody},  {450, 83, kNobody},  {381, 43, kSecond}, {382, 42, kSecond}, {451, 83, kSecond},
      {450, 84, kSecond},  {96, 90, kFirst},    {240, 107, kFirst}, {95, 90, kSecond},  {96, 89, kSecond},
      {241, 107, kSecond}, {240, 108, kSecond},
  };
  for (const Case& c : cases) {
    Member(5, "PATIENT", 0, 4, 1001);
    Member(6, "SECOND", 0, 4, 1001);
    g.MemberValues(0, MemberValues::Gold) = 1000;
    Run("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\ntype 2\ntype 1\ntype 0\n",
        [&] { TempleRevival(g); });
    EXPECT_EQ(g.MemberStats(5, MemberStats::Condition) == 1, c.cured == kFirst) << c.x << "," << c.y;
    EXPECT_EQ(g.MemberStats(6, MemberStats::Condition) == 1, c.cured == kSecond) << c.x << "," << c.y;
  }
}

// The payer's screen the same: PAYER (1) and PURSE (2) each hold 1000 gold.
// After the click "2" and "0" follow: whoever paid tells what the click chose.
TEST_F(RevivalEdges, ThePayersAnswerClicksToTheEdgesOfTheirButtons) {
  enum Paid { kNobody, kFirst, kSecond };
  struct Case {
    int x, y;
    Paid paid;
  };
  const Case cases[] = {
      {392, 84, kNobody},  {440, 114, kNobody}, {391, 84, kSecond}, {392, 83, kSecond}, {441, 114, kSecond},
      {440, 115, kSecond}, {86, 139, kFirst},   {218, 166, kFirst}, {85, 139, kSecond}, {86, 138, kSecond},
      {219, 166, kSecond}, {218, 167, kSecond},
  };
  Member(1, "PURSE", 0, 3);
  Join(1);
  for (const Case& c : cases) {
    Member(5, "PATIENT", 0, 4, 1001);
    g.MemberValues(0, MemberValues::Gold) = 1000;
    g.MemberValues(1, MemberValues::Gold) = 1000;
    Run("type 1\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) + "\ntype 2\ntype 0\n",
        [&] { TempleRevival(g); });
    EXPECT_EQ(g.MemberValues(0, MemberValues::Gold) < 1000, c.paid == kFirst) << c.x << "," << c.y;
    EXPECT_EQ(g.MemberValues(1, MemberValues::Gold) < 1000, c.paid == kSecond) << c.x << "," << c.y;
  }
}

// The list stands in its frame of colour 4; the outcome stands alone, the
// payment screen's rows taken away to their first column.
constexpr char kOutcome[] = R"(








                       PATIENT は回復した
)";

TEST_F(RevivalEdges, TheListsFrameAndTheOutcomeAlone) {
  Member(5, "PATIENT", 0, 4, 1001);
  g.MemberValues(0, MemberValues::Gold) = 1000;
  g.GameState[GameState::MessageTime] = 100;
  const std::string list = testing_support::OwnFile("temple_frame.png");
  Run("shot " + list + "\ntype 1\ntype 1\npause grid " + Capture("temple_outcome.txt") + "\ntype 0\n",
      [&] { TempleRevival(g); });
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(testing_support::ReadPngRgb(list, width, height, rgb));
  EXPECT_EQ(rgb[5 * static_cast<size_t>(width) + 5], con::PaletteRgb(4));
  EXPECT_EQ(rgb[25 * static_cast<size_t>(width) + 25], con::PaletteRgb(0));
  EXPECT_TRUE(testing_support::GridFileIs(Capture("temple_outcome.txt"), kOutcome));
}

// "0" on the payer's screen leaves the temple with nothing paid.
TEST_F(RevivalEdges, BackFromThePayerLeavesWithNothingPaid) {
  Member(5, "PATIENT", 0, 4, 10101);
  g.MemberValues(0, MemberValues::Gold) = 1000;
  bool left = false;
  Run("type 1\ntype 0\n", [&] {
    EXPECT_EQ(TempleRevival(g), Where::Temple);
    left = true;
  });
  EXPECT_TRUE(left);
  EXPECT_EQ(g.MemberValues(0, MemberValues::Gold), 1000);
  EXPECT_EQ(g.MemberStats(5, MemberStats::Condition), 10101);
}

}  // namespace
}  // namespace game
