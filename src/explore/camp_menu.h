#pragma once
// The camp (CampMenu, with the walk's routines) and the screens it hands
// over to: the marching order, leaving the labyrinth, and the search for
// characters left in the labyrinth. Each of these ends by going back to the
// camp menu, which draws itself afresh, or by leaving the walk for good.
#include <optional>
#include <string>
#include <vector>

#include "explore/walk_state.h"
#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

// The camp's items: 0 to 10 as the camp numbers them, and the click-position help.
inline constexpr int kCampHelp = 11;
inline constexpr int kCampIgnored = -1;
// The camp's buttons, valued by item (0 twice), with their keys.
ChoiceTable CampChoices();
// The label of item 6, by the situation.
std::string CampItem6Label(const Game& g);
// The camp screen: music, level-drain counts, panel and buttons.
void DrawCampScreen(Game& g);

// Camp item 2 with two members or more; the order changes only when every
// position has been filled.
void ReorderParty(Game& g);
// What a click or a key does on the marching-order screen while position
// `filling` of a party of `size` is being filled: an old position 1..size to
// place there, or one of these.
inline constexpr int kReorderIgnored = 0;
inline constexpr int kReorderCancel = -1;
inline constexpr int kReorderStepBack = -2;
// Its buttons, with the members' digits, "0" and "9" as keys.
std::vector<Choice> ReorderChoices(int filling, int size);
// Camp items 3, 6 and 10: where the game goes (Town, End), or nothing for
// the camp menu again (a no, or the way back from the bonus labyrinth).
std::optional<Where> LeaveLabyrinth(Game& g, WalkState& w, int choice);
// Its question's YES and NO buttons, valued 'Y' and 'N'.
ChoiceTable LeaveAnswers();
// The party leaves its members where they stand and is dissolved.
void DisbandParty(Game& g);
// Camp item 4: characters left on the party's square join the party.
void FindLeftCharacters(Game& g);
// Whether roster slot s is left on the party's square (floor, x and y) and
// not in the party.
bool LeftHere(const Game& g, int s);

// The camp: ResumeAfterCamp when the party walks on, otherwise where the game goes.
Where CampMenu(Game& g, WalkState& w);

}  // namespace game
