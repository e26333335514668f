// The pub's roster screen, its name lists, and the bands of the pub's
// look at a member over the boxes of HYOJI6.
#include "town/pub_roster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/panels.h"
#include "game/text_cut.h"
#include "game/mouse.h"
#include "game/party_fixture.h"
#include "town/name_lists.h"

namespace game {
namespace {

class PubRoster : public testing::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    g.NameSlots[1] = S("ランタン亭");  // 10 bytes
  }
};

int At(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

TEST_F(PubRoster, WaitingListAndPartyList) {
  MakeCharacter(0, "アレク", 0, 1, 25, 30);             // waits: row 1
  MakeCharacter(1, "ベル", 1, 2, 9, 9, 11);              // asleep: not listed
  MakeCharacter(2, "カイ", 2, 3, 14, 14);                // in the party
  MakeCharacter(4, "ディーナ", 3, 1, 8, 8);              // left in the labyrinth
  g.MemberStats(4, MemberStats::LeftFloor) = 3;
  MakeCharacter(6, "エマ", 4, 2, 12345, 20000);          // waits: row 2
  g.MemberValues(6, MemberValues::Level) = 321;
  MakeCharacter(9, "フラン", 5, 3, 7, 7, 1001);          // poisoned: not listed
  MakeCharacter(12, "ゴウ", 6, 1, 40, 40, 20000);        // dead, in the party
  MakeCharacter(15, "ハル", 7, 2, 3, 3);                 // waits: row 3
  g.ClassNames[6] = S("ビショップ");                      // 10 bytes: cut to 8 on the right
  g.ClassNames[7] = "ABCDEFGHIJ";
  Join(2);
  Join(12);
  Join(15);
  g.PartyState[PartyState::Count] = 2;  // slot 15 stands behind the last member: still not waiting
  HYOJI4(g);
  Screenshot("pub_roster");

  EXPECT_EQ(Cells(0, 3, 20), S("待機中のキャラクター"));
  EXPECT_EQ(con::GridColour(3, 0), 7);
  EXPECT_EQ(Cells(0, 35, 10), S("ランタン亭"));
  EXPECT_EQ(con::GridColour(35, 0), 6);
  EXPECT_EQ(Cells(2, 49, 28), S("パーティー参加のキャラクター"));
  // Waiting list: name 2, class 15, alignment 24, hit points 26..35, level 37..44.
  EXPECT_EQ(Cells(1, 0, 45), "  " + S("アレク") + "       FIGHTER  " + S("Ｇ") + "        25" + " " + "       1");
  EXPECT_EQ(Cells(2, 0, 45), "  " + S("エマ") + "         RANGER   " + S("Ｎ") + "     12345" + " " + "     321");
  EXPECT_EQ(Cells(3, 0, 1), " ");
  EXPECT_EQ(con::GridColour(2, 1), 6);
  // Party list on rows 6 and 8: name 47, class cut to 8 bytes at 60, alignment 68, hit points 70..79.
  EXPECT_EQ(Cells(6, 47, 33), S("カイ") + "         PRIEST  " + S("Ｅ") + "        14");
  EXPECT_EQ(Cells(8, 47, 33), S("ゴウ") + "         " + S("ビショッ") + S("Ｇ") + "        40");
  EXPECT_EQ(Cells(10, 47, 33), std::string(33, ' '));
  EXPECT_EQ(Cells(4, 47, 32), S("名前         クラス 性格    ＨＰ"));
  EXPECT_EQ(con::GridColour(47, 4), 4);
  EXPECT_EQ(con::TextColour(), 4);
  // Frames: green around the waiting list, cyan around the party.
  EXPECT_EQ(At(0, 17), 9);
  EXPECT_EQ(At(361, 380), 9);
  EXPECT_EQ(At(362, 95), 11);
  EXPECT_EQ(At(639, 314), 11);
}

TEST_F(PubRoster, AnEmptyPartyHasNoHeadingAndLeavesYellow) {
  for (int s = 0; s < 20; ++s) MakeCharacter(s, "A", 0, 1, 1, 1);
  HYOJI4(g);
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(Cells(row, 2, 1), "A") << row;
  EXPECT_EQ(Cells(4, 47, 32), std::string(32, ' '));
  EXPECT_EQ(con::TextColour(), 6);
}

TEST_F(PubRoster, RosterNameListCountsAndRowsLikeTheRoster) {
  MakeCharacter(2, "アレク", 0, 1, 1, 1);
  MakeCharacter(3, "ベル", 0, 1, 1, 1, 1001);
  MakeCharacter(7, "カイ", 0, 1, 1, 1);
  MakeCharacter(9, "ディーナ", 0, 1, 1, 1);
  MakeCharacter(15, "エマ", 0, 1, 1, 1);
  Join(9);
  con::BoxFill(0, 0, 200, 100, 4);
  RosterNameList(g);
  EXPECT_EQ(g.PubWaitingCount, 3);
  EXPECT_EQ(Cells(1, 0, 8), "  " + S("アレク"));
  EXPECT_EQ(Cells(2, 0, 6), "  " + S("カイ"));
  EXPECT_EQ(Cells(3, 0, 6), "  " + S("エマ"));
  EXPECT_EQ(Cells(4, 0, 2), "  ");
  EXPECT_EQ(con::TextColour(), 6);
  EXPECT_EQ(At(12, 18), 0);    // the strip behind row 1 cleared
  EXPECT_EQ(At(116, 71), 0);   // ... to row 3
  EXPECT_EQ(At(117, 30), 4);
  EXPECT_EQ(At(50, 72), 4);    // row 4 not touched
}

TEST_F(PubRoster, RosterNameListWithNobodyWaiting) {
  MakeCharacter(0, "A", 0, 1, 1, 1, 11);
  MakeCharacter(1, "B", 0, 1, 1, 1);
  g.MemberStats(1, MemberStats::LeftFloor) = 1;
  RosterNameList(g);
  EXPECT_EQ(g.PubWaitingCount, 0);
  EXPECT_EQ(con::GridUtf8(), std::string(24, '\n'));
}

// Each of the six member entries keeps its character from waiting, and
// nothing past them does (entry 7 is the previous floor).
TEST_F(PubRoster, OnlyTheSixMemberEntriesKeepACharacterFromWaiting) {
  for (int s = 0; s < 7; ++s) MakeCharacter(s, "M" + std::to_string(s), 0, 1, 1, 1);
  for (int s = 0; s < 6; ++s) Join(s);
  g.PartyState[PartyState::PreviousFloor] = 7;
  for (int s = 0; s < 6; ++s) EXPECT_FALSE(WaitsInTown(g, s)) << s;
  EXPECT_TRUE(WaitsInTown(g, 6));
}

TEST_F(PubRoster, PartyNameListOfSix) {
  for (int i = 0; i < 6; ++i) {
    MakeCharacter(10 + i, std::string(1, static_cast<char>('P' + i)), 0, 1, 1, 1);
    Join(10 + i);
  }
  con::BoxFill(350, 0, 500, 431, 4);
  PartyNameList(g);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Cells(2 * i + 4, 47, 1), std::string(1, static_cast<char>('O' + i)));
  EXPECT_EQ(At(363, 286), 0);
  EXPECT_EQ(At(477, 307), 0);
  EXPECT_EQ(At(478, 307), 4);
  EXPECT_EQ(At(400, 308), 4);
}

