#pragma once

#include "beam/solution.h"
#include "request/beamcase.h"
#include "request/record.h"

#include <array>
#include <optional>

namespace request {

// The twelve results of a successful record as the exact beam solution gives
// them, in the engine's units and in the record's reading: R1 and R2 signed
// (R1 at B in a mirrored case), the shear and moment at x and their maxima as
// magnitudes (the larger side at a jump), the deflections signed, the
// stresses over Aw and Z. A value within the solve's rounding of zero is zero.
struct ExactResults {
    std::array<std::optional<double>, 12> values; // none where the record shows "---"
    MaximumPlaces places; // of the largest shear, moment and deflection

    const std::optional<double>& operator[](Quantity q) const { return values[static_cast<std::size_t>(q)]; }
};

// From the solution of the record's beam, read as the record reads it; none
// where the solution gives no value (it throws).
std::optional<ExactResults> exactResults(
    const CalcRecord& record, const BeamCase& reading, const beam::Solution& solution);

} // namespace request
