/*
 * Decides who is waiting in town, draws the pub's two lists and lets the player pick a party
 * member to look at. WaitsInTown is the common filter: code that walks slots 0 to 19 through it
 * agrees on who the k-th waiting character is, which ties a screen row to a roster slot.
 * PubLookChoice draws only its prompt and back button, so the boxes of HYOJI6 must already be on
 * screen.
 */
#include "town/pub_roster.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/text_cut.h"
#include "game/screen_text.h"

namespace game {

bool WaitsInTown(const Game& g, int s) {
  if (g.MemberStats(s, MemberStats::Condition) != Cond::Normal) return false;
  if (g.MemberStats(s, MemberStats::LeftFloor) > 0) return false;
  // Every entry is compared, whatever the party size: the entries behind the
  // last member hold 0.
  for (int i = 1; i <= 6; ++i)
    if (g.PartyState[i] == s + 1) return false;
  return true;
}

void HYOJI4(Game& g) {
  con::Cls();
  con::Box(0, 17, 361, 380, 9);
  con::Box(362, 95, 639, 314, 11);
  con::Color(7);
  PrintAt(3, 0, con::Sjis("待機中のキャラクター"));
  PrintAt(49, 2, con::Sjis("パーティー参加のキャラクター"));
  con::Color(6);
  const std::string& pub = g.NameSlots[1];
  // Centres the name on column 40 by its byte length: 10 bytes start at column 35.
  PrintAt(40 - static_cast<int>(pub.size()) / 2, 0, pub);

  int row = 0;
  for (int s = 0; s < 20; ++s) {
    if (!WaitsInTown(g, s)) continue;
    // Rows count the waiting characters, not the slots, so skipped slots leave no gaps.
    ++row;
    const float code = g.MemberStats(s, MemberStats::ClassCode);
    PrintAt(2, row, g.MemberNames[s]);
    PrintAt(15, row, g.ClassNames[ClassOf(code)]);
    PrintAt(24, row, g.AlignmentNames[AlignmentOf(code)]);
    PrintAt(26, row, con::Using("##########", {g.MemberValues(s, MemberValues::HP)}));
    PrintAt(37, row, con::Using("########", {g.MemberValues(s, MemberValues::Level)}));
  }

  const int n = PartySize(g);
  if (n == 0) return;
  for (int i = 1; i <= n; ++i) {
    const int s = RosterSlotAt(g, i);
    const float code = g.MemberStats(s, MemberStats::ClassCode);
    const int r = 2 * i + 4;
    PrintAt(47, r, g.MemberNames[s]);
    // Eight bytes from column 60 end just before the alignment at column 68; a longer class name
    // would run into it.
    PrintAt(60, r, CutToBytes(g.ClassNames[ClassOf(code)], 8));
    PrintAt(68, r, g.AlignmentNames[AlignmentOf(code)]);
    PrintAt(70, r, con::Using("##########", {g.MemberValues(s, MemberValues::HP)}));
  }
  con::Color(4);
  PrintAt(47, 4, con::Sjis("名前         クラス 性格    ＨＰ"));
}

std::vector<Choice> PubLookChoices(int n) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6"};
  // The back button answers across the whole width below the boxes.
  std::vector<Choice> choices{{.box = {403, 413, 605, 430}, .keys = kDigits[0], .value = 0, .hit = {-kOpenEdge, 413, kOpenEdge, kOpenEdge}}};
  // The digit table ends at 6, so n must not exceed that. Member 6 answers on y 361 to 412, and
  // the back choice starts at 413, so the bands meet without overlapping.
  for (int p = 1; p <= n; ++p) {
    const int i = p - 1;
    // HYOJI6's box of member p; a click answers across the whole width in
    // its band, taken one pixel lower than the box is drawn.
    choices.push_back({.box = {12, 72 * i, 638, 72 * i + 51}, .keys = kDigits[p], .value = p,
                       .hit = {-kOpenEdge, 72 * i + 1, kOpenEdge, 72 * i + 52}});
  }
  return choices;
}

int PubLookChoice(Game& g) {
  con::Color(7);
  PrintAt(20, 23, con::Sjis("誰を見ますか ?"));
  const int n = PartySize(g);
  const std::vector<Choice> choices = PubLookChoices(n);
  DrawButton(choices.front());
  con::Color(6);
  PrintAt(49, 23, con::Sjis("0           戻る"));
  for (;;) {
    const std::string key = KeyOrClick(g);
    // The click flag decides which input counts; the key is looked at only when no click came.
    const int choice = g.GameState[GameState::MouseClicked] != 0
                           ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(choices, key);
    // Input that matches no choice is negative and waits on, while 0 is a real answer, going back.
    if (choice >= 0) return choice;
  }
}

}  // namespace game
