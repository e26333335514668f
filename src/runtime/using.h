#pragma once
// Printing with a picture format.
//
// A run of "#" is a numeric field: the number rounded half away from zero to
// a whole number, right-aligned with blanks in front; a "-" takes one of the
// field's places. A number too wide for its field comes out as "%" and its
// whole digits (its 15-digit printed form when it has more digits than that),
// and pushes the rest of the picture to the right. Each "@" is a string field
// that takes the whole string. Every other character stands as it is.
//
// The items fill the fields in turn, a number a "#" field and a string an "@"
// field (the wrong kind is error 13); the characters before, between and
// after the fields are written as they come, and when the items outnumber the
// fields the format starts again from its beginning. After the last item the
// format's characters up to its next field still come out. A format without
// any field is error 5.
//
// The result is the CP932 text to print at the cursor (con::Print).
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/numeric.h"

namespace con {

struct UsingItem {
  bool isText;
  Ext number = 0;
  std::string_view text;

  template <typename T>
    requires std::is_arithmetic_v<T>
  UsingItem(T v) : isText(false), number(static_cast<Ext>(v)) {}
  UsingItem(const std::string& s) : isText(true), text(s) {}
  UsingItem(const char* s) : isText(true), text(s) {}
};

std::string Using(std::string_view format, std::initializer_list<UsingItem> items);

}  // namespace con
