// The model of any beam: every support with its symbol at its place (a pin, a fixed support at
// an end or inside the beam, a spring, a rotational spring, a settlement), the hinges, the loads
// to scale, each support's force and couple, and the lengths of the spans. Texts that find no
// room clear of the symbols and of each other are left out.

#include "diagram/label_placement.h"
#include "diagram/model_parts.h"
#include "diagram/number_text.h"
#include "diagram/views.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace diagram {

namespace {

using beam::BeamSupport;
using beam::LoadKind;
using beam::Solution;
using beam::SupportKind;

// Heights in the style's units: the longest point load's arrow and the tallest distributed
// load, as in the two-end drawing, and the least either is drawn, so that a small load stays
// visible beside a large one.
constexpr double pointLength = 80;
constexpr double shortestPoint = 32;
constexpr double bandHeight = 50;
constexpr double lowestBand = 14;
constexpr double layerGap = 6;

// Below the beam line: the bottom of a support's symbol, and the force's arrow.
constexpr double symbolDepth = 46;
constexpr double arrowNear = 52;
constexpr double arrowFar = 96;
// The room a support takes along the beam: its symbol and the text beside its force's arrow.
constexpr double supportRoom = 72;

struct PendingText {
    std::size_t part; // in Drawn::parts
    std::vector<QRectF> places;
    QColor colour;
};

// Inside the beam: a fixed support's wall across the beam line, hatched on both sides below it.
// The room it takes.
QRectF drawInnerWall(Painting& p, double x, double y)
{
    QPainter& g = p.painter();
    const Style& st = p.style();
    const double top = y - p.u(20);
    const double bottom = y + p.u(40);
    g.setPen(p.solidPen(st.ink, p.u(3)));
    g.drawLine(QPointF(x, top), QPointF(x, bottom));
    g.setPen(p.solidPen(st.ink, p.u(st.thinWeight)));
    for (double hy = y + p.u(8); hy < bottom; hy += p.u(8)) {
        g.drawLine(QPointF(x, hy), QPointF(x - p.u(10), hy + p.u(9)));
        g.drawLine(QPointF(x, hy), QPointF(x + p.u(10), hy + p.u(9)));
    }
    return QRectF(QPointF(x - p.u(12), top), QPointF(x + p.u(12), y + p.u(symbolDepth)));
}

// A spring under the beam: a stem, a zigzag and the hatched ground it stands on.
QRectF drawSpring(Painting& p, double x, double y)
{
    QPainter& g = p.painter();
    const Style& st = p.style();
    const double top = y + p.u(4);
    const double ground = y + p.u(37);
    QPolygonF zigzag;
    zigzag << QPointF(x, top) << QPointF(x, top + p.u(5));
    const int teeth = 6;
    const double rise = (ground - p.u(5) - (top + p.u(5))) / teeth;
    for (int k = 0; k < teeth; ++k) {
        zigzag << QPointF(x + (k % 2 == 0 ? p.u(9) : -p.u(9)), top + p.u(5) + rise * (k + 0.5));
    }
    zigzag << QPointF(x, ground - p.u(5)) << QPointF(x, ground);
    g.setPen(p.solidPen(st.ink, p.u(st.lineWeight)));
    g.drawPolyline(zigzag);
    g.drawLine(QPointF(x - p.u(18), ground), QPointF(x + p.u(18), ground));
    g.setPen(p.solidPen(st.ink, p.u(st.thinWeight)));
    for (int k = 0; k < 5; ++k) {
        const double hx = x - p.u(14) + p.u(8) * k;
        g.drawLine(QPointF(hx, ground + p.u(1)), QPointF(hx - p.u(7), ground + p.u(9)));
    }
    return QRectF(QPointF(x - p.u(19), top), QPointF(x + p.u(19), y + p.u(symbolDepth)));
}

// A rotational spring: a spiral about the support's point of the beam line, opening outward.
QRectF drawSpiral(Painting& p, double x, double y)
{
    const double inner = p.u(3);
    const double outer = p.u(16);
    const double turns = 1.75;
    const int steps = 48;
    QPainterPath spiral;
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const double angle = 2 * std::numbers::pi * turns * t;
        const double r = inner + (outer - inner) * t;
        const QPointF q(x + r * std::cos(angle), y - r * std::sin(angle));
        if (k == 0) {
            spiral.moveTo(q);
        } else {
            spiral.lineTo(q);
        }
    }
    p.painter().setPen(p.solidPen(p.style().marker, p.u(p.style().thinWeight)));
    p.painter().drawPath(spiral);
    return QRectF(x - outer, y - outer, 2 * outer, 2 * outer);
}

