// The model: the beam to scale between its two columns, the supports, each load at its place,
// the reactions, the lengths between the load places and the section x.

#include "diagram/label_placement.h"
#include "diagram/model_parts.h"
#include "diagram/number_text.h"
#include "diagram/views.h"

#include <algorithm>
#include <cmath>

namespace diagram {

namespace {

using beam::LoadKind;
using beam::Solution;
using beam::Support;

// The list of names may be shorter than the list of things named; a missing or empty entry falls
// back to the number.
QString nameOr(const std::vector<QString>& names, std::size_t i, const QString& number)
{
    return i < names.size() && !names[i].isEmpty() ? names[i] : number;
}

// The supports of the two-end beam at its ends, as parts of the drawing.
void addEndSupports(const Painting& p, const ModelLayout& at, const Solution& s, std::vector<Part>& parts)
{
    // Nothing is painted here: drawModel has Painting::support draw the symbols, and this records
    // the room they take. A change to the size of a symbol there needs the same change in these
    // boxes.
    const auto& supports = s.model().supports;
    for (std::size_t i = 0; i < supports.size(); ++i) {
        const double x = at.px(supports[i].at);
        const bool fixed = supports[i].kind == beam::SupportKind::Fixed;
        Part part;
        part.kind = PartKind::Support;
        part.index = i;
        // The part's x and to are places on the beam, while symbol is in painter coordinates. A
        // support has no extent, so both places are equal.
        part.x = part.to = supports[i].at;
        // A fixed end takes a tall box centred on the beam line; any other kind takes one hanging
        // below it.
        part.symbol = fixed
            ? QRectF(QPointF(x - p.u(13), at.beamY() - p.u(38)), QPointF(x + p.u(13), at.beamY() + p.u(38)))
            : QRectF(QPointF(x - p.u(25), at.beamY() + p.u(4)), QPointF(x + p.u(25), at.beamY() + p.u(46)));
        parts.push_back(part);
    }
}

// The loads with their names (by default their magnitudes; the symbols show the sense). A name
// that would run into a symbol or a name drawn before it moves up a row or aside.
void drawLoads(Painting& p, const ModelLayout& at, const Solution& s, const Options& o,
    const QRectF& sectionText, std::vector<Part>& parts)
{
    // Two passes: the first paints the symbols and makes each an obstacle, the second places the
    // names. Placing a name within the first pass would let a later symbol be drawn over it.
    LabelPlacement names(p.area());
    if (!sectionText.isEmpty()) {
        names.addObstacle(sectionText);
    }
    const auto& loads = s.loads();
    std::vector<std::pair<QString, QRectF>> wanted;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const beam::Load& load = loads[i];
        // Each load is its own size for the rounding, so a small load beside a large one keeps its
        // digits.
        const QString name = nameOr(o.names.loads, i, numberText(std::abs(load.value), std::abs(load.value)));
        // Positive means downward for a point or uniform load and counter-clockwise for a couple;
        // zero counts as positive.
        const bool positive = load.value >= 0;
        LoadDrawn drawn;
        switch (load.kind) {
        case LoadKind::Point:
            drawn = drawPointLoad(p, at, load.start, positive, name);
            break;
        case LoadKind::Uniform:
            if (!(load.end > load.start)) {
                // A stretch without length has no band to draw. Skipping it before both lists are
                // extended keeps wanted and the new parts in step.
                continue;
            }
            drawn = drawUniformLoad(p, at, load.start, load.end, positive, name);
            break;
        case LoadKind::Linear: // drawn by any beam's model, which shows its shape
            continue;
        case LoadKind::Couple:
            drawn = drawCouple(p, at, load.start, positive, name);
            break;
        }
        names.addObstacle(drawn.symbol);
        wanted.emplace_back(name, drawn.name);
        Part part;
        part.kind = PartKind::Load;
        // The index is the load's place in s.loads(), which skipped loads make differ from its
        // place among the parts.
        part.index = i;
        part.x = load.start;
        part.to = load.end;
        part.value = load.value;
        part.text = name;
        part.symbol = drawn.symbol;
        parts.push_back(part);
    }
    // The parts already hold the supports, so the loads' parts are the last wanted.size() entries:
    // with 2 supports and 3 loads drawn, next starts at 2. This holds as long as each load drawn
    // adds one entry to both lists.
    std::size_t next = parts.size() - wanted.size();
    for (const auto& [name, box] : wanted) {
        // The candidates in order: the symbol's own place, one to three rows up, then a full width
        // to the right and to the left.
        std::vector<QRectF> places { box };
        for (int row = 1; row <= 3; ++row) {
            places.push_back(box.translated(0, -row * box.height()));
        }
        places.push_back(box.translated(box.width(), 0));
        places.push_back(box.translated(-box.width(), 0));
        const QRectF placed = names.place(places);
        // When no place is found the name goes to its first box, overlapping or not, rather than
        // being lost; the part records the box used.
        parts[next++].box = placed.isEmpty() ? box : placed;
        p.textIn(name, placed.isEmpty() ? box : placed, TextSize::Label, p.style().load);
    }
}

void drawReactions(Painting& p, const ModelLayout& at, const Solution& s, const Options& o)
{
    // Both reactions are rounded against the larger one, so a remainder of the solve at one end
    // reads 0.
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
        // The arrow points up whatever the sign of the reaction; a negative one shows its minus in
        // the number.
        p.arrow(QPointF(end.x, at.beamY() + p.u(96)), QPointF(end.x, at.beamY() + p.u(52)), colour,
            p.u(p.style().lineWeight), p.u(14), p.u(6));
        const QString name = end.name.isEmpty() ? numberText(end.reaction, size) : end.name;
        const double baseline = at.beamY() + p.u(86);
        // Outside the span where the margin holds the name, inside it otherwise.
        const double width = p.textWidth(name, TextSize::Label);
        // With the default columns the margin is 60 units, so a name up to 52 wide fits outside
        // after the gap of 8.
        const bool outside =
            end.atA ? end.x - p.u(8) - width >= p.area().left() : end.x + p.u(8) + width <= p.area().right();
        // The name goes left of the arrow for A outside or B inside, and right of it for A inside
        // or B outside; comparing the two flags covers all four cases.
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
    // The line at the beam's start is drawn once, and each piece then adds the line at its own
    // end, so neighbours share one. This relies on the pieces following one another from 0.
    p.extensionLine(at.px(0), at.bottom() - p.u(46), at.bottom() - p.u(18));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const double x1 = at.px(pieces[i].from);
        const double x2 = at.px(pieces[i].to);
        p.extensionLine(x2, at.bottom() - p.u(46), at.bottom() - p.u(18));
        p.dimensionLine(x1, x2, y);
        // Lengths are rounded against the whole beam: pieces of 4 and 6 on a beam of 10 read 4 and
        // 6.
        const QString name =
            nameOr(o.names.segments, i, numberText(pieces[i].to - pieces[i].from, s.length()));
        // A name wider than its stretch would run into the next one.
        if (p.textWidth(name, TextSize::Label) < x2 - x1) {
            p.text(name, (x1 + x2) / 2, y - p.u(8), Align::Centre, TextSize::Label, p.style().ink);
        }
    }
}

} // namespace

