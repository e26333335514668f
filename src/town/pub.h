#pragma once
// The pub, where the party is formed: its screen and menu, adding, removing
// and inspecting members, and its hand-overs to the settings and the spell
// list. Each step returns the pub's step that follows.
#include <vector>

#include "game/choices.h"
#include "game/game.h"
#include "game/where.h"

namespace game {

enum class PubStep {
  Entrance,   // the music, then everything below
  Redraw,     // CCHEC3 and the roster screen
  Menu,       // the test that closes an empty pub
  MenuDraw,   // the waiting list and the menu buttons
  Prompt,     // the prompt and the wait
  Add,
  Remove,
  Inspect,
  Options,
  SpellList,
  Leave,      // close the music, to the town
};

// Runs the pub from its entrance (entered from the town) until it is left.
Where RunPub(Game& g);

// What a click at the pub's prompt chooses: a menu choice 0 to 5, a party
// row (`position` set), a waiting name (`waiting`), or nothing.
struct PubHit {
  int choice = -1;     // 0 to 5; -1 none
  int position = 0;    // a party row 1 to 6
  bool waiting = false;
};
PubHit PubClick(int partySize, float x, float y);
// The party's rows at the prompt and when a member leaves (drawn as buttons
// only then), valued 1 to n by their digits.
std::vector<Choice> PartyRowChoices(int n);
// The waiting characters' rows (n up to `count`, keys "1".."9" then "A".."K"
// in either case) and the back button ("0") of the choice who joins; the
// prompt's click on a waiting name reads the same rows.
std::vector<Choice> CandidateChoices(int count);
// A key at the prompt: 0 to 5, -1 for the digits 6 to 9.
int PubKey(const std::string& key);

PubStep PubPrompt(Game& g);
PubStep AddToParty(Game& g);
PubStep RemoveFromParty(Game& g);
PubStep InspectMember(Game& g);
PubStep PubOptions(Game& g);
PubStep PubSpellList(Game& g);

// Whether a character of alignment `a` may not join a party with one of
// alignment `b` (good and evil never together).
bool AlignmentsClash(int a, int b);

// The town's way in: the facility until it is left; returns where the game goes.
Where PubEntrance(Game& g);

}  // namespace game
