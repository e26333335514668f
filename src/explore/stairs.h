#pragma once
// The answer to the stairs question: 1 yes, 2 no, 0 nothing.
#include <string>

namespace game {

int StairsAnswerOfClick(float x, float y);
int StairsAnswerOfKey(const std::string& key);

}  // namespace game
