// The trap squares 40 to 47: poison fog, blinding light, the strange smell,
// the strange power, dizziness, weariness, confusion and the energy drain.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "explore/acknowledge.h"
#include "explore/energy_drain.h"
#include "explore/fight_call.h"
#include "explore/step_forward.h"
#include "explore/view_refresh.h"
#include "explore/walk.h"
#include "game/fight_state.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "labyrinth/floor_map.h"

namespace game {
namespace {

void WhiteWindow() {
  con::Cls();
  con::BoxFill(0, 0, 639, 431, 15);
}

void Message(int colour, int col, int row, const char* text) {
  con::Color(colour);
  con::Locate(col, row);
  con::Print(con::Sjis(text));
}

// The common end of the traps that only change the party. It goes to ReadCommand and not
// EncounterCheck, so such a trap and a random fight never come from the same step.
Where Close(Game& g, WalkState& w) {
  ClearEventBox(g);
  RedrawView(g, w);
  return Where::ReadCommand;
}

Where PoisonFog(Game& g, WalkState& w) {
  DrawEventBox();
  Message(3, 34, 9, "毒の霧だ !");
  AcknowledgeWait(g, 32, 12);
  for (int i = 1; i <= PartySize(g); ++i) {
    const con::Ext r = con::Rnd();
    // Luck is the defence: a value of 35 escapes when the draw is below 0.5, half the time, and 70
    // or more always escapes. The draw is made for each member, even one the condition test then
    // passes over.
    if (g.PartyCombat(i - 1, PartyCombat::EffectiveStatColumn(Stat::Luck)) > 70 * r) continue;
    float& c = ConditionAt(g, i);
    if (StoneOrWorse(c)) continue;
    c = PoisonBelowStone(c);
  }
  return Close(g, w);
}

Where BlindingLight(Game& g, WalkState& w) {
  WhiteWindow();
  Message(1, 32, 9, "謎の光に包まれた !");
  Message(1, 32, 11, "眩しくて眼が見えない");
  AcknowledgeWait(g, 32, 14);
  const con::Ext floor = g.CurrentFloor;
  const con::Ext k = con::Int(floor / 1000) + 1;
  // On floor 2600, k is 3 and the length is 5 + (0 to 2) + 20, so 25 to 27 steps; on floor 1 it is
  // 20.
  con::Ext steps = con::Int(floor / 500) + con::Int(static_cast<con::Ext>(con::Rnd()) * k) + 20;
  if (steps > 499) steps = 499;
  // Set before Close, whose redraw then shows the dark view at once.
  g.GameState[GameState::BlindSteps] = static_cast<float>(steps);
  return Close(g, w);
}

Where StrangeSmell(Game& g, WalkState& w) {
  const int mad = MadMemberOfDraw(g, con::Rnd());
  if (mad == 0) return EncounterCheck(g, w);
  // The draw gives a place in the marching order from 1; what is stored is the entry the party's
  // member list holds at that place.
  g.GameState[GameState::MadMember] = g.PartyState[PartyState::Members + mad - 1];
  w.EncounterKind = Encounter::Random;
  WhiteWindow();
  Message(5, 32, 10, "奇妙な香りがする !");
  AcknowledgeWait(g, 32, 14);
  con::Cls();
  return StartFight(g, w);
}

Where StrangePower(Game& g, WalkState& w) {
  DrawEventBox();
  Message(6, 30, 9, "不思議な力を感じた !");
  AcknowledgeWait(g, 32, 12);
  int count = 0;
  for (int i = 1; i <= PartySize(g); ++i)
    if (AliveOrStone(ConditionAt(g, i))) ++count;
  if (count >= 2) {
    // Half of the members not dead, rounded up: 5 give 3 and 2 give 1. With fewer than two, nobody
    // is touched.
    int n = (count + 1) / 2;
    // The party is gone through again and again, each member taken at about even odds, until n
    // picks are made. A member already stone can be picked and still uses up a pick, so n is the
    // most that can newly turn to stone.
    while (n > 0) {
      for (int i = 1; i <= PartySize(g) && n > 0; ++i) {
        const con::Ext r = con::Rnd();
        if (10 * r > 5) continue;
        float& c = ConditionAt(g, i);
        if (DeadOrWorse(c)) continue;
        c = Petrify(c);
        --n;
      }
    }
  }
  return Close(g, w);
}

Where Affliction(Game& g, WalkState& w, int kind, const char* text) {
  // One value serves the whole party, so a new affliction replaces the old one. DispatchSquare
  // turns the party about while it is 1.
  g.GameState[GameState::Affliction] = static_cast<float>(kind);
  DrawEventBox();
  Message(4, 30, 9, text);
  AcknowledgeWait(g, 32, 12);
  return Close(g, w);
}

}  // namespace

int MadMemberOfDraw(const Game& g, con::Ext draw) {
  const int able = MembersAbleToAct(g);
  if (able < 2) return 0;
  // With three able and a draw of 0.5, Int(1.5) + 1 makes k 2. The loop counts k down only at
  // members able to act, so the second of them is returned, whatever sleepers stand between.
  int k = con::CInt(con::Int(draw * able)) + 1;
  for (int p = 1; p <= PartySize(g); ++p)
    if (CanAct(ConditionAt(g, p)) && --k == 0) return p;
  return 0;
}

Where TrapSquare(Game& g, WalkState& w, int code) {
  switch (code) {
    case SquareCode::TrapPoison: return PoisonFog(g, w);
    case SquareCode::TrapBlind: return BlindingLight(g, w);
    case SquareCode::TrapSmell: return StrangeSmell(g, w);
    case SquareCode::TrapStone: return StrangePower(g, w);
    case SquareCode::TrapDizzy: return Affliction(g, w, 1, "めまいがするようだ !");
    case SquareCode::TrapWeary: return Affliction(g, w, 2, "身体がだるい !");
    case SquareCode::TrapConfuse: return Affliction(g, w, 3, "頭がぼんやりする !");
    default:
      // Until the party has been as deep as 25000 the drain does nothing, and the step gets no
      // encounter roll either.
      if (g.PartyState[PartyState::DeepestFloor] < 25000) return Where::ReadCommand;
      return EnergyDrain(g);
  }
}

}  // namespace game
