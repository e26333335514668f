#pragma once
// A character's data are its rows of MemberNames, MemberStats (all but the
// game-wide column 84, which stays in its row), MemberValues and
// MemberFeatures; these move together whenever a character changes slots.
#include "game/game.h"

namespace game::guild {

// Deletes the character in slot T: later characters move up one slot, slot
// 19 is emptied, and the party list follows (a deleted member leaves it).
void DeleteFromRoster(Game& g, int T);
// Characters T and P trade slots; the party keeps its characters in their
// positions. GameState elements 2.. hold the party's roster numbers as they
// were.
void ExchangeInRoster(Game& g, int T, int P);

}  // namespace game::guild
