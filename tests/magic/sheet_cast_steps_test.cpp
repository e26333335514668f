// The sheet's cast step by step at the edges of its rules: which spells take
// the power question and its bound, the answers the question takes, what
// each step clears of the action area, the memory spell's store and the
// spell-seal square by floor.
#include <functional>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "common/png_pixels.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "magic/sheet_cast.h"
#include "magic_fixture.h"

namespace game::testing {
// Named, not anonymous: the folder's files compile together.
namespace sheet_cast_steps {

using magic::SheetStep;

constexpr char kPowerGreatHeal[] = R"(













xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooo  呪文の効果は何倍にしますか ?  9   5       12 / 50 ooooooooo
xxxxxxxxxxxxxxxxxxxxxxxＨＰ回復は１ＭＰにつき１００００までですxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxInput 1 - 10    (0 で戻る)xxxxxxxxxxxxxxxxxxxxxxxxxxxxx
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
)";
constexpr char kPowerOnce[] = R"(












oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
                                                                               o
                                                                               x
oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
)";

constexpr char kSpellList[] = R"(























                                                                               y
)";
constexpr char kLevelQuestion[] = R"(





xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx


                       レベルが下がってもよろしいですか ?





oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
)";
constexpr char kTypedAgain[] = R"(




















oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ooooooooooooooooooo何の呪文を唱えますか ?          ooooooooooooooooooooooooooooo
xxxxxxxxxx中止のときは何も入力せずに Enter Key を押すxxxxxxxxxxxxxxxxxxxxxxxxxxy
)";
constexpr char kTwoDigitsTaken[] = R"(












oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo

   ORUNA           1   NOXEL           2
   KESTA           110 LUMEADA         3
   TAMIR           111 ESKALO          3
   LUMEA           112 VIDERO          3
   GARDO           113 EGIDEN          4
   TACERA          2
   KAVIS           2
   TAMIRA          2
)";
constexpr char kMiracleRefused[] = R"(












oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo


                         この場所では効果がない







                                                                              xy
)";
constexpr char kMiracleDrawnIdle[] = R"(












oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx

                         この場所では効果がない







xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
)";

class SheetCastSteps : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    // A priest on the sheet (party row 0), a fighter and a mage behind.
    PriestFighterMage();
    g.MemberValues(0, MemberValues::Level) = 40;
    g.MemberValues(2, MemberValues::Level) = 40;
    Points(0, 0, 20, 20);
    Points(0, 1, 20, 20);
    g.GameState[GameState::CurrentMember] = 0;
    g.PartyState[PartyState::Floor] = 3;
    g.PartyState[PartyState::Position] = 10505;
    g.GameState[GameState::NoMapSave] = 1;
  }
  // Old text over rows first..last, so that what a step clears shows.
  static void Fill(int first, int last) {
    testing_support::MarkRows(first, last, 'o', 'x');
    if (last == 23) {
      con::Locate(79, 23);
      con::Print("y");
    }
  }
  // The power step for `spell` at party position `pick`; true when it
  // returned without waiting for an answer past the script.
  bool Power(int spell, int pick, bool eligibility, int byKey, const std::string& script, SheetStep* step = nullptr) {
    magic::SheetCast c;
    c.spell = spell;
    c.pick = pick;
    c.byKey = byKey;
    SheetStep s = SheetStep::Menu;
    const bool returned = RunScript(script, [&] { s = magic::ChooseSpellPower(g, c, eligibility); });
    if (step) *step = s;
    return returned;
  }
  float Record() { return g.PartyCombat(0, PartyCombat::Multiplier); }
};

