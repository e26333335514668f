#pragma once
// The steps that change a character's features or its count of changes.
#include "game/game.h"
#include "guild/train.h"

namespace game::guild {

// Option FeatureOption of group FeatureGroup recorded for TrainSelectedSlot,
// the group closed for this visit, its stat changes added to the modifiers.
void ApplyFeatureChoice(Game& g, TrainLocals& t);
// The change begun: the character's row kept aside, the default features set.
void BeginFeatureChange(Game& g, TrainLocals& t);
// The change given up: the features the character had before it, no change used.
void CancelFeatureChange(Game& g, const TrainLocals& t);
// One change used (the units digit of the count goes up by one).
void CountFeatureChange(Game& g, int slot);

// Where a click falls on the features screen.
// The option cells, valued 10 * group (0..6) + option (0..4).
std::vector<Choice> FeatureCells();
// The button row: 1 the left button ("1"), 2 the right one ("0"); labelled
// by the screen, at each one's (col, row) pixel.
ChoiceTable FeatureButtons();

}  // namespace game::guild