// A settlement: a short arrow beside the support in the sense it settles.
QRectF drawSettlement(Painting& p, double x, double y, bool down)
{
    const double ax = x + p.u(30);
    const QPointF high(ax, y + p.u(10));
    const QPointF low(ax, y + p.u(36));
    p.arrow(
        down ? high : low, down ? low : high, p.style().marker, p.u(p.style().thinWeight), p.u(9), p.u(4));
    return QRectF(QPointF(ax - p.u(5), high.y()), QPointF(ax + p.u(5), low.y()));
}

// A support's couple on the beam: an arc over it with its head in the couple's sense; at an
// end (end -1 at A, +1 at B, 0 inside) over the span only, clear of the wall and the letter.
// The room it takes.
QRectF drawSupportCouple(Painting& p, double x, double y, int end, bool counterClockwise)
{
    const double radius = p.u(24);
    const QRectF circle(x - radius, y - radius, 2 * radius, 2 * radius);
    // Qt's angles turn counter-clockwise on the screen.
    const double lowest = 25;
    const double startDeg = end > 0 ? 70 : lowest;
    const double sweepDeg = end != 0 ? 85 : 130;
    QPainterPath arc;
    arc.arcMoveTo(circle, startDeg);
    arc.arcTo(circle, startDeg, sweepDeg);
    p.painter().setPen(p.solidPen(p.style().reaction, p.u(p.style().lineWeight)));
    p.painter().drawPath(arc);
    const double endDeg = counterClockwise ? startDeg + sweepDeg : startDeg;
    const double t = endDeg * std::numbers::pi / 180;
    const QPointF tip(x + radius * std::cos(t), y - radius * std::sin(t));
    const QPointF tangent(-std::sin(t), -std::cos(t));
    const QPointF along = counterClockwise ? tangent : -tangent;
    p.arrowHead(tip + along * p.u(3), along, p.style().reaction, p.u(12), p.u(6));
    const double left = end < 0 ? x - p.u(6) : x - radius - p.u(4);
    const double right = end > 0 ? x + p.u(6) : x + radius + p.u(4);
    return QRectF(QPointF(left, y - radius - p.u(6)),
        QPointF(right, y - radius * std::sin(lowest * std::numbers::pi / 180)));
}

class AnyModel {
public:
    AnyModel(Painting& p, const Solution& s, const Options& o)
        : m_p(p)
        , m_s(s)
        , m_o(o)
        , m_at(p, s)
        , m_texts(p.area().adjusted(p.u(2), p.u(2), -p.u(2), -p.u(2)))
    {
    }

    Drawn draw();

private:
    double u(double length) const { return m_p.u(length); }
    double beamY() const { return m_at.beamY(); }
    QRectF box(const QString& text, double x, double baseline, Align align) const
    {
        return m_p.textBox(text, x, baseline, align, TextSize::Marker);
    }
    // The default text of a part, or the caller's.
    QString textOf(const Part& part) const;
    std::size_t add(Part part, const QRectF& symbol)
    {
        part.symbol = symbol;
        if (!symbol.isEmpty()) {
            m_obstacles.push_back(symbol);
        }
        m_drawn.parts.push_back(std::move(part));
        return m_drawn.parts.size() - 1;
    }
    // Queues the part's text for placement at the first of places that is free; places are
    // boxes of its text.
    void want(std::size_t part, std::vector<QRectF> places, const QColor& colour, int tier)
    {
        m_wanted[static_cast<std::size_t>(tier)].push_back({ part, std::move(places), colour });
    }
    // The boxes of text around a load's symbol: above it, beside its top, beside its middle,
    // then rows further up.
    std::vector<QRectF> around(const QString& text, const QRectF& symbol) const;

