#pragma once

#include <vector>

namespace calculate {

// The slope of a beam under a uniform load w on L1 <= x <= L1 + L2, times EI,
// as the deflection formulas of the distributed-load cases give it:
//   s(x) = w/6 <x-L1>^3 - w/6 <x-L1-L2>^3 - R1/2 x^2 + k1 x + k0
// where <u>^3 is u^3 for u > 0 and 0 otherwise. R1 is the reaction at A and
// k1, k0 the case's constants (the fixed-end moment, the slope constant).
struct UniformLoadSlope {
    double w = 0.0;
    double L1 = 0.0;
    double L2 = 0.0;
    double R1 = 0.0;
    double k1 = 0.0;
    double k0 = 0.0;
};

// Every x in [0, L] where s(x) is zero, found region by region (unloaded at A,
// loaded, unloaded at B). In each region s is a polynomial of degree three at
// most; the zeros of its derivative cut the region into stretches where it is
// monotone, and each sign change is bracketed down to adjacent doubles. A zero
// at a region boundary may be listed twice. Ascending order.
std::vector<double> zeroSlopePositions(const UniformLoadSlope& s, double L);

} // namespace calculate
