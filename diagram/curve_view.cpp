// The shear, moment and deflection diagrams: the curve over the beam's columns, shaded to its
// base line, the signs of its lobes, and the labels placed clear of each other.

#include "diagram/label_placement.h"
#include "diagram/labels.h"
#include "diagram/views.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace diagram {

namespace {

using beam::Quantity;
using beam::Side;
using beam::Solution;

struct ViewLook {
    QString title;
    QString convention;
    QString symbol;
    QColor stroke;
    QColor fill;
    bool positiveDown; // the deflection is drawn downward, as the beam moves
};

ViewLook lookOf(View view, const Style& s)
{
    switch (view) {
    case View::Shear:
        return { "Shear force V", "V: sum of the upward forces left of the section; + up", "V", s.shearStroke,
            s.shearFill, false };
    case View::Moment:
        return { "Bending moment M", "M: sagging positive; + up", "M", s.momentStroke, s.momentFill, false };
    case View::Deflection:
    case View::Model:
        break;
    }
    return { "Deflection v", "v: downward positive, drawn downward", "v", s.deflectionStroke,
        s.deflectionFill, true };
}

QRectF plotOf(const Painting& p)
{
    const QRectF& a = p.area();
    // An area too low for the title and the note keeps the curve on its middle line.
    const double top = std::min(a.top() + p.u(64), a.center().y());
    const double bottom = std::max(a.bottom() - p.u(64), a.center().y());
    return QRectF(QPointF(p.beamLeft(), top), QPointF(p.beamRight(), bottom));
}

struct Sample {
    double x; // from A
    double value;
};

// Every piece from its start to its end, so that a jump between pieces is a vertical step;
// straight pieces by their ends, curved ones every step or less (a few pixels: the chord
// of these smooth curves then lies well within a tenth of a pixel of them).
std::vector<Sample> sampleCurve(const Solution& s, Quantity q, const Frame& f, double step)
{
    std::vector<Sample> samples;
    for (const beam::Piece& piece : s.pieces()) {
        const beam::Polynomial& poly = piece.of(q);
        const double h = piece.to - piece.from;
        const int n = poly.degree() <= 1
            ? 1
            : std::max(2, static_cast<int>(std::ceil((f.px(piece.to) - f.px(piece.from)) / step)));
        for (int k = 0; k <= n; ++k) {
            const double u = k == n ? h : h * k / n;
            samples.push_back({ piece.from + u, poly(u) });
        }
    }
    return samples;
}

// The base line with ticks at the ends and the letters A and B; their boxes, for labels.
std::array<QRectF, 2> drawBaseLine(Painting& p, double y)
{
    QPainter& g = p.painter();
    g.setPen(p.solidPen(p.style().ink, p.u(p.style().thinWeight)));
    g.drawLine(QPointF(p.beamLeft(), y), QPointF(p.beamRight(), y));
    g.drawLine(QPointF(p.beamLeft(), y - p.u(7)), QPointF(p.beamLeft(), y + p.u(7)));
    g.drawLine(QPointF(p.beamRight(), y - p.u(7)), QPointF(p.beamRight(), y + p.u(7)));
    return p.endLetters(y);
}

std::vector<QRectF> drawTitleAndNote(Painting& p, const ViewLook& look, const Options& o)
{
    std::vector<QRectF> boxes;
    const QRectF& a = p.area();
    if (o.titles) {
        boxes.push_back(p.text(
            look.title, a.left() + p.u(16), a.top() + p.u(32), Align::Left, TextSize::Label, p.style().ink));
    }
    if (o.conventions && !look.convention.isEmpty()) {
        boxes.push_back(p.text(look.convention, a.left() + p.u(16), a.bottom() - p.u(12), Align::Left,
            TextSize::Note, p.style().dim));
    }
    return boxes;
}

QPolygonF curveOf(const Frame& f, const std::vector<Sample>& samples)
{
    QPolygonF curve;
    curve.reserve(static_cast<qsizetype>(samples.size()));
    for (const Sample& s : samples) {
        curve << f.at(s.x, s.value);
    }
    return curve;
}

// Points along a polyline no further apart than step, for labels to keep off it.
std::vector<QPointF> pointsAlong(const QPolygonF& line, double step)
{
    std::vector<QPointF> points;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (i > 0) {
            const QPointF d = line[i] - line[i - 1];
            const int n = static_cast<int>(std::ceil(std::hypot(d.x(), d.y()) / step));
            for (int k = 1; k < n; ++k) {
                points.push_back(line[i - 1] + d * (double(k) / n));
            }
        }
        points.push_back(line[i]);
    }
    return points;
}

