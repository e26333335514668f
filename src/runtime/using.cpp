/*
 * Walks the format with one cursor: literals are copied through, then the field under the cursor
 * takes the next item, and the cursor wraps to the start when the format runs out. The field check
 * at the top of Using is what makes that wrap sure to find a field.
 */
#include "runtime/using.h"

#include <cmath>
#include <cstdio>

#include "runtime/errors.h"
#include "runtime/numform.h"

namespace con {

namespace {

std::string NumberField(Ext v, size_t width) {
  if (!std::isfinite(v)) throw RuntimeError(err::Overflow);
  Ext r = std::round(v);  // half away from zero
  // The first call only measures the digits; the second writes them.
  int n = std::snprintf(nullptr, 0, "%.0Lf", std::fabs(r));
  std::string digits(n, '\0');
  std::snprintf(digits.data(), n + 1, "%.0Lf", std::fabs(r));
  // -0.4 rounds to negative zero, which is not below 0, so it prints without a minus.
  std::string text = (r < 0 ? "-" : "") + digits;
  if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
  // StrExpr leads with a blank or a minus; a positive number drops the blank.
  if (digits.size() > 15) text = StrExpr(r).substr(r < 0 ? 0 : 1);
  return "%" + text;
}

}  // namespace

std::string Using(std::string_view format, std::initializer_list<UsingItem> items) {
  bool hasField = false;
  for (char c : format) hasField = hasField || c == '#' || c == '@';
  if (!hasField) throw RuntimeError(err::IllegalCall);

  std::string out;
  size_t i = 0;
  auto literals = [&] {
    while (i < format.size() && format[i] != '#' && format[i] != '@') out += format[i++];
  };
  for (const UsingItem& item : items) {
    literals();
    if (i >= format.size()) {
      i = 0;
      literals();
    }
    if (format[i] == '@') {
      if (!item.isText) throw RuntimeError(err::TypeMismatch);
      out += item.text;
      ++i;
    } else {
      if (item.isText) throw RuntimeError(err::TypeMismatch);
      size_t start = i;
      while (i < format.size() && format[i] == '#') ++i;
      out += NumberField(item.number, i - start);
    }
  }
  literals();
  return out;
}

}  // namespace con
