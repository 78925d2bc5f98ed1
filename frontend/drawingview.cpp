/*
 * Splits a widget into a drawing area and a readout strip along its bottom edge, and paints the
 * parts that go in each. drawingRoom and paintReadout both measure from the widget's own height
 * with readoutHeight, so the area ends where the strip begins. No state is kept between calls, but
 * the pen set here stays on the painter.
 */
#include "frontend/drawingview.h"

#include "diagram/diagram.h"

#include <QWidget>
#include <QtMath>

namespace frontend {

QRectF drawingRoom(const QWidget& view)
{
    return QRectF(view.rect()).adjusted(0, 0, 0, -readoutHeight);
}

void paintEmptyDrawing(QPainter& painter, const QRectF& room, const QString& hint)
{
    diagram::Options o;
    o.style = diagram::Style::forSize(QSizeF(room.width(), room.height() / 4));
    diagram::drawEmpty(painter, QRectF(room.topLeft(), QSizeF(room.width(), room.height() / 4)),
        diagram::View::Model, hint, o);
}

void paintPointerLine(QPainter& painter, const QRectF& room, double column)
{
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawLine(QPointF(column, room.top()), QPointF(column, room.bottom()));
}

void paintReadout(
    QPainter& painter, const QWidget& view, bool current, const QString& text, const QString& shortText)
{
    // Under the drawing, apart from every label of it.
    const QRectF line(8, view.height() - readoutHeight, view.width() - 16, readoutHeight);
    painter.setPen(current ? QColor(0x33, 0x33, 0x33) : QColor(0xc6, 0x28, 0x28));
    QString fitted = text;
    // In a 300 pixel wide view the line has 284: a 290 pixel text gives way to shortText, which is
    // elided only if it is too wide as well.
    if (!shortText.isEmpty() && painter.fontMetrics().horizontalAdvance(text) > line.width()) {
        fitted = shortText;
    }
    fitted = painter.fontMetrics().elidedText(fitted, Qt::ElideRight, qFloor(line.width()));
    painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, fitted);
}

} // namespace frontend
