// The model: the beam to scale between its two columns, the supports, each load at its place,
// the reactions, the lengths between the load places and the section x.

#include "diagram/label_placement.h"
#include "diagram/number_text.h"
#include "diagram/views.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace diagram {

namespace {

using beam::LoadKind;
using beam::Solution;
using beam::Support;

QString nameOr(const std::vector<QString>& names, std::size_t i, const QString& number)
{
    return i < names.size() && !names[i].isEmpty() ? names[i] : number;
}

class ModelLayout {
public:
    ModelLayout(Painting& p, const Solution& s)
        : m_p(p)
        , m_s(s)
    {
    }
    double px(double x) const
    {
        return m_p.beamLeft() + x / m_s.length() * (m_p.beamRight() - m_p.beamLeft());
    }
    double beamY() const { return m_p.area().center().y(); }
    double top() const { return m_p.area().top(); }
    double bottom() const { return m_p.area().bottom(); }
    double beamTop() const { return beamY() - m_p.u(5); }

private:
    Painting& m_p;
    const Solution& m_s;
};

void drawBeam(Painting& p, double beamY)
{
    QPainter& g = p.painter();
    g.setPen(Qt::NoPen);
    g.setBrush(p.style().ink);
    g.drawRect(QRectF(p.beamLeft(), beamY - p.u(4), p.beamRight() - p.beamLeft(), p.u(8)));
    g.setBrush(Qt::NoBrush);
}

// Returns the box of its text, for the load names to keep clear of.
QRectF drawSection(Painting& p, const ModelLayout& at, const Solution& s, const Options& o)
{
    if (!o.section || !(*o.section >= 0 && *o.section <= s.length())) {
        return {};
    }
    const Style& st = p.style();
    const double section = at.px(*o.section);
    const double origin = o.sectionFromB ? p.beamRight() : p.beamLeft();
    p.dashedLine(QPointF(section, at.top() + p.u(28)), QPointF(section, at.beamY() + p.u(26)), st.dim, 4, 3);
    p.extensionLine(origin, at.top() + p.u(28), at.beamY() - p.u(40));
    const double y = at.top() + p.u(40);
    if (section != origin) {
        p.dimensionLine(std::min(origin, section), std::max(origin, section), y);
    }
    const double distance = o.sectionFromB ? s.length() - *o.section : *o.section;
    const QString symbol =
        o.names.section.isEmpty() ? "x = " + numberText(distance, s.length()) : o.names.section;
    const QString& note = o.names.sectionNote;
    const double width = p.textWidth(symbol, TextSize::Label) + p.textWidth(note, TextSize::Note);
    const double left = (origin + section) / 2 - width / 2;
    QRectF box = p.text(symbol, left, y - p.u(8), Align::Left, TextSize::Label, st.ink);
    if (!note.isEmpty()) {
        box |= p.text(note, left + p.textWidth(symbol, TextSize::Label), y - p.u(8), Align::Left,
            TextSize::Note, st.dim);
    }
    return box;
}

// The room a load symbol takes and the box where its name goes first.
struct LoadDrawn {
    QRectF symbol;
    QRectF name;
};

LoadDrawn drawPointLoad(Painting& p, const ModelLayout& at, double x, bool down, const QString& name)
{
    const QColor& colour = p.style().load;
    const QPointF high(at.px(x), at.beamY() - p.u(80));
    const QPointF low(at.px(x), at.beamTop());
    p.arrow(down ? high : low, down ? low : high, colour, p.u(3), p.u(16), p.u(7));
    return { QRectF(QPointF(high.x() - p.u(7), high.y()), QPointF(low.x() + p.u(7), low.y())),
        p.textBox(name, at.px(x) + p.u(10), at.beamY() - p.u(58), Align::Left, TextSize::Label) };
}

LoadDrawn drawUniformLoad(
    Painting& p, const ModelLayout& at, double from, double to, bool down, const QString& name)
{
    const QColor& colour = p.style().load;
    const double x1 = at.px(from);
    const double x2 = at.px(to);
    const double rowTop = at.beamY() - p.u(50);
    p.painter().setPen(p.solidPen(colour, p.u(p.style().lineWeight)));
    p.painter().drawLine(QPointF(x1, rowTop), QPointF(x2, rowTop));
    const int gaps = std::max(2, static_cast<int>(std::lround((x2 - x1) / p.u(26))));
    for (int i = 0; i <= gaps; ++i) {
        const double x = x1 + (x2 - x1) * i / gaps;
        const QPointF row(x, rowTop);
        const QPointF beam(x, at.beamTop());
        p.arrow(down ? row : beam, down ? beam : row, colour, p.u(p.style().thinWeight), p.u(11), p.u(5));
    }
    return { QRectF(QPointF(x1 - p.u(5), rowTop - p.u(2)), QPointF(x2 + p.u(5), at.beamTop())),
        p.textBox(name, (x1 + x2) / 2, rowTop - p.u(10), Align::Centre, TextSize::Label) };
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
    const double sweepDeg = 250;
    QPainterPath arc;
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, sweepDeg);
    g.setPen(p.solidPen(colour, p.u(3)));
    g.drawPath(arc);
    const double endDeg = counterClockwise ? startDeg + sweepDeg : startDeg;
    const double t = endDeg * std::numbers::pi / 180;
    const QPointF tip(cx + r * std::cos(t), cy - r * std::sin(t));
    // Tangent of the counter-clockwise turn, in screen coordinates (y down).
    const QPointF ccw(-std::sin(t), -std::cos(t));
    const QPointF along = counterClockwise ? ccw : -ccw;
    p.arrowHead(tip + along * p.u(4), along, colour, p.u(15), p.u(7));
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QPointF(cx, cy), p.u(5), p.u(5));
    g.setBrush(Qt::NoBrush);
    return { box.adjusted(-p.u(4), -p.u(4), p.u(4), p.u(4)),
        p.textBox(name, cx, cy - r - p.u(10), Align::Centre, TextSize::Label) };
}

