// Camp items 3, 6 and 10: disband the party where it stands, save and end,
// or end without saving; inside the bonus labyrinth each of them takes the
// party back to the normal labyrinth instead.
#include <optional>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "explore/camp_menu.h"
#include "explore/fight_call.h"
#include "explore/wipe_out.h"
#include "game/choices.h"
#include "game/end.h"
#include "game/labyrinth_state.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/scene_music.h"
#include "game/screen_text.h"

namespace game {
namespace {

bool Confirmed(Game& g) {
  for (;;) {
    const std::string key = PollKeyOrClick(g);
    const char answer = YesNoAnswer(g, LeaveAnswers(), key);
    if (answer != 0 && g.GameState[GameState::MouseClicked] != 0) con::BoxFill(215, 390, 381, 428, 0);
    if (answer != 0) return answer == 'Y';
  }
}

constexpr Choice kLeaveAnswers[] = {
    {.box = {215, 390, 293, 428}, .label = "ＹＥＳ", .col = 230, .row = 400, .scale = 1, .value = 'Y'},
    {.box = {303, 390, 381, 428}, .label = "ＮＯ", .col = 326, .row = 400, .scale = 1, .value = 'N'},
};

void BackFromBonus(Game& g, WalkState& w) {
  con::Cls();
  ReturnFromBonus(g, w);
}

}  // namespace

ChoiceTable LeaveAnswers() { return kLeaveAnswers; }

void DisbandParty(Game& g) {
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i) g.MemberStats(RosterSlotAt(g, i), MemberStats::ProtectionAC) = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 37; ++c) g.PartyCombat(r, c) = 0;
  for (int e = 0; e <= PartyState::IdentifySpell; ++e) g.PartyState[e] = 0;
}

std::optional<Where> LeaveLabyrinth(Game& g, WalkState& w, int choice) {
  con::Color(7);
  con::Locate(24, 20);
  // In the bonus labyrinth every item only leads back to the normal one.
  const bool quits = choice == 10 && g.GameState[GameState::BonusFloor] <= 0;
  con::Print(con::Sjis(quits ? "ＳＡＶＥしないで終了しますか ?" : "本当に中断してよろしいですか ?"));
  if (choice == 3) {
    con::Locate(30, 20);
    con::Print(con::Sjis("解散"));
  }
  DrawChoices(kLeaveAnswers);
  if (!Confirmed(g)) return std::nullopt;

  CloseSceneMusic(g);
  if (g.GameState[GameState::BonusFloor] > 0) {
    BackFromBonus(g, w);
    return std::nullopt;
  }
  // A save given up comes back to the camp menu, the members still with the party.
  if (choice == 6) return SaveAndEnd(g, LeaveMembersHere);
  LeaveMembersHere(g);
  if (choice == 10) return EndWithoutSaving(g);
  ClearLabyrinthState(g);
  DisbandParty(g);
  return Where::Town;
}

}  // namespace game
