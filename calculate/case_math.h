#pragma once

// Shared by the case sources: the operations their formulas are written in.
// Every formula is evaluated operation for operation in the grouping its
// formula text shows; ^ is power(), SQRT is the checked root().

#include "mathops.h"
#include "number.h"
#include "value.h"
#include "zero_slope.h"

#include <cmath>
#include <string_view>

namespace calculate::casemath {

using calculate::power;
using calculate::r2;
using calculate::r3;
using calculate::root;
using std::abs;

inline const Value intZero = Value::integerZero();

// The largest shear of a beam loaded in one sense between its ends is the
// larger reaction magnitude; the magnitudes are compared so that a negative
// load does not report the smaller end. A tie takes the reaction at A.
inline double largestEndShear(double R1, double R2)
{
    return abs(R1) >= abs(R2) ? abs(-R1) : abs(R2);
}

// Under a point load the shear jumps by W; at the load the larger magnitude of
// its two sides is reported, the one a shear check needs.
inline constexpr std::string_view sxAtPointLoad = "Sx = max{abs(R1), abs(R2)} : [x=L1, either side]";

// Under a couple the moment jumps by Mo; at the couple the larger magnitude of
// its two sides is reported, each from its own region's formula.
inline constexpr std::string_view mxAtCouple = "Mx = max{abs(M(L1-)), abs(M(L1+))}";

// The largest deflection under a partial uniform load lies where the slope,
// not the shear, is zero.
inline constexpr std::string_view dmaxAtZeroSlope = "dmax = dx at zero slope : [x=xm]";

// The dx formula of the region of a partial uniform load that holds x:
// unloaded before L1, loaded up to L1 + L2, unloaded after; at a wall at B
// the deflection is the integer zero.
template <typename Before, typename Loaded, typename After>
Value partialLoadDeflection(
    double x, double L1, double L2, double L, bool wallAtB, Before before, Loaded loaded, After after)
{
    if (x <= L1) {
        return before(x);
    }
    if (wallAtB && x == L) {
        return intZero;
    }
    return x <= L1 + L2 ? loaded(x) : after(x);
}

// The deflection of largest magnitude among the points of zero slope of a
// uniformly loaded beam and its two ends, each evaluated by dxAt, the case's
// own rounded dx formula of the region that holds x; so typing x = xm gives
// dx equal to this value. On equal magnitudes the leftmost zero of the slope
// is kept; an end is taken only when it is strictly larger.
template <typename DxAt> Value largestDeflection(const UniformLoadSlope& slope, double L, DxAt dxAt)
{
    Value best;
    const auto consider = [&](double x) {
        const Value v = dxAt(x);
        if (!best.isSet() || abs(v.number()) > abs(best.number())) {
            best = v;
        }
    };
    for (double x : zeroSlopePositions(slope, L)) {
        consider(x);
    }
    consider(0.0);
    consider(L);
    return best;
}

} // namespace calculate::casemath
