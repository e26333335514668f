// The pub's rules: its click zones and keys, adding (good and evil never
// together), removing and inspecting members, and when an empty pub closes.
#include "town/pub.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/party_fixture.h"

namespace game {
namespace {

std::string Describe(const PubHit& h) {
  if (h.choice >= 0) return "choice " + std::to_string(h.choice);
  if (h.position > 0) return "row " + std::to_string(h.position);
  return h.waiting ? "waiting" : "none";
}

TEST(PubClick, ZonesOfTheMenuThePartyRowsAndTheWaitingNames) {
  struct Case { float x, y; const char* hit; };
  const Case cases[] = {
      // Left of the menu buttons and between their rows lies the waiting-name strip.
      {26, 382, "choice 1"}, {198, 405, "choice 1"}, {25, 390, "waiting"},   {199, 390, "none"},
      {225, 390, "none"},    {226, 390, "choice 2"}, {442, 390, "choice 3"}, {100, 406, "waiting"},
      {100, 407, "choice 4"}, {26, 431, "choice 4"}, {300, 431, "choice 5"}, {442, 431, "choice 0"},
      {614, 420, "choice 0"}, {615, 420, "none"},
      {372, 106, "row 1"},   {477, 127, "row 1"},    {400, 105, "none"},     {400, 128, "none"},
      {400, 142, "row 2"},   {371, 110, "none"},     {400, 178, "row 3"},    {400, 214, "none"},  // party of 3
      {12, 18, "waiting"},   {116, 300, "waiting"},  {117, 30, "none"},      {11, 30, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(PubClick(3, c.x, c.y)), c.hit) << c.x << ", " << c.y;
}

TEST(PubKey, DigitsChooseAndEveryOtherKeyLeaves) {
  struct Case { std::string key; int choice; };
  const Case cases[] = {{"0", 0}, {"1", 1}, {"5", 5}, {"6", -1}, {"9", -1}, {"a", 0},
                        {"Z", 0}, {" ", 0}, {"\r", 0}, {"\x1b", 0}, {std::string("\0H", 2), 0}, {"+", 0}};
  for (const Case& c : cases) EXPECT_EQ(PubKey(c.key), c.choice) << c.key;
}

TEST(Alignments, GoodAndEvilNeverTogether) {
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(AlignmentsClash(a, b), a + b == 4 && a != b) << a << " " << b;
}

class PubTest : public testing::PartyFixture {
 protected:
  Where RunWith(const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    Where where = Where::Shop;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      where = RunPub(g);
      return 0;
    });
    return where;
  }
  PubStep StepWith(PubStep (*step)(Game&), const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    PubStep next = PubStep::Leave;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      next = step(g);
      return 0;
    });
    return next;
  }
  std::vector<float> Members() {
    std::vector<float> m;
    for (int i = 0; i <= 6; ++i) m.push_back(g.PartyState[i]);
    return m;
  }
};

TEST_F(PubTest, TheChosenCandidateJoinsLastByKeyOrClick) {
  MakeCharacter(2, "Three", 0, 1, 5, 5);
  MakeCharacter(6, "Seven", 0, 2, 5, 5);
  MakeCharacter(3, "Four", 0, 2, 5, 5);
  MakeCharacter(4, "Five", 0, 2, 5, 5);
  MakeCharacter(5, "Away", 0, 2, 5, 5);
  g.MemberStats(5, MemberStats::LeftFloor) = 3;  // left in the labyrinth
  Join(2);
  Join(6);
  // Candidates: slot 3 on row 1, slot 4 on row 2. "3" and "c" name nobody.
  EXPECT_EQ(StepWith(AddToParty, "type 3\ntype c\ntype 2\n"), PubStep::Entrance);
  EXPECT_EQ(Members(), (std::vector<float>{3, 3, 7, 5, 0, 0, 0}));
  EXPECT_EQ(StepWith(AddToParty, "click 116 35\n"), PubStep::Entrance);
  EXPECT_EQ(Members(), (std::vector<float>{4, 3, 7, 5, 4, 0, 0}));
  // Nobody left to add: refused at once.
  EXPECT_EQ(StepWith(AddToParty, ""), PubStep::Prompt);
}

