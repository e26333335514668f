#pragma once
// The platform's one random generator. Floors are built from its exact
// sequence, so its constants must never change.
#include <cstdint>

namespace con {

// One draw: a number from 0 up to (not including) 1. The value is a single
// (23 bits over 2^23), handed out widened so that an expression built on it
// (RND * 20 * k) runs with the 64-bit significand, as every expression does.
long double Rnd();
// The same draw as its 23 bits: Rnd() is RndBits() / 2^23, never 0.
uint32_t RndBits();
// Reseed: the state becomes state XOR n.
void Randomize(uint32_t n);
// Tests' seam: the raw state, which the tests read and set to pin the draws.
// The game takes it back where a save that draws is not made (game/end.cpp),
// and a program may set it at its start.
uint32_t RndState();
void SetRndState(uint32_t state);

inline constexpr uint32_t kRndInitialState = 204;

}  // namespace con
