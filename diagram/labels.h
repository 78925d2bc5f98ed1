#pragma once

// The labels a diagram considers, in the order of their importance, with their values and
// texts; where they go is left to the drawing. Internal to diagram/.

#include "diagram/diagram.h"

#include <vector>

namespace diagram {

std::vector<Label> diagramLabels(const beam::Solution& s, View view, const Options& options);

} // namespace diagram
