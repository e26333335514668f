#include "runtime/numform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/errors.h"

namespace con {

namespace {

// The decimal digits of |v| rounded half away from zero to `digits`
// significant digits, trailing zeros dropped, with the power of ten of the
// first digit (v = d.ddd x 10^exponent).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The exact decimal digits of |v| (at least `digits` + 1 of them, zeros
// after the value's own) and the power of ten of the first.
void ExactDigits(Ext magnitude, int digits, std::string& all, int& exponent) {
  if (magnitude < 0x1p64L && magnitude == std::floor(magnitude)) {
    // A whole number (most printed numbers, every one in a save file): its
    // digits straight from the integer.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(magnitude));
    all.assign(buf, r.ptr);
    exponent = static_cast<int>(all.size()) - 1;
    if (all.size() < static_cast<size_t>(digits) + 1) all.append(static_cast<size_t>(digits) + 1 - all.size(), '0');
    return;
  }
  // Far more digits than any significand holds, so the digit after the cut
  // decides the rounding exactly as the true value would.
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.60Le", magnitude);
  all.clear();
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') all += *p;
  exponent = std::atoi(p + 1);
}

Decimal Round(Ext magnitude, int digits) {
  std::string all;
  int exponent = 0;
  ExactDigits(magnitude, digits, all, exponent);

  std::string kept = all.substr(0, digits);
  if (all[digits] >= '5') {
    int i = digits - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exponent;
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  return {kept, exponent};
}

}  // namespace

std::string FormatNumber(Ext v, int digits, char exponentLetter) {
  if (!std::isfinite(v)) throw RuntimeError(err::Overflow);
  digits = std::clamp(digits, 1, 40);
  std::string out = std::signbit(v) && v != 0 ? "-" : " ";
  if (v == 0) return out + "0";

  Decimal d = Round(std::fabs(v), digits);
  const int k = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  // Plain form while the whole part fits the digits and a fraction's leading
  // zeros and digits together fit them too.
  bool plain = e >= 0 ? e < digits : (-e - 1) + k <= digits;
  if (plain) {
    if (e >= 0) {
      std::string whole = d.digits.substr(0, std::min(k, e + 1));
      whole.append(e + 1 - whole.size(), '0');
      out += whole;
      if (k > e + 1) out += "." + d.digits.substr(e + 1);
    } else {
      out += ".";
      out.append(-e - 1, '0');
      out += d.digits;
    }
    return out;
  }
  out += d.digits[0];
  if (k > 1) out += "." + d.digits.substr(1);
  // A single's exponent has two digits, a double's three ("1E+06", "1D+020").
  char tail[16];
  std::snprintf(tail, sizeof tail, exponentLetter == 'D' ? "%c%c%03d" : "%c%c%02d", exponentLetter,
                e < 0 ? '-' : '+', std::abs(e));
  return out + tail;
}

std::string StrSingle(float v) { return FormatNumber(v, 6, 'E'); }
std::string StrDouble(double v) { return FormatNumber(v, 15, 'D'); }
std::string StrExpr(Ext v) { return FormatNumber(v, 15, 'D'); }

std::string NumSingle(float v) { return StrSingle(v) + " "; }
std::string NumDouble(double v) { return StrDouble(v) + " "; }
std::string NumExpr(Ext v) { return StrExpr(v) + " "; }

void AppendNumSingle(std::string& out, float v) {
  // Six significant digits hold such a number whole: the plain form is its
  // sign (a blank for zero and above) and its digits.
  if (std::fabs(v) <= 999999 && std::floor(v) == v) {
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint32_t>(std::fabs(v)));
    out += v < 0 ? '-' : ' ';
    out.append(buf, r.ptr);
    out += ' ';
    return;
  }
  out += NumSingle(v);
}

}  // namespace con
