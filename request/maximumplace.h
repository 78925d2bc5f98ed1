#pragma once

#include "beam/beam.h"
#include "request/beamcase.h"
#include "request/record.h"
#include "request/unitset.h"

#include <array>
#include <optional>

namespace request {

// None where the quantity is zero.
std::optional<MaximumPlace> maximumPlace(
    const BeamCase& beamCase, const beam::Solution& solution, const Units& units, beam::Quantity q);

// The places of the largest shear, moment and deflection of a successful
// record, in that order: those the request found, or found here for a record
// made otherwise; none for a refused record or a beam the exact solution
// cannot hold.
std::optional<MaximumPlaces> maximumPlaces(const CalcRecord& record);

} // namespace request
