/*
 * Tests the upkeep of party spell effects and the status row drawn from them. An effect is one
 * number, a thousand times the caster's roster slot plus an amount, so 2005 is slot 2 with amount
 * 5. The upkeep tests set conditions and effects, run PartyEffectUpkeep and read the state back.
 * The row tests draw through StatusRow or MAP3D into a recorder, whose grid holds one cp932 byte
 * per column, and compare text, colours or shapes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/cp932.h"
#include "labyrinth/floor_fixture.h"
#include "labyrinth/map3d.h"
#include "labyrinth/recording_painter.h"

namespace game {
namespace {

using testing::RecordingPainter;

// A party of three in roster slots 4, 2 and 0 (marching order), all fit,
// each with the protection's armour-class amount set.
std::unique_ptr<Game> PartyOfThree() {
  auto g = std::make_unique<Game>();
  fixture::WalledFloor(*g);
  fixture::PlaceParty(*g, Facing::North, 3, 3);
  g->PartyState[PartyState::Count] = 3;
  const int slots[] = {4, 2, 0};
  for (int p = 1; p <= 3; ++p) {
    // Marching positions count from 1 and store the slot plus one, so slots 4, 2 and 0 become 5, 3
    // and 1. MemberStats takes the bare slot.
    g->PartyState[p] = static_cast<float>(slots[p - 1] + 1);
    g->MemberStats(slots[p - 1], MemberStats::Condition) = 1;
    g->MemberStats(slots[p - 1], MemberStats::ProtectionAC) = 5;
  }
  g->MemberStats(9, MemberStats::ProtectionAC) = 5;  // not in the party
  return g;
}

TEST(EffectUpkeep, EndsEveryEffectOfACasterWhoCannotAct) {
  struct Case { float condition; bool kept; };
  // Starting from a condition of 1, adding 1000 keeps the effects, while adding 10, 100 or 10000
  // ends them. 1011 ends them too, through its added 10.
  const Case cases[] = {
      {1, true},      {1001, true},   {11, false},    {101, false}, {1011, false},
      {10001, false}, {20000, false}, {25000, false}, {30000, false},
  };
  for (const auto& c : cases) {
    auto g = PartyOfThree();
    g->MemberStats(2, MemberStats::Condition) = c.condition;
    g->PartyState[PartyState::LightSpell] = 2999;
    g->PartyState[PartyState::ProtectionSpell] = 2005;
    g->PartyState[PartyState::IdentifySpell] = 2001;
    PartyEffectUpkeep(*g);
    EXPECT_EQ(g->PartyState[PartyState::LightSpell], c.kept ? 2999 : 0) << c.condition;
    EXPECT_EQ(g->PartyState[PartyState::ProtectionSpell], c.kept ? 2005 : 0) << c.condition;
    EXPECT_EQ(g->PartyState[PartyState::IdentifySpell], c.kept ? 2001 : 0) << c.condition;
    for (int slot : {4, 2, 0}) EXPECT_EQ(g->MemberStats(slot, MemberStats::ProtectionAC), c.kept ? 5 : 0);
    EXPECT_EQ(g->MemberStats(9, MemberStats::ProtectionAC), 5) << "only party members are touched";
  }
}

TEST(EffectUpkeep, AnUnfitMemberEndsOnlyWhatHeCast) {
  auto g = PartyOfThree();
  g->MemberStats(4, MemberStats::Condition) = 20000;
  g->PartyState[PartyState::LightSpell] = 2010;
  // 4003 belongs to slot 4, the unfit member, while 2010 belongs to slot 2, who is fit.
  g->PartyState[PartyState::ProtectionSpell] = 4003;
  g->PartyState[PartyState::IdentifySpell] = 1;  // cast by slot 0
  PartyEffectUpkeep(*g);
  EXPECT_EQ(g->PartyState[PartyState::LightSpell], 2010);
  EXPECT_EQ(g->PartyState[PartyState::ProtectionSpell], 0);
  EXPECT_EQ(g->PartyState[PartyState::IdentifySpell], 1);
  // Slot 0 is fit, yet loses his amount: it goes with the spell that gave it, whoever cast it.
  EXPECT_EQ(g->MemberStats(0, MemberStats::ProtectionAC), 0);
}

// A stored 0 splits into slot 0 and amount 0. An unfit slot 0 therefore matches the protection
// value this test never sets, and the amounts go, while light 4020 stays with fit slot 4.
TEST(EffectUpkeep, AnUnfitMemberInSlotZeroClearsTheProtectionAmounts) {
  auto g = PartyOfThree();
  g->MemberStats(0, MemberStats::Condition) = 101;
  g->PartyState[PartyState::LightSpell] = 4020;
  PartyEffectUpkeep(*g);
  EXPECT_EQ(g->PartyState[PartyState::LightSpell], 4020);
  for (int slot : {4, 2, 0}) EXPECT_EQ(g->MemberStats(slot, MemberStats::ProtectionAC), 0);
}

TEST(EffectUpkeep, EndsAnEffectWhoseCasterHasLeftTheParty) {
  auto g = PartyOfThree();
  g->PartyState[PartyState::LightSpell] = 7999;       // slot 7 left the party
  g->PartyState[PartyState::ProtectionSpell] = 9004;  // and slot 9
  g->PartyState[PartyState::IdentifySpell] = 4002;    // slot 4 is still here
  PartyEffectUpkeep(*g);
  EXPECT_EQ(g->PartyState[PartyState::LightSpell], 0);
  EXPECT_EQ(g->PartyState[PartyState::ProtectionSpell], 0);
  EXPECT_EQ(g->PartyState[PartyState::IdentifySpell], 4002);
  for (int slot : {4, 2, 0}) EXPECT_EQ(g->MemberStats(slot, MemberStats::ProtectionAC), 0);
}

std::string Row0(const RecordingPainter& rec) { return con::ToUtf8(rec.rows[0]); }

TEST(StatusRow, ShowsEachRunningEffectInItsField) {
  struct Case {
    float light, protection, identify, memory, expert, stone;
    const char* row;  // columns 0 to 79 as UTF-8
  };
  // A field shows when the whole number is nonzero, so 1000 (slot 1, amount 0) prints a 0. For
  // light, amount 999 reads as lasting, as in 3999; protection prints it as a number. The memory
  // count has no caster part.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, ""},
      {2003, 2005, 7, 999, 1, 13,
       " ●           識別      照明残 3      防御 -5       MEMORY残 999    Expert Mode"},
      {3999, 2000, 0, 3, 0, 0, "                        照明 持続     防御  0       MEMORY残 3"},
      {1000, 0, 0, 0, 0, 0, "                        照明残 0"},
      {1, 0, 0, 0, 0, 0, "                        照明残 1"},  // cast by slot 0, one step left
      {998, 999, 0, 0, 0, 0, "                        照明残 998    防御 -999"},
      // The least of each: a stone of colour 1, and one of the rest.
      {0, 1, 1, 1, 0, 1, " ●           識別                    防御 -1       MEMORY残 1"},
  };
  for (const auto& c : cases) {
    auto g = PartyOfThree();
    // The cases include casters in slots 1 and 3 (1000 and 3999), whom PartyOfThree leaves out,
    // and an absent caster's effect ends in the upkeep.
    g->PartyState[PartyState::Count] = 6;  // casters in slots 0 to 5
    for (int p = 1; p <= 6; ++p) {
      g->PartyState[p] = static_cast<float>(p);
      g->MemberStats(p - 1, MemberStats::Condition) = 1;
    }
    g->PartyState[PartyState::LightSpell] = c.light;
    g->PartyState[PartyState::ProtectionSpell] = c.protection;
    g->PartyState[PartyState::IdentifySpell] = c.identify;
    g->GameState[GameState::MemoryUses] = c.memory;
    g->GameState[GameState::ExpertMode] = c.expert;
    g->GameState[GameState::StoneEffect] = c.stone;
    RecordingPainter rec;
    MAP3D(*g, rec);
    std::string want = c.row;
    std::string got = Row0(rec);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole string is erased
    // and matches "".
    got.erase(got.find_last_not_of(' ') + 1);
    EXPECT_EQ(got, want) << c.light;
    EXPECT_EQ(rec.colour, 6) << "the text colour is left at yellow";
    if (c.stone > 0) {
      // The last digit is the colour: 13 draws in colour 3. Column 1 is where the mark starts.
      EXPECT_EQ(rec.colourAt[1], static_cast<int>(c.stone) % 10);
    }
    for (int col = 14; col < 80; ++col) {
      if (rec.rows[0][col] != ' ') {
        EXPECT_EQ(rec.colourAt[col], 6) << col;
      }
    }
  }
}

TEST(StatusRow, ErasesEachFieldOverItsWidestText) {
  // Fields written over an earlier, longer text: nothing of it is left.
  auto g = PartyOfThree();
  g->PartyState[PartyState::LightSpell] = 998;
  g->GameState[GameState::MemoryUses] = 999;
  // One recorder serves all the draws, so whatever a later draw fails to blank stays in the grid.
  RecordingPainter rec;
  StatusRow(*g, rec);
  g->PartyState[PartyState::LightSpell] = 0;
  g->GameState[GameState::MemoryUses] = 0;
  StatusRow(*g, rec);
  EXPECT_EQ(rec.rows[0], std::string(80, ' '));

  g->PartyState[PartyState::LightSpell] = 998;
  StatusRow(*g, rec);
  g->PartyState[PartyState::LightSpell] = 999;
  StatusRow(*g, rec);
  // The lasting text takes 9 columns of the 11, and the two spaces must cover the end of the 10
  // columns that 998 took.
  EXPECT_EQ(rec.rows[0].substr(24, 11), con::Sjis("照明 持続") + "  ");
}

// Each field blanks its own width and nothing between the fields.
TEST(StatusRow, EachFieldBlanksItsWidthAlone) {
  auto g = PartyOfThree();
  RecordingPainter rec;
  rec.Locate(0, 0);
  rec.Print(std::string(80, 'x'));
  StatusRow(*g, rec);
  const std::string x(3, 'x');
  // Nothing is running, so five fields are blanked, starting at columns 14, 24, 38, 52 and 68.
  // Columns 0 to 13, where the stone mark goes, keep their x.
  EXPECT_EQ(rec.rows[0], std::string(14, 'x') + std::string(4, ' ') + std::string(6, 'x') + std::string(11, ' ') + x +
                             std::string(11, ' ') + x + std::string(13, ' ') + x + std::string(11, ' ') + "x");
}

TEST(StatusRow, DrawsTheLowerWindowInScreenModeOneOnly) {
  for (float mode : {0.0f, 1.0f, 2.0f, 5.0f}) {
    auto g = PartyOfThree();
    g->GameState[GameState::ScreenMode] = mode;
    RecordingPainter rec;
    MAP3D(*g, rec);
    // The window must be the last two shapes, a frame and then a fill one pixel inside it. The
    // size test comes first because size() - 2 would wrap on a shorter list.
    bool drawn = rec.shapes.size() >= 2 && rec.shapes[rec.shapes.size() - 2] == RecordingPainter::B(0, 320, 639, 431, 13) &&
                 rec.shapes.back() == RecordingPainter::F(1, 321, 638, 430, 0);
    EXPECT_EQ(drawn, mode == 1) << mode;
  }
}

}  // namespace
}  // namespace game
