#pragma once

#include <QString>

#include <optional>

namespace request {

// Reads a field's text as a double. Accepted, after trimming white space: an
// optional sign, then decimal digits of any script with at most one point and
// an optional exponent (single underscores may stand between digits), or inf,
// infinity, nan in any case. The nearest double is returned, with overflow
// giving infinity and underflow zero, each with its sign. Anything else is a
// format error, given as nullopt. exponentShift multiplies the typed decimal
// value by a power of ten before it is read, so "2.675" with a shift of 3 is
// the double nearest 2675 (a length typed in m, read in mm).
std::optional<double> parseNumber(const QString& text, int exponentShift = 0);

} // namespace request
