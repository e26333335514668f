#pragma once
// The menu of operations on the chosen character.
#include <string>

namespace game::guild {

// 0 back to the roster, 1..5 an operation, -1 nothing.
int OperationsClick(float x, float y);
int OperationsKey(const std::string& key);

}  // namespace game::guild
