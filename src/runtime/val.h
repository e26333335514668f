#pragma once
// Text to number, for typed amounts, keys and file fields.
#include <string_view>

namespace con {

// The number the text begins with. Leading blanks are skipped; a number is a
// digit, a sign followed by a digit or a point, a point followed by a digit
// (digits, an optional point and fraction, an optional exponent with "E" or
// "D"), or "&H"/"&O" (either case) followed by hexadecimal or octal digits.
// Anything else gives 0; the number ends at the first byte that cannot
// continue it. A value beyond the range of a double is an overflow (error 6).
double Val(std::string_view text);

// Whether the text begins with a number in the sense of Val (after leading
// blanks), so that a 0 from Val can be told from text that spells none.
bool SpellsNumber(std::string_view text);

// One key's value: "0" to "9" give 0 to 9; any other character, and no
// character, give 0.
int ValChar(std::string_view key);

}  // namespace con
