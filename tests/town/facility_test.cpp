// The shared facility entrance: the steps each place runs for a party of one
// and of three, the music commands it sends, and how a facility is left.
#include "town/facility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/party_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Party sets up who walks in, Run plays a key script through the entrance under a headless
// console, and the tests compare the answer, the position served, the sound log and the screen
// that is left.
class FacilityEntranceTest : public testing::PartyFixture {
 protected:
  fs::path log_ = testing_support::OwnFile("facility_sound.log");

  // Clears all seven entries before joining, so a party of one set up after a party of three keeps
  // none of its members.
  void Party(int n) {
    for (int i = 0; i <= 6; ++i) g.PartyState[i] = 0;
    for (int s = 0; s < n; ++s) {
      MakeCharacter(s, "M" + std::to_string(s), 0, 1, 5, 5);
      Join(s);
    }
    g.MusicPath[2] = "M\\A";
    g.NameSlots[2] = "SHOPNAME10";  // 10 bytes: from column 33
    g.NameSlots[4] = "TEMPLENAME1";  // 11 bytes: from column 33 too
    g.NameSlots[5] = "CASTLENAME";
  }

  // Runs the entrance with the script; returns what it answered, leaves the
  // position served in member_ and the music commands in sent_.
  bool Run(FacilityPlace place, const std::string& script) {
    // A run that sends nothing must not be judged by the commands of the run before it.
    fs::remove(log_);
    con::HeadlessRun run;
    run.script = script;
    run.soundLog = log_.string();
    bool result = false;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      con::Color(6);
      result = FacilityEntrance(g, place, member_);
      return 0;
    });
    sent_ = testing_support::ReadWholeFile(log_);
    return result;
  }

  // Pixels lie row after row; x and y are not checked against the screen size.
  static int PixelAt(int x, int y) { return con::Pixels()[y * con::kWidth + x]; }

  // A position in the party counted from 1, not a roster slot; 0 after the entrance is declined.
  float member_ = 0;
  std::string sent_;
};

TEST_F(FacilityEntranceTest, EachPlaceRunsItsStepsInItsOrder) {
  const std::string open = "OPEN SEQUENCER!M\\A-";
  struct Case {
    FacilityPlace place;
    int party;
    const char* script;
    bool result;
    float member;
    const char* sent;
    int frame;  // colour at (5, 5); -1: nothing drawn
    bool title, question;
  };
  // A party of one is served as position 1 without typing anything; a larger one picks by number,
  // and 0 declines and closes the music. The temple menu asks nobody.
  const Case cases[] = {
      {FacilityPlace::Shop, 1, "", true, 1, "SHOP.MID ALIAS MIDI1\nPLAY MIDI1\n", -1, false, false},
      {FacilityPlace::Shop, 3, "type 2\n", true, 2, "SHOP.MID ALIAS MIDI1\nPLAY MIDI1\n", 8, true, true},
      {FacilityPlace::Shop, 3, "type 0\n", false, 0, "SHOP.MID ALIAS MIDI1\nPLAY MIDI1\nCLOSE MIDI1\n", 8, true, true},
      {FacilityPlace::Castle, 1, "", true, 1, "CASTLE.MID ALIAS MIDI1\nPLAY MIDI1\n", 6, true, false},
      {FacilityPlace::Castle, 3, "type 3\n", true, 3, "CASTLE.MID ALIAS MIDI1\nPLAY MIDI1\n", 6, true, true},
      {FacilityPlace::TempleMenu, 3, "", true, -7, "GOD.MID ALIAS MIDI1\nPLAY MIDI1\n", 4, true, false},
      {FacilityPlace::CurseRemoval, 1, "", true, 1, "", -1, false, false},
      {FacilityPlace::CurseRemoval, 3, "type 0\n", false, 0, "CLOSE MIDI1\n", 4, true, true},
  };
  for (const Case& c : cases) {
    Party(c.party);
    // No position has this value, so finding it afterwards, as for the temple menu, shows that the
    // entrance left the member alone.
    member_ = -7;
    // A frame left by the previous case would spoil those that expect colour 0 at (5, 5).
    con::Cls();
    const bool result = Run(c.place, c.script);
    const std::string what = std::to_string(static_cast<int>(c.place)) + " party " + std::to_string(c.party);
    EXPECT_EQ(result, c.result) << what;
    EXPECT_EQ(member_, c.member) << what;
    std::string expected = c.sent;
    // The table leaves out the common start: the shop's entry becomes "OPEN SEQUENCER!M\A-SHOP.MID
    // ALIAS MIDI1". Curse removal opens nothing, so its empty or CLOSE-only log stays as it is.
    if (expected.rfind("CLOSE", 0) != 0 && !expected.empty()) expected = open + expected;
    EXPECT_EQ(sent_, expected) << what;
    EXPECT_EQ(PixelAt(5, 5), c.frame == -1 ? 0 : c.frame) << what;
    // The colour belongs to a border only; further in, the screen stays black.
    if (c.frame != -1) {
      EXPECT_EQ(PixelAt(30, 30), 0) << what;
    }
    const std::string row2 = con::GridRow(2);
    // The column counts from 0. A blank row gives npos, which also counts as no title.
    EXPECT_EQ(row2.find_first_not_of(' ') == 33, c.title) << what << ": " << row2;
    EXPECT_EQ(Cells(5, 31, 16) == S("誰が入りますか ?"), c.question) << what;
  }
}

// The close names WAVE1 instead of MIDI1 because the music type is 1.
TEST_F(FacilityEntranceTest, MusicOffSendsNoOpenButStillTheClose) {
  Party(3);
  g.GameState[GameState::MusicState] = 2;
  g.GameState[GameState::MusicType] = 1;
  EXPECT_FALSE(Run(FacilityPlace::Shop, "type 0\n"));
  EXPECT_EQ(sent_, "CLOSE WAVE1\n");
}

TEST_F(FacilityEntranceTest, LeavingClosesTheMusicOnlyForAPartyOfOne) {
  for (const int n : {1, 2}) {
    Party(n);
    fs::remove(log_);
    con::HeadlessRun run;
    run.soundLog = log_.string();
    // Neither expected result is the pub, so a value that was never assigned fails.
    Where where = Where::Pub;
    con::RunHeadless(run, [&] {
      where = LeaveFacility(g, Where::Castle);
      return 0;
    });
    const std::string sent = testing_support::ReadWholeFile(log_);
    EXPECT_EQ(where, n == 1 ? Where::Town : Where::Castle) << n;
    EXPECT_EQ(sent, n == 1 ? "CLOSE MIDI1\n" : "") << n;
  }
}

// Slots 4 and 7 differ from positions 1 and 2, so mixing up the two numberings would show.
TEST_F(FacilityEntranceTest, TheServedMemberIsTheRosterSlotAtThePosition) {
  MakeCharacter(4, "A", 0, 1, 1, 1);
  MakeCharacter(7, "B", 0, 1, 1, 1);
  Join(4);
  Join(7);
  SetServedMember(g, 2);
  EXPECT_EQ(g.GameState[GameState::CurrentMember], 7);
}

}  // namespace
}  // namespace game
