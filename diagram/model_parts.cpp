/*
 * Paints the fixed parts of a beam model: the bar, the section dimension and the load symbols.
 * ModelLayout turns places on the beam into painter columns, and Painting::u scales the style's
 * lengths. The load functions paint a symbol but return the box of its name unpainted, so that the
 * caller can move names apart once the symbols are known; drawSection paints its text itself and
 * returns the box to keep clear. They share one QPainter, whose pen and brush carry over from call
 * to call, so a function that fills a shape clears the brush afterwards.
 */
#include "diagram/model_parts.h"

#include "diagram/number_text.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace diagram {

QString linearLoadText(double w1, double w2)
{
    const double size = std::max(std::abs(w1), std::abs(w2));
    // A zero end counts as one sense: 0 and −4 pass the test and read "0 – 4". Both numbers are
    // rounded against the larger magnitude, so they show the same precision.
    if (w1 * w2 >= 0) {
        return numberText(std::abs(w1), size) + QString::fromUtf8(" \u2013 ")
            + numberText(std::abs(w2), size);
    }
    // Both signs: a dash before a minus would read as a double minus.
    return numberText(w1, size) + " to " + numberText(w2, size);
}

void drawBeam(Painting& p, double beamY)
{
    QPainter& g = p.painter();
    g.setPen(Qt::NoPen);
    g.setBrush(p.style().ink);
    // The bar reaches 4 units either side of beamY; beamTop() lies 5 above it, so arrow tips stop
    // a unit short of the ink.
    g.drawRect(QRectF(p.beamLeft(), beamY - p.u(4), p.beamRight() - p.beamLeft(), p.u(8)));
    // drawCouple strokes its arc without setting a brush, so a brush left here would fill the arc.
    g.setBrush(Qt::NoBrush);
}

QRectF drawSection(Painting& p, const ModelLayout& at, const beam::Solution& s, const Options& o)
{
    // Written as a negated range so that a NaN section is refused too. The null box returned tells
    // drawLoads that there is no text to avoid.
    if (!o.section || !(*o.section >= 0 && *o.section <= s.length())) {
        return {};
    }
    const Style& st = p.style();
    const double section = at.px(*o.section);
    const double origin = o.sectionFromB ? p.beamRight() : p.beamLeft();
    p.dashedLine(QPointF(section, at.top() + p.u(28)), QPointF(section, at.beamY() + p.u(26)), st.dim, 4, 3);
    p.extensionLine(origin, at.top() + p.u(28), at.beamY() - p.u(40));
    const double y = at.top() + p.u(40);
    // A section at its own origin has no length to dimension; its text is still drawn.
    if (section != origin) {
        p.dimensionLine(std::min(origin, section), std::max(origin, section), y);
    }
    // On a beam of length 10 a section at 3 reads 7 when measured from B.
    const double distance = o.sectionFromB ? s.length() - *o.section : *o.section;
    const QString symbol =
        o.names.section.isEmpty() ? "x = " + numberText(distance, s.length()) : o.names.section;
    const QString& note = o.names.sectionNote;
    const double width = p.textWidth(symbol, TextSize::Label) + p.textWidth(note, TextSize::Note);
    // Symbol and note are centred as one text: between columns 100 and 400, with a joint width of
    // 60, the symbol starts at 220 and the note follows where it ends.
    const double left = (origin + section) / 2 - width / 2;
    QRectF box = p.text(symbol, left, y - p.u(8), Align::Left, TextSize::Label, st.ink);
    if (!note.isEmpty()) {
        box |= p.text(note, left + p.textWidth(symbol, TextSize::Label), y - p.u(8), Align::Left,
            TextSize::Note, st.dim);
    }
    return box;
}

LoadDrawn drawPointLoad(
    Painting& p, const ModelLayout& at, double x, bool down, const QString& name, double length)
{
    const QColor& colour = p.style().load;
    const QPointF high(at.px(x), at.beamY() - p.u(length));
    const QPointF low(at.px(x), at.beamTop());
    // Both senses use the same two points and swap tail and tip, so the box below holds for
    // either, given a length above 5 units.
    p.arrow(down ? high : low, down ? low : high, colour, p.u(3), p.u(16), p.u(7));
    return { QRectF(QPointF(high.x() - p.u(7), high.y()), QPointF(low.x() + p.u(7), low.y())),
        p.textBox(name, at.px(x) + p.u(10), at.beamY() - p.u(58), Align::Left, TextSize::Label) };
}

