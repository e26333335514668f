#pragma once
// Bonus points and the spending of them on the stats of the character being
// created.
#include <string>

#include "game/choices.h"
#include "game/game.h"
#include "guild/train.h"

namespace game::guild {

// 7 to 38 bonus points, from the random generator.
int RollBonusPoints();

enum class StatAction { None, Cancel, ClassStep, Raise, Lower, CursorUp, CursorDown };
struct StatInput {
  StatAction action = StatAction::None;
  int stat = 0;  // 1..8 for Raise and Lower
};
// Tests' seam: the screen draws and answers from the table the tests ask.
// The screen's choices: cancelling, the step to the class, and each stat's
// up (its digit) and down (its letter) buttons, valued as StatInputOf reads.
ChoiceTable StatAllocationChoices();
StatInput StatInputOf(int value);
// A key: the table's, or an arrow that moves the cursor or changes the
// stat it marks.
StatInput StatAllocationKey(const std::string& key, int cursor);

// Stat k (1..8) of the character being created and its race's base value.
int NewStat(const Game& g, const TrainLocals& t, int k);
int RaceBase(const Game& g, const TrainLocals& t, int k);
// One point onto or off stat k within the race's limits; false when refused.
bool RaiseStat(Game& g, TrainLocals& t, int k);
bool LowerStat(Game& g, TrainLocals& t, int k);

}  // namespace game::guild
