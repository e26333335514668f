// The member picker: its click areas and keys, its greying, and the chest's
// picture when the file is missing or broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "chest_fixture.h"
#include "common/test_folder.h"
#include "common/hang_watch.h"
#include "common/unloadable_pictures.h"
#include "runtime/errors.h"
#include "monsters/chest.h"

namespace game {
namespace {

class Picker : public testing::ChestFixture {
 protected:
  // Slots count from 0 but the picker answers with positions from 1, so the member in slot 0 is M1
  // and answers to the key "1".
  void Party(int n) {
    for (int s = 0; s < n; ++s) Member(s, "M" + std::to_string(s + 1), 0);
  }
  int answer = -1;
  // The answer starts at -1, which no choice gives, so a picker that never returned cannot pass
  // for one that answered 0.
  void Pick(const std::string& script) {
    answer = -1;
    Run(script, 1, [&] { answer = PickMember(g, f); });
  }
};

TEST_F(Picker, ClicksAnswerInsideTheBoxesWithTheirEdges) {
  Party(6);
  // The return box and the key "0" both answer 0, so only byKey tells a click that hit from one
  // that was ignored: x 423 expects 0 with byKey 0, x 422 expects 0 with byKey 1.
  struct Case { int x, y; float answer; float byKey; };
  // An ignored click falls through to the key "0" that follows it.
  const Case cases[] = {
      {254, 132, 1, 0}, {391, 160, 1, 0}, {300, 310, 6, 0}, {300, 192, 3, 0}, {300, 191, 0, 1},
      {423, 132, 0, 0}, {483, 168, 0, 0},
      {300, 311, 0, 1}, {300, 161, 0, 1}, {253, 140, 0, 1}, {422, 150, 0, 1}, {392, 140, 0, 1},
      {484, 150, 0, 1}, {450, 169, 0, 1},
  };
  for (const Case& c : cases) {
    Pick("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\ntype 0\n");
    EXPECT_EQ(answer, c.answer) << c.x << "," << c.y;
    EXPECT_EQ(f.FightChoiceByKey, c.byKey) << c.x << "," << c.y;
  }
}

TEST_F(Picker, OnlyTheDigitsOfTheMembersAnswer) {
  Party(6);
  Pick("type 7\ntype a\nkey Enter\nkey Up\ntype 6\n");
  EXPECT_EQ(answer, 6);
  EXPECT_EQ(f.FightChoiceByKey, 1);
  // The slots past the second still hold their members; the count alone decides which digits
  // answer, so "3" is passed over and "2" is taken.
  g.PartyState[PartyState::Count] = 2;
  Pick("type 3\ntype 2\n");
  EXPECT_EQ(answer, 2);
}

TEST_F(Picker, GreyingMarksTriedAndDisabledMembersButRefusesNobody) {
  Party(3);
  g.MemberStats(2, MemberStats::Condition) = 11;  // asleep
  g.GameState[GameState::SlotWork1] = 1;           // position 1 has tried
  // Looks only at the strip of one label, 30 pixels further down for each position: position 3 is
  // read from y 198 to 215.
  auto labelColoured = [](int p, int c) { return PixelsOf(c, 232, 30 * (p - 1) + 138, 330, 30 * (p - 1) + 155) > 0; };
  for (const float mode : {0.0f, 1.0f}) {
    f.FightPickMode = mode;
    Pick("type 1\n");
    EXPECT_EQ(answer, 1);  // answered all the same
    EXPECT_EQ(labelColoured(1, 5), mode != 0);
    EXPECT_EQ(labelColoured(2, 5), false);
    // Position 3 is the sleeper in slot 2. Its label takes colour 5 in mode 1 only and keeps
    // colour 13 in mode 0.
    EXPECT_EQ(labelColoured(3, 5), mode != 0);
    EXPECT_EQ(labelColoured(3, 13), mode == 0);
  }
}

TEST_F(Picker, AChestPictureThatWillNotLoadLeavesThePlaceEmpty) {
  const auto dir = testing_support::OwnFolder() / "pictures";
  std::filesystem::create_directories(dir);
  for (const auto& c : testing_support::UnloadablePictures()) {
    testing_support::PutPicture(dir / "VORLAN-T.BMP", c);
    testing_support::Watchdog watchdog(std::string("the chest's picture ") + c.what);
    con::HeadlessRun run;
    run.dir = dir.string();
    bool thrown = false;
    con::RunHeadless(run, [&] {
      // Caught inside the run, so that the failure names the picture and the remaining ones are
      // still tried.
      try {
        ChestPicture(g);
        ChestPictureSmall(g);
      } catch (const con::RuntimeError&) {
        thrown = true;
      }
      return 0;
    });
    EXPECT_FALSE(thrown) << c.what;
    EXPECT_EQ(PixelsOf(0, 0, 0, 639, 431), 640 * 432) << c.what;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(Picker, TheChestPicturesFillTheirRectangles) {
  const auto dir = testing_support::OwnFolder() / "pictures";
  std::filesystem::create_directories(dir);
  testing::WriteBitmap(dir / "VORLAN-T.BMP", 25, 18, 255, 0, 0);
  con::HeadlessRun run;
  run.dir = dir.string();
  struct Case { void (*draw)(Game&); int x, y, w, h; };
  for (const Case c : {Case{ChestPicture, 195, 80, 250, 180}, Case{ChestPictureSmall, 40, 100, 150, 108}}) {
    con::Cls();
    con::RunHeadless(run, [&] {
      c.draw(g);
      return 0;
    });
    // The first count shows the rectangle filled to its edges, the second that nothing was drawn
    // outside it. The 25 x 18 picture is stretched ten times to 250 x 180 and six times to 150 x
    // 108.
    EXPECT_EQ(PixelsOf(5, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1), c.w * c.h);
    EXPECT_EQ(PixelsOf(5, 0, 0, 639, 431), c.w * c.h);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
