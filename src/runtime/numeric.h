#pragma once
// The platform's number rules, in one place.
//
// Singles are float and doubles are double; inside one expression the
// arithmetic runs with a 64-bit significand (long double on x86-64), and a
// value is rounded to single or double only when it is stored. Write
// expressions over `Ext` and store with Sng()/Dbl().
//
//  - conversion to an integer (an index, a MOD operand, an integer argument)
//    rounds half away from zero: CInt(2.5) == 3, CInt(-2.5) == -3;
//  - a store into a 32-bit integer variable rounds half to even: StoreLong;
//  - INT rounds down: Int(-2.5) == -3;
//  - MOD rounds both operands first and keeps the dividend's sign;
//  - overflow is error 6, division by zero error 11.
#include <cstdint>

namespace con {

using Ext = long double;

// INT(x): the largest whole number not above x.
Ext Int(Ext x);
// Conversion to a 32-bit integer, half away from zero; error 6 outside the range.
int32_t CInt(Ext x);
// Conversion to a 64-bit integer, half away from zero; error 6 outside the range.
int64_t CLng64(Ext x);
// A store into a 32-bit integer variable: half to even; error 6 outside the range.
int32_t StoreLong(Ext x);
// a MOD b on operands rounded half away from zero; the result keeps a's sign.
// Error 11 when b rounds to 0.
Ext Mod(Ext a, Ext b);
// a \ b: integer division of the rounded operands, truncated toward zero.
// No rule of the game divides so; kept beside MOD as the platform's own.
Ext IntDiv(Ext a, Ext b);
// Division with the platform's errors: error 11 for x / 0.
Ext Div(Ext a, Ext b);
// Storing into a single or a double: round to that precision; error 6 when the
// value does not fit.
float Sng(Ext x);
double Dbl(Ext x);

}  // namespace con
