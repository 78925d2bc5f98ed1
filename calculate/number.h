#pragma once

#include <string>

namespace calculate {

// Rounds the exact decimal value of v to 2 (r2) or 3 (r3) decimal places, an
// exact tie going to the even digit; a zero result keeps the sign of v and
// NaN or infinity come back unchanged.
double r2(double v);
double r3(double v);

// Shortest round-trip text of a double: fixed notation for decimal exponents
// -4 to 15, otherwise d.ddde+XX; "nan", "inf", "-inf"; "-0.0" for negative zero.
std::string numberText(double v);

// numberText(v) appended to out, without a string of its own: for a writer
// of many numbers.
void appendNumberText(std::string& out, double v);

// The same layout for the decimal value of v times 10^shift: v's shortest
// round-trip digits with the exponent moved, for a value shown in a unit a
// power of ten away. Zero keeps its sign ("-0.0").
std::string numberTextShifted(double v, int shift);

} // namespace calculate