    // The boxes of text beside a support's symbol, right before left: level with its middle,
    // its top, its bottom, under it, beside the force's arrow; then under the arrow.
    std::vector<QRectF> beside(const QString& text, const QRectF& symbol) const;

    void drawLoads();
    void drawSupports();
    void drawSupport(std::size_t i, const BeamSupport& b);
    // A part of support i that is a text, with the caller's or the default text.
    Part supportPart(PartKind kind, std::size_t i, double value) const;
    void drawHinges();
    void drawForces();
    void drawSpans();
    void placeTexts();

    Painting& m_p;
    const Solution& m_s;
    const Options& m_o;
    ModelLayout m_at;
    LabelPlacement m_texts;
    std::vector<QRectF> m_obstacles;
    // The springs' stiffnesses and the settlements, the forces and couples, the loads, the spans.
    std::array<std::vector<PendingText>, 4> m_wanted;
    Drawn m_drawn;
};

QString AnyModel::textOf(const Part& part) const
{
    if (m_o.partText) {
        return m_o.partText(part);
    }
    if (part.kind == PartKind::Load && part.index < m_o.names.loads.size()
        && !m_o.names.loads[part.index].isEmpty()) {
        return m_o.names.loads[part.index];
    }
    return defaultPartText(part, m_s);
}

std::vector<QRectF> AnyModel::around(const QString& text, const QRectF& symbol) const
{
    const QRectF sized = box(text, 0, 0, Align::Left);
    const double w = sized.width();
    const double h = sized.height();
    const double gap = u(4);
    const QPointF c = symbol.center();
    const QRectF above(c.x() - w / 2, symbol.top() - gap - h, w, h);
    std::vector<QRectF> places { above, QRectF(symbol.right() + gap, symbol.top(), w, h),
        QRectF(symbol.left() - gap - w, symbol.top(), w, h),
        QRectF(symbol.right() + gap, c.y() - h / 2, w, h),
        QRectF(symbol.left() - gap - w, c.y() - h / 2, w, h) };
    for (int row = 1; row <= 3; ++row) {
        places.push_back(above.translated(0, -row * h));
    }
    return places;
}

std::vector<QRectF> AnyModel::beside(const QString& text, const QRectF& symbol) const
{
    const QRectF sized = box(text, 0, 0, Align::Left);
    const double w = sized.width();
    const double h = sized.height();
    const double gap = u(3);
    // Clear of the force's arrow under the support too.
    const double right = std::max(symbol.right(), symbol.center().x() + u(7)) + gap;
    const double left = std::min(symbol.left(), symbol.center().x() - u(7)) - gap - w;
    std::vector<QRectF> places;
    for (const double top : { symbol.center().y() - h / 2, symbol.top(), symbol.bottom() - h,
             symbol.bottom() + gap, beamY() + u(arrowNear) + gap }) {
        places.emplace_back(right, top, w, h);
        places.emplace_back(left, top, w, h);
    }
    // Under the force's arrow, where the neighbours leave no room beside the support.
    for (int row = 0; row < 2; ++row) {
        places.emplace_back(symbol.center().x() - w / 2, beamY() + u(arrowFar) + gap + row * h, w, h);
    }
    return places;
}

