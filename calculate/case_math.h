#pragma once

// Shared by the case sources: the operations their formulas are written in.
// Every formula is evaluated operation for operation in the grouping its
// formula text shows; ^ is power(), SQRT is the checked root().

#include "mathops.h"
#include "value.h"

#include <cmath>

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

} // namespace calculate::casemath
