// The stairs up and down, the guardian's stairs of the bonus labyrinth and
// the square that seals spells.
#include <optional>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "explore/fight_call.h"
#include "explore/stairs.h"
#include "explore/step_forward.h"
#include "explore/view_refresh.h"
#include "explore/walk.h"
#include "game/labyrinth_state.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"

namespace game {

namespace {

constexpr Choice kStairsAnswers[] = {
    {.box = {230, 210, 318, 248}, .label = "ＹＥＳ", .col = 250, .row = 220, .scale = 1, .value = 'Y'},
    {.box = {322, 210, 410, 248}, .label = "ＮＯ", .col = 350, .row = 220, .scale = 1, .value = 'N'},
};

}  // namespace

ChoiceTable StairsAnswers() { return kStairsAnswers; }

namespace {

// True on yes. Either way the box goes and the view is drawn again.
bool StairsQuestion(Game& g, WalkState& w, const std::string& word) {
  DrawEventBox();
  con::Color(6);
  con::Locate(32, 8);
  // The word serves twice, before the noun here and as the verb stem before the question's ending
  // below, so it has to fit both.
  con::Print(word + con::Sjis("階段があります"));
  con::Color(7);
  con::Locate(34, 10);
  con::Print(word + con::Sjis("ますか ?"));
  DrawChoices(kStairsAnswers);
  char answer = 0;
  // 0 means no answer yet: other keys and clicks beside the buttons keep the question open.
  while (answer == 0) {
    g.KeyInput = ReadKeyOrClick(g);
    answer = YesNoAnswer(g, kStairsAnswers, g.KeyInput);
  }
  ClearEventBox(g);
  RedrawView(g, w);
  return answer == 'Y';
}

// The caller has already changed CurrentFloor, while PartyState still holds the old floor and
// position. Both are saved as the previous ones before they are overwritten, and the target is
// looked up from the stairs square before FLREAD runs for the new floor.
Where StairsFloorChange(Game& g, WalkState& w) {
  g.GameState[GameState::NoEncounterSteps] = 1;
  g.PartyState[PartyState::PreviousPosition] = g.PartyState[PartyState::Position];
  g.PartyState[PartyState::PreviousFloor] = g.PartyState[PartyState::Floor];
  MoveToSquareTarget(g, w);
  g.PartyState[PartyState::Floor] = g.CurrentFloor;
  FLREAD(g);
  // Going down from floor 999 to 1000 ends the identify spell.
  if (g.PartyState[PartyState::Floor] > 999) g.PartyState[PartyState::IdentifySpell] = 0;
  return Where::StepHead;
}

}  // namespace

Where StairsUpSquare(Game& g, WalkState& w) {
  if (!StairsQuestion(g, w, con::Sjis("登り"))) return Where::ReadCommand;
  // Above floor 1 lies the town, so this way out skips StairsFloorChange and leaves CurrentFloor
  // at 1.
  if (g.CurrentFloor == 1) {
    g.GameState[GameState::LeftFloor] = 1;
    CloseWalkMusic(g);
    KIKAN(g);
    return Where::Town;
  }
  g.GameState[GameState::LeftFloor] = g.CurrentFloor;
  g.CurrentFloor -= 1;
  g.GameState[GameState::ArrivalSquare] = 2;
  // Blindness ends with the floor. RefreshView draws the dark view while this is not 0, so it is
  // cleared before the arrival redraws.
  g.GameState[GameState::BlindSteps] = 0;
  return StairsFloorChange(g, w);
}

Where StairsDownSquare(Game& g, WalkState& w) {
  if (!StairsQuestion(g, w, con::Sjis("下り"))) return Where::ReadCommand;
  g.GameState[GameState::LeftFloor] = g.CurrentFloor;
  g.CurrentFloor += 1;
  g.GameState[GameState::ArrivalSquare] = 1;
  g.GameState[GameState::BlindSteps] = 0;
  return StairsFloorChange(g, w);
}

Where GuardianStairsSquare(Game& g, WalkState& w) {
  // No question is asked here. EncounterKind is not set, so the fight takes the kind the last
  // encounter left.
  g.GameState[GameState::GuardianFight] = 1;
  return StartFight(g, w);
}

Where SpellSealSquare(Game& g, WalkState& w) {
  const int x = con::CInt(w.SquareX), y = con::CInt(w.SquareY);
  // Whether or not the square seals, the step still gets its encounter roll.
  if (SealSquareSeals(g, x, y)) SealSpells(g);
  return EncounterCheck(g, w);
}

}  // namespace game
