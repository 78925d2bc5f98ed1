#pragma once

#include "beam/beam.h"
#include "request/beamcase.h"
#include "request/record.h"
#include "request/unitset.h"

#include <array>
#include <optional>

namespace request {

// Where the largest value of a quantity lies along the beam, in the record's
// reading (from B in a mirrored case) and in the entered length unit.
struct MaximumPlace {
    double from = 0;
    double to = 0; // from at a point, larger along a stretch
    bool stretch = false;
    double span = 0; // L in the entered unit: the scale the places are written to
};

// None where the quantity is zero.
std::optional<MaximumPlace> maximumPlace(
    const BeamCase& beamCase, const beam::Solution& solution, const Units& units, beam::Quantity q);

// The places of the largest shear, moment and deflection of a successful
// record, in that order; none for a refused record or a beam the exact
// solution cannot hold.
using MaximumPlaces = std::array<std::optional<MaximumPlace>, 3>;
std::optional<MaximumPlaces> maximumPlaces(const CalcRecord& record);

} // namespace request