// Six is a full party: the list of candidates opens up to a party of five,
// and a party of six is sent back to the prompt with somebody still waiting.
TEST_F(PubTest, APartyTakesMembersUpToSix) {
  struct Case {
    int joined;
    const char* script;
    PubStep step;
    float count;
  };
  const Case cases[] = {{4, "type 1\n", PubStep::Entrance, 5},
                        {5, "type 1\n", PubStep::Entrance, 6},
                        {6, "", PubStep::Prompt, 6}};
  for (const Case& c : cases) {
    for (int i = 0; i <= 6; ++i) g.PartyState[i] = 0;
    for (int s = 0; s < 8; ++s) MakeCharacter(s, "M" + std::to_string(s), 0, 2, 5, 5);
    for (int s = 0; s < c.joined; ++s) Join(s);
    EXPECT_EQ(StepWith(AddToParty, c.script), c.step) << c.joined;
    EXPECT_EQ(g.PartyState[PartyState::Count], c.count) << c.joined;
  }
}

TEST_F(PubTest, AClashingCandidateIsListedInRedAndCannotJoin) {
  MakeCharacter(0, "Evil", 3, 3, 5, 5);
  MakeCharacter(1, "Good", 0, 1, 5, 5);
  MakeCharacter(2, "Neutral", 0, 2, 5, 5);
  Join(0);
  // Row 1 "Good" clashes: chosen, the list comes again; "0" goes back.
  EXPECT_EQ(StepWith(AddToParty, "type 1\nclick 50 20\ntype 0\n"), PubStep::Menu);
  EXPECT_EQ(g.PartyState[PartyState::Count], 1);
  EXPECT_EQ(StepWith(AddToParty, "type 2\n"), PubStep::Entrance);
  EXPECT_EQ(g.PartyState[2], 3);
}

TEST_F(PubTest, TenCandidatesAndMoreAreLabelledWithLetters) {
  for (int s = 0; s < 12; ++s) MakeCharacter(s, "C" + std::to_string(s), 0, 2, 5, 5);
  // "L" names nobody; "a" is candidate 10, slot 9.
  EXPECT_EQ(StepWith(AddToParty, "type L\ntype a\n"), PubStep::Entrance);
  EXPECT_EQ(g.PartyState[1], 10);
  EXPECT_EQ(con::GridRow(10).substr(0, 5), "  C9 ") << "the list is drawn again without labels";
}

constexpr char kTwentyWaiting[] = R"(

1 C0
2 C1
3 C2
4 C3
5 C4
6 C5
7 C6
8 C7
9 C8
A C9
B C10
C C11
D C12
E C13
F C14
G C15
H C16
I C17
J C18
K C19

                   誰をパーティーに加えますか ?        0  戻る
)";

// A whole roster of twenty waits: the list runs 1 to 9, then A to K, and the
// twentieth joins by its letter; the names are listed again without labels.
TEST_F(PubTest, TheTwentiethOfAFullRosterIsListedAndJoins) {
  for (int s = 0; s < 20; ++s) MakeCharacter(s, "C" + std::to_string(s), 0, 2, 5, 5);
  const std::string list = testing_support::OwnFile("pub_twenty.txt");
  EXPECT_EQ(StepWith(AddToParty, "grid " + list + "\ntype K\n"), PubStep::Entrance);
  EXPECT_EQ(g.PartyState[PartyState::Count], 1);
  EXPECT_EQ(g.PartyState[1], 20);
  EXPECT_TRUE(testing_support::GridFileIs(list, kTwentyWaiting));
  EXPECT_EQ(con::GridRow(20).substr(0, 6), "  C19 ");
}

