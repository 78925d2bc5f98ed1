/*
 * Draws one view in either of two ways, with a solution or with only a hint. Both take the same
 * path: save the painter's state, prepare the area, wrap painter, area and style in a Painting,
 * branch on the view, then restore.
 */
#include "diagram/diagram.h"

#include "diagram/painting.h"
#include "diagram/views.h"

namespace diagram {

namespace {

void prepare(QPainter& painter, const QRectF& area, const Style& style)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // An invalid background colour leaves whatever the painter already holds under the drawing.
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
    // The model has no quantity of its own and shares the deflection's.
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
        // Only the frame is filled in, so the labels of a model stay empty.
        drawn.frame = drawModel(p, solution, options);
    } else {
        drawn = drawDiagram(p, solution, view, options);
    }
    painter.restore();
    return drawn;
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