void shadeCurve(Painting& p, const Frame& f, const QPolygonF& curve, const ViewLook& look)
{
    QPolygonF area = curve;
    area.prepend(QPointF(curve.front().x(), f.base()));
    area.append(QPointF(curve.back().x(), f.base()));
    QPainter& g = p.painter();
    g.setPen(Qt::NoPen);
    g.setBrush(look.fill);
    g.drawPolygon(area);
    g.setBrush(Qt::NoBrush);
}

void strokeCurve(Painting& p, const QPolygonF& curve, const ViewLook& look)
{
    QPen pen(look.stroke, p.u(p.style().curveWeight));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.painter().setPen(pen);
    p.painter().drawPolyline(curve);
}

// The candidate places of a label's box around its anchor: away from the base line first,
// then beside the point, then towards the base line. The two sides of a jump keep to their
// own side of it.
std::vector<QRectF> candidatePlaces(
    const Painting& p, const Frame& f, const Label& l, QSizeF box, bool moreRows)
{
    const double gap = p.u(10);
    const QPointF a = l.anchor;
    const double w = box.width();
    const double h = box.height();
    const bool up = f.height(l.value) >= 0;
    const auto outward = [&](double left) { return QRectF(left, up ? a.y() - gap - h : a.y() + gap, w, h); };
    const auto inward = [&](double left) { return QRectF(left, up ? a.y() + gap : a.y() - gap - h, w, h); };
    const QRectF levelLeft(a.x() - gap - w, a.y() - h / 2, w, h);
    const QRectF levelRight(a.x() + gap, a.y() - h / 2, w, h);
    const double centre = a.x() - w / 2;
    const double left = a.x() - gap / 2 - w;
    const double right = a.x() + gap / 2;
    // At a support inside the beam (labelled only with each span's labels) the shear jumps too.
    const bool atJump =
        (l.kind == LabelKind::Jump || l.kind == LabelKind::ValueAtX || l.kind == LabelKind::Support)
        && l.x == l.to && a.x() > f.plot().left() && a.x() < f.plot().right();
    if (atJump && l.side == Side::Left) {
        return { outward(left), levelLeft, inward(left), outward(centre), levelRight, inward(centre) };
    }
    if (atJump && l.side == Side::Right) {
        return { outward(right), levelRight, inward(right), outward(centre), levelLeft, inward(centre) };
    }
    std::vector<QRectF> places { outward(centre), outward(left), outward(right), levelLeft, levelRight,
        inward(centre), inward(left), inward(right) };
    if (moreRows) {
        // A row further out, over a neighbour that took the nearer one.
        const double further = up ? -h : h;
        for (const double left : { centre, left, right }) {
            places.push_back(outward(left).translated(0, further));
        }
    }
    return places;
}

// The size of the labels' text where each span's labels are wanted: small enough that the
// larger extreme of the narrowest span fits over it, but never below a legible size.
double spanLabelScale(
    const Painting& p, const Frame& f, const beam::Solution& s, const std::vector<Label>& labels)
{
    double scale = 1;
    const auto& spans = s.spans();
    for (const Label& l : labels) {
        if (!l.span || !l.largest || *l.span >= spans.size()) {
            continue;
        }
        const beam::Span& span = spans[*l.span];
        const double room = 0.8 * (f.px(span.to) - f.px(span.from));
        const double width = p.textWidth(l.text, TextSize::Marker);
        if (width > 0 && room > 0) {
            scale = std::min(scale, room / width);
        }
    }
    const double normal = p.u(p.style().markerSize);
    const double legible = std::min(normal, std::max(10.0, 0.6 * normal));
    return std::max(scale, legible / normal);
}

QColor labelColour(const Style& s, LabelKind kind)
{
    switch (kind) {
    case LabelKind::Extreme:
        return s.marker;
    case LabelKind::ValueAtX:
        return s.ink;
    case LabelKind::Jump:
    case LabelKind::Support:
        break;
    }
    return s.dim;
}