// One left on floor 1 of the labyrinth does not wait; one whose slot number
// equals the party's previous floor does: only the six member entries name
// the party.
TEST_F(PubTest, TheListTakesNobodyLeftBelowAndOnlyTheSixEntriesNameTheParty) {
  MakeCharacter(0, "Away", 0, 2, 5, 5);
  g.MemberStats(0, MemberStats::LeftFloor) = 1;
  MakeCharacter(1, "Here", 0, 2, 5, 5);
  g.PartyState[PartyState::PreviousFloor] = 2;
  const std::string list = testing_support::OwnFile("pub_one_waits.txt");
  EXPECT_EQ(StepWith(AddToParty, "grid " + list + "\ntype 1\n"), PubStep::Entrance);
  EXPECT_EQ(g.PartyState[1], 2);
  EXPECT_TRUE(testing_support::GridFileIs(list, R"(

1 Here




















                   誰をパーティーに加えますか ?        0  戻る
)"));
}

// At the prompt: the leave button leaves, a click on the first member's row
// (or the sixth's) opens the sheet, and a click on the twentieth waiting name
// shows its sheet.
TEST_F(PubTest, ThePromptAnswersTheLeaveButtonTheFirstRowAndTheLastName) {
  for (int s = 0; s < 20; ++s) MakeCharacter(s, "C" + std::to_string(s), 0, 2, 5, 5);
  EXPECT_EQ(StepWith(PubPrompt, "click 500 420\n"), PubStep::Leave);
  EXPECT_EQ(StepWith(PubPrompt, "click 250 200\n"), PubStep::Prompt) << "nothing there";
  EXPECT_EQ(StepWith(PubPrompt, "click 50 365\ntype x\n"), PubStep::Entrance);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 19);
  Join(0);
  g.GameState[GameState::CurrentMember] = 5;
  EXPECT_EQ(StepWith(PubPrompt, "click 400 110\ntype 0\n"), PubStep::Redraw);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 0);
  for (int s = 1; s < 6; ++s) Join(s);
  EXPECT_EQ(StepWith(PubPrompt, "click 400 290\ntype 0\n"), PubStep::Redraw) << "the sixth row";
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 5);
}

TEST_F(PubTest, RemovingClosesTheGapAndBringsTheCharacterToTown) {
  for (int s = 0; s < 3; ++s) {
    MakeCharacter(s, "M" + std::to_string(s), 0, 1, 5, 5);
    g.MemberStats(s, MemberStats::LeftFloor) = 2;
    g.MemberStats(s, MemberStats::LeftPosition) = 10203;
    Join(s);
  }
  EXPECT_EQ(StepWith(RemoveFromParty, "type 7\ntype 1\n"), PubStep::Entrance);
  EXPECT_EQ(Members(), (std::vector<float>{2, 2, 3, 0, 0, 0, 0}));
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftFloor), 0);
  EXPECT_EQ(g.MemberStats(0, MemberStats::LeftPosition), 0);
  EXPECT_EQ(g.MemberStats(1, MemberStats::LeftFloor), 2);
  // The box of position 2 answers at y 142 to 163 from x 372 on; the number left of it does not.
  EXPECT_EQ(StepWith(RemoveFromParty, "click 360 150\nclick 372 142\n"), PubStep::Entrance);
  EXPECT_EQ(Members(), (std::vector<float>{1, 2, 0, 0, 0, 0, 0}));
  // A party of one loses its member without a question.
  EXPECT_EQ(StepWith(RemoveFromParty, ""), PubStep::Entrance);
  EXPECT_EQ(Members(), (std::vector<float>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(StepWith(RemoveFromParty, ""), PubStep::Prompt);
}

// A party of six closes its gap without reaching past its sixth entry: the
// previous floor beside it stays.
TEST_F(PubTest, RemovingFromSixLeavesThePreviousFloor) {
  for (int s = 0; s < 6; ++s) {
    MakeCharacter(s, "M" + std::to_string(s), 0, 1, 5, 5);
    Join(s);
  }
  g.PartyState[PartyState::PreviousFloor] = 3;
  EXPECT_EQ(StepWith(RemoveFromParty, "type 1\n"), PubStep::Entrance);
  EXPECT_EQ(Members(), (std::vector<float>{5, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(g.PartyState[PartyState::PreviousFloor], 3);
}

TEST_F(PubTest, BackFromRemovingGoesToTheMenu) {
  MakeCharacter(0, "A", 0, 1, 5, 5);
  MakeCharacter(1, "B", 0, 1, 5, 5);
  Join(0);
  Join(1);
  EXPECT_EQ(StepWith(RemoveFromParty, "click 466 400\nclick 467 400\n"), PubStep::Menu);
  EXPECT_EQ(g.PartyState[PartyState::Count], 2);
}

// The removal's back button to the pixel at each of its edges: a click
// beside it answers nothing, and the "2" after it takes B away.
TEST_F(PubTest, TheRemovalsBackButtonAnswersToItsEdges) {
  struct Case {
    int x, y;
    bool back;
  };
  const Case cases[] = {{467, 390, true},  {525, 420, true},  {466, 390, false},
                        {467, 389, false}, {526, 420, false}, {525, 421, false}};
  for (const Case& c : cases) {
    g = Game{};
    PartyFixture::SetUp();
    MakeCharacter(0, "A", 0, 1, 5, 5);
    MakeCharacter(1, "B", 0, 1, 5, 5);
    Join(0);
    Join(1);
    const PubStep next =
        StepWith(RemoveFromParty, "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\ntype 2\n");
    EXPECT_EQ(next, c.back ? PubStep::Menu : PubStep::Entrance) << c.x << "," << c.y;
    EXPECT_EQ(g.PartyState[PartyState::Count], c.back ? 2 : 1) << c.x << "," << c.y;
  }
}

// The pub's screens read whole, step by step: the prompt, the list to add
// from and back, the party to remove from and back, and a waiting
// character's sheet with its blinking prompt.
constexpr char kPubStep0[] = R"(
   待機中のキャラクター
  Cid          FIGHTER  Ｇ         5        1
  Dee          FIGHTER  Ｇ         5        1    パーティー参加のキャラクター

                                               名前         クラス 性格    ＨＰ

                                               Ann          FIGHTER Ｇ         5

                                               Bob          FIGHTER Ｇ         5









                                                      どうしますか ？
)";
constexpr char kPubStep1[] = R"(
   待機中のキャラクター
1 Cid          FIGHTER  Ｇ         5        1
2 Dee          FIGHTER  Ｇ         5        1    パーティー参加のキャラクター

                                               名前         クラス 性格    ＨＰ

                                               Ann          FIGHTER Ｇ         5

                                               Bob          FIGHTER Ｇ         5













                   誰をパーティーに加えますか ?        0  戻る
)";
constexpr char kPubStep2[] = R"(
   待機中のキャラクター
  Cid          FIGHTER  Ｇ         5        1
  Dee          FIGHTER  Ｇ         5        1    パーティー参加のキャラクター

                                               名前         クラス 性格    ＨＰ

                                               Ann          FIGHTER Ｇ         5

                                               Bob          FIGHTER Ｇ         5









                                                      どうしますか ？
)";
constexpr char kPubStep3[] = R"(
   待機中のキャラクター
  Cid          FIGHTER  Ｇ         5        1
  Dee          FIGHTER  Ｇ         5        1    パーティー参加のキャラクター

                                               名前         クラス 性格    ＨＰ

                                               Ann          FIGHTER Ｇ         5

                                               Bob          FIGHTER Ｇ         5













               誰をパーティーからはずしますか ?          0  戻る
)";
constexpr char kPubStep4[] = R"(
   待機中のキャラクター
  Cid          FIGHTER  Ｇ         5        1
  Dee          FIGHTER  Ｇ         5        1    パーティー参加のキャラクター

                                               名前         クラス 性格    ＨＰ

                                               Ann          FIGHTER Ｇ         5

                                               Bob          FIGHTER Ｇ         5









                                                      どうしますか ？
)";
constexpr char kPubStep5[] = R"(
  Character  No.  3          Name   Cid                       街にいる
  クラス   FIGHTER      レベル   1               性格   Ｇ    種族
  ＨＰ　         5 / 5                ＡＣ      10            正常
