#pragma once

// The two kinds of view, drawn by draw() and drawEmpty(). Internal to diagram/.

#include "diagram/diagram.h"
#include "diagram/painting.h"

namespace diagram {

// The model's frame is the beam line: px() gives the column of a place on the beam. A beam
// that has no more to show than its two ends, pinned or fixed, and point, uniform and couple
// loads is drawn as the two-end beam unless the options ask for any beam's drawing.
Drawn drawModel(Painting& p, const beam::Solution& s, const Options& options);
Drawn drawAnyModel(Painting& p, const beam::Solution& s, const Options& options);
bool showsAsTwoEndBeam(const beam::Solution& s);
Drawn drawDiagram(Painting& p, const beam::Solution& s, View view, const Options& options);

void drawEmptyModel(Painting& p, const QString& hint);
void drawEmptyDiagram(Painting& p, View view, const QString& hint, const Options& options);

} // namespace diagram