// A spell asks its power unless it heals no more than a point's 10000 hit
// points of a member in the party, strikes the party (a priest's effect 2
// but the great heal) or works beyond effect 3, or is a mage's. The great
// heal's bound is the fight's: a lack of 10000 is healed at once, one of
// 10001 asks.
TEST_F(SheetCastSteps, WhichSpellsTakeThePowerQuestion) {
  struct Case {
    int spell;
    float effect;  // 0: the game's own
    int pick;
    bool asks;
    double lack = 0;  // the hit points the member picked lacks; 0: as the party stands
  };
  const Case cases[] = {
      {30, 0, 0, false}, {30, 3, 0, true},  {31, 1, 0, false}, {3, 4, 0, false}, {3, 3, 0, true},
      {11, 0, 0, false}, {24, 0, 1, false}, {24, 0, 3, false}, {24, 0, 0, true}, {24, 0, 4, true},
      {24, 0, 1, false, 9999}, {24, 0, 1, false, 10000}, {24, 0, 1, true, 10001}, {24, 0, 1, true, 10002},
  };
  for (const Case& c : cases) {
    const float before = g.SpellTable(c.spell, SpellTable::Effect);
    if (c.effect != 0) g.SpellTable(c.spell, SpellTable::Effect) = c.effect;
    const int target = c.lack > 0 ? RosterSlotAt(g, c.pick) : 0;
    const double hp = g.MemberValues(target, MemberValues::HP), most = g.MemberValues(target, MemberValues::MaxHP);
    if (c.lack > 0) g.MemberValues(target, MemberValues::MaxHP) = hp + c.lack;
    EXPECT_EQ(Power(c.spell, c.pick, true, 1, ""), !c.asks)
        << c.spell << " " << c.effect << " " << c.pick << " lacking " << c.lack;
    g.MemberValues(target, MemberValues::MaxHP) = most;
    g.SpellTable(c.spell, SpellTable::Effect) = before;
  }
}

// The bound of the power: the points left at the spell's level, at most 10
// below 100 points at most and 100 from there; a maximum under 10 or a
// bound of 1 asks nothing and casts once.
TEST_F(SheetCastSteps, TheBoundOfThePower) {
  struct Case {
    float most, now;
    const char* input;  // row 17; nullptr: no question
  };
  const Case cases[] = {
      {9, 9, nullptr},
      {10, 10, "                         Input 1 - 10    (0 で戻る)"},
      {99, 99, "                         Input 1 - 10    (0 で戻る)"},
      {100, 100, "                         Input 1 - 100    (0 で戻る)"},
      {100, 200, "                         Input 1 - 100    (0 で戻る)"},
      {50, 7, "                         Input 1 - 7    (0 で戻る)"},
      {50, 1, nullptr},
  };
  for (const Case& c : cases) {
    Points(0, 0, c.now, c.most);
    g.PartyCombat(0, PartyCombat::Multiplier) = 55;
    SCOPED_TRACE(std::to_string(c.most) + " " + std::to_string(c.now));
    SheetStep step = SheetStep::Menu;
    const bool returned = Power(17, 0, false, 1, testing_support::GridAndShot("bound.txt"), &step);
    EXPECT_EQ(returned, c.input == nullptr);
    if (c.input) {
      EXPECT_EQ(testing_support::GridText("bound.txt").find(c.input) != std::string::npos, true)
          << testing_support::GridText("bound.txt");
    } else {
      EXPECT_EQ(step, SheetStep::Cast);
      EXPECT_EQ(Record(), c.most < 10 ? 55 : 1) << "member 0, once";
    }
  }
}

// The answers the power question takes, typed or by its buttons (bound 10
// unless said): the number typed from 1 to the bound, anything under 1 goes
// back; A for 10, a digit key from 1 to 9, a click on no button nothing.
TEST_F(SheetCastSteps, TheAnswersThePowerQuestionTakes) {
  struct Case {
    int byKey;
    float now;
    const char* script;
    float record;  // 55: gone back
  };
  const Case cases[] = {
      {1, 20, "type 1\nkey Enter\n", 1},   {1, 20, "type 10\nkey Enter\n", 10},
      {1, 20, "type 0.5\nkey Enter\n", 55}, {1, 20, "type 11\nkey Enter\ntype 3\nkey Enter\n", 3},
      {0, 20, "type A\n", 10},              {0, 20, "type 9\n", 9},
      {0, 20, "type 0\ntype 2\n", 2},       {0, 7, "click 600 250\ntype 2\n", 2},
  };
  for (const Case& c : cases) {
    Points(0, 0, c.now, 20);
    g.PartyCombat(0, PartyCombat::Multiplier) = 55;
    SheetStep step = SheetStep::Menu;
    EXPECT_TRUE(Power(17, 0, false, c.byKey, c.script, &step)) << c.script;
    EXPECT_EQ(step, c.record == 55 ? SheetStep::Start : SheetStep::Cast) << c.script;
    EXPECT_EQ(Record(), c.record) << c.script;
  }
}

