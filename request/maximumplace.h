#pragma once

#include "beam/beam.h"
#include "request/beamcase.h"
#include "request/record.h"
#include "request/unitset.h"

#include <array>
#include <optional>

namespace request {

// The extreme a record's maximum stands for: the one of the larger magnitude
// or, for the deflection, where the two senses are as large as each other
// within the engine's rounding (a symmetric beam), the one of the sense the
// engine gave (its dmax, in the engine's units).
const beam::Extreme& shownExtreme(
    const beam::Solution& solution, beam::Quantity q, std::optional<double> engineDeflection = std::nullopt);

// Where that extreme lies, in the record's reading; none where the quantity
// is zero.
std::optional<MaximumPlace> maximumPlace(const BeamCase& beamCase, const beam::Solution& solution,
    const Units& units, beam::Quantity q, std::optional<double> engineDeflection = std::nullopt);

// The places of the largest shear, moment and deflection of a successful
// record, in that order: those the request found, or found here for a record
// made otherwise; none for a refused record or a beam the exact solution
// cannot hold.
std::optional<MaximumPlaces> maximumPlaces(const CalcRecord& record);

} // namespace request
