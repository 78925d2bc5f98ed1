#pragma once

// How many digits a shown number holds. Results in named units are the exact
// values of the beam solution, rounded to a chosen number of significant
// figures; in consistent units the engine's own texts stay, and the exact
// value stands beside one that keeps too few of its digits.

#include <QString>

namespace request {

// The number of significant figures results are shown to unless a setting
// says otherwise, and the range a setting may choose from.
inline constexpr int defaultDigits = 4;
inline constexpr int fewestDigits = 3;
inline constexpr int mostDigits = 6;

// v rounded to `digits` significant figures (the exact decimal value of the
// double, ties to even), in the engine's number layout with trailing zeros
// dropped down to one decimal: 5.0, 15.0, 2.679, 0.03592. "0" for zero of
// either sign; "nan", "inf" as the engine writes them.
QString significantText(double v, int digits);

// Whether a number text agrees with the exact value to three significant
// figures: within half a unit of the exact value's third figure. The texts
// that are not numbers ("---") and an exact zero always agree.
bool keepsThreeFigures(const QString& text, double exact);

} // namespace request
