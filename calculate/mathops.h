#pragma once

#include <stdexcept>

namespace calculate {

// The engine's one exception: the square root of a negative number in a case
// formula. The record it interrupts is incomplete and must not be read.
class ValueError : public std::domain_error {
public:
    ValueError()
        : std::domain_error("square root of a negative number")
    {
    }
};

// v^n as the C library's pow gives it. Kept out of line and compiled without
// the compiler's pow folding, so pow(v, 2.0) is never rewritten as v * v.
double power(double v, double n);

// The correctly rounded square root; a negative argument throws ValueError,
// while NaN and -0.0 pass through as std::sqrt gives them.
double root(double v);

} // namespace calculate