// Loads: the distributed ones first, each on the lowest layer whose loads it does not
// overlap, then the point loads over them and the couples on the beam line.
void AnyModel::drawLoads()
{
    const auto& loads = m_s.loads();
    double largestPoint = 0;
    double largestIntensity = 0;
    for (const beam::Load& l : loads) {
        if (l.kind == LoadKind::Point) {
            largestPoint = std::max(largestPoint, std::abs(l.value));
        } else if (l.isDistributed()) {
            largestIntensity =
                std::max({ largestIntensity, std::abs(l.startIntensity()), std::abs(l.endIntensity()) });
        }
    }
    const auto height = [&](double w) {
        return largestIntensity > 0 ? bandHeight * std::abs(w) / largestIntensity : 0.0;
    };
    struct Layer {
        std::vector<std::pair<double, double>> taken;
        double height = 0;
    };
    std::vector<Layer> layers;
    std::vector<std::size_t> layerOf(loads.size(), 0);
    // The heights each distributed load is drawn with at its start and end, positive downward.
    std::vector<std::pair<double, double>> heights(loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const beam::Load& l = loads[i];
        if (!l.isDistributed() || !(l.end > l.start)) {
            continue;
        }
        std::size_t k = 0;
        while (k < layers.size()
            && std::any_of(layers[k].taken.begin(), layers[k].taken.end(),
                [&](const auto& t) { return l.start < t.second && t.first < l.end; })) {
            ++k;
        }
        if (k == layers.size()) {
            layers.emplace_back();
        }
        layers[k].taken.emplace_back(l.start, l.end);
        double h1 = height(l.startIntensity());
        double h2 = height(l.endIntensity());
        // The taller end at least as tall as the lowest band; a linear load's shape to scale.
        const double taller = std::max(h1, h2);
        if (l.kind == LoadKind::Uniform) {
            h1 = h2 = std::max(lowestBand, h1);
        } else if (taller > 0 && taller < lowestBand) {
            h1 *= lowestBand / taller;
            h2 *= lowestBand / taller;
        }
        heights[i] = { l.startIntensity() < 0 ? -h1 : h1, l.endIntensity() < 0 ? -h2 : h2 };
        layers[k].height = std::max({ layers[k].height, h1, h2 });
        layerOf[i] = k;
    }
    std::vector<double> lift(layers.size(), 0);
    for (std::size_t k = 1; k < layers.size(); ++k) {
        lift[k] = lift[k - 1] + layers[k - 1].height + layerGap;
    }
    // A stack of layers taller than the room over the beam (a row of text left above it) is
    // drawn lower, all of it in proportion.
    const double room = (beamY() - m_at.top()) / u(1) - 40;
    const double stack = layers.empty() ? 0 : lift.back() + layers.back().height;
    const double squeeze = stack > room && room > 0 ? room / stack : 1;
    const auto loadPart = [&](std::size_t i) {
        Part part;
        part.kind = PartKind::Load;
        part.index = i;
        part.x = loads[i].start;
        part.to = loads[i].end;
        part.value = loads[i].value;
        part.text = textOf(part);
        return part;
    };
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const beam::Load& l = loads[i];
        if (!l.isDistributed() || !(l.end > l.start)) {
            continue;
        }
        Part part = loadPart(i);
        const double raise = squeeze * lift[layerOf[i]];
        const double h1 = squeeze * heights[i].first;
        const double h2 = squeeze * heights[i].second;
        const LoadDrawn drawn = l.kind == LoadKind::Uniform
            ? drawUniformLoad(m_p, m_at, l.start, l.end, l.value >= 0, part.text, std::abs(h1), raise)
            : drawLinearLoad(m_p, m_at, l.start, l.end, h1, h2, part.text, raise);
        const QString text = part.text;
        const std::size_t at = add(std::move(part), drawn.symbol);
        if (!text.isEmpty()) {
            want(at, around(text, drawn.symbol), m_p.style().load, 2);
        }
    }
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const beam::Load& l = loads[i];
        if (l.kind != LoadKind::Point && l.kind != LoadKind::Couple) {
            continue;
        }
        Part part = loadPart(i);
        LoadDrawn drawn;
        if (l.kind == LoadKind::Point) {
            const double length = largestPoint > 0
                ? std::max(shortestPoint, pointLength * std::abs(l.value) / largestPoint)
                : shortestPoint;
            drawn = drawPointLoad(m_p, m_at, l.start, l.value >= 0, part.text, length);
        } else {
            drawn = drawCouple(m_p, m_at, l.start, l.value >= 0, part.text);
            // The arc opens downward: under the beam only its ends and the arrow head.
            drawn.symbol.setBottom(beamY() + u(26));
        }
        const QString text = part.text;
        const std::size_t at = add(std::move(part), drawn.symbol);
        if (!text.isEmpty()) {
            want(at, around(text, drawn.symbol), m_p.style().load, 2);
        }
    }
}

void AnyModel::drawSupports()
{
    const auto& supports = m_s.model().supports;
    for (std::size_t i = 0; i < supports.size(); ++i) {
        drawSupport(i, supports[i]);
    }
}