TEST(PubLookBands, ClicksAndKeysOverTheBoxes) {
  struct Case {
    int partySize;
    float y;
    int choice;  // position, 0 back, -1 ignored
  };
  const std::vector<Case> clicks = {
      {3, 0, -1},  {3, 1, 1},    {3, 52, 1},  {3, 53, -1}, {3, 72, -1}, {3, 73, 2},
      {3, 196, 3}, {3, 197, -1}, {3, 200, -1}, {3, 412, -1}, {3, 413, 0}, {6, 412, 6},
      {6, 360, -1}, {6, 361, 6},
  };
  for (const Case& c : clicks) EXPECT_EQ(ChoiceOfClick(PubLookChoices(c.partySize), 300, c.y), c.choice) << c.partySize << " y " << c.y;
  struct KeyCase {
    const char* key;
    int choice;
  };
  const std::vector<KeyCase> keys = {{"0", 0}, {"1", 1}, {"3", 3}, {"4", -1}, {"9", -1}, {"a", -1}, {"\r", -1}};
  for (const KeyCase& k : keys) EXPECT_EQ(ChoiceOfKey(PubLookChoices(3), k.key), k.choice) << k.key;
}

TEST_F(PubRoster, LookingAtAMemberOverTheBoxes) {
  for (int i = 0; i < 3; ++i) {
    MakeCharacter(i, "M", 0, 1, 1, 1);
    Join(i);
  }
  struct Case {
    const char* script;
    int choice;
  };
  const std::vector<Case> cases = {
      {"type 2\n", 2},
      {"type 4\nclick 300 60\nclick 300 200\nclick 10 73\n", 2},
      {"click 600 413\n", 0},
      {"type 9\ntype 0\n", 0},
  };
  for (const Case& c : cases) {
    HYOJI6(g);
    int choice = -1;
    con::HeadlessRun run;
    run.script = c.script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      choice = PubLookChoice(g);
      return 0;
    });
    EXPECT_EQ(choice, c.choice) << c.script;
  }
  Screenshot("pub_look");
  EXPECT_EQ(Cells(23, 20, 14), S("誰を見ますか ?"));
  EXPECT_EQ(con::GridColour(20, 23), 7);
  EXPECT_EQ(Cells(23, 49, 16), S("0           戻る"));
  EXPECT_EQ(con::GridColour(49, 23), 6);
  EXPECT_EQ(At(403, 413), 15);
  EXPECT_EQ(At(404, 414), 1);
}

TEST(CutToBytes, NeverSplitsADoubleByteCharacter) {
  const std::string bishop = con::Sjis("ビショップ");
  EXPECT_EQ(CutToBytes(bishop, 8), con::Sjis("ビショッ"));
  EXPECT_EQ(CutToBytes(bishop, 7), con::Sjis("ビショ"));
  EXPECT_EQ(CutToBytes("AB" + con::Sjis("ショ"), 5), "AB" + con::Sjis("シ"));
  EXPECT_EQ(CutToBytes("FIGHTER", 8), "FIGHTER");
  EXPECT_EQ(CutToBytes("ABCDEFGHIJ", 8), "ABCDEFGH");
  EXPECT_EQ(CutToBytes(con::Sjis("ｱｲｳｴｵｶｷｸｹ"), 8), con::Sjis("ｱｲｳｴｵｶｷｸ"));  // half-width kana are one byte
}

}  // namespace
}  // namespace game