void drawMarker(Painting& p, const Frame& f, const Label& l)
{
    const Style& s = p.style();
    QPainter& g = p.painter();
    if (l.kind == LabelKind::Extreme && l.to > l.x) {
        QPen thick(s.marker, p.u(6));
        thick.setCapStyle(Qt::FlatCap);
        g.setPen(thick);
        g.drawLine(f.at(l.x, l.value), f.at(l.to, l.value));
        return;
    }
    if (l.kind != LabelKind::Extreme && l.kind != LabelKind::ValueAtX) {
        return;
    }
    const QColor& colour = l.kind == LabelKind::Extreme ? s.marker : s.ink;
    p.dashedLine(QPointF(l.anchor.x(), f.base()), l.anchor, colour, 3, 2);
    g.setPen(p.solidPen(Qt::white, p.u(2)));
    g.setBrush(colour);
    const double r = l.kind == LabelKind::Extreme ? p.u(6) : p.u(4.5);
    g.drawEllipse(l.anchor, r, r);
    g.setBrush(Qt::NoBrush);
}

// Puts "+" or "−" into every lobe of the curve that is big enough to hold it, clear of the
// point markers and the labels. A lobe runs between two places where the drawn curve meets or
// crosses the base line.
void drawSigns(
    Painting& p, const Frame& f, const std::vector<Sample>& samples, const std::vector<Label>& labels)
{
    std::vector<double> markerColumns;
    for (const Label& l : labels) {
        if (l.shown() && l.to == l.x && (l.kind == LabelKind::Extreme || l.kind == LabelKind::ValueAtX)) {
            markerColumns.push_back(l.anchor.x());
        }
    }
    // The drawn curve as (column, height above the base line), with its crossings of the base.
    std::vector<QPointF> curve;
    for (const Sample& s : samples) {
        const QPointF next(f.px(s.x), f.height(s.value));
        if (!curve.empty() && curve.back().y() * next.y() < 0) {
            const QPointF& last = curve.back();
            const double t = last.y() / (last.y() - next.y());
            curve.emplace_back(last.x() + t * (next.x() - last.x()), 0.0);
        }
        curve.push_back(next);
    }
    const auto sign = [](double h) { return h > 0 ? 1 : h < 0 ? -1 : 0; };
    std::size_t i = 0;
    while (i < curve.size()) {
        const int lobeSign = sign(curve[i].y());
        if (lobeSign == 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < curve.size() && sign(curve[j].y()) == lobeSign) {
            ++j;
        }
        // The lobe with the points where it leaves and meets the base line.
        const std::size_t first = i > 0 ? i - 1 : i;
        const std::size_t last = j < curve.size() ? j : j - 1;
        double area = 0;
        double moment = 0;
        for (std::size_t k = first + 1; k <= last; ++k) {
            // A trapezoid between two points on one side of the base line, and its centroid.
            const double h0 = std::abs(curve[k - 1].y());
            const double h1 = std::abs(curve[k].y());
            const double w = curve[k].x() - curve[k - 1].x();
            const double a = w * (h0 + h1) / 2;
            if (a > 0) {
                area += a;
                moment += a * (curve[k - 1].x() + w * (h0 + 2 * h1) / (3 * (h0 + h1)));
            }
        }
        i = j;
        if (!(area > 0)) {
            continue;
        }
        double column = moment / area;
        for (double m : markerColumns) {
            if (std::abs(column - m) < p.u(30)) {
                column = m + (column <= m ? -p.u(32) : p.u(32));
            }
        }
        // The lobe's height at the chosen column.
        double height = 0;
        for (std::size_t k = first + 1; k <= last; ++k) {
            const QPointF& a = curve[k - 1];
            const QPointF& b = curve[k];
            if (a.x() <= column && column <= b.x() && b.x() > a.x()) {
                const double t = (column - a.x()) / (b.x() - a.x());
                height = std::max(height, std::abs(a.y() + (b.y() - a.y()) * t));
            }
        }
        if (height < p.u(40) || column - curve[first].x() <= p.u(14) || curve[last].x() - column <= p.u(14)) {
            continue;
        }
        const double middle = f.base() - lobeSign * height / 2;
        const double baseline = middle + p.capHeight(TextSize::Label) / 2;
        const bool positive = (lobeSign > 0) == (f.height(1) > 0);
        const QString text = positive ? "+" : QString(QChar(0x2212));
        const QRectF box = p.textBox(text, column, baseline, Align::Centre, TextSize::Label);
        const QRectF clearance = box.adjusted(-p.u(4), -p.u(4), p.u(4), p.u(4));
        if (std::none_of(
                labels.begin(), labels.end(), [&](const Label& l) { return l.box.intersects(clearance); })) {
            p.textIn(text, box, TextSize::Label, p.style().ink);
        }
    }
}

} // namespace

