#pragma once

// Beams of every kind the drawing of any beam shows, for its tests, its benchmark and the tool
// that writes their pictures: overhangs, springs, rotational springs, settlements, hinges, each
// kind of load, and two crowded ones.

#include "beam/model.h"

#include <string>
#include <vector>

namespace pictures {

struct AnyBeamCase {
    std::string tag;
    beam::BeamModel model;
};

// Three spans of 6, 8 and 6 under twelve loads of every kind.
beam::BeamModel threeSpansTwelveLoads();
// Ten spans of 4 to 8 and an overhang under fifty loads, with a fixed end, a spring and a
// rotational spring among the pins.
beam::BeamModel tenSpansFiftyLoads();

// The table, the two crowded beams last.
std::vector<AnyBeamCase> anyBeamCases();

} // namespace pictures
