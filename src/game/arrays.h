/*
 * Wraps std::array in one, two and three dimensions, with element access that checks its indices
 * before it touches the storage. Elements start value-initialised, so plain numbers begin at zero.
 * Assigning or comparing an array covers its whole contents, while fill takes no index and so
 * needs no check.
 */
#pragma once
// Fixed-size arrays addressed by number, as the game's data model is.
// An index outside the array is runtime error 9, never undefined behaviour.
#include <array>
#include <cstddef>

#include "runtime/errors.h"

namespace game {

template <typename T, int N>
struct Arr {
  std::array<T, N> v{};
  T& operator[](int i) {
    // The test comes before the cast: a negative index turned into size_t would become a huge one.
    if (i < 0 || i >= N) throw con::RuntimeError(con::err::SubscriptOutOfRange);
    return v[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    if (i < 0 || i >= N) throw con::RuntimeError(con::err::SubscriptOutOfRange);
    return v[static_cast<size_t>(i)];
  }
  static constexpr int size() { return N; }
  void fill(const T& x) { v.fill(x); }
  bool operator==(const Arr&) const = default;
};

// Rows by columns; element (r, c).
template <typename T, int R, int C>
struct Arr2 {
  std::array<T, static_cast<size_t>(R) * C> v{};
  T& operator()(int r, int c) {
    // Each index is tested by itself. In a 3 by 4 array (0, 5) would otherwise land on offset 5,
    // which is element (1, 1).
    if (r < 0 || r >= R || c < 0 || c >= C) throw con::RuntimeError(con::err::SubscriptOutOfRange);
    return v[static_cast<size_t>(r) * C + c];
  }
  const T& operator()(int r, int c) const {
    if (r < 0 || r >= R || c < 0 || c >= C) throw con::RuntimeError(con::err::SubscriptOutOfRange);
    return v[static_cast<size_t>(r) * C + c];
  }
  void fill(const T& x) { v.fill(x); }
  bool operator==(const Arr2&) const = default;
};

// Three dimensions; element (a, b, c).
template <typename T, int A, int B, int C>
struct Arr3 {
  std::array<T, static_cast<size_t>(A) * B * C> v{};
  T& operator()(int a, int b, int c) {
    if (a < 0 || a >= A || b < 0 || b >= B || c < 0 || c >= C)
      throw con::RuntimeError(con::err::SubscriptOutOfRange);
    // The last index runs fastest: in a 2 by 3 by 4 array (1, 2, 3) gives (1 * 3 + 2) * 4 + 3 =
    // 23, the last element.
    return v[(static_cast<size_t>(a) * B + b) * C + c];
  }
  const T& operator()(int a, int b, int c) const {
    if (a < 0 || a >= A || b < 0 || b >= B || c < 0 || c >= C)
      throw con::RuntimeError(con::err::SubscriptOutOfRange);
    return v[(static_cast<size_t>(a) * B + b) * C + c];
  }
  void fill(const T& x) { v.fill(x); }
  bool operator==(const Arr3&) const = default;
};

}  // namespace game
