#pragma once
// The help screens: the labyrinth entrance, walking, the traps and the classes.
#include "game/choices.h"
#include "game/game.h"

namespace game {

// Draws the labyrinth entrance screen's keys, click diagram and buttons; the caller reads the answer.
void HYOJI7(Game& g);
// Its buttons, valued 1 message time, 2 Normal, 3 Expert (from floor 21 on).
ChoiceTable EntranceChoices(const Game& g);
// The help screen of walking by clicks and keys; returns after a key or click.
void HYOJI8(Game& g);
// The table of the treasure chest's twelve traps and what each does; returns after a key or click.
void HYOJI9(Game& g);
// The table of what each class needs (abilities, least stats, alignments); returns after a key or click.
void SETUMEI(Game& g);

}  // namespace game