Part AnyModel::supportPart(PartKind kind, std::size_t i, double value) const
{
    Part part;
    part.kind = kind;
    part.index = i;
    part.x = part.to = m_s.model().supports[i].at;
    part.value = value;
    part.text = textOf(part);
    return part;
}

void AnyModel::drawSupport(std::size_t i, const BeamSupport& b)
{
    const Style& st = m_p.style();
    const double x = m_at.px(b.at);
    const double y = beamY();
    QRectF symbol;
    switch (b.kind) {
    case SupportKind::Pinned:
        m_p.support(beam::Support::Pin, x, y, 0);
        symbol = QRectF(QPointF(x - u(25), y + u(4)), QPointF(x + u(25), y + u(symbolDepth)));
        break;
    case SupportKind::Fixed:
        if (b.at == 0) {
            m_p.support(beam::Support::Fixed, x, y, -1);
            symbol = QRectF(QPointF(x - u(13), y - u(38)), QPointF(x + u(2), y + u(38)));
        } else if (b.at == m_s.length()) {
            m_p.support(beam::Support::Fixed, x, y, 1);
            symbol = QRectF(QPointF(x - u(2), y - u(38)), QPointF(x + u(13), y + u(38)));
        } else {
            symbol = drawInnerWall(m_p, x, y);
        }
        break;
    case SupportKind::Spring: {
        symbol = drawSpring(m_p, x, y);
        Part k = supportPart(PartKind::Stiffness, i, b.k);
        const QString text = k.text;
        const std::size_t at = add(std::move(k), {});
        if (!text.isEmpty()) {
            want(at, beside(text, symbol), st.dim, 0);
        }
        break;
    }
    }
    if (b.kr) {
        const QRectF spiral = drawSpiral(m_p, x, y);
        symbol |= spiral;
        Part kr = supportPart(PartKind::RotationalStiffness, i, *b.kr);
        const QString text = kr.text;
        const std::size_t at = add(std::move(kr), {});
        if (!text.isEmpty()) {
            // Over the beam beside the spiral, or under it beside the support.
            const QRectF sized = box(text, 0, 0, Align::Left);
            const double w = sized.width();
            const double h = sized.height();
            std::vector<QRectF> places { QRectF(spiral.right() + u(3), y - u(5) - h, w, h),
                QRectF(spiral.left() - u(3) - w, y - u(5) - h, w, h) };
            for (const QRectF& place : beside(text, symbol)) {
                places.push_back(place);
            }
            want(at, std::move(places), st.marker, 0);
        }
    }
    Part support;
    support.kind = PartKind::Support;
    support.index = i;
    support.x = support.to = b.at;
    add(std::move(support), symbol);
    if (b.settlement != 0) {
        const QRectF arrow = drawSettlement(m_p, x, y, b.settlement > 0);
        Part settles = supportPart(PartKind::Settlement, i, b.settlement);
        const QString text = settles.text;
        const std::size_t at = add(std::move(settles), arrow);
        if (!text.isEmpty()) {
            const QRectF sized = box(text, 0, 0, Align::Left);
            const QRectF right(
                arrow.right() + u(3), arrow.center().y() - sized.height() / 2, sized.width(), sized.height());
            want(at, { right, right.translated(0, sized.height()), right.translated(0, -sized.height()) },
                st.marker, 0);
        }
    }
}

void AnyModel::drawHinges()
{
    const Style& st = m_p.style();
    QPainter& g = m_p.painter();
    const auto& hinges = m_s.model().hinges;
    const double r = u(6);
    for (std::size_t i = 0; i < hinges.size(); ++i) {
        const QPointF c(m_at.px(hinges[i]), beamY());
        g.setPen(m_p.solidPen(st.ink, u(st.thinWeight)));
        g.setBrush(Qt::white);
        g.drawEllipse(c, r, r);
        g.setBrush(Qt::NoBrush);
        Part part;
        part.kind = PartKind::Hinge;
        part.index = i;
        part.x = part.to = hinges[i];
        add(std::move(part), QRectF(c.x() - r - u(1), c.y() - r - u(1), 2 * r + u(2), 2 * r + u(2)));
    }
}

