// The temple's revival with its one draw on either side of the margin
// INT((health + its modifier) x 2 - 20) + 75: the dead need the margin above
// draw x 100, a soul is lost only below it.
#include <gtest/gtest.h>

#include <string>

#include "common/draw_pins.h"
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
    g.MemberFeatures(5, MemberFeatures::StatModifier + 1) = c.modifier;
    g.MemberValues(5, MemberValues::HP) = 0;
    g.MemberValues(5, MemberValues::MaxHP) = 40;
    g.MemberValues(0, MemberValues::Gold) = 1e7;
    const uint32_t state = drawpin::StateFor({c.draw});
    Run("type 1\ntype 1\ntype 0\n", [&] {
      con::SetRndState(state);
      EXPECT_EQ(TempleRevival(g), Where::Temple);
      EXPECT_EQ(drawpin::DrawsSince(state), c.draws) << c.condition << " " << c.health << " " << c.draw.lo;
    });
    const float after = g.MemberStats(5, MemberStats::Condition);
    EXPECT_EQ(after, c.after) << c.condition << " " << c.health << " " << c.draw.lo;
    const bool raised = c.condition >= 20000 && after == 1;
    EXPECT_EQ(g.MemberValues(5, MemberValues::HP), raised ? 40 : 0) << c.condition << " " << c.draw.lo;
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
