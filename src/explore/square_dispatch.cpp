// What an arrival does on its square: the spinner, the dizziness and the
// teleporter act at once; after a step the square's own event runs, or the
// encounter roll.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "explore/energy_drain.h"
#include "explore/fight_call.h"
#include "explore/labyrinth_bottom.h"
#include "explore/view_refresh.h"
#include "explore/walk.h"
#include "game/fight_state.h"
#include "game/packed.h"
#include "game/rare_items.h"
#include "labyrinth/floor_map.h"

namespace game {
namespace {

// The miracle stone's effect that makes trap squares harmless.
bool TrapsHarmless(const Game& g) { return StonePowerNow(g) == StonePower::HarmlessTraps; }

}  // namespace

// ArriveOnSquare has filled w.SquareX, w.SquareY and w.SquareCode by now, and the Where returned
// is the point RunWalk goes to next. StepMade is 1 when the arrival follows a step; with 0 the
// square's own event does not run, though the dizzy turn still can.
Where DispatchSquare(Game& g, WalkState& w) {
  const int code = con::CInt(w.SquareCode);
  if (g.GameState[GameState::BonusFloor] > 0) {
    if (code == SquareCode::StairsDown) return GuardianStairsSquare(g, w);
    RedrawView(g, w);
    return w.StepMade == 0 ? Where::ReadCommand : EncounterCheck(g, w);
  }
  if (code == SquareCode::Spinner && w.StepMade == 1) {
    float& p = g.PartyState[PartyState::Position];
    // The draw runs from 0 up to 1, so the new facing is 0 to 3 and may equal the old one: 0.6 * 4
    // = 2.4 gives 2. It is set before RedrawView, which then shows the new direction.
    p = WithFacing(p, static_cast<int>(con::Int(static_cast<con::Ext>(con::Rnd()) * 4)));
  } else if (g.GameState[GameState::Affliction] == 1) {
    DizzyTurn(g);
  }
  if (g.GameState[GameState::ScreenMode] < 2) {
    for (int i = 1; i <= PartySize(g); ++i) {
      con::Locate(45, 17 + i);
      con::Print(con::Using("#########", {g.MemberValues(RosterSlotAt(g, i), MemberValues::HP)}));
    }
  }
  con::Locate(36, 9);
  // The message is eight columns wide, so nine blanks wipe it on the next square.
  con::Print(code == SquareCode::Swamp ? con::Sjis("泥沼だ !") : std::string(9, ' '));
  if (w.StepMade == 1 && code == SquareCode::Teleporter) {
    // Cleared before the jump, so the target square's own event does not run; two teleporters
    // linked to each other would otherwise never come to rest.
    w.StepMade = 0;
    return TeleporterSquare(g, w);
  }
  RedrawView(g, w);
  if (w.StepMade == 0) return Where::ReadCommand;
  w.StepMade = 0;

  const bool harmless = TrapsHarmless(g);
  switch (code) {
    case SquareCode::Rock: return RockSquare(g);
    case SquareCode::Pit: return harmless ? EncounterCheck(g, w) : PitSquare(g, w);
    case SquareCode::SpellSeal: return harmless ? EncounterCheck(g, w) : SpellSealSquare(g, w);
    case SquareCode::StairsUp: return StairsUpSquare(g, w);
    case SquareCode::StairsDown: return StairsDownSquare(g, w);
    case SquareCode::Spring: return SpringSquare(g, w);
    case SquareCode::FixedFightKept:
    case SquareCode::FixedFight: return FixedEncounter(g, w);
    case SquareCode::Encounter: return LairEncounter(g, w);
    case SquareCode::TrapSmell:
      // The same limit of two stands in MadMemberOfDraw; testing it here reaches the encounter
      // roll without spending a draw on the smell.
      if (harmless || MembersAbleToAct(g) < 2) return EncounterCheck(g, w);
      return TrapSquare(g, w, code);
    case SquareCode::TrapPoison: case SquareCode::TrapBlind: case SquareCode::TrapStone:
    case SquareCode::TrapDizzy: case SquareCode::TrapWeary: case SquareCode::TrapConfuse: case SquareCode::TrapDrain:
      return harmless ? EncounterCheck(g, w) : TrapSquare(g, w, code);
    case SquareCode::Bottom: return BottomOfLabyrinth(g, w);
    default: return EncounterCheck(g, w);
  }
}

Where EncounterCheck(Game& g, WalkState& w) {
  // While the count lasts, lairs are passed over as well as the roll. Move lowers it once per
  // step.
  if (g.GameState[GameState::NoEncounterSteps] > 0) return Where::ReadCommand;
  const int x = con::CInt(w.SquareX), y = con::CInt(w.SquareY);
  if (LairMarkAt(g, x, y) == LairMark::Lair) return LairEncounter(g, w);
  // The smaller range makes a fight likelier: on floor 1, 200 in 7600 (about 2.6 %) where a lair
  // was, against 200 in 8600 (about 2.3 %). Every full 1000 floors adds 1 to the 200.
  const con::Ext n = WasLairAt(g, x, y) ? 7600 : 8600;
  const con::Ext r = con::Rnd();
  if (r * n < 200 + con::Int(static_cast<con::Ext>(g.PartyState[PartyState::Floor]) / 1000))
    return RandomEncounter(g, w);
  // Only an arrival where nothing happened puts the walk-on back to 1; a 2 left standing is turned
  // off by the next ArriveOnSquare.
  if (w.AutoWalk == 2) w.AutoWalk = 1;
  return Where::ReadCommand;
}

Where TeleporterSquare(Game& g, WalkState& w) {
  // The previous position becomes the target too, so it does not lead back to the teleporter.
  g.PartyState[PartyState::PreviousPosition] = MoveToSquareTarget(g, w);
  return Where::StepHead;
}

Where FixedEncounter(Game& g, WalkState& w) {
  w.EncounterKind = Encounter::Fixed;
  return StartFight(g, w);
}

}  // namespace game