// The loads with their names (by default their magnitudes; the symbols show the sense). A name
// that would run into a symbol or a name drawn before it moves up a row or aside.
void drawLoads(
    Painting& p, const ModelLayout& at, const Solution& s, const Options& o, const QRectF& sectionText)
{
    LabelPlacement names(p.area());
    if (!sectionText.isEmpty()) {
        names.addObstacle(sectionText);
    }
    const auto& loads = s.loads();
    std::vector<std::pair<QString, QRectF>> wanted;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const beam::Load& load = loads[i];
        const QString name = nameOr(o.names.loads, i, numberText(std::abs(load.value), std::abs(load.value)));
        const bool positive = load.value >= 0;
        LoadDrawn drawn;
        switch (load.kind) {
        case LoadKind::Point:
            drawn = drawPointLoad(p, at, load.start, positive, name);
            break;
        case LoadKind::Uniform:
        case LoadKind::Linear: // drawn as a band for now, with its value at the start
            if (!(load.end > load.start)) {
                continue;
            }
            drawn = drawUniformLoad(p, at, load.start, load.end, positive, name);
            break;
        case LoadKind::Couple:
            drawn = drawCouple(p, at, load.start, positive, name);
            break;
        }
        names.addObstacle(drawn.symbol);
        wanted.emplace_back(name, drawn.name);
    }
    for (const auto& [name, box] : wanted) {
        std::vector<QRectF> places { box };
        for (int row = 1; row <= 3; ++row) {
            places.push_back(box.translated(0, -row * box.height()));
        }
        places.push_back(box.translated(box.width(), 0));
        places.push_back(box.translated(-box.width(), 0));
        const QRectF placed = names.place(places);
        p.textIn(name, placed.isEmpty() ? box : placed, TextSize::Label, p.style().load);
    }
}

void drawReactions(Painting& p, const ModelLayout& at, const Solution& s, const Options& o)
{
    const double size = std::max(std::abs(s.reactionA()), std::abs(s.reactionB()));
    const struct {
        Support support;
        double x;
        bool atA;
        double reaction;
        const QString& name;
    } ends[] = { { s.beam().a, p.beamLeft(), true, s.reactionA(), o.names.reactionA },
        { s.beam().b, p.beamRight(), false, s.reactionB(), o.names.reactionB } };
    const QColor& colour = p.style().reaction;
    for (const auto& end : ends) {
        if (end.support == Support::Free) {
            continue;
        }
        p.arrow(QPointF(end.x, at.beamY() + p.u(96)), QPointF(end.x, at.beamY() + p.u(52)), colour,
            p.u(p.style().lineWeight), p.u(14), p.u(6));
        const QString name = end.name.isEmpty() ? numberText(end.reaction, size) : end.name;
        const double baseline = at.beamY() + p.u(86);
        // Outside the span where the margin holds the name, inside it otherwise.
        const double width = p.textWidth(name, TextSize::Label);
        const bool outside =
            end.atA ? end.x - p.u(8) - width >= p.area().left() : end.x + p.u(8) + width <= p.area().right();
        if (end.atA == outside) {
            p.text(name, end.x - p.u(8), baseline, Align::Right, TextSize::Label, colour);
        } else {
            p.text(name, end.x + p.u(8), baseline, Align::Left, TextSize::Label, colour);
        }
    }
}

void drawLengths(Painting& p, const ModelLayout& at, const Solution& s, const Options& o)
{
    const double y = at.bottom() - p.u(28);
    const auto& pieces = s.pieces();
    p.extensionLine(at.px(0), at.bottom() - p.u(46), at.bottom() - p.u(18));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const double x1 = at.px(pieces[i].from);
        const double x2 = at.px(pieces[i].to);
        p.extensionLine(x2, at.bottom() - p.u(46), at.bottom() - p.u(18));
        p.dimensionLine(x1, x2, y);
        const QString name =
            nameOr(o.names.segments, i, numberText(pieces[i].to - pieces[i].from, s.length()));
        // A name wider than its stretch would run into the next one.
        if (p.textWidth(name, TextSize::Label) < x2 - x1) {
            p.text(name, (x1 + x2) / 2, y - p.u(8), Align::Centre, TextSize::Label, p.style().ink);
        }
    }
}

} // namespace

Frame drawModel(Painting& p, const Solution& s, const Options& options)
{
    const ModelLayout at(p, s);
    const QRectF sectionText = drawSection(p, at, s, options);
    drawBeam(p, at.beamY());
    p.support(s.beam().a, p.beamLeft(), at.beamY(), -1);
    p.support(s.beam().b, p.beamRight(), at.beamY(), +1);
    p.endLetters(at.beamY());
    drawLoads(p, at, s, options, sectionText);
    drawReactions(p, at, s, options);
    drawLengths(p, at, s, options);
    const QRectF line(QPointF(p.beamLeft(), at.beamY()), QPointF(p.beamRight(), at.beamY()));
    return Frame(line, s.length(), 0, 0, false);
}

void drawEmptyModel(Painting& p, const QString& hint)
{
    const double beamY = p.area().center().y();
    drawBeam(p, beamY);
    p.endLetters(beamY);
    p.text(hint, p.area().center().x(), beamY - p.u(60), Align::Centre, TextSize::Label, p.style().hint);
}

} // namespace diagram
