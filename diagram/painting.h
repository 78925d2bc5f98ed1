#pragma once

// The drawing primitives shared by the model and the diagrams: text in the style's fonts,
// arrows, dimension lines, supports and the columns of the beam. Internal to diagram/.

#include "beam/model.h"
#include "diagram/style.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace diagram {

enum class TextSize { Label, Marker, Note };
enum class Align { Left, Centre, Right };

class Painting {
public:
    Painting(QPainter& painter, const QRectF& area, const Style& style);

    QPainter& painter() { return m_p; }
    const Style& style() const { return m_style; }
    const QRectF& area() const { return m_area; }
    double u(double length) const { return length * m_style.unit; }

    // The beam runs between the same two columns in the model and in every diagram of the
    // same area, so that they line up when shown one above the other.
    double beamLeft() const { return m_columns ? m_columns->first : m_area.left() + u(60); }
    double beamRight() const { return m_columns ? m_columns->second : m_area.right() - u(60); }
    // Puts the beam between these columns instead: a drawing in a finer style that lines up
    // with the others of its area.
    void setColumns(double left, double right) { m_columns.emplace(left, right); }

    QPen solidPen(const QColor& colour, double width) const;
    double textWidth(const QString& text, TextSize size) const;
    double capHeight(TextSize size) const;
    // The box of a text with its baseline at baseline: its cap height and a little room.
    QRectF textBox(const QString& text, double x, double baseline, Align align, TextSize size) const;
    // Draws text with its baseline at baseline; x is its left end, middle or right end.
    QRectF text(
        const QString& text, double x, double baseline, Align align, TextSize size, const QColor& colour);
    // Draws text in the box textBox gave for it.
    void textIn(const QString& text, const QRectF& box, TextSize size, const QColor& colour);

    void arrowHead(QPointF tip, QPointF direction, const QColor& colour, double length, double halfWidth);
    void arrow(QPointF tail, QPointF tip, const QColor& colour, double width, double headLength,
        double headHalfWidth);
    // A horizontal dimension from x1 to x2 at height y, with arrow heads at both ends.
    void dimensionLine(double x1, double x2, double y);
    void extensionLine(double x, double y1, double y2);
    // The letters A and B beside the ends of a line at y; their boxes, for labels to avoid.
    std::array<QRectF, 2> endLetters(double y);
    // The support symbol at one end of a beam at beamY: nothing for a free end, a triangle on
    // a hatched base line for a pin, a hatched wall for a fixed end. outward is -1 at A, +1 at B.
    void support(beam::Support support, double x, double beamY, double outward);
    // A thin dashed line; dash and gap in line widths, as Qt counts them.
    void dashedLine(QPointF from, QPointF to, const QColor& colour, double dash, double gap);

private:
    const QFont& font(TextSize size) const { return m_fonts[static_cast<int>(size)]; }
    const QFontMetricsF& metrics(TextSize size) const { return m_metrics[static_cast<int>(size)]; }

    QPainter& m_p;
    QRectF m_area;
    const Style& m_style;
    std::array<QFont, 3> m_fonts;
    std::array<QFontMetricsF, 3> m_metrics;
    std::optional<std::pair<double, double>> m_columns;
};

} // namespace diagram
