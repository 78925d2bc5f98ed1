#pragma once

#include "beam/beam.h"
#include "request/record.h"

#include <optional>

namespace request {

// The beam of a successful record as the exact solution takes it: x from A,
// loads downward, the couple counter-clockwise. A mirrored case (A fixed,
// B free or pinned) has its L1 and x read from B and its couple turning the
// other way; they are turned round here.
struct BeamCase {
    beam::Beam beam;
    beam::Load load;
    double sectionFromA = 0; // the record's x
    bool mirrored = false;

    // A position from A in the record's own reading, and back.
    double reading(double fromA) const { return mirrored ? beam.length - fromA : fromA; }
};

// None for a refused record or one whose case has no single load.
std::optional<BeamCase> beamCaseOf(const CalcRecord& record);

} // namespace request
