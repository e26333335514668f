#pragma once
#include <cstdint>

namespace game {

// The base price of an item number (kind and grade); every fee is reckoned from it.
int32_t ItemPrice(double item);

}  // namespace game
