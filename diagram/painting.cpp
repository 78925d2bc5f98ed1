/*
 * Draws text, arrows, dimensions and supports through a borrowed QPainter, with lengths scaled by
 * the style's unit. Fonts and their metrics are made once in the constructor, so measuring and
 * drawing use the same ones. text() joins textBox() and textIn(), which can also be called apart
 * when a box has to be placed first; arrow() and dimensionLine() both end in arrowHead(). The
 * primitives set the pen they need and do not restore it, so code that draws on the painter
 * directly must set its own.
 */
#include "diagram/painting.h"

#include <QGuiApplication>
#include <QPolygonF>

#include <cmath>

namespace diagram {

namespace {

QFont styleFont(const Style& style, double size)
{
    QFont font(style.fontFamily.isEmpty() ? QGuiApplication::font().family() : style.fontFamily);
    // QFont accepts no pixel size below 1, which a very small drawing would otherwise ask for. A
    // label of 22 at unit 0.5 gives 11.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * style.unit))));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

// The fonts stand in the order of TextSize, which indexes them, and the metrics are built from
// them, so m_fonts must stay declared before m_metrics. The style is kept by reference and must
// outlive this object.
Painting::Painting(QPainter& painter, const QRectF& area, const Style& style)
    : m_p(painter)
    , m_area(area)
    , m_style(style)
    , m_fonts { styleFont(style, style.labelSize), styleFont(style, style.markerSize),
        styleFont(style, style.noteSize) }
    , m_metrics { QFontMetricsF(m_fonts[0]), QFontMetricsF(m_fonts[1]), QFontMetricsF(m_fonts[2]) }
{
}

// Flat caps end a line exactly at its end point, and mitred joins keep the corners of the support
// triangle sharp.
QPen Painting::solidPen(const QColor& colour, double width) const
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

double Painting::textWidth(const QString& text, TextSize size) const
{
    return metrics(size).horizontalAdvance(text);
}

double Painting::capHeight(TextSize size) const
{
    return metrics(size).capHeight();
}

QRectF Painting::textBox(const QString& text, double x, double baseline, Align align, TextSize size) const
{
    const double width = textWidth(text, size);
    double left = x;
    if (align == Align::Centre) {
        left = x - width / 2;
    } else if (align == Align::Right) {
        left = x - width;
    }
    // textIn() takes off the same room to find the baseline again, so the two must change
    // together. A text 40 wide with cap height 15, centred on 100 at baseline 50, has a box from
    // (78, 33) to (122, 52); textIn() starts it at (80, 50).
    const double room = u(2);
    return QRectF(
        left - room, baseline - capHeight(size) - room, width + 2 * room, capHeight(size) + 2 * room);
}

QRectF Painting::text(
    const QString& text, double x, double baseline, Align align, TextSize size, const QColor& colour)
{
    const QRectF box = textBox(text, x, baseline, align, size);
    textIn(text, box, size, colour);
    return box;
}

void Painting::textIn(const QString& text, const QRectF& box, TextSize size, const QColor& colour)
{
    const double room = u(2);
    m_p.setFont(font(size));
    m_p.setPen(colour);
    m_p.drawText(QPointF(box.left() + room, box.bottom() - room), text);
}

void Painting::arrowHead(
    QPointF tip, QPointF direction, const QColor& colour, double length, double halfWidth)
{
    // The direction may have any length but zero, which would divide by zero.
    const double norm = std::hypot(direction.x(), direction.y());
    const QPointF d(direction.x() / norm, direction.y() / norm);
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * length;
    QPolygonF head;
    head << tip << base + n * halfWidth << base - n * halfWidth;
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(colour);
    m_p.drawPolygon(head);
    m_p.setBrush(Qt::NoBrush);
}

void Painting::arrow(
    QPointF tail, QPointF tip, const QColor& colour, double width, double headLength, double headHalfWidth)
{
    const QPointF d = tip - tail;
    const double norm = std::hypot(d.x(), d.y());
    const QPointF unitDirection(d.x() / norm, d.y() / norm);
    m_p.setPen(solidPen(colour, width));
    // The shaft stops one unit inside the base of the head: no gap shows between them, and its
    // square end does not stick out at the tip.
    m_p.drawLine(tail, tip - unitDirection * (headLength - u(1)));
    arrowHead(tip, d, colour, headLength, headHalfWidth);
}

// Takes x1 as the left end: the heads point outward from there. The line is drawn 6 units short at
// both ends, beneath heads of 10.
void Painting::dimensionLine(double x1, double x2, double y)
{
    m_p.setPen(solidPen(m_style.dim, u(m_style.thinWeight)));
    m_p.drawLine(QPointF(x1 + u(6), y), QPointF(x2 - u(6), y));
    arrowHead(QPointF(x1, y), QPointF(-1, 0), m_style.dim, u(10), u(4.5));
    arrowHead(QPointF(x2, y), QPointF(1, 0), m_style.dim, u(10), u(4.5));
}

void Painting::extensionLine(double x, double y1, double y2)
{
    m_p.setPen(solidPen(m_style.dim, u(m_style.thinWeight)));
    m_p.drawLine(QPointF(x, y1), QPointF(x, y2));
}

std::array<QRectF, 2> Painting::endLetters(double y)
{
    // Half a cap height below y, so that the middle of the letters is level with the line.
    const double centre = y + capHeight(TextSize::Label) / 2;
    return { text("A", beamLeft() - u(22), centre, Align::Right, TextSize::Label, m_style.ink),
        text("B", beamRight() + u(22), centre, Align::Left, TextSize::Label, m_style.ink) };
}

void Painting::support(beam::Support support, double x, double beamY, double outward)
{
    const Style& s = m_style;
    switch (support) {
    case beam::Support::Free:
        return;
    case beam::Support::Pin: {
        const double top = beamY + u(4);
        QPolygonF triangle;
        triangle << QPointF(x, top) << QPointF(x - u(16), top + u(28)) << QPointF(x + u(16), top + u(28));
        m_p.setPen(solidPen(s.ink, u(s.lineWeight)));
        // The white fill covers whatever was drawn there before, such as a section line close to
        // the support.
        m_p.setBrush(Qt::white);
        m_p.drawPolygon(triangle);
        m_p.setBrush(Qt::NoBrush);
        const double base = top + u(33);
        m_p.drawLine(QPointF(x - u(24), base), QPointF(x + u(24), base));
        m_p.setPen(solidPen(s.ink, u(s.thinWeight)));
        for (int i = 0; i < 6; ++i) {
            // Six strokes start from 18 units left to 22 right of x and lean 7 to the left, which
            // spans the base line of 24 to each side.
            const double hx = x - u(18) + u(8) * i;
            m_p.drawLine(QPointF(hx, base + u(1)), QPointF(hx - u(7), base + u(9)));
        }
        return;
    }
    case beam::Support::Fixed: {
        const double top = beamY - u(38);
        const double bottom = beamY + u(38);
        m_p.setPen(solidPen(s.ink, u(3)));
        m_p.drawLine(QPointF(x, top), QPointF(x, bottom));
        m_p.setPen(solidPen(s.ink, u(s.thinWeight)));
        // The strokes start at -36, -26 and so on to 34 units from the axis, eight in all; the
        // sign of outward turns them away from the beam.
        for (double y = top + u(2); y < bottom; y += u(10)) {
            m_p.drawLine(QPointF(x, y), QPointF(x + outward * u(12), y + u(11)));
        }
        return;
    }
    }
}

void Painting::dashedLine(QPointF from, QPointF to, const QColor& colour, double dash, double gap)
{
    QPen pen(colour, u(m_style.thinWeight), Qt::DashLine);
    pen.setDashPattern({ dash, gap });
    m_p.setPen(pen);
    m_p.drawLine(from, to);
}

} // namespace diagram