LoadDrawn drawUniformLoad(Painting& p, const ModelLayout& at, double from, double to, bool down,
    const QString& name, double height, double lift)
{
    const QColor& colour = p.style().load;
    const double x1 = at.px(from);
    const double x2 = at.px(to);
    // The lift raises the top line and the base alike, so the arrows keep their length: height
    // less the 5 units up to beamTop().
    const double rowTop = at.beamY() - p.u(height + lift);
    const double base = at.beamTop() - p.u(lift);
    p.painter().setPen(p.solidPen(colour, p.u(p.style().lineWeight)));
    p.painter().drawLine(QPointF(x1, rowTop), QPointF(x2, rowTop));
    // Arrows stand about 26 units apart, with at least three of them. A band 200 units wide gives
    // 7.69, rounded to 8 gaps of 25 and so 9 arrows; dividing the width evenly puts one exactly at
    // each end.
    const int gaps = std::max(2, static_cast<int>(std::lround((x2 - x1) / p.u(26))));
    for (int i = 0; i <= gaps; ++i) {
        const double x = x1 + (x2 - x1) * i / gaps;
        const QPointF row(x, rowTop);
        const QPointF beam(x, base);
        p.arrow(down ? row : beam, down ? beam : row, colour, p.u(p.style().thinWeight), p.u(11), p.u(5));
    }
    return { QRectF(QPointF(x1 - p.u(5), rowTop - p.u(2)), QPointF(x2 + p.u(5), base)),
        p.textBox(name, (x1 + x2) / 2, rowTop - p.u(10), Align::Centre, TextSize::Label) };
}

LoadDrawn drawLinearLoad(Painting& p, const ModelLayout& at, double from, double to, double height1,
    double height2, const QString& name, double lift)
{
    const QColor& colour = p.style().load;
    const double x1 = at.px(from);
    const double x2 = at.px(to);
    const double base = at.beamTop() - p.u(lift);
    // The top line over the beam, through the beam where the load changes its sense.
    QPolygonF top;
    // Heights count from the base here, not from beamY as in drawUniformLoad. Their sign turns the
    // arrows only; both senses stand above the beam.
    top << QPointF(x1, base - p.u(std::abs(height1)));
    if (height1 * height2 < 0) {
        // Linear interpolation to zero height: 30 and −20 cross at 30 / 50, or 0.6 of the way. The
        // signs differ here, so the divisor cannot be zero.
        top << QPointF(x1 + (x2 - x1) * height1 / (height1 - height2), base);
    }
    top << QPointF(x2, base - p.u(std::abs(height2)));
    p.painter().setPen(p.solidPen(colour, p.u(p.style().lineWeight)));
    p.painter().drawPolyline(top);
    const double headLength = p.u(11);
    const int gaps = std::max(2, static_cast<int>(std::lround((x2 - x1) / p.u(26))));
    for (int i = 0; i <= gaps; ++i) {
        const double t = double(i) / gaps;
        const double h = height1 + (height2 - height1) * t;
        // An arrow shorter than its head would be a smudge; the top line says the rest.
        if (p.u(std::abs(h)) < headLength + p.u(2)) {
            continue;
        }
        const QPointF row(x1 + (x2 - x1) * t, base - p.u(std::abs(h)));
        const QPointF beam(row.x(), base);
        p.arrow(
            h > 0 ? row : beam, h > 0 ? beam : row, colour, p.u(p.style().thinWeight), headLength, p.u(5));
    }
    const double highest = base - p.u(std::max(std::abs(height1), std::abs(height2)));
    const double nameX = std::abs(height1) >= std::abs(height2) ? x1 : x2;
    // The name stands over the higher end, from's on a tie, but is held to the middle half of the
    // band: between columns 100 and 300 it is centred no further out than 150 or 250. std::clamp
    // needs ordered bounds, so from must not exceed to.
    return { QRectF(QPointF(x1 - p.u(5), highest - p.u(2)), QPointF(x2 + p.u(5), base)),
        p.textBox(name, std::clamp(nameX, x1 + (x2 - x1) / 4, x2 - (x2 - x1) / 4), highest - p.u(10),
            Align::Centre, TextSize::Label) };
}

LoadDrawn drawCouple(Painting& p, const ModelLayout& at, double x, bool counterClockwise, const QString& name)
{
    const QColor& colour = p.style().load;
    QPainter& g = p.painter();
    const double cx = at.px(x);
    const double cy = at.beamY();
    const double r = p.u(30);
    const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    // The arc opens downward; Qt's angles turn counter-clockwise on the screen.
    const double startDeg = -35;
    // From −35 the arc runs over the top to 215 degrees, which leaves a gap of 110 degrees centred
    // below the beam.
    const double sweepDeg = 250;
    QPainterPath arc;
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, sweepDeg);
    g.setPen(p.solidPen(colour, p.u(3)));
    g.drawPath(arc);
    // The head sits where the turn ends: at 215 degrees, lower left, for counter-clockwise, and at
    // −35, lower right, for clockwise.
    const double endDeg = counterClockwise ? startDeg + sweepDeg : startDeg;
    const double t = endDeg * std::numbers::pi / 180;
    const QPointF tip(cx + r * std::cos(t), cy - r * std::sin(t));
    // Tangent of the counter-clockwise turn, in screen coordinates (y down).
    const QPointF ccw(-std::sin(t), -std::cos(t));
    const QPointF along = counterClockwise ? ccw : -ccw;
    // The tip is pushed 4 units past the arc's end along the tangent, so the head extends beyond
    // the stroke.
    p.arrowHead(tip + along * p.u(4), along, colour, p.u(15), p.u(7));
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QPointF(cx, cy), p.u(5), p.u(5));
    g.setBrush(Qt::NoBrush);
    return { box.adjusted(-p.u(4), -p.u(4), p.u(4), p.u(4)),
        p.textBox(name, cx, cy - r - p.u(10), Align::Centre, TextSize::Label) };
}

} // namespace diagram