// Each step's screen over an action area full of old text: the power
// question (the great heal's note, the target's hit points, an answer too
// large asked again while the next is typed), the area cleared after a cast
// of power 1, the spell list, the level question, the typed name asked
// again, the memory spell's question and a miracle without effect here.
TEST_F(SheetCastSteps, WhatEachStepClearsOfTheActionArea) {
  struct Case {
    const char* name;
    int first, last;  // the rows filled
    std::function<void()> step;
    const char* script;  // CAPTURE where the screen is taken; none: at the end
    const char* expected;
  };
  magic::SheetCast c;
  const auto power = [&](int spell, int pick) {
    return [&, spell, pick] {
      c = magic::SheetCast{};
      c.spell = spell;
      c.pick = pick;
      c.byKey = 1;
      magic::ChooseSpellPower(g, c, false);
    };
  };
  const Case cases[] = {
      {"power_great_heal.txt", 13, 18, power(24, 2), "type 12345\nkey Enter\ntype 9\nCAPTURE\nkey Enter\n", kPowerGreatHeal},
      {"power_once.txt", 12, 17,
       [&] {
         Points(0, 0, 1, 20);
         power(17, 0)();
       },
       "", kPowerOnce},
      {"spell_list.txt", 13, 23,
       [&] {
         Know(0, {1, 3, 4, 7, 17});
         c = magic::SheetCast{};
         magic::ChooseSheetSpell(g, c, SheetStep::Start);
       },
       "CAPTURE\ntype 0\n", kSpellList},
      {"level_question.txt", 5, 14,
       [&] {
         Know(2, {50});
         Points(2, 1, 9, 9);
         g.GameState[GameState::CurrentMember] = 2;
         c = magic::SheetCast{};
         c.spell = 50;
         c.slot = 2;
         magic::ChooseSheetSpell(g, c, SheetStep::LevelQuestion);
       },
       "CAPTURE\ntype n\n", kLevelQuestion},
      {"typed_again.txt", 20, 23,
       [&] {
         g.DefeatedMonsters[2000] = 1;
         Know(0, {1});
         c = magic::SheetCast{};
         magic::ChooseSheetSpell(g, c, SheetStep::Start);
       },
       "type XYZ\nkey Enter\nCAPTURE\nkey Enter\n", kTypedAgain},
      {"two_digits_taken.txt", 12, 12,
       [&] {
         Know(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17});
         Points(0, 1, 0, 0);
         c = magic::SheetCast{};
         magic::ChooseSheetSpell(g, c, SheetStep::Start);
       },
       "key Enter\ntype 1\ntype 3\n", kTwoDigitsTaken},
      {"miracle_refused.txt", 12, 23,
       [&] {
         Know(2, {53});
         Points(2, 1, 9, 9);
         g.GameState[GameState::CurrentMember] = 2;
         g.FloorMap(5, 5, 0) = 5;
         g.GameState[GameState::MessageTime] = 10000;
         c = magic::SheetCast{};
         c.spell = 53;
         c.slot = 2;
         magic::SheetCastMiracle(g, c);
       },
       "type 1\nCAPTURE\nkey Enter\n", kMiracleRefused},
      {"miracle_drawn_idle.txt", 12, 23,
       [&] {
         Know(2, {50});
         Points(2, 1, 9, 9);
         g.GameState[GameState::CurrentMember] = 2;
         g.FloorMap(5, 5, 0) = 5;
         g.GameState[GameState::MessageTime] = 10000;
         c = magic::SheetCast{};
         c.spell = 50;
         c.slot = 2;
         magic::SheetCastMiracle(g, c);
       },
       "CAPTURE\nkey Enter\n", kMiracleDrawnIdle},
  };
  for (const Case& k : cases) {
    g = Game{};
    SetUp();
    Fill(k.first, k.last);
    const std::string script = testing_support::Captured(k.script, k.name);
    RunScript(script, [&] { k.step(); });
    if (std::string(k.script).find("CAPTURE") == std::string::npos) {
      EXPECT_TRUE(testing_support::GridNowIs(k.name, k.expected));
    } else {
      EXPECT_TRUE(testing_support::ScreenIs(k.name, k.expected));
    }
  }
}

