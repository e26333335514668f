#pragma once
// The labyrinth walk: a set of routines that hand control on by naming the
// next point of the walk (or a place in town). RunWalk goes from point to
// point until the party leaves the labyrinth.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/numeric.h"
#include "explore/walk_state.h"
#include "game/choices.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/screen_text.h"
#include "game/where.h"

namespace game {

// Runs the walk from `at` until it reaches a place outside the labyrinth
// (the town, the town's music step, the end of the game) and returns it.
Where RunWalk(Game& g, WalkState& w, Where at);

// ---- The head of the walk ----
Where LabyrinthLoop(Game& g, WalkState& w);
Where ResumeAfterFight(Game& g);
Where ResumeAfterCamp(Game& g);
Where StepHead(Game& g, WalkState& w);
Where ArriveOnSquare(Game& g, WalkState& w);

// ---- Square events ----
Where DispatchSquare(Game& g, WalkState& w);
Where EncounterCheck(Game& g, WalkState& w);
Where TeleporterSquare(Game& g, WalkState& w);
Where FixedEncounter(Game& g, WalkState& w);
Where ReadCommand(Game& g, WalkState& w);

Where StairsUpSquare(Game& g, WalkState& w);
Where StairsDownSquare(Game& g, WalkState& w);
Where GuardianStairsSquare(Game& g, WalkState& w);
Where SpellSealSquare(Game& g, WalkState& w);
Where PitSquare(Game& g, WalkState& w);
Where RockSquare(Game& g);
Where SpringSquare(Game& g, WalkState& w);
Where TrapSquare(Game& g, WalkState& w, int code);  // square codes 40 to 47
// Square 42 turns one member mad, drawn among those able to act (a sleeper,
// the dead and the stone cannot go mad); with fewer than two able to act
// nothing happens. The position for a draw from 0 up to 1; 0 for nobody.
int MadMemberOfDraw(const Game& g, con::Ext draw);
Where MysteryShop(Game& g, WalkState& w);

// ---- Small pieces that several events share ----
// The party's position word takes the square the party stands on leads to
// (its floor digits kept); returns the new word.
float MoveToSquareTarget(Game& g, WalkState& w);
// The event box over the view: outline in `outline`, the inside black.
void DrawEventBox(int outline = 13);
// The question who goes in, under an event box's title: a button for each of
// the n members in a row, and a small one labelled `back` beside the question.
void DrawWhoEnters(int n, const char* back);
// Its buttons for n members, valued 1..n, and the back button, valued 0.
std::vector<Choice> WhoEntersChoices(int n);
// One answer to that question: a click, "0", or a member's digit. Returns the member (1..n), 0 for back, or -1 for
// anything the question ignores.
int ReadWhoEnters(Game& g, int n);
// "CLOSE " of the walking music's alias, sent whether or not music is on.
void CloseWalkMusic(Game& g);

}  // namespace game
