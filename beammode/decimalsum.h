#pragma once

// Exact sums and differences of typed decimal numbers. A support stands at
// the sum of the span lengths before it; adding the lengths as doubles would
// put a support after spans of 0.1 and 0.2 at 0.30000000000000004, just
// beyond a load typed at 0.3. The sums are made on the decimal texts and read
// once, so the place is the double nearest the exact sum.

#include <QString>

#include <optional>
#include <string>

namespace beammode {

// A non-negative decimal: digits times ten to the exponent.
struct Decimal {
    std::string digits = "0"; // ASCII, no leading zeros ("0" for zero)
    int exponent = 0;
    bool operator==(const Decimal&) const = default;
};

// The decimal a typed number stands for: an optional plus sign, digits of
// any script with at most one point, single underscores between digits, an
// optional exponent. None for anything else (a minus sign, inf, nan).
std::optional<Decimal> decimalOf(const QString& text);

// The decimal of a double's shortest text ("0.3", "1e+20").
Decimal decimalOf(double v);

// a + b, and a - b where a >= b; none when the exponents lie so far apart
// that the digits would run to thousands.
std::optional<Decimal> sum(const Decimal& a, const Decimal& b);
std::optional<Decimal> difference(const Decimal& a, const Decimal& b);

// As a person types it: "12", "0.25", "1.5e40" for a far exponent.
QString decimalText(const Decimal& d);

} // namespace beammode