// Enter asks for two digits from ten spells listed on; with nine it is no
// answer and the next key picks.
TEST_F(SheetCastSteps, TwoDigitsFromTenSpellsListed) {
  Points(0, 1, 0, 0);  // a priest only: no school question
  struct Case {
    std::initializer_list<int> spells;
    const char* script;
    int spell;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "key Enter\ntype 1\n", 1},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "key Enter\ntype 1\ntype 0\n", 10},
  };
  for (const Case& k : cases) {
    Know(0, k.spells);
    magic::SheetCast c;
    SheetStep step = SheetStep::Menu;
    EXPECT_TRUE(RunScript(k.script, [&] { step = magic::ChooseSheetSpell(g, c, SheetStep::Start); })) << k.spell;
    EXPECT_EQ(step, SheetStep::LevelQuestion) << k.spell;
    EXPECT_EQ(c.spell, k.spell);
    // The two digits' notice is gone whole from row 13.
    EXPECT_EQ(con::GridRow(13), std::string(80, ' ')) << k.spell;
  }
}

// A member of both schools may leave at the school question, by its back
// button, which answers from 24 pixels under the list's top row.
TEST_F(SheetCastSteps, TheSchoolQuestionsBackButtonLeavesTheAction) {
  Know(0, {1, 31});
  magic::SheetCast c;
  SheetStep step = SheetStep::Menu;
  EXPECT_TRUE(RunScript("click 500 312\n", [&] { step = magic::ChooseSheetSpell(g, c, SheetStep::Start); }));
  EXPECT_EQ(step, SheetStep::SheetMenu);
}

// A name typed is a choice by keys: the power is typed as well.
TEST_F(SheetCastSteps, ATypedNameTakesATypedPower) {
  g.DefeatedMonsters[2000] = 1;
  Know(0, {1});
  g.PartyCombat(0, PartyCombat::Multiplier) = 55;
  magic::SheetCast c;
  EXPECT_TRUE(RunScript("type " + con::ToUtf8(g.SpellNames[1]) + "\nkey Enter\ntype 10\nkey Enter\n", [&] {
    magic::ChooseSheetSpell(g, c, SheetStep::Start);
    magic::ChooseSpellPower(g, c, false);
  }));
  EXPECT_EQ(Record(), 10);
}

// The memory spell adds five uses a cast, up to 999.
TEST_F(SheetCastSteps, TheMemorySpellStoresUpTo999Uses) {
  struct Case {
    float before, after;
  } cases[] = {{994, 999}, {995, 999}, {993.5f, 998.5f}};
  for (const Case& k : cases) {
    g.GameState[GameState::CurrentMember] = 2;
    g.GameState[GameState::MemoryUses] = k.before;
    g.PartyCombat(2, PartyCombat::Multiplier) = 2001;
    magic::SheetCast c;
    c.spell = 59;
    c.slot = 2;
    EXPECT_TRUE(RunScript("type n\n", [&] { magic::SheetCastSpell(g, c); })) << k.before;
    EXPECT_EQ(g.GameState[GameState::MemoryUses], k.after) << k.before;
  }
}

