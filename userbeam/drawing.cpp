/*
 * Turns a solved form case into one picture of four stacked views and writes the text of its
 * labels. Both static builders end in the one taking a form analysis, which yields a drawing only
 * when there is a solution, a reading of the case and finite numbers throughout. While drawing,
 * the diagram code calls back for each label's text, which prefers the record's own result over
 * the number of the curve, so that picture and results agree. The section line comes last, since
 * it has to know where the labels landed. The SVG output runs the same drawing through another
 * painter.
 */
#include "userbeam/drawing.h"

#include "userbeam/inlinesvg.h"

#include "diagram/number_text.h"
#include "request/maximumplace.h"
#include "request/units.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace userbeam {

using diagram::LabelKind;
using diagram::View;
using request::Quantity;

namespace {

// From top to bottom. The drawing loop pairs these with the areas by index and takes the frame of
// index 1, the shear view, so a new order has to be followed there.
constexpr View views[] = { View::Model, View::Shear, View::Moment, View::Deflection };

// The result whose kind of value a view shows, for its display unit.
Quantity shownAs(View view)
{
    switch (view) {
    case View::Moment:
        return Quantity::Mx;
    case View::Deflection:
        return Quantity::dx;
    case View::Shear:
    case View::Model:
        break;
    }
    // The model has no quantity of its own and shares the shear's, so that a label of any view has
    // a unit to be converted with.
    return Quantity::Sx;
}

QString magnitudeText(QString text)
{
    // Only a leading sign goes; the one inside an exponent such as 1e-5 stays. Callers that need a
    // sign put it back from the diagram's value.
    if (text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace

Drawing::Drawing(
    const request::CalcRecord& record, const request::BeamCase& beamCase, beam::Solution solution)
    : m_record(record)
    , m_case(beamCase)
    , m_solution(std::move(solution))
{
}

std::optional<Drawing> Drawing::of(const request::CalcRecord& record)
{
    return of(request::analyseRecord(record));
}

std::optional<Drawing> Drawing::of(const request::FormAnalysis& analysis)
{
    // Both are dereferenced below, so a form that gave no solution or no reading ends here without
    // a drawing.
    if (!analysis.beam || !analysis.reading) {
        return std::nullopt;
    }
    const beam::Solution& solution = analysis.beam->solution;
    // Lengths so far apart that a quantity's scale overflows (L 1e150:
    // L^3 / EI) leave no finite curve to draw; nothing is drawn rather than a
    // picture of NaN that covers itself.
    const auto finite = [&solution](beam::Quantity q) {
        // The scale counts as much as the extremes: the label tests use 1e-12 of it as their
        // tolerance, and with an infinite one every finite value would pass as equal to an
        // extreme.
        const beam::Extremes& e = solution.extremes(q);
        return std::isfinite(e.max.value) && std::isfinite(e.min.value) && std::isfinite(solution.scale(q));
    };
    if (!std::isfinite(solution.reactionA()) || !std::isfinite(solution.reactionB())
        || !finite(beam::Quantity::Shear) || !finite(beam::Quantity::Moment) || !finite(beam::Quantity::Slope)
        || !finite(beam::Quantity::Deflection)) {
        return std::nullopt;
    }
    return Drawing(analysis.table, *analysis.reading, solution);
}

QString Drawing::maximumPlace(beam::Quantity q) const
{
    const std::optional<request::MaximumPlace> place =
        request::maximumPlace(m_case, m_solution, m_record.units, q, m_record.result(Quantity::dmax).value);
    if (!place) {
        return {};
    }
    // A single place reads like "at x = 3 m", a stretch like "at x = 2 to 5 m", with the unit once
    // at the end. Both numbers are formatted against the same span.
    QString text = QStringLiteral("at x = %1").arg(diagram::numberText(place->from, place->span));
    if (place->stretch) {
        text += QStringLiteral(" to %1").arg(diagram::numberText(place->to, place->span));
    }
    if (const QString unit = request::unitOf(m_record.units, request::Labelled::L); !unit.isEmpty()) {
        text += QLatin1Char(' ') + unit;
    }
    return text;
}

std::optional<Quantity> Drawing::resultOf(const diagram::Label& label) const
{
    using beam::Side;
    const beam::Quantity q = diagram::quantityOf(label.view);
    const auto of = [&label](
                        Quantity shear, Quantity moment, Quantity deflection) -> std::optional<Quantity> {
        switch (label.view) {
        case View::Shear:
            return shear;
        case View::Moment:
            return moment;
        case View::Deflection:
            return deflection;
        case View::Model:
            break;
        }
        return std::nullopt;
    };
    switch (label.kind) {
    case LabelKind::ValueAtX: {
        // The results give the larger side where the value jumps at x.
        const double left = std::abs(m_solution.value(q, label.x, Side::Left));
        const double right = std::abs(m_solution.value(q, label.x, Side::Right));
        // With a shear of 6 left of a point load and -4 right of it, the left label stands for Sx
        // and the right one keeps its own number. Where both sides are equally large, as at a
        // section without a jump, either label stands for the result.
        if (label.side == Side::Left ? left < right : right < left) {
            return std::nullopt;
        }
        return of(Quantity::Sx, Quantity::Mx, Quantity::dx);
    }
    case LabelKind::Extreme: {
        // The maximum is the extreme the record's maximum stands for; the
        // other extreme is it too where it is as large (a symmetric beam).
        const beam::Extremes& e = m_solution.extremes(q);
        // Extremes of 5 and -5 both stand for Smax. With 6 and -4 the sizes differ by 2, far above
        // the tolerance, so only the extreme shown as the maximum does.
        if (!isShownMaximum(label)
            && std::abs(std::abs(e.max.value) - std::abs(e.min.value)) > 1e-12 * m_solution.scale(q)) {
            return std::nullopt;
        }
        return of(Quantity::Smax, Quantity::Mmax, Quantity::dmax);
    }
    case LabelKind::Support: {
        // The shear at a supported end is the support's force, unless a
        // point load stands on that end (the support takes it).
        if (label.view != View::Shear) {
            return std::nullopt;
        }
        // Any other x is taken as end B.
        const bool atA = label.x == 0;
        const beam::Load& load = m_case.load;
        const beam::Support end = atA ? m_case.beam.a : m_case.beam.b;
        if (end == beam::Support::Free
            || (load.kind == beam::LoadKind::Point && load.start == (atA ? 0.0 : m_solution.length()))) {
            return std::nullopt;
        }
        // R1 belongs to the end the case is read from: A normally, B when mirrored. At A in a
        // mirrored case both sides of the comparison are true, which gives R2. The reaction names
        // in draw() follow the same rule.
        return atA != m_case.mirrored ? Quantity::R1 : Quantity::R2;
    }
    case LabelKind::Jump:
        break;
    }
    return std::nullopt;
}

bool Drawing::isShownMaximum(const diagram::Label& label) const
{
    if (label.kind != LabelKind::Extreme || label.view == View::Model) {
        return false;
    }
    const beam::Extreme& e = request::shownExtreme(
        m_solution, diagram::quantityOf(label.view), m_record.result(Quantity::dmax).value);
    // Exact equality picks one label even where both extremes are equally large, so only one of
    // them gets the place of the maximum.
    return label.x == e.x && label.value == e.value;
}

bool Drawing::saidByAnExtreme(const diagram::Label& label) const
{
    // An extreme would otherwise match itself and lose its text.
    if (label.kind == LabelKind::Extreme || label.view == View::Model) {
        return false;
    }
    // The same value where an extreme of the diagram stands (an end of the
    // beam under a stretch of constant shear, the section at the largest
    // moment) is the extreme's label.
    const beam::Quantity q = diagram::quantityOf(label.view);
    const double noise = 1e-12 * m_solution.scale(q);
    const double near = 1e-12 * m_solution.length();
    const beam::Extremes& e = m_solution.extremes(q);
    // An extreme reaches from x to its own end of the stretch. If the largest shear is 5 from 0 to
    // 4, a label of 5 at x = 0 is a repeat, while one of 5 at x = 7 is not.
    for (const beam::Extreme* extreme : { &e.max, &e.min }) {
        if (std::abs(label.value - extreme->value) <= noise && label.x >= extreme->x - near
            && label.x <= extreme->to + near) {
            return true;
        }
    }
    return false;
}

QString Drawing::labelText(const diagram::Label& label) const
{
    if (saidByAnExtreme(label)) {
        return {};
    }
    const beam::Quantity quantity = diagram::quantityOf(label.view);
    const request::Units& units = m_record.units;
    // The drawing's values in the record's display units.
    const Quantity as = shownAs(label.view);
    const double value = request::shown(units, as, label.value);
    // The largest value of the whole diagram, so that its numbers are all formatted against one
    // size.
    const double size = std::abs(request::shown(units, as, m_solution.extremes(quantity).largest().value));
    // A label that stands for a result shows the result's text, with the sign
    // of the diagram's convention; any other the diagram's own number.
    QString text;
    if (const std::optional<Quantity> q = resultOf(label)) {
        const request::Result& r = m_record.result(*q);
        if (r.value) {
            const QString magnitude = magnitudeText(r.text);
            // The sign follows the curve, but a result of 0 gets no minus even if the curve is a
            // little below zero. The exact text does not have this exception: such a label can
            // read "0.0 (exact −0.00012)".
            text = value < 0 && *r.value != 0 ? QStringLiteral("\u2212") + magnitude : magnitude;
            // A text that keeps too few figures has the exact value beside it.
            if (!r.exactText.isEmpty()) {
                const QString exact = magnitudeText(r.exactText);
                text +=
                    QStringLiteral(" (exact %1)").arg(value < 0 ? QStringLiteral("\u2212") + exact : exact);
            }
        }
    }
    // Reached for labels without a result and also for a result that has no value or an empty
    // text.
    if (text.isEmpty()) {
        text = diagram::numberText(value, size);
    }
    if (const QString unit = request::unitOf(units, as); !unit.isEmpty()) {
        text += QLatin1Char(' ') + unit;
    }
    if (isShownMaximum(label)) {
        text += QStringLiteral("  ") + maximumPlace(quantity);
    }
    return text;
}

Drawing::Drawn Drawing::draw(QPainter& painter, const QRectF& rect) const
{
    Drawn out;
    const double h = rect.height() / 4;
    for (int i = 0; i < 4; ++i) {
        out.areas[static_cast<std::size_t>(i)] = QRectF(rect.left(), rect.top() + i * h, rect.width(), h);
    }
    diagram::Options o;
    o.style = diagram::Style::forSize(out.areas[0].size());
    o.section = m_case.sectionFromA;
    o.sectionFromB = m_case.mirrored;
    // Captures this, which is enough because the options live only as long as this call.
    o.labelText = [this](const diagram::Label& l) { return labelText(l); };
    const request::Units& units = m_record.units;
    if (!units.consistent) {
        // The model's numbers as entered, each with its unit.
        const double L = m_record.entered(request::Labelled::L);
        const auto withUnit = [](const QString& number, const QString& unit) {
            return number + QLatin1Char(' ') + unit;
        };
        const request::Labelled load = m_case.load.kind == beam::LoadKind::Point ? request::Labelled::W
            : m_case.load.kind == beam::LoadKind::Uniform                        ? request::Labelled::w
                                                                                 : request::Labelled::Mo;
        const double loadValue = std::abs(m_record.entered(load));
        o.names.loads = { withUnit(diagram::numberText(loadValue, loadValue), request::unitOf(units, load)) };
        const QString lengthUnit = request::unitOf(units, request::Labelled::L);
        for (const beam::Piece& piece : m_solution.pieces()) {
            // The solution's lengths are converted back to the unit of entry. Formatting each
            // against the whole length L keeps the segments comparable.
            const double length = request::lengthEntered(units, piece.to - piece.from);
            o.names.segments.push_back(withUnit(diagram::numberText(length, L), lengthUnit));
        }
        const auto reaction = [&](Quantity q) {
            const request::Result& r = m_record.result(q);
            return r.value ? withUnit(magnitudeText(r.text), request::unitOf(units, q)) : QString();
        };
        // The names go by the ends of the drawing, the results by the reading of the case, hence
        // the swap when mirrored.
        o.names.reactionA = reaction(m_case.mirrored ? Quantity::R2 : Quantity::R1);
        o.names.reactionB = reaction(m_case.mirrored ? Quantity::R1 : Quantity::R2);
        // Shows x as it was entered, whereas the line itself is placed by the distance from A.
        o.names.section = QStringLiteral("x = ")
            + withUnit(diagram::numberText(m_record.entered(request::Labelled::x), L), lengthUnit);
    }
    for (std::size_t i = 0; i < out.areas.size(); ++i) {
        const diagram::Drawn drawn = diagram::draw(painter, out.areas[i], m_solution, views[i], o);
        out.labels.insert(out.labels.end(), drawn.labels.begin(), drawn.labels.end());
        if (i == 1) {
            // One frame serves the line through all four views, whose areas have the same left
            // edge and width.
            out.frame = drawn.frame;
        }
    }
    // The section x through all four, broken where a label's text stands
    // across it, so that no text is struck through.
    painter.save();
    painter.setPen(QPen(o.style.marker, 1.5 * o.style.unit, Qt::DashLine));
    const double cx = out.frame.px(m_case.sectionFromA);
    std::vector<std::pair<double, double>> gaps;
    for (const diagram::Label& l : out.labels) {
        const double margin = o.style.unit;
        if (l.shown() && l.box.left() - margin <= cx && cx <= l.box.right() + margin) {
            gaps.emplace_back(l.box.top() - margin, l.box.bottom() + margin);
        }
    }
    // The sweep below runs downward once and needs the gaps ordered by their top.
    std::sort(gaps.begin(), gaps.end());
    double from = out.areas.front().top();
    const double end = out.areas.back().bottom();
    for (const auto& [top, bottom] : gaps) {
        if (top > from) {
            painter.drawLine(QPointF(cx, from), QPointF(cx, std::min(top, end)));
        }
        // Overlapping gaps must not move the start back up. With gaps 100 to 120 and 110 to 115 in
        // a picture 720 high, the line runs from 0 to 100 and from 120 to 720.
        from = std::max(from, bottom);
    }
    if (from < end) {
        painter.drawLine(QPointF(cx, from), QPointF(cx, end));
    }
    painter.restore();
    return out;
}

QStringList Drawing::svg(QSizeF size) const
{
    QStringList lines = inlineSvg(size, QStringLiteral("Your beam"),
        QStringLiteral("The model and the shear, moment and deflection diagrams"),
        [this](QPainter& painter, const QRectF& rect) { draw(painter, rect); });
    lines.prepend(QStringLiteral("<p class=\"short_txt1\"><span>&nbsp;Your beam&nbsp;</span></p>"));
    // Prepended after the heading so that it ends up before it, opening the block that the last
    // line closes.
    lines.prepend(QStringLiteral("<div class=\"diagrams\">"));
    lines.append(QStringLiteral("</div>"));
    return lines;
}

} // namespace userbeam