体力  0   健康  0   知識  0   信仰  0   敏捷  0   器用  0   幸運  0   魅力  0

  経験値  0               所持金  0               倒したモンスター  0




   0    0    0    0    0    0    0    0     0    0    0    0    0    0    0    0
   /    /    /    /    /    /    /    / ＭＰ/    /    /    /    /    /    /    /
   0    0    0    0    0    0    0    0     0    0    0    0    0    0    0    0









                                 Hit Any Key
)";
constexpr const char* kPubSteps[] = {kPubStep0, kPubStep1, kPubStep2, kPubStep3, kPubStep4, kPubStep5};

TEST_F(PubTest, EachStepOfThePartyScreensStandsWhole) {
  MakeCharacter(0, "Ann", 0, 1, 5, 5);
  MakeCharacter(1, "Bob", 0, 1, 5, 5);
  MakeCharacter(2, "Cid", 0, 1, 5, 5);
  MakeCharacter(3, "Dee", 0, 1, 5, 5);
  Join(0);
  Join(1);
  std::string script;
  const char* steps[] = {"", "type 1\n", "type 0\n", "type 2\n", "type 0\n", "click 50 20\nwait 100\n"};
  for (int k = 0; k < 6; ++k)
    script += std::string(steps[k]) + "grid " + testing_support::OwnFile("pub_step" + std::to_string(k) + ".txt") + "\n";
  RunWith(script + "type x\ntype 0\n");
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(testing_support::GridFileIs(testing_support::OwnFile("pub_step" + std::to_string(k) + ".txt"), kPubSteps[k]));
}

