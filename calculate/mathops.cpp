/*
 * Wraps std::pow and std::sqrt; only root throws.
 */
#include "mathops.h"

#include <cmath>

namespace calculate {

double power(double v, double n)
{
    return std::pow(v, n);
}

double root(double v)
{
    // False for NaN and -0.0, so neither throws.
    if (v < 0.0) {
        throw ValueError();
    }
    return std::sqrt(v);
}

} // namespace calculate
