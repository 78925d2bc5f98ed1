#include "tools/picture_drawing.h"

#include "tools/beam_curves.h"
#include "tools/picture_cases.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace pictures {

using beamcurves::BeamSolution;
using beamcurves::LoadKind;
using beamcurves::Side;
using beamcurves::Support;

namespace {

QString fontFamily;

// One palette and one set of line weights for every picture.
const QColor inkColour(0x1a, 0x1a, 0x1a);
const QColor dimColour(0x55, 0x55, 0x55);
const QColor hintColour(0x80, 0x80, 0x80);
const QColor loadColour(0xc0, 0x39, 0x2b);
const QColor reactionColour(0x1f, 0x63, 0xb5);
const QColor markerColour(0xd3, 0x54, 0x00);
constexpr double lineWeight = 2.5; // supports, arrows
constexpr double thinWeight = 2.0; // dimensions, hatching, base lines
constexpr double curveWeight = 3.0;
constexpr int labelSize = 22; // letters and symbols
constexpr int markerSize = 20;
constexpr int noteSize = 18; // sign conventions and hints

// The beam runs between the same two columns in every picture, so that the model and
// its diagrams line up when they are shown one above the other.
constexpr double beamLeft = 60;
constexpr double beamRight = 540;
constexpr double beamY = 150;
constexpr double beamHalfDepth = 4;

// Vertical room of a diagram's curve.
constexpr double plotTop = 64;
constexpr double plotBottom = 236;

constexpr int samplesPerBeam = 480;

QFont pictureFont(int pixelSize)
{
    QFont font(fontFamily);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QImage blankImage()
{
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 96 dpi, written into the file, so that no screen setting leaks in.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

void preparePainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

QPen solidPen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

enum class Align { Left, Centre, Right };

// Draws text with its baseline at y; x is its left end, middle or right end.
void drawText(
    QPainter& p, const QString& text, double x, double baseline, Align align, int size, const QColor& colour)
{
    const QFont font = pictureFont(size);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    double left = x;
    if (align == Align::Centre) {
        left = x - width / 2;
    } else if (align == Align::Right) {
        left = x - width;
    }
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(left, baseline), text);
}

double textWidth(const QString& text, int size)
{
    return QFontMetricsF(pictureFont(size)).horizontalAdvance(text);
}

// A filled arrow head with its tip at tip, pointing along direction.
void drawArrowHead(QPainter& p, QPointF tip, QPointF direction, const QColor& colour, double length = 14,
    double halfWidth = 6)
{
    const double norm = std::hypot(direction.x(), direction.y());
    const QPointF d(direction.x() / norm, direction.y() / norm);
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * length;
    QPolygonF head;
    head << tip << base + n * halfWidth << base - n * halfWidth;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void drawArrow(QPainter& p, QPointF tail, QPointF tip, const QColor& colour, double width = lineWeight,
    double headLength = 14, double headHalfWidth = 6)
{
    const QPointF d = tip - tail;
    const double norm = std::hypot(d.x(), d.y());
    const QPointF u(d.x() / norm, d.y() / norm);
    p.setPen(solidPen(colour, width));
    p.drawLine(tail, tip - u * (headLength - 1));
    drawArrowHead(p, tip, d, colour, headLength, headHalfWidth);
}

// A horizontal dimension from x1 to x2 at height y, with arrow heads at both ends.
void drawDimensionLine(QPainter& p, double x1, double x2, double y)
{
    p.setPen(solidPen(dimColour, thinWeight));
    p.drawLine(QPointF(x1 + 6, y), QPointF(x2 - 6, y));
    drawArrowHead(p, QPointF(x1, y), QPointF(-1, 0), dimColour, 10, 4.5);
    drawArrowHead(p, QPointF(x2, y), QPointF(1, 0), dimColour, 10, 4.5);
}

void drawExtensionLine(QPainter& p, double x, double y1, double y2)
{
    p.setPen(solidPen(dimColour, thinWeight));
    p.drawLine(QPointF(x, y1), QPointF(x, y2));
}

void drawEndLetters(QPainter& p, double y)
{
    const QFont font = pictureFont(labelSize);
    const double centre = y + QFontMetricsF(font).capHeight() / 2;
    drawText(p, "A", beamLeft - 22, centre, Align::Right, labelSize, inkColour);
    drawText(p, "B", beamRight + 22, centre, Align::Left, labelSize, inkColour);
}

void drawBeam(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(inkColour);
    p.drawRect(QRectF(beamLeft, beamY - beamHalfDepth, beamRight - beamLeft, 2 * beamHalfDepth));
    p.setBrush(Qt::NoBrush);
}

// The support symbol at one end: nothing for a free end, a triangle on a hatched base
// line for a pin, a hatched wall for a fixed end. outward is -1 at A and +1 at B.
void drawSupport(QPainter& p, Support support, double x, double outward)
{
    switch (support) {
    case Support::Free:
        return;
    case Support::Pin: {
        const double top = beamY + beamHalfDepth;
        QPolygonF triangle;
        triangle << QPointF(x, top) << QPointF(x - 16, top + 28) << QPointF(x + 16, top + 28);
        p.setPen(solidPen(inkColour, lineWeight));
        p.setBrush(Qt::white);
        p.drawPolygon(triangle);
        p.setBrush(Qt::NoBrush);
        const double base = top + 33;
        p.drawLine(QPointF(x - 24, base), QPointF(x + 24, base));
        p.setPen(solidPen(inkColour, thinWeight));
        for (int i = 0; i < 6; ++i) {
            const double hx = x - 18 + 8 * i;
            p.drawLine(QPointF(hx, base + 1), QPointF(hx - 7, base + 9));
        }
        return;
    }
    case Support::Fixed: {
        const double top = beamY - 38;
        const double bottom = beamY + 38;
        p.setPen(solidPen(inkColour, 3.0));
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
        p.setPen(solidPen(inkColour, thinWeight));
        for (double y = top + 2; y < bottom; y += 10) {
            p.drawLine(QPointF(x, y), QPointF(x + outward * 12, y + 11));
        }
        return;
    }
    }
}

double toPixel(const PictureCase& pc, double xFromA)
{
    return beamLeft + xFromA / pc.span() * (beamRight - beamLeft);
}

// ---------------------------------------------------------------------------------------
// Model picture

void drawSectionAndX(QPainter& p, const PictureCase& pc)
{
    const double section = toPixel(pc, pc.fromA(pc.section));
    const double origin = pc.mirrored ? beamRight : beamLeft;
    QPen dashed(dimColour, thinWeight, Qt::DashLine);
    dashed.setDashPattern({ 4, 3 });
    p.setPen(dashed);
    p.drawLine(QPointF(section, 28), QPointF(section, beamY + 26));
    drawExtensionLine(p, origin, 28, beamY - 40);
    const double y = 40;
    drawDimensionLine(p, std::min(origin, section), std::max(origin, section), y);
    const QString symbol = "x";
    const QString from = pc.mirrored ? " from B" : " from A";
    const double width = textWidth(symbol, labelSize) + textWidth(from, noteSize);
    const double left = (origin + section) / 2 - width / 2;
    drawText(p, symbol, left, y - 8, Align::Left, labelSize, inkColour);
    drawText(p, from, left + textWidth(symbol, labelSize), y - 8, Align::Left, noteSize, dimColour);
}

void drawLoad(QPainter& p, const PictureCase& pc)
{
    const beamcurves::Load load = pc.load();
    const double top = beamY - beamHalfDepth - 1;
    switch (pc.kind) {
    case LoadKind::Point: {
        const double x = toPixel(pc, load.start);
        drawArrow(p, QPointF(x, 70), QPointF(x, top), loadColour, 3.0, 16, 7);
        drawText(p, "W", x + 10, 92, Align::Left, labelSize, loadColour);
        return;
    }
    case LoadKind::Distributed: {
        const double x1 = toPixel(pc, load.start);
        const double x2 = toPixel(pc, load.end);
        const double rowTop = 100;
        p.setPen(solidPen(loadColour, lineWeight));
        p.drawLine(QPointF(x1, rowTop), QPointF(x2, rowTop));
        const int gaps = std::max(2, static_cast<int>(std::lround((x2 - x1) / 26)));
        for (int i = 0; i <= gaps; ++i) {
            const double x = x1 + (x2 - x1) * i / gaps;
            drawArrow(p, QPointF(x, rowTop), QPointF(x, top), loadColour, thinWeight, 11, 5);
        }
        drawText(p, "w", (x1 + x2) / 2, rowTop - 10, Align::Centre, labelSize, loadColour);
        return;
    }
    case LoadKind::Couple: {
        const double x = toPixel(pc, load.start);
        const double r = 30;
        const QRectF box(x - r, beamY - r, 2 * r, 2 * r);
        // The arc opens downward; Qt's angles turn counter-clockwise on the screen.
        const double startDeg = -35;
        const double sweepDeg = 250;
        QPainterPath arc;
        arc.arcMoveTo(box, startDeg);
        arc.arcTo(box, startDeg, sweepDeg);
        p.setPen(solidPen(loadColour, 3.0));
        p.drawPath(arc);
        const bool counterClockwise = load.value > 0;
        const double endDeg = counterClockwise ? startDeg + sweepDeg : startDeg;
        const double t = endDeg * std::numbers::pi / 180;
        const QPointF tip(x + r * std::cos(t), beamY - r * std::sin(t));
        // Tangent of the counter-clockwise turn, in screen coordinates (y down).
        const QPointF ccw(-std::sin(t), -std::cos(t));
        drawArrowHead(
            p, tip + (counterClockwise ? ccw : -ccw) * 4, counterClockwise ? ccw : -ccw, loadColour, 15, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(loadColour);
        p.drawEllipse(QPointF(x, beamY), 5, 5);
        p.setBrush(Qt::NoBrush);
        drawText(p, "Mo", x, beamY - r - 10, Align::Centre, labelSize, loadColour);
        return;
    }
    }
}

// The reactions at the supported ends, named as the case's numbers name them: R1 at the
// end its x starts from.
void drawReactions(QPainter& p, const PictureCase& pc)
{
    const struct {
        Support support;
        double x;
        bool atA;
    } ends[] = { { pc.a, beamLeft, true }, { pc.b, beamRight, false } };
    for (const auto& end : ends) {
        if (end.support == Support::Free) {
            continue;
        }
        drawArrow(p, QPointF(end.x, 246), QPointF(end.x, 202), reactionColour, lineWeight, 14, 6);
        const bool first = end.atA != pc.mirrored;
        const QString name = first ? "R1" : "R2";
        if (end.atA) {
            drawText(p, name, end.x - 8, 236, Align::Right, labelSize, reactionColour);
        } else {
            drawText(p, name, end.x + 8, 236, Align::Left, labelSize, reactionColour);
        }
    }
}

void drawLengths(QPainter& p, const PictureCase& pc)
{
    const beamcurves::Load load = pc.load();
    std::vector<double> breaks { 0, load.start };
    if (pc.kind == LoadKind::Distributed) {
        breaks.push_back(load.end);
    }
    breaks.push_back(pc.span());
    std::vector<QString> names = pc.kind == LoadKind::Distributed ? std::vector<QString> { "L1", "L2", "L3" }
                                                                  : std::vector<QString> { "L1", "L2" };
    if (pc.mirrored) {
        std::reverse(names.begin(), names.end());
    }
    const double y = 272;
    for (double b : breaks) {
        drawExtensionLine(p, toPixel(pc, b), 254, 282);
    }
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double x1 = toPixel(pc, breaks[i]);
        const double x2 = toPixel(pc, breaks[i + 1]);
        drawDimensionLine(p, x1, x2, y);
        drawText(p, names[i], (x1 + x2) / 2, y - 8, Align::Centre, labelSize, inkColour);
    }
}

QImage drawModel(const PictureCase& pc)
{
    QImage image = blankImage();
    QPainter p(&image);
    preparePainter(p);
    drawSectionAndX(p, pc);
    drawBeam(p);
    drawSupport(p, pc.a, beamLeft, -1);
    drawSupport(p, pc.b, beamRight, +1);
    drawEndLetters(p, beamY);
    drawLoad(p, pc);
    drawReactions(p, pc);
    drawLengths(p, pc);
    return image;
}

// ---------------------------------------------------------------------------------------
// Diagrams

struct Sample {
    double x; // from A
    double value; // V, M or v
};

// Samples every pixel column, and both sides of each place where the load starts or ends,
// so that jumps are drawn as vertical steps.
std::vector<Sample> sampleDiagram(const PictureCase& pc, const BeamSolution& s, Diagram diagram)
{
    const double L = pc.span();
    const beamcurves::Load load = pc.load();
    std::vector<double> breaks { load.start };
    if (pc.kind == LoadKind::Distributed) {
        breaks.push_back(load.end);
    }
    struct Point {
        double x;
        Side side;
    };
    std::vector<Point> points;
    for (int i = 0; i <= samplesPerBeam; ++i) {
        const double x = L * i / samplesPerBeam;
        const bool nearBreak =
            std::any_of(breaks.begin(), breaks.end(), [&](double b) { return std::abs(x - b) < 1e-9 * L; });
        if (!nearBreak) {
            points.push_back({ x, Side::Right });
        }
    }
    for (double b : breaks) {
        points.push_back({ b, Side::Left });
        points.push_back({ b, Side::Right });
    }
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    std::vector<Sample> samples;
    samples.reserve(points.size());
    for (const Point& pt : points) {
        samples.push_back({ pt.x, diagramValue(s, diagram, pt.x, pt.side) });
    }
    return samples;
}

struct DiagramStyle {
    QString title;
    QString convention;
    QString markerName;
    QColor stroke;
    QColor fill;
    bool positiveDown; // deflection: drawn downward, as the beam moves
};

DiagramStyle styleOf(Diagram diagram)
{
    switch (diagram) {
    case Diagram::Shear:
        return { "Shear force V", "V: sum of the upward forces left of the section; + up", "Smax",
            QColor(0x1f, 0x63, 0xb5), QColor(0xc9, 0xda, 0xf0), false };
    case Diagram::Moment:
        return { "Bending moment M", "M: sagging positive; + up", "Mmax", QColor(0x1e, 0x84, 0x49),
            QColor(0xcb, 0xe8, 0xd4), false };
    case Diagram::Deflection:
        return { "Deflection v", "v: downward positive, drawn downward", "dmax", QColor(0x7d, 0x3c, 0x98),
            QColor(0xe6, 0xd6, 0xee), true };
    }
    return {};
}

void drawTitleAndNote(QPainter& p, const DiagramStyle& style)
{
    drawText(p, style.title, 16, 32, Align::Left, labelSize, inkColour);
    if (!style.convention.isEmpty()) {
        drawText(p, style.convention, 16, 288, Align::Left, noteSize, dimColour);
    }
}

void drawBaseLine(QPainter& p, double y)
{
    p.setPen(solidPen(inkColour, thinWeight));
    p.drawLine(QPointF(beamLeft, y), QPointF(beamRight, y));
    p.drawLine(QPointF(beamLeft, y - 7), QPointF(beamLeft, y + 7));
    p.drawLine(QPointF(beamRight, y - 7), QPointF(beamRight, y + 7));
    drawEndLetters(p, y);
}

class DiagramFrame {
public:
    DiagramFrame(const PictureCase& pc, const std::vector<Sample>& samples, bool positiveDown)
        : m_pc(pc)
        , m_sign(positiveDown ? -1.0 : 1.0)
    {
        double up = 0;
        double down = 0;
        for (const Sample& s : samples) {
            up = std::max(up, m_sign * s.value);
            down = std::max(down, -m_sign * s.value);
        }
        m_zero = up + down < 1e-9;
        if (m_zero) {
            m_base = (plotTop + plotBottom) / 2;
            m_scale = 0;
        } else {
            m_scale = (plotBottom - plotTop) / (up + down);
            m_base = plotTop + up * m_scale;
        }
    }
    bool zero() const { return m_zero; }
    double base() const { return m_base; }
    double px(double x) const { return toPixel(m_pc, x); }
    double py(double value) const { return m_base - m_sign * value * m_scale; }
    // Height of the value above the base line in pixels, negative below.
    double height(double value) const { return m_sign * value * m_scale; }

private:
    const PictureCase& m_pc;
    double m_sign;
    bool m_zero = false;
    double m_scale = 1;
    double m_base = 0;
};

void drawCurve(
    QPainter& p, const DiagramFrame& f, const std::vector<Sample>& samples, const DiagramStyle& style)
{
    QPolygonF curve;
    for (const Sample& s : samples) {
        curve << QPointF(f.px(s.x), f.py(s.value));
    }
    QPolygonF area = curve;
    area.prepend(QPointF(f.px(samples.front().x), f.base()));
    area.append(QPointF(f.px(samples.back().x), f.base()));
    p.setPen(Qt::NoPen);
    p.setBrush(style.fill);
    p.drawPolygon(area);
    p.setBrush(Qt::NoBrush);
    drawBaseLine(p, f.base());
    QPen pen(style.stroke, curveWeight);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawPolyline(curve);
}

// Puts "+" or "-" into every lobe of the diagram that is big enough to hold it, away from
// the column of the maximum marker.
void drawSigns(QPainter& p, const DiagramFrame& f, const std::vector<Sample>& samples,
    std::optional<double> markerColumn)
{
    const double minHeight = 40;
    std::size_t i = 0;
    while (i < samples.size()) {
        const double h = f.height(samples[i].value);
        if (std::abs(h) < 1) {
            ++i;
            continue;
        }
        const bool positive = samples[i].value > 0;
        std::size_t j = i;
        double area = 0;
        double moment = 0;
        while (j < samples.size() && std::abs(f.height(samples[j].value)) >= 1
            && (samples[j].value > 0) == positive) {
            if (j > i) {
                const double w = f.px(samples[j].x) - f.px(samples[j - 1].x);
                const double a =
                    w * std::abs(f.height(samples[j].value) + f.height(samples[j - 1].value)) / 2;
                area += a;
                moment += a * (f.px(samples[j].x) + f.px(samples[j - 1].x)) / 2;
            }
            ++j;
        }
        if (area > 0) {
            double column = moment / area;
            if (markerColumn && std::abs(column - *markerColumn) < 30) {
                column = *markerColumn + (column <= *markerColumn ? -32 : 32);
            }
            // The lobe's height at the chosen column.
            double best = 0;
            for (std::size_t k = i; k < j; ++k) {
                if (std::abs(f.px(samples[k].x) - column) < 1.0) {
                    best = std::max(best, std::abs(f.height(samples[k].value)));
                }
            }
            const double left = f.px(samples[i].x);
            const double right = f.px(samples[j - 1].x);
            if (best >= minHeight && column - left > 14 && right - column > 14) {
                const double direction = f.height(samples[i].value) > 0 ? 1 : -1;
                const double middle = f.base() - direction * best / 2;
                const QFont font = pictureFont(labelSize);
                const double centre = middle + QFontMetricsF(font).capHeight() / 2;
                drawText(p, positive ? "+" : QString(QChar(0x2212)), column, centre, Align::Centre, labelSize,
                    inkColour);
            }
        }
        i = j;
    }
}

void drawMarker(QPainter& p, const DiagramFrame& f, const BeamSolution& s, Diagram diagram,
    const Stretch& place, const QString& name)
{
    double value = 0;
    double x1 = f.px(place.from);
    double x2 = f.px(place.to);
    if (place.isPoint()) {
        const double left = diagramValue(s, diagram, place.from, Side::Left);
        const double right = diagramValue(s, diagram, place.from, Side::Right);
        value = std::abs(left) >= std::abs(right) ? left : right;
    } else {
        value = diagramValue(s, diagram, (place.from + place.to) / 2);
    }
    const double y = f.py(value);
    const bool above = f.height(value) >= 0;
    if (place.isPoint()) {
        QPen dashed(markerColour, thinWeight, Qt::DashLine);
        dashed.setDashPattern({ 3, 2 });
        p.setPen(dashed);
        p.drawLine(QPointF(x1, f.base()), QPointF(x1, y));
        p.setPen(solidPen(Qt::white, 2));
        p.setBrush(markerColour);
        p.drawEllipse(QPointF(x1, y), 6, 6);
        p.setBrush(Qt::NoBrush);
    } else {
        QPen thick(markerColour, 6);
        thick.setCapStyle(Qt::FlatCap);
        p.setPen(thick);
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
    }
    const double width = textWidth(name, markerSize);
    const double centre = std::clamp((x1 + x2) / 2, 8 + width / 2, pictureWidth - 8 - width / 2);
    const double baseline = above ? y - 12 : y + 12 + QFontMetricsF(pictureFont(markerSize)).capHeight();
    drawText(p, name, centre, baseline, Align::Centre, markerSize, markerColour);
}

QImage drawDiagram(const PictureCase& pc, Diagram diagram)
{
    const BeamSolution solution(pc.beam(), pc.load());
    const std::vector<Sample> samples = sampleDiagram(pc, solution, diagram);
    const DiagramStyle style = styleOf(diagram);
    const DiagramFrame frame(pc, samples, style.positiveDown);

    QImage image = blankImage();
    QPainter p(&image);
    preparePainter(p);
    drawTitleAndNote(p, style);
    if (frame.zero()) {
        drawBaseLine(p, frame.base());
        p.setPen(solidPen(style.stroke, curveWeight));
        p.drawLine(QPointF(beamLeft, frame.base()), QPointF(beamRight, frame.base()));
        drawText(p, "V = 0 along the whole beam", (beamLeft + beamRight) / 2, frame.base() - 18,
            Align::Centre, noteSize, dimColour);
        return image;
    }
    drawCurve(p, frame, samples, style);
    const std::optional<Stretch> place = maximumPlace(pc, solution, diagram);
    std::optional<double> markerColumn;
    if (place && place->isPoint()) {
        markerColumn = frame.px(place->from);
    }
    drawSigns(p, frame, samples, markerColumn);
    if (place) {
        drawMarker(p, frame, solution, diagram, *place, style.markerName);
    }
    return image;
}

// ---------------------------------------------------------------------------------------
// The state without a case

const QString noCaseHint = "Choose the supports and enter one load";

QImage drawNone(int index)
{
    QImage image = blankImage();
    QPainter p(&image);
    preparePainter(p);
    if (index == 0) {
        drawBeam(p);
        drawEndLetters(p, beamY);
        drawText(p, noCaseHint, pictureWidth / 2.0, 90, Align::Centre, labelSize, hintColour);
        return image;
    }
    const Diagram diagram = index == 1 ? Diagram::Shear : index == 2 ? Diagram::Moment : Diagram::Deflection;
    DiagramStyle style = styleOf(diagram);
    style.convention.clear();
    drawTitleAndNote(p, style);
    drawBaseLine(p, beamY);
    drawText(p, noCaseHint, pictureWidth / 2.0, beamY - 40, Align::Centre, noteSize, hintColour);
    return image;
}

const QString fileNames[] = { "01.png", "02.png", "03.png", "04.png" };

} // namespace

std::vector<PictureFile> pictureFiles()
{
    std::vector<PictureFile> files;
    for (const PictureCase& pc : pictureCases()) {
        for (const QString& name : fileNames) {
            files.push_back({ QString::fromStdString(pc.code), name });
        }
    }
    for (const QString& name : fileNames) {
        files.push_back({ "none", name });
    }
    return files;
}

bool loadPictureFont()
{
    if (!fontFamily.isEmpty()) {
        return true;
    }
    const int id = QFontDatabase::addApplicationFont(pictureFontFile);
    if (id < 0) {
        return false;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        return false;
    }
    fontFamily = families.front();
    return true;
}

QImage renderPicture(const PictureFile& file)
{
    const int index = static_cast<int>(
        std::find(std::begin(fileNames), std::end(fileNames), file.name) - std::begin(fileNames));
    if (file.folder == "none") {
        return drawNone(index);
    }
    const PictureCase* pc = findCase(file.folder.toStdString());
    if (pc == nullptr || index >= 4) {
        return {};
    }
    switch (index) {
    case 0:
        return drawModel(*pc);
    case 1:
        return drawDiagram(*pc, Diagram::Shear);
    case 2:
        return drawDiagram(*pc, Diagram::Moment);
    default:
        return drawDiagram(*pc, Diagram::Deflection);
    }
}

QByteArray encodePicture(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

} // namespace pictures
