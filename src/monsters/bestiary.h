#pragma once
// The bestiary (KIROKU): the defeated monsters, 40 numbered names a page,
// and the detail page of one of them, whose profile shows more the deeper
// the party has been.
#include <string>

#include "game/arrays.h"
#include "game/game.h"

namespace game {

inline constexpr int kBestiaryWords = 2000;   // DefeatedMonsters elements 0..1999
inline constexpr int kBestiaryBits = 15;      // bits 0..14 of each
inline constexpr int kBestiaryPage = 40;

// Whether monster id m is marked in DefeatedMonsters.
bool MonsterDefeated(const Game& g, int id);
// Marks monster id m as defeated.
void MarkMonsterDefeated(Game& g, int id);

// The procedure's own values; all 0 when it is entered.
struct BestiaryState {
  float Number = 0;     // running number of the next entry
  float OnPage = 0;     // entries drawn on the current page
  float Skip = 0;       // pages still to pass over
  float Word = 0, Bit = 0;
  float Choice = 0;     // page position clicked
  float Blink = 0;      // the detail page's prompt counter, kept across pages
  Arr2<float, kBestiaryPage, 2> Index;  // (position, 0) element, (position, 1) bit
};

// How much of a monster's profile the party may see: 0 (none) to 6 (all, with
// number and type), from the deepest floor D, the monster id m and whether the
// bottom of the labyrinth has been reached.
int RevealStage(float deepest, int id, bool bottomReached);

// The detail page of the entry at BestiaryState::Choice: drawn, then a wait for
// a key or a click. Leaves the screen cleared.
void BestiaryDetailPage(Game& g, BestiaryState& b);
// The 24 profile lines of monster id m at reveal stage 1..6, as printed at
// column 60 (labels at column 44), CP932.
struct ProfileLine {
  std::string label;
  std::string value;
};
void BestiaryProfile(const Game& g, int id, int stage, ProfileLine (&lines)[24]);

// The bestiary of defeated monsters, page by page with its detail pages; returns when the player leaves it.
void KIROKU(Game& g);

}  // namespace game
