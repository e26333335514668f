#pragma once
// The fight once the schedule hands out turns: the members' melee, spells,
// items and dispels, the monsters' turns, the follow-up attacks, the end of
// the round, victory and what follows it, and the group pictures. The entry
// points the rest of FIGHT calls come first; the pieces behind them follow.
#include <vector>

#include "game/fight_state.h"
#include "game/game.h"

namespace game {

// The picture of group f.FightGroupIndex in its corner; leaves f.FightPictureState 0.
void ShowGroupPicture(Game& g, FightState& f);
// TCH, then the four group pictures again unless pictures are off.
void ChangeFightMessageTime(Game& g, FightState& f);
// A member's spell, dispel or item in the schedule (party slot f.FightSlot, message rows cleared);
// sets the command to 0. Exit when a spell moved the party (SpellExit RandomSquare or Town).
FightGo MemberNonMeleeAction(Game& g, FightState& f);
// The turn of monster f.FightSlot of group f.FightRow - 1, whose initiative equals f.FightTick.
void MonsterTurn(Game& g, FightState& f);

// ---- A member's turn -------------------------------------------------------------------
FightGo CastSpellAction(Game& g, FightState& f);
FightGo UseItemAction(Game& g, FightState& f);
void DispelAction(Game& g, FightState& f);
// The power a used item casts with, from its item number.
int ItemCastMultiplier(float itemNumber);
// A member's miracle announced, MRCH asked, the screen put back (party slot f.FightSlot).
void ShowSpellCast(Game& g, FightState& f);
// A member killed by a monster's melee or breath: hit points 0, condition dead,
// " は死んだ" at (24, 13) and two pauses. (SPL has a MemberDies of its own.)
void FightMemberDies(Game& g, int rosterSlot);
// 45 blanks at (24, 15), colour 3, the cursor back at (24, 15).
void ClearEffectLine();

// ---- A monster's turn --------------------------------------------------------------------
struct MonsterTurnValues {
  int g = 0;  // group
  int m = 0;  // monster
  int p = 0;  // target party position
  int s = 0;  // target roster slot
};
void MonsterWakeRoll(Game& g, const MonsterTurnValues& t);
void MonsterMelee(Game& g, FightState& f, const MonsterTurnValues& t);
// The hit chance of a monster of `level` against armour `armour` with the
// defence modifier; draws one number from level 100 on.
float MonsterMeleeChance(float level, float armour, float modifier);
void MonsterCastsSpell(Game& g, FightState& f, const MonsterTurnValues& t);
void MonsterBreathes(Game& g, const MonsterTurnValues& t);
// Half of d rounded up, as the breath halves.
double BreathHalf(double d);
void MonsterCallsCompanions(Game& g, const MonsterTurnValues& t);
void MonsterFlees(Game& g, const MonsterTurnValues& t);
void MonsterGazes(Game& g, const MonsterTurnValues& t);

// ---- After the last tick -------------------------------------------------------------------
// Extra attacks of a front-row member of `level` (draws six numbers) and of a back-row one.
int FrontRowFollowUps(double level);
int BackRowFollowUps(double level);
void FollowUpAttacks(Game& g, FightState& f);
void EndOfRoundHousekeeping(Game& g, FightState& f);
enum class RoundOutcome { NextRound, Victory, Exit };
RoundOutcome RoundEndChecks(Game& g, FightState& f);
// Victory up to the chest and the drained levels; Exit for a won duel, else On.
FightGo FightVictory(Game& g, FightState& f);

// ---- Group pictures ------------------------------------------------------------------------
struct PictureCell {
  int x = 0, y = 0, size = 0;
  bool marked = false;
  int markX = 0, markY = 0, magnification = 1;
};
// The cells of a group picture at corner (x, y) for n standing monsters of
// which `able` can act.
std::vector<PictureCell> GroupPictureCells(int n, int able, bool single, int x, int y);

}  // namespace game
