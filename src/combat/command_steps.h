#pragma once
// The command phase's screens, each a step that names the next one. The
// party position being asked is f.FightEntryMember.
#include "runtime/numeric.h"
#include "game/fight_state.h"
#include "game/game.h"

namespace game {

enum class CmdStep {
  PhaseStart,    // the party rows again, every member asked from position 1
  TurnStart,     // the member's turn from its start
  Prompt,        // the member's menu (key buffer emptied, menu area cleared)
  Item,          // the item list
  Spell,         // the spell choice as the menu enters it
  SpellList,     // the spell list from its first step
  LevelCost,     // the question for a spell that costs levels (f.FightChosenSpell)
  SpellTarget,   // the settled spell's target (f.FightChosenSpell)
  TargetGroup,   // which monster group
  Multiplier,    // the spell's power multiplier
  EndMember,     // pictures again, then the next member
  NextMember,    // the next position, or the confirmation after the last
  Confirm,
  Finished,      // the commands stand: the flight attempt follows
  Ambushed,      // no commands this round: the monsters choose at once
};

// The party position being asked.
inline int Member(const FightState& f) { return con::CInt(f.FightEntryMember); }

CmdStep CommandPhaseStart(Game& g, FightState& f);
CmdStep MemberTurnStart(Game& g, FightState& f);
CmdStep MemberCommandPrompt(Game& g, FightState& f);
CmdStep ItemChoice(Game& g, FightState& f);
CmdStep SpellChoice(Game& g, FightState& f);
CmdStep SpellList(Game& g, FightState& f);
CmdStep LevelCostQuestion(Game& g, FightState& f);
CmdStep ChooseSpellTarget(Game& g, FightState& f);
CmdStep ChooseTargetGroup(Game& g, FightState& f);
CmdStep ChoosePowerMultiplier(Game& g, FightState& f);
CmdStep EndMemberCommand(Game& g, FightState& f);
CmdStep NextMemberOrConfirm(Game& g, FightState& f);
CmdStep ConfirmCommands(Game& g, FightState& f);

// The member's word in its party row (column 69).
void CommandWord(Game& g, int p, const char* utf8);

}  // namespace game
