// The special items' names, as the item block, the fight's and the chest's
// item lists show them: by the stored number and the identified flag; and
// the word a miracle stone's burst leaves, its draw and its countdown.
#include "game/rare_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/draw_pins.h"
#include "runtime/random.h"
#include "game/game.h"
#include "game/item_pick.h"

namespace game {
namespace {

TEST(SpecialItemNames, ByStoredNumberAndIdentifiedFlag) {
  struct Case {
    float number;
    const char* unidentified;
    const char* identified;
  };
  const std::vector<Case> cases = {
      {9901, "CRYSTAL BALL", "CRYSTAL BALL"},
      {9907, "CRYSTAL BALL", "CRYSTAL BALL"},
      {9908, "???", "???"},
      {9909, "MIRACLE STONE", "BLUE MIRACLE STONE"},
      {9910, "MIRACLE STONE", "RED MIRACLE STONE"},
      {9911, "MIRACLE STONE", "PURPLE MIRACLE STONE"},
      {9912, "MIRACLE STONE", "GREEN MIRACLE STONE"},
      {9913, "MIRACLE STONE", "LIGHTBLUE MIRACLE STONE"},
      {9914, "MIRACLE STONE", "YELLOW MIRACLE STONE"},
      {9915, "MIRACLE STONE", "WHITE MIRACLE STONE"},
      {9916, "MYSTIC ROD", "MYSTIC ROD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpecialItemName(c.number, false), c.unidentified) << c.number;
    EXPECT_EQ(SpecialItemName(c.number, true), c.identified) << c.number;
  }
}

// A fight's or a chest's list names a special item by its short name, an
// unidentified one (10000 above) as well.
TEST(SpecialItemNames, TheListsNameAnUnidentifiedSpecialItemByItsShortName) {
  Game g;
  for (const float listed : {9901.f, 19901.f, 19908.f, 19916.f}) {
    const int n = static_cast<int>(listed) % 10000;
    EXPECT_EQ(ItemPickName(g, listed), SpecialItemShortName(n)) << listed;
  }
}

// Each part of the word reads back as it was put in, for every word a burst
// and its countdown can leave: a finder at any party position (none from the
// sheet), 8 fights down to none, each of the seven powers.
TEST(StoneWord, EachPartReadsBackAsPutIn) {
  for (int receiver = 0; receiver <= 6; ++receiver)
    for (int fights = 0; fights <= 8; ++fights)
      for (int power = 1; power <= kStoneColours; ++power) {
        const float word = StoneWord(receiver, fights, static_cast<StonePower>(power));
        EXPECT_EQ(word, receiver * 1000 + fights * 10 + power);
        EXPECT_EQ(StoneReceiver(word), receiver) << word;
        EXPECT_EQ(StoneFightsLeft(word), fights) << word;
        EXPECT_EQ(StonePowerOf(word), static_cast<StonePower>(power)) << word;
      }
  EXPECT_EQ(StonePowerOf(0), StonePower::None);
}

// The burst's one draw: INT(draw x 5) + 4 fights, each edge of the five.
TEST(StoneWord, TheBurstDrawsItsFightsOnce) {
  struct Case {
    drawpin::Window draw;
    int fights;
  };
  const Case cases[] = {{drawpin::Under(0.2L), 4}, {drawpin::At(0.2L), 5}, {drawpin::Under(0.8L), 7},
                        {drawpin::At(0.8L), 8},    {drawpin::Under(1), 8}};
  Game g;
  for (const Case& c : cases) {
    const uint32_t state = drawpin::StateFor({c.draw});
    BurstStone(g, 3, 4);
    EXPECT_EQ(g.GameState[GameState::StoneEffect], 3000 + c.fights * 10 + 5) << c.fights;
    EXPECT_EQ(drawpin::DrawsSince(state), 1);
  }
}

// A stone's colour as drawn: `from` turned by INT(draw x 7), MOD 7; red
// drawn again as 2 + INT(draw x 5) when the second draw x 10 is over 3.
// Each case puts one draw on a side of its bound: where the turn's sevenths
// part, where three tenths parts, where the fifths of the third draw part.
TEST(StoneColour, DrawnWithRedDrawnAgainOnItsOwnDraw) {
  using drawpin::Above;
  using drawpin::Any;
  using drawpin::At;
  using drawpin::Below;
  using drawpin::Between;
  using drawpin::Over;
  using drawpin::Under;
  const drawpin::Window red = Between(1.0L / 7, 2.0L / 7);
  struct Case {
    int from;
    std::vector<drawpin::Window> draws;
    int colour;
  };
  const Case cases[] = {
      // a new stone, from blue
      {0, {Under(1.0L / 7), Any()}, 0},
      {0, {At(1.0L / 7), Below(0.3L)}, 1},
      {0, {Under(2.0L / 7), Below(0.3L)}, 1},
      {0, {At(2.0L / 7), Any()}, 2},
      {0, {Under(1), Any()}, 6},
      // red, and the second draw either side of three tenths
      {0, {red, Under(0.3L)}, 1},
      {0, {red, Over(0.3L), Below(0.2L)}, 2},
      // drawn again: the third draw's fifths
      {0, {red, Above(0.3L), Under(0.2L)}, 2},
      {0, {red, Above(0.3L), At(0.2L)}, 3},
      {0, {red, Above(0.3L), Under(0.8L)}, 5},
      {0, {red, Above(0.3L), At(0.8L)}, 6},
      {0, {red, Above(0.3L), Under(1)}, 6},
      // an unknown stone turned from its own colour, past white back to blue
      {4, {Under(3.0L / 7), Any()}, 6},
      {4, {At(3.0L / 7), Any()}, 0},
      {4, {At(4.0L / 7), Below(0.3L)}, 1},
      {4, {Under(4.0L / 7), Any()}, 0},
      {1, {Under(1.0L / 7), Above(0.3L), Below(0.2L)}, 2},
      {1, {At(1.0L / 7), Any()}, 2},
      {6, {Under(1), Any()}, 5},
  };
  for (const Case& c : cases) {
    const uint32_t state = drawpin::StateFor(c.draws);
    EXPECT_EQ(DrawStoneColour(c.from), c.colour) << "from " << c.from;
    // Two draws, and a third only for a red drawn again.
    EXPECT_EQ(drawpin::DrawsSince(state), static_cast<int>(c.draws.size())) << "from " << c.from;
  }
}

// The flash of the stone of each colour, and of the rod's seven in turn.
TEST(StoneColour, FlashesTheWindowInTwiceItsColourAndThree) {
  const int flashes[kStoneColours] = {3, 5, 7, 9, 11, 13, 15};
  for (int c = 0; c < kStoneColours; ++c) EXPECT_EQ(StoneFlashColour(c), flashes[c]) << c;
}

// A generator state whose next draw satisfies `want`.
uint32_t StateWhoseDraw(const std::function<bool(float)>& want) {
  for (uint32_t s = 1;; ++s) {
    con::SetRndState(s);
    if (want(con::Rnd())) return s;
  }
}

TEST(StoneEffect, CountsDownAndMayEndOnceNoFightIsLeft) {
  const uint32_t ends = StateWhoseDraw([](float r) { return r * 10 > 4; });
  const uint32_t stays = StateWhoseDraw([](float r) { return r * 10 <= 4; });
  // The draws either side of the four in ten.
  const uint32_t justStays = drawpin::StateFor({drawpin::Under(0.4L)});
  const uint32_t justEnds = drawpin::StateFor({drawpin::Over(0.4L)});
  struct Case {
    float before;
    uint32_t state;
    float after;
    bool draws;
  };
  const Case cases[] = {
      {2037, ends, 2027, false},  {2027, ends, 2017, false}, {2017, stays, 2007, true},
      {2017, ends, 0, true},      {2007, ends, 0, true},     {2007, stays, 2007, true},
      {0, ends, 0, false},        {2030, ends, 2020, false}, {2000, ends, 2000, false},
      {2007, justStays, 2007, true}, {2007, justEnds, 0, true}, {2001, ends, 0, true},
      // Every power with fights left wears one a fight without a draw, and
      // with none left may end or stay on the same draw.
      {1081, ends, 1071, false},  {1001, stays, 1001, true},
      {3042, ends, 3032, false},  {3002, stays, 3002, true}, {3002, ends, 0, true},
      {43, ends, 33, false},      {3, stays, 3, true},       {3, ends, 0, true},
      {4084, ends, 4074, false},  {4004, stays, 4004, true}, {4004, ends, 0, true},
      {5025, ends, 5015, false},  {5005, stays, 5005, true}, {5005, ends, 0, true},
      {6066, ends, 6056, false},  {6006, stays, 6006, true}, {6006, ends, 0, true},
  };
  Game g;
  for (const auto& c : cases) {
    g.GameState[GameState::StoneEffect] = c.before;
    con::SetRndState(c.state);
    CountDownStoneEffect(g);
    EXPECT_EQ(g.GameState[GameState::StoneEffect], c.after) << c.before;
    EXPECT_EQ(con::RndState() != c.state, c.draws) << c.before;
  }
}

}  // namespace
}  // namespace game