// Each support's force as an arrow below it in its sense, and its couple, where it takes one, as
// an arc over it.
void AnyModel::drawForces()
{
    const Style& st = m_p.style();
    const auto& results = m_s.supports();
    const double forceScale = m_s.scale(beam::Quantity::Shear);
    const double coupleScale = m_s.scale(beam::Quantity::Moment);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const beam::SupportResult& r = results[i];
        const double x = m_at.px(r.at);
        if (std::abs(r.force) > 1e-9 * forceScale) {
            const QPointF near(x, beamY() + u(arrowNear));
            const QPointF far(x, beamY() + u(arrowFar));
            const bool up = r.force > 0;
            m_p.arrow(up ? far : near, up ? near : far, st.reaction, u(st.lineWeight), u(14), u(6));
            Part force = supportPart(PartKind::Force, i, r.force);
            const QString text = force.text;
            const QRectF arrowBox(QPointF(x - u(7), near.y()), QPointF(x + u(7), far.y()));
            const std::size_t at = add(std::move(force), arrowBox);
            if (!text.isEmpty()) {
                const QRectF sized = box(text, 0, 0, Align::Left);
                const double w = sized.width();
                const double h = sized.height();
                const double baseline = beamY() + u(86);
                // Beside the arrow's tail: outside the beam at its ends, to the right inside.
                const QRectF right(arrowBox.right() + u(1), baseline - h, w, h);
                const QRectF left(arrowBox.left() - u(1) - w, baseline - h, w, h);
                const QRectF rightNear(arrowBox.right() + u(1), near.y() + u(4), w, h);
                const QRectF leftNear(arrowBox.left() - u(1) - w, near.y() + u(4), w, h);
                const QRectF under(x - w / 2, far.y() + u(2), w, h);
                std::vector<QRectF> places = r.at == 0
                    ? std::vector<QRectF> { left, right, leftNear, rightNear, under }
                    : std::vector<QRectF> { right, left, rightNear, leftNear, under };
                // Lower still, where the neighbours' texts took the room beside the arrow.
                for (const QRectF& place : { right, left, under }) {
                    places.push_back(place.translated(0, h));
                }
                want(at, std::move(places), st.reaction, 1);
            }
        }
        const BeamSupport& b = m_s.model().supports[i];
        const bool takesCouple = b.kind == SupportKind::Fixed || b.kr.has_value();
        if (takesCouple && std::abs(r.couple) > 1e-9 * coupleScale) {
            int end = 0;
            if (r.at == 0) {
                end = -1;
            } else if (r.at == m_s.length()) {
                end = 1;
            }
            const QRectF arcBox = drawSupportCouple(m_p, x, beamY(), end, r.couple > 0);
            Part couple = supportPart(PartKind::Couple, i, r.couple);
            const QString text = couple.text;
            const std::size_t at = add(std::move(couple), arcBox);
            if (!text.isEmpty()) {
                want(at, around(text, arcBox), st.reaction, 1);
            }
        }
    }
}

// The dimensions of the spans and overhangs along the bottom, with their lengths where they fit.
void AnyModel::drawSpans()
{
    const double y = m_at.bottom() - u(28);
    const auto& spans = m_s.spans();
    const auto extension = [&](double column) {
        m_p.extensionLine(column, m_at.bottom() - u(46), m_at.bottom() - u(18));
        m_obstacles.emplace_back(
            QPointF(column - u(2), m_at.bottom() - u(46)), QPointF(column + u(2), m_at.bottom() - u(18)));
    };
    if (spans.empty()) {
        return;
    }
    // The texts of the supports keep off the dimension and its extension lines.
    m_obstacles.emplace_back(QPointF(m_p.beamLeft(), y - u(3)), QPointF(m_p.beamRight(), y + u(3)));
    extension(m_at.px(spans.front().from));
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const double x1 = m_at.px(spans[i].from);
        const double x2 = m_at.px(spans[i].to);
        extension(x2);
        if (x2 - x1 > u(24)) {
            m_p.dimensionLine(x1, x2, y);
        }
        Part part;
        part.kind = PartKind::Span;
        part.index = i;
        part.x = spans[i].from;
        part.to = spans[i].to;
        part.value = spans[i].to - spans[i].from;
        part.text = textOf(part);
        const QString text = part.text;
        const std::size_t at = add(std::move(part), {});
        if (!text.isEmpty()) {
            const QRectF b = box(text, (x1 + x2) / 2, y - u(6), Align::Centre);
            // Between its own extension lines only: elsewhere it would name another span.
            if (b.width() < x2 - x1 - u(4)) {
                want(at, { b }, m_p.style().ink, 3);
            }
        }
    }
}

