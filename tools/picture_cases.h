#pragma once

// The eighteen beam cases of the picture sets, each with the representative geometry
// that its pictures are drawn for, and the place where the case's formula texts put
// each maximum.

#include "tools/beam_curves.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

enum class Diagram { Shear, Moment, Deflection };

struct PictureCase {
    std::string code; // "pf10"
    beamcurves::Support a; // end A, drawn on the left
    beamcurves::Support b; // end B, drawn on the right
    beamcurves::LoadKind kind;
    // fn and fp cases are computed with the nf and pf formulas, so their L1 and x are
    // read from B and their couple is positive clockwise.
    bool mirrored = false;
    double L1 = 0, L2 = 0, L3 = 0; // the case's own lengths
    double loadValue = 0; // W, w or Mo in the case's own positive sense
    double section = 0; // the position x shown in the model picture, in the case's reading

    double span() const { return L1 + L2 + L3; }
    // Converts a position of the case's own reading into the distance from A, and back.
    double fromA(double caseX) const { return mirrored ? span() - caseX : caseX; }
    beamcurves::Beam beam() const;
    beamcurves::Load load() const; // in the A-to-B reading: x from A, couple counter-clockwise
};

// All eighteen cases, in the order of the form state table.
const std::vector<PictureCase>& pictureCases();
const PictureCase* findCase(std::string_view code);

// A place on the beam, as distances from A; a point when from == to.
struct Stretch {
    double from = 0;
    double to = 0;
    bool isPoint() const { return from == to; }
};

// Where the case's formula text puts the maximum of the diagram, for this geometry:
// the formula's own alternatives are decided by the larger magnitude of the mechanics.
// Empty where the diagram is zero throughout.
std::optional<Stretch> maximumPlace(
    const PictureCase& pc, const beamcurves::BeamSolution& solution, Diagram diagram);

// The value of the diagram at x from A, taken from the given side at a jump.
double diagramValue(const beamcurves::BeamSolution& solution, Diagram diagram, double x,
    beamcurves::Side side = beamcurves::Side::Right);

} // namespace pictures
