#pragma once

// The beam cases of the picture sets (the cases of the engine's catalogue that have one), each
// with the representative geometry that its pictures are drawn for.

#include "beam/model.h"

#include <string>
#include <string_view>
#include <vector>

namespace pictures {

struct PictureCase {
    std::string code; // "pf10"
    std::string folder; // of its pictures under image/
    beam::Support a; // end A, drawn on the left
    beam::Support b; // end B, drawn on the right
    beam::LoadKind kind;
    // fn and fp cases are computed with the nf and pf formulas, so their L1 and x are read
    // from B and their couple is positive clockwise.
    bool mirrored = false;
    double L1 = 0, L2 = 0, L3 = 0; // the case's own lengths
    double loadValue = 0; // W, w or Mo in the case's own positive sense
    double section = 0; // the position x shown in the model picture, in the case's reading

    double span() const { return L1 + L2 + L3; }
    // Converts a position of the case's own reading into the distance from A, and back.
    double fromA(double caseX) const { return mirrored ? span() - caseX : caseX; }
    beam::Beam beam() const;
    beam::Load load() const; // in the A-to-B reading: x from A, couple counter-clockwise
};

// The eighteen cases, in the order of the catalogue.
const std::vector<PictureCase>& pictureCases();
// The case whose pictures lie in folder, or nullptr.
const PictureCase* findCase(std::string_view folder);

} // namespace pictures
