#pragma once
// The printed forms of numbers.
//
// A printed number starts with a blank or "-", drops trailing zeros and
// writes no zero before the point (" .5 "). A single-precision variable shows
// 6 significant digits, a double or a computed expression 15. When the digits
// do not reach, the number takes the exponent form: the mantissa, then "E"
// (single) or "D" (double, expression), the exponent's sign and at least two
// digits (" 1.23457E+06 ", " 1D+020 ", " 1D+300 ").
//
// Num*() is the form PRINT shows and a file line holds: one blank follows.
// Str*() is the number converted to text: no blank follows.
// A value that is not finite is an overflow (error 6).
#include <string>

#include "runtime/numeric.h"

namespace con {

std::string NumSingle(float v);
std::string NumDouble(double v);
std::string NumExpr(Ext v);

// NumSingle(v) appended to `out`; a whole number of up to six digits (every
// number of a save file) straight from its digits.
void AppendNumSingle(std::string& out, float v);

std::string StrSingle(float v);
std::string StrDouble(double v);
std::string StrExpr(Ext v);

// The number in `digits` significant digits with the exponent letter given;
// the leading blank or "-" included, no trailing blank.
std::string FormatNumber(Ext v, int digits, char exponentLetter);

}  // namespace con
