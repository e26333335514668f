/*
 * Reads numbers out of text byte by byte. Val hands "&H" and "&O" text to Radix and copies decimal
 * text into a clean literal for strtod, so forms that only strtod knows, such as "inf" or "0x10",
 * are not read as such. SpellsNumber looks at the opening characters alone and converts nothing.
 */
#include "runtime/val.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/errors.h"

namespace con {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitIn(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d >= 0 && d < base ? d : -1;
}

double Radix(std::string_view s, size_t i, int base) {
  long double v = 0;
  for (; i < s.size(); ++i) {
    int d = DigitIn(s[i], base);
    if (d < 0) break;
    v = v * base + d;
    // Tested at each digit, so a long run stops as soon as it passes a double's range.
    if (v > DBL_MAX) throw RuntimeError(err::Overflow);
  }
  return static_cast<double>(v);
}

}  // namespace

double Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i >= s.size()) return 0;

  if (s[i] == '&' && i + 1 < s.size()) {
    char r = s[i + 1];
    if (r == 'H' || r == 'h') return Radix(s, i + 2, 16);
    if (r == 'O' || r == 'o') return Radix(s, i + 2, 8);
    return 0;
  }

  // Copy the number's own characters into a clean literal for strtod.
  std::string lit;
  if (s[i] == '+' || s[i] == '-') lit += s[i++];
  bool mantissa = false;
  while (i < s.size() && IsDigit(s[i])) lit += s[i++], mantissa = true;
  if (i < s.size() && s[i] == '.') {
    lit += s[i++];
    while (i < s.size() && IsDigit(s[i])) lit += s[i++], mantissa = true;
  }
  // A sign or point with no digit, such as "-.", ends here as 0.
  if (!mantissa) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    // strtod knows no "D" exponent, so "1D+3" is passed on as "1e+3" and gives 1000.
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    size_t digitsAt = j;
    while (j < s.size() && IsDigit(s[j])) exp += s[j++];
    if (j > digitsAt) lit += exp;  // "1E" alone is just 1
  }

  errno = 0;
  double v = std::strtod(lit.c_str(), nullptr);
  // ERANGE can also mean underflow; the size test lets a tiny result through and keeps error 6 for
  // a huge one.
  if (std::isinf(v) || (errno == ERANGE && std::fabs(v) > 1.0)) throw RuntimeError(err::Overflow);
  return v;
}

bool SpellsNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  // A digit must follow the prefix, so "&H" alone spells no number although Val gives 0 for it.
  if (i + 2 < s.size() && s[i] == '&') {
    const char r = s[i + 1];
    const int base = (r == 'H' || r == 'h') ? 16 : (r == 'O' || r == 'o') ? 8 : 0;
    return base != 0 && DigitIn(s[i + 2], base) >= 0;
  }
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i < s.size() && s[i] == '.') ++i;
  return i < s.size() && IsDigit(s[i]);
}

int ValChar(std::string_view key) {
  if (key.size() == 1 && IsDigit(key[0])) return key[0] - '0';
  return 0;
}

}  // namespace con
