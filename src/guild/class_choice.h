#pragma once
// The class choice that completes a new character, and its starting values.
#include <string>

#include "game/choices.h"
#include "game/game.h"

namespace game::guild {

// What a click or a key on the class list means.
enum class ClassAction { None, Back, Cancel, Pick };
struct ClassInput {
  ClassAction action = ClassAction::None;
  int cls = 0;  // 0..7 for Pick
};
// Tests' seam: the screen draws and answers from the table the tests ask.
// The list's choices: back ("0"), cancelling ("Z") and a pick per class (its
// digit), valued as ClassInputOf reads.
ChoiceTable ClassChoices();
ClassInput ClassInputOf(int value);

// Class c given to the new character in `slot`: class digits, hit points,
// gold, current member, and its first spells with their points.
void GiveStartingValues(Game& g, int slot, int cls);

}  // namespace game::guild
