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

} // namespace calculate::casemath
