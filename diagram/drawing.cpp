/*
 * Turns a beam solution into a picture, and a pointer position back into beam values. Both drawing
 * functions save the painter, prepare it, hand a Painting to the model or diagram routine and
 * restore the painter, so the render hints set here do not leak to the caller. The frame in the
 * Drawn that draw returns is what readingAt needs to turn a column into x.
 */
#include "diagram/diagram.h"

#include "diagram/painting.h"
#include "diagram/views.h"

#include <algorithm>
#include <cmath>

namespace diagram {

namespace {

void prepare(QPainter& painter, const QRectF& area, const Style& style)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // With an invalid colour nothing is filled, and what the painter already shows in area stays.
    if (style.background.isValid()) {
        painter.fillRect(area, style.background);
    }
}

} // namespace

beam::Quantity quantityOf(View view)
{
    switch (view) {
    case View::Shear:
        return beam::Quantity::Shear;
    case View::Moment:
        return beam::Quantity::Moment;
    // The model shares the deflection's answer, so every view yields a quantity.
    case View::Model:
    case View::Deflection:
        break;
    }
    return beam::Quantity::Deflection;
}

Drawn draw(
    QPainter& painter, const QRectF& area, const beam::Solution& solution, View view, const Options& options)
{
    painter.save();
    prepare(painter, area, options.style);
    Painting p(painter, area, options.style);
    Drawn drawn;
    if (view == View::Model) {
        drawn = drawModel(p, solution, options);
    } else {
        drawn = drawDiagram(p, solution, view, options);
    }
    painter.restore();
    return drawn;
}

std::optional<Reading> readingAt(const Frame& frame, const beam::Solution& s, QPointF point, double snap)
{
    const QRectF& plot = frame.plot();
    // A default Frame has width zero and stops here, before xAt would divide by it.
    if (!(plot.width() > 0) || point.x() < plot.left() - snap || point.x() > plot.right() + snap) {
        return std::nullopt;
    }
    // A pointer up to snap outside the beam gives x below 0 or above the length, so it is clamped
    // to the end.
    double x = std::clamp(frame.xAt(point.x()), 0.0, s.length());
    // The nearest place where pieces meet, if it lies within snap.
    double nearest = snap;
    // Distances are in painter units, not beam lengths. With snap 4 and places 3 and 2 away, the
    // first lowers nearest to 3 and the second then wins; on a tie the later one does.
    const auto consider = [&](double at) {
        const double distance = std::abs(frame.px(at) - point.x());
        if (distance <= nearest) {
            nearest = distance;
            x = at;
        }
    };
    const auto& pieces = s.pieces();
    for (const beam::Piece& piece : pieces) {
        consider(piece.from);
    }
    // The loop offers only the starts of pieces, so the last one's end is added.
    if (!pieces.empty()) {
        consider(pieces.back().to);
    }
    using beam::Quantity;
    using beam::Side;
    Reading r;
    r.x = x;
    r.shearLeft = s.value(Quantity::Shear, x, Side::Left);
    r.shearRight = s.value(Quantity::Shear, x, Side::Right);
    r.momentLeft = s.value(Quantity::Moment, x, Side::Left);
    r.momentRight = s.value(Quantity::Moment, x, Side::Right);
    r.slopeLeft = s.value(Quantity::Slope, x, Side::Left);
    r.slopeRight = s.value(Quantity::Slope, x, Side::Right);
    r.deflection = s.value(Quantity::Deflection, x);
    return r;
}

void drawEmpty(QPainter& painter, const QRectF& area, View view, const QString& hint, const Options& options)
{
    painter.save();
    prepare(painter, area, options.style);
    Painting p(painter, area, options.style);
    if (view == View::Model) {
        drawEmptyModel(p, hint);
    } else {
        drawEmptyDiagram(p, view, hint, options);
    }
    painter.restore();
}

} // namespace diagram
