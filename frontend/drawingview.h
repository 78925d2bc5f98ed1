#pragma once

// What the window's two drawing views share: the room for the four views
// above a one-line strip, the empty view, the pointer's line and the strip
// that reads the pointer or says the drawing is not current.

#include <QPainter>
#include <QRectF>
#include <QString>

class QWidget;

namespace frontend {

// The height of the strip under a drawing.
inline constexpr double readoutHeight = 22;

// The room of the four views in a view of the widget's size.
QRectF drawingRoom(const QWidget& view);

// The beam line with a hint, where there is no beam to draw.
void paintEmptyDrawing(QPainter& painter, const QRectF& room, const QString& hint);

// The line under the pointer, through all four views.
void paintPointerLine(QPainter& painter, const QRectF& room, double column);

// The strip: text in the colour of its state, its short form where the
// whole does not fit (when one is given), any text still too long ending in
// an ellipsis rather than cut.
void paintReadout(
    QPainter& painter, const QWidget& view, bool current, const QString& text, const QString& shortText = {});

} // namespace frontend
