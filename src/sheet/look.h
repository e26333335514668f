#pragma once
// The character sheet of the roster character in GameState CurrentMember:
// the whole window, text rows 0 to 20 in white; rows 21 to 23 stay free for
// the caller's prompt or menu. For a party member it also stores the armour
// class it works out in that member's PartyCombat row.
#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

// Draws the character sheet of GameState CurrentMember; a member's armour class goes to PartyCombat.
void LOOK(Game& g);

// The armour class of roster slot s as the sheet works it out (before the
// party's protection is taken off), and the net hit points per step of
// everything it carries. Decodes every slot, so ItemProps is left at slot 8.
struct SheetItemSums {
  float armourClass;
  con::Ext hpChange;
};
SheetItemSums SheetItemPass(Game& g, int s);

}  // namespace game
