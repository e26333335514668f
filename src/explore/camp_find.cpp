// Camp item 4: characters left on the party's square by a wiped-out or
// disbanded party are found and may join, one at a time, in whatever
// condition they were left.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "explore/camp_menu.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/screen_text.h"

namespace game {
namespace {

using con::Ext;

std::vector<int> LeftOnThisSquare(const Game& g) {
  std::vector<int> found;
  for (int s = 0; s < 20; ++s)
    if (LeftHere(g, s)) found.push_back(s);
  return found;
}

// The count and the question: true to take characters along.
bool TakeThem(Game& g, int count) {
  con::DrawText(180, 40, con::StrSingle(static_cast<float>(count)) + con::Sjis(" 人見つかりました"), 13, 2, 2);
  con::DrawText(240, 120, con::Sjis("どうしますか ?"), 15);
  // The labels start left of their boxes.
  static constexpr Choice kAnswers[] = {
      {.box = {180, 176, 344, 209}, .label = "1  パーティーに加える", .col = 166, .row = 184, .scale = 1,
       .keys = "1", .value = 1},
      {.box = {384, 176, 532, 209}, .label = "0  その場に放置する", .col = 370, .row = 184, .scale = 1,
       .keys = "0", .value = 0},
  };
  DrawChoices(kAnswers);
  for (;;) {
    const std::string key = PollKeyOrClick(g);
    const int answer = g.GameState[GameState::MouseClicked] != 0
                           ? ChoiceOfClick(kAnswers, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(kAnswers, key);
    if (answer >= 0) return answer == 1;
  }
}

// The list of those found; the row picked (1..count) or 0 to take nobody more.
int PickFromList(Game& g, const std::vector<int>& found) {
  con::Cls();
  con::Color(6);
  const int n = static_cast<int>(found.size());
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::vector<Choice> choices{{.box = {440, 28, 520, 62}, .keys = kDigits[0], .value = 0}};
  for (int k = 1; k <= n; ++k)
    choices.push_back({.box = {172, 18 * k + 72, 308, 18 * k + 89}, .keys = k <= 9 ? kDigits[k] : "", .value = k});
  for (int k = 1; k <= n; ++k) {
    DrawButton(choices[static_cast<size_t>(k)]);
    con::Locate(19, k + 4);
    con::Print(con::NumSingle(static_cast<float>(k)) + "  " + g.MemberNames[found[k - 1]]);
  }
  DrawButton(choices.front());
  con::Locate(53, 2);
  con::Print(con::Sjis("0  加えない"));
  con::Color(7);
  con::Locate(29, 2);
  con::Print(con::Sjis("だれを加えますか ?"));
  for (;;) {
    const std::string key = PollKeyOrClick(g);
    const int k = g.GameState[GameState::MouseClicked] != 0
                      ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                      : ChoiceOfKey(choices, key);
    if (k >= 0) return k;
  }
}

}  // namespace

bool LeftHere(const Game& g, int s) {
  // A free slot is nobody, whatever its record still holds.
  if (g.MemberStats(s, MemberStats::Condition) == Cond::Free) return false;
  const Ext left = g.MemberStats(s, MemberStats::LeftPosition);
  const Ext here = g.PartyState[PartyState::Position];
  if (g.MemberStats(s, MemberStats::LeftFloor) != g.CurrentFloor) return false;
  if (PositionX(static_cast<float>(left)) != PositionX(static_cast<float>(here))) return false;
  if (PositionY(static_cast<float>(left)) != PositionY(static_cast<float>(here))) return false;
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i)
    if (RosterSlotAt(g, i) == s) return false;
  return true;
}

void FindLeftCharacters(Game& g) {
  if (g.PartyState[PartyState::Count] == 6) return;
  con::Cls();
  con::Color(6);
  std::vector<int> found = LeftOnThisSquare(g);
  if (found.empty()) {
    con::Color(7);
    con::Locate(27, 20);
    con::Print(con::Sjis("だれも見つかりません"));
    TMWAIT(g);
    return;
  }
  if (!TakeThem(g, static_cast<int>(found.size()))) return;
  for (;;) {
    const int k = PickFromList(g, found);
    if (k == 0) return;
    const int size = PartySize(g) + 1;
    g.PartyState[PartyState::Count] = static_cast<float>(size);
    g.PartyState[size] = static_cast<float>(found[k - 1] + 1);
    // The row may still hold the fight values of an earlier member; the
    // camp rebuilds only what follows from the record and the equipment.
    for (int c = 0; c <= PartyCombat::CommandEntered; ++c) g.PartyCombat(size - 1, c) = 0;
    found = LeftOnThisSquare(g);
    if (size == 6 || found.empty()) return;
  }
}

}  // namespace game
