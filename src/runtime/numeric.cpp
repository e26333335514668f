/*
 * Turns extended-precision results into the integers and floats the program stores, and raises a
 * RuntimeError where no valid result exists. The integer conversions reject NaN first, then round,
 * and only then test the range, so the final cast stays in bounds. Mod and IntDiv round their
 * operands before they look for a zero divisor.
 */
#include "runtime/numeric.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "runtime/errors.h"

namespace con {

namespace {
Ext RoundHalfAway(Ext x) { return std::round(x); }  // roundl: half away from zero
}  // namespace

Ext Int(Ext x) { return std::floor(x); }

int32_t CInt(Ext x) {
  if (std::isnan(x)) throw RuntimeError(err::Overflow);
  Ext r = RoundHalfAway(x);
  // The range is tested after rounding: 2147483647.4 rounds down and fits, 2147483647.5 becomes
  // 2147483648 and is error 6.
  if (r < static_cast<Ext>(INT32_MIN) || r > static_cast<Ext>(INT32_MAX)) throw RuntimeError(err::Overflow);
  return static_cast<int32_t>(r);
}

int64_t CLng64(Ext x) {
  if (std::isnan(x)) throw RuntimeError(err::Overflow);
  Ext r = RoundHalfAway(x);
  // -2^63 fits in 64 bits but 2^63 does not, hence the uneven comparisons below.
  const Ext limit = std::ldexp(1.0L, 63);
  if (r < -limit || r >= limit) throw RuntimeError(err::Overflow);
  return static_cast<int64_t>(r);
}

int32_t StoreLong(Ext x) {
  if (std::isnan(x)) throw RuntimeError(err::Overflow);
  Ext r = std::nearbyint(x);  // default rounding mode: half to even
  if (r < static_cast<Ext>(INT32_MIN) || r > static_cast<Ext>(INT32_MAX)) throw RuntimeError(err::Overflow);
  return static_cast<int32_t>(r);
}

Ext Mod(Ext a, Ext b) {
  if (!std::isfinite(a) || !std::isfinite(b)) throw RuntimeError(err::Overflow);
  Ext ra = RoundHalfAway(a);
  Ext rb = RoundHalfAway(b);
  if (rb == 0) throw RuntimeError(err::DivisionByZero);
  // fmod is exact and keeps the dividend's sign, for whole numbers of any size.
  Ext r = std::fmod(ra, rb);
  // Turns a negative zero, as from -4 MOD 2, into plain 0.
  return r == 0 ? 0 : r;
}

Ext IntDiv(Ext a, Ext b) {
  int64_t ia = CLng64(a);
  int64_t ib = CLng64(b);
  if (ib == 0) throw RuntimeError(err::DivisionByZero);
  return static_cast<Ext>(ia / ib);
}

Ext Div(Ext a, Ext b) {
  if (b == 0) throw RuntimeError(err::DivisionByZero);
  return a / b;
}

float Sng(Ext x) {
  if (std::isnan(x)) throw RuntimeError(err::Overflow);
  float f = static_cast<float>(x);
  // A finite value too large for a float shows up as infinity only after the cast.
  if (std::isinf(f)) throw RuntimeError(err::Overflow);
  return f;
}

double Dbl(Ext x) {
  if (std::isnan(x)) throw RuntimeError(err::Overflow);
  double d = static_cast<double>(x);
  if (std::isinf(d)) throw RuntimeError(err::Overflow);
  return d;
}

}  // namespace con
