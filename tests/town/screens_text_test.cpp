// The text of town screens that only tests reach, read whole from the grid:
// the temple's revival outcomes.
#include <gtest/gtest.h>

#include <string>

#include "common/grid_text.h"
#include "town/temple.h"
#include "town/town_fixture.h"

namespace game {
namespace {

using testing_support::GridAndShot;
using testing_support::GridText;
using testing_support::Screen;

constexpr char kRevived[] = R"(








                       PATIENT は回復した
)";
constexpr char kNotRevived[] = R"(








                       PATIENT は復活に失敗した !
)";

class TownScreens : public testing::TownFixture {
 protected:
  void SetUp() override {
    TownFixture::SetUp();
    Member(0, "PAYER", 0, 3);
    g.MemberValues(0, MemberValues::Gold) = 100000;
    Join(0);
  }
};

TEST_F(TownScreens, TheRevivalTellsOfSuccessAndOfFailure) {
  g.GameState[GameState::MessageTime] = 10000;
  struct Case {
    float health;  // 30: always back; 0 with the modifier -28: never
    const char* name;
    const char* expected;
    int party;  // the payers listed on rows 8 to 2 x party + 6 before
  };
  const Case cases[] = {{30, "revived.txt", kRevived, 1},
                        {0, "not_revived.txt", kNotRevived, 1},
                        {30, "revived_by_six.txt", kRevived, 6}};
  for (const Case& c : cases) {
    for (int s = 1; s < c.party; ++s) {
      Member(s, "MEMBER", 0, 3);
      if (g.PartyState[PartyState::Count] <= s) Join(s);
    }
    Member(10, "PATIENT", 0, 4, 20000, c.health);
    g.MemberFeatures(10, MemberFeatures::StatModifierColumn(Stat::Health)) = c.health == 0 ? -28 : 0;
    Run("type 1\ntype 1\n" + GridAndShot(c.name) + "type x\ntype 0\n", [&] { TempleRevival(g); });
    EXPECT_EQ(GridText(c.name), Screen(c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace game