void AnyModel::placeTexts()
{
    for (const QRectF& o : m_obstacles) {
        m_texts.addObstacle(o);
    }
    for (const auto& tier : m_wanted) {
        for (const PendingText& t : tier) {
            Part& part = m_drawn.parts[t.part];
            part.box = m_texts.place(t.places);
            if (part.shown()) {
                m_p.textIn(part.text, part.box, TextSize::Marker, t.colour);
            }
        }
    }
}

Drawn AnyModel::draw()
{
    const QRectF sectionText = drawSection(m_p, m_at, m_s, m_o);
    if (!sectionText.isEmpty()) {
        m_obstacles.push_back(sectionText);
    }
    drawLoads();
    drawBeam(m_p, beamY());
    m_obstacles.push_back(
        QRectF(QPointF(m_p.beamLeft(), beamY() - u(4)), QPointF(m_p.beamRight(), beamY() + u(4))));
    drawSupports();
    drawHinges();
    for (const QRectF& letter : m_p.endLetters(beamY())) {
        m_obstacles.push_back(letter);
    }
    drawForces();
    drawSpans();
    placeTexts();
    const QRectF line(QPointF(m_p.beamLeft(), beamY()), QPointF(m_p.beamRight(), beamY()));
    m_drawn.frame = Frame(line, m_s.length(), 0, 0, false);
    return std::move(m_drawn);
}

} // namespace

QString defaultPartText(const Part& part, const Solution& s)
{
    switch (part.kind) {
    case PartKind::Load: {
        const beam::Load& load = s.loads()[part.index];
        if (load.kind == LoadKind::Linear) {
            return linearLoadText(load.startIntensity(), load.endIntensity());
        }
        return numberText(std::abs(load.value), std::abs(load.value));
    }
    case PartKind::Force:
    case PartKind::Couple: {
        double size = 0;
        for (const beam::SupportResult& r : s.supports()) {
            size = std::max(size, std::abs(part.kind == PartKind::Force ? r.force : r.couple));
        }
        return numberText(std::abs(part.value), size);
    }
    case PartKind::Stiffness:
        return "k = " + numberText(part.value, part.value);
    case PartKind::RotationalStiffness:
        return "kr = " + numberText(part.value, part.value);
    case PartKind::Settlement:
        return QString::fromUtf8("\u03b4 = ") + numberText(std::abs(part.value), std::abs(part.value));
    case PartKind::Span:
        return numberText(part.value, s.length());
    case PartKind::Support:
    case PartKind::Hinge:
        break;
    }
    return {};
}

Drawn drawAnyModel(Painting& p, const Solution& s, const Options& options)
{
    // Supports closer together than their symbols are wide take a finer style, down to the
    // one whose texts are still legible.
    std::vector<double> places(s.model().hinges.begin(), s.model().hinges.end());
    for (const BeamSupport& b : s.model().supports) {
        places.push_back(b.at);
    }
    std::sort(places.begin(), places.end());
    double closest = p.beamRight() - p.beamLeft();
    const double perLength = closest / s.length();
    for (std::size_t i = 1; i < places.size(); ++i) {
        closest = std::min(closest, (places[i] - places[i - 1]) * perLength);
    }
    const Style& style = p.style();
    const double legible = 10 / style.markerSize;
    const double fits = std::max(legible, closest / supportRoom);
    if (fits >= style.unit) {
        return AnyModel(p, s, options).draw();
    }
    Style finer = style;
    finer.unit = fits;
    Painting fine(p.painter(), p.area(), finer);
    fine.setColumns(p.beamLeft(), p.beamRight());
    return AnyModel(fine, s, options).draw();
}

} // namespace diagram