// The sheet shown is the chosen member's: position 2 holds roster slot 5.
TEST_F(PubTest, InspectingShowsTheChosenMembersSheet) {
  MakeCharacter(3, "A", 0, 1, 5, 5);
  MakeCharacter(5, "B", 0, 1, 5, 5);
  Join(3);
  Join(5);
  EXPECT_EQ(StepWith(InspectMember, "type 2\ntype 0\nclick 0 420\n"), PubStep::Redraw);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 5);
}

TEST_F(PubTest, InspectingGoesBackOrToTheMenuAfterTheSheetOfAPartyOfOne) {
  EXPECT_EQ(StepWith(InspectMember, ""), PubStep::Prompt);
  MakeCharacter(0, "A", 0, 1, 5, 5);
  Join(0);
  // The sheet's action menu: "0" leaves it.
  EXPECT_EQ(StepWith(InspectMember, "type 0\n"), PubStep::MenuDraw);
  MakeCharacter(1, "B", 0, 1, 5, 5);
  Join(1);
  EXPECT_EQ(StepWith(InspectMember, "type 2\ntype 0\nclick 0 420\n"), PubStep::Redraw);
}

TEST_F(PubTest, AnEmptyPubOpensFromTheTownAndClosesAfterItsNextAction) {
  MakeCharacter(0, "Sick", 0, 1, 5, 5, 1001);
  // Choices 1, 2, 3 come back to the prompt; 5 shows the spell list and then
  // the pub closes: nobody waits and the party is empty.
  // (The spell list takes its "0" once it is there; until then the key is left over.)
  EXPECT_EQ(RunWith("type 1\ntype 2\ntype 3\ntype 5\ntype 0\n"), Where::Town);
}

TEST_F(PubTest, AfterARemovalThePubStaysOpenWhileSomebodyWaits) {
  MakeCharacter(0, "A", 0, 1, 5, 5);
  MakeCharacter(1, "B", 0, 1, 5, 5);
  Join(0);
  // Removed, A waits in town: the pub stays until "0".
  EXPECT_EQ(RunWith("type 2\ntype x\n"), Where::Town);
  EXPECT_EQ(g.PartyState[PartyState::Count], 0);
}

TEST_F(PubTest, TheHandOversLeaveThePubMusicPlayingAndTheEntranceSendsItAgain) {
  MakeCharacter(0, "A", 0, 1, 5, 5);
  Join(0);
  g.MusicPath[2] = "M";
  const std::string log = testing_support::OwnFile("pub_sound.log");
  std::remove(log.c_str());
  con::HeadlessRun run;
  // Choice 4 (the settings' "0" once they are there) and choice 5 (the spell
  // list's "0"), then "0" leaves.
  run.script = "type 4\ntype 0\ntype 5\ntype 0\ntype 0\n";
  run.soundLog = log;
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    RunPub(g);
    return 0;
  });
  const std::string sent = testing_support::ReadWholeFile(log);
  const std::string open = "OPEN SEQUENCER!M-PUB.MID ALIAS MIDI1\nPLAY MIDI1\n";
  EXPECT_EQ(sent.substr(0, 2 * open.size()), open + open) << sent;
  EXPECT_EQ(sent.substr(sent.size() - 12), "CLOSE MIDI1\n") << sent;
  EXPECT_EQ(sent.find("CLOSE"), sent.size() - 12) << sent;
}

// The pub's clicks beside its menu: a party row chooses that member, the
// column of the waiting names answers as a name, each with no menu choice.
TEST(PubClick, ThePubsRowsAndNamesAnswerBesideTheMenu) {
  struct Case {
    float x, y;
    int choice, position;
    bool waiting;
  };
  const Case cases[] = {
      {372, 106, -1, 1, false}, {477, 163, -1, 2, false}, {372, 200, -1, 0, false},
      {12, 18, -1, 0, true},    {116, 300, -1, 0, true},  {117, 300, -1, 0, false},
  };
  for (const Case& c : cases) {
    const PubHit hit = PubClick(2, c.x, c.y);
    EXPECT_EQ(hit.choice, c.choice) << c.x << "," << c.y;
    EXPECT_EQ(hit.position, c.position) << c.x << "," << c.y;
    EXPECT_EQ(hit.waiting, c.waiting) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace game