bool showsAsTwoEndBeam(const Solution& s)
{
    const beam::BeamModel& m = s.model();
    const bool linear = std::any_of(
        m.loads.begin(), m.loads.end(), [](const beam::Load& l) { return l.kind == LoadKind::Linear; });
    // This must refuse whatever the two-end drawing has no symbol for: drawLoads passes over
    // linear loads, and hinges, springs and settlements are not drawn there. A new kind of load or
    // support needs a test here.
    return !linear && m.hinges.empty()
        && std::all_of(m.supports.begin(), m.supports.end(), [&](const beam::BeamSupport& b) {
               // Places are compared exactly, so a support even slightly inside an end sends the
               // beam to drawAnyModel.
               return (b.at == 0 || b.at == s.length()) && b.kind != beam::SupportKind::Spring && !b.kr
                   && b.settlement == 0;
           });
}

Drawn drawModel(Painting& p, const Solution& s, const Options& options)
{
    if (options.anyBeam || !showsAsTwoEndBeam(s)) {
        return drawAnyModel(p, s, options);
    }
    // The layout holds references to p and s, so it must not outlive this call.
    const ModelLayout at(p, s);
    Drawn drawn;
    // The section comes first because drawLoads needs its text box; the beam is then painted over
    // the dashed line.
    const QRectF sectionText = drawSection(p, at, s, options);
    drawBeam(p, at.beamY());
    p.support(s.beam().a, p.beamLeft(), at.beamY(), -1);
    p.support(s.beam().b, p.beamRight(), at.beamY(), +1);
    // The supports go into the parts before the loads, which drawLoads then appends behind them.
    addEndSupports(p, at, s, drawn.parts);
    p.endLetters(at.beamY());
    drawLoads(p, at, s, options, sectionText, drawn.parts);
    drawReactions(p, at, s, options);
    drawLengths(p, at, s, options);
    // The frame is a line without height at beamY: it maps places along the beam and carries no
    // scale of values.
    const QRectF line(QPointF(p.beamLeft(), at.beamY()), QPointF(p.beamRight(), at.beamY()));
    drawn.frame = Frame(line, s.length(), 0, 0, false);
    return drawn;
}

void drawEmptyModel(Painting& p, const QString& hint)
{
    // Without a solution there is no ModelLayout, so the height is worked out here as
    // ModelLayout::beamY() does it; the two must agree for the beam to stay put once a model is
    // drawn.
    const double beamY = p.area().center().y();
    drawBeam(p, beamY);
    p.endLetters(beamY);
    p.text(hint, p.area().center().x(), beamY - p.u(60), Align::Centre, TextSize::Label, p.style().hint);
}

} // namespace diagram