Drawn drawDiagram(Painting& p, const Solution& s, View view, const Options& o)
{
    const Quantity q = quantityOf(view);
    const ViewLook look = lookOf(view, p.style());
    const beam::Extremes& e = s.extremes(q);
    // A diagram whose values are the rounding of the solve, far below the size the loads give
    // it on this beam, is zero.
    const bool zero = std::abs(e.largest().value) <= 1e-9 * s.scale(q);
    const Frame f = zero ? Frame(plotOf(p), s.length(), 0, 0, look.positiveDown)
                         : Frame(plotOf(p), s.length(), e.max.value, e.min.value, look.positiveDown);

    std::vector<QRectF> obstacles = drawTitleAndNote(p, look, o);
    if (zero) {
        drawBaseLine(p, f.base());
        p.painter().setPen(p.solidPen(look.stroke, p.u(p.style().curveWeight)));
        p.painter().drawLine(QPointF(p.beamLeft(), f.base()), QPointF(p.beamRight(), f.base()));
        p.text(look.symbol + " = 0 along the whole beam", (p.beamLeft() + p.beamRight()) / 2,
            f.base() - p.u(18), Align::Centre, TextSize::Note, p.style().dim);
        return { f, {}, {} };
    }

    const std::vector<Sample> samples = sampleCurve(s, q, f, p.u(3));
    const QPolygonF curve = curveOf(f, samples);
    shadeCurve(p, f, curve, look);
    for (const QRectF& box : drawBaseLine(p, f.base())) {
        obstacles.push_back(box);
    }
    strokeCurve(p, curve, look);

    std::vector<Label> labels = diagramLabels(s, view, o);
    const QRectF& a = p.area();
    LabelPlacement placement(a.adjusted(p.u(2), p.u(2), -p.u(2), -p.u(2)));
    for (const QRectF& box : obstacles) {
        placement.addObstacle(box);
    }
    // Where each span is labelled the labels may take a smaller text, and keep off the base line
    // and its end ticks.
    Style labelStyle = p.style();
    if (o.spanLabels) {
        labelStyle.markerSize *= spanLabelScale(p, f, s, labels);
        const double half = p.u(p.style().thinWeight) / 2 + p.u(1);
        placement.addObstacle(
            QRectF(QPointF(p.beamLeft(), f.base() - half), QPointF(p.beamRight(), f.base() + half)));
        for (const double column : { p.beamLeft(), p.beamRight() }) {
            placement.addObstacle(
                QRectF(QPointF(column - half, f.base() - p.u(8)), QPointF(column + half, f.base() + p.u(8))));
        }
    }
    Painting lp(p.painter(), p.area(), labelStyle);
    placement.addPointsToAvoid(pointsAlong(curve, p.u(3)));
    for (Label& l : labels) {
        l.anchor = f.at((l.x + l.to) / 2, l.value);
        const QSizeF size = lp.textBox(l.text, 0, 0, Align::Left, TextSize::Marker).size();
        // Among many labels the values at the supports and jumps keep off the curve or go.
        const bool mayCover = !o.spanLabels || l.kind == LabelKind::Extreme || l.kind == LabelKind::ValueAtX;
        l.box = placement.place(candidatePlaces(p, f, l, size, o.spanLabels), mayCover);
        if (o.spanLabels && l.shown() && l.x == l.to
            && (l.kind == LabelKind::Extreme || l.kind == LabelKind::ValueAtX)) {
            // Its marker's dot, for the labels after it to keep off.
            const double r = p.u(7);
            placement.addObstacle(QRectF(l.anchor.x() - r, l.anchor.y() - r, 2 * r, 2 * r));
        }
    }
    for (const Label& l : labels) {
        if (l.shown()) {
            drawMarker(p, f, l);
        }
    }
    if (o.signs) {
        drawSigns(p, f, samples, labels);
    }
    for (const Label& l : labels) {
        if (l.shown()) {
            lp.textIn(l.text, l.box, TextSize::Marker, labelColour(p.style(), l.kind));
        }
    }
    return { f, labels, {} };
}

void drawEmptyDiagram(Painting& p, View view, const QString& hint, const Options& options)
{
    Options noConvention = options;
    noConvention.conventions = false;
    drawTitleAndNote(p, lookOf(view, p.style()), noConvention);
    const double y = p.area().center().y();
    drawBaseLine(p, y);
    p.text(hint, p.area().center().x(), y - p.u(40), Align::Centre, TextSize::Note, p.style().hint);
}

} // namespace diagram
