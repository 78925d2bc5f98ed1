#pragma once

// The two kinds of view, drawn by draw() and drawEmpty(). Internal to diagram/.

#include "diagram/diagram.h"
#include "diagram/painting.h"

namespace diagram {

void drawModel(Painting& p, const beam::Solution& s, const Options& options);
Drawn drawDiagram(Painting& p, const beam::Solution& s, View view, const Options& options);

void drawEmptyModel(Painting& p, const QString& hint);
void drawEmptyDiagram(Painting& p, View view, const QString& hint, const Options& options);

} // namespace diagram