// A spell-seal square takes spells and miracles in the labyrinth from its
// first floor on, never in town.
TEST_F(SheetCastSteps, TheSpellSealSquareWorksFromTheFirstFloor) {
  struct Case {
    float floor;
    bool cast;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& k : cases) {
    g.PartyState[PartyState::Floor] = k.floor;
    g.FloorMap(5, 5, 0) = 305;
    g.PartyState[PartyState::LightSpell] = 0;
    g.PartyCombat(0, PartyCombat::Multiplier) = 1;
    magic::SheetCast c;
    c.spell = 4;
    con::BoxFill(0, 0, 639, 431, 4);  // the sheet's picture
    EXPECT_TRUE(RunScript("", [&] { magic::SheetCastSpell(g, c); })) << k.floor;
    EXPECT_EQ(g.PartyState[PartyState::LightSpell] != 0, k.cast) << k.floor;
    // The action area is cleared from pixel column 1, below y 235.
    EXPECT_EQ(con::Pixels()[300 * 640 + 0], 4) << k.floor;
    EXPECT_EQ(con::Pixels()[300 * 640 + 1], 0) << k.floor;
    EXPECT_EQ(con::Pixels()[234 * 640 + 1], 4) << k.floor;
    // The random miracle drawn as the cure, by the mage.
    MakeCharacter(1, "ボブ", 0, 1, 12, 50, 1001);
    Know(2, {50});
    Points(2, 1, 9, 9);
    g.GameState[GameState::CurrentMember] = 2;
    g.GameState[GameState::MessageTime] = 10000;
    uint32_t state = 1;
    for (;; ++state) {
      con::SetRndState(state);
      if (con::Int(con::Rnd() * 7) + 1 == 3) break;
    }
    con::SetRndState(state);
    magic::SheetCast m;
    m.spell = 50;
    m.slot = 2;
    EXPECT_TRUE(RunScript("key Enter\n", [&] { magic::SheetCastMiracle(g, m); })) << k.floor;
    EXPECT_EQ(g.MemberStats(1, MemberStats::Condition), k.cast ? 1 : 1001) << k.floor;
    g.GameState[GameState::MessageTime] = 0;
    g.GameState[GameState::CurrentMember] = 0;
  }
}

// The power question's notes: the uses the memory spell has left (none
// said at 0), and the hit points of the target of a heal (spells 1, 14, 18
// and 24) picked at a party position.
TEST_F(SheetCastSteps, ThePowerQuestionsNotes) {
  struct Case {
    int spell, pick;
    float uses;
    const char* row14;
    const char* row15;
  };
  const char* kAsk = "                     呪文の効果は何倍にしますか ?";
  const Case cases[] = {
      {59, 0, 0, "", ""},
      {59, 0, 1, "", "                       残り使用回数は 1 です"},
      {14, 1, 0, "        30 / 40", ""},
      {18, 1, 0, "        30 / 40", ""},
      {24, 1, 0, "        30 / 40", "                       ＨＰ回復は１ＭＰにつき１００００までです"},
      {1, 3, 0, "        20 / 20", ""},
      {1, 0, 0, "", ""},
      {17, 1, 0, "", ""},
  };
  for (const Case& c : cases) {
    g.GameState[GameState::MemoryUses] = c.uses;
    con::Cls();
    Power(c.spell, c.pick, false, 1, testing_support::GridAndShot("notes.txt"));
    const std::string grid = testing_support::GridText("notes.txt");
    SCOPED_TRACE(std::to_string(c.spell) + " at " + std::to_string(c.pick) + "\n" + grid);
    EXPECT_EQ(Row(14), std::string(kAsk) + (*c.row14 ? "      " + std::string(c.row14) : ""));
    EXPECT_EQ(Row(15), c.row15);
  }
}

// The power's buttons as drawn: up to 10 in two rows of five from x 84,
// y 310, beyond in rows of 17 from x 16, y 289; none past the bound.
TEST_F(SheetCastSteps, ThePowerButtonsStandAtTheirPixels) {
  struct Case {
    float now;  // the bound
    int x, y;
    bool edge;  // a button's white side there
  };
  const Case cases[] = {
      {7, 188, 380, true},  {7, 292, 380, false}, {20, 88, 320, true},
      {20, 124, 320, false}, {11, 16, 300, true},  {10, 16, 300, false},
  };
  for (const Case& c : cases) {
    Points(0, 0, c.now, 100);
    con::Cls();
    const std::string shot = testing_support::OwnFile("power_buttons.png");
    Power(17, 0, false, 0, "shot " + shot + "\n");
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    ASSERT_TRUE(testing_support::ReadPngRgb(shot, width, height, rgb));
    con::Cls();
    con::Pset(0, 0, 15);
    const uint32_t white = con::PixelsRgb()[0];
    EXPECT_EQ(rgb[static_cast<size_t>(c.y) * 640 + c.x] == white, c.edge) << c.now << " " << c.x << "," << c.y;
    // From 11 the numbers stand in the small buttons, 1 four pixels in.
    if (c.now == 11) {
      EXPECT_TRUE(testing_support::PictureShows(rgb, "power_buttons", {{20, 292, " 1", 13, 1}}));
    }
  }
}

}  // namespace sheet_cast_steps
}  // namespace game::testing
