#pragma once

#include "request/beamcase.h"
#include "request/beamrequest.h"
#include "request/calcrequest.h"
#include "request/record.h"

#include <optional>

namespace request {

// The form's calculation as the window, the command line and the report read
// it: the case engine's record as `table` (its twelve results with their
// formula texts, or its refusal), and for a record with results the beam it
// stands for, built and solved once: the exact values, the places of the
// maxima, the drawing and the report all read that one solution.
struct FormAnalysis {
    CalcRecord table;
    // How the record reads its beam: x from B where the case is mirrored.
    std::optional<BeamCase> reading;
    // The beam as the beam library takes it, x from A, in the engine's newtons
    // and millimetres, with the record's display units; none for a refusal
    // or a beam the exact solution cannot hold.
    std::optional<Analysis> beam;
};

// Parses, checks and runs the form as runCalculateRequest does, and solves
// its beam once.
FormAnalysis analyseForm(const CalcInputs& in, const RequestOptions& options = {});

// Sets reading and beam from the described record in table (none for a
// refusal or a record whose case has no single load).
void solveBeam(FormAnalysis& analysis);

// The analysis of a record made before: its beam solved again, the record
// as it is.
FormAnalysis analyseRecord(const CalcRecord& record);

// The single-load case of a successful record as a beam of the contract, in
// the units it was typed in (a set of units that is no preset gives the
// engine's newtons and millimetres, as "N-mm"): positions from A whatever the
// case's reading (a mirrored case's load at L1 from B stands at L - L1 from
// A, and its couple turns round), E and I apart, the section x as the one
// point asked for. None for a refused record or one without a single load.
std::optional<BeamRequest> beamRequestOf(const CalcRecord& record);

} // namespace request
