/*
 * Draws a solved beam as four stacked bands on a QPainter, and as inline SVG by running the same
 * draw() through userbeam::inlineSvg. options() gives the diagram code callbacks for label and
 * part texts, which add the display units of the analysis. Those callbacks hold a pointer to this
 * BeamPicture, so it must outlive the options made from it.
 */
#include "beamreport/picture.h"

#include "userbeam/inlinesvg.h"

#include "diagram/number_text.h"

#include <cmath>

namespace beamreport {

namespace {

using diagram::View;

// The bands from top to bottom. draw() pairs views[i] with areas[i] and takes its frame from index
// 1, so a change of order or count has to be made there too.
constexpr View views[] = { View::Model, View::Shear, View::Moment, View::Deflection };

// A diagram's values in its display unit: the beam's deflections are in its
// length unit, shown in the deflection unit.
double displayed(const request::Analysis& a, View view, double v)
{
    // With lengths in m and deflections in mm the factor is 1000, so 0.012 becomes 12.
    return view == View::Deflection ? v * a.model.deflectionPerLength : v;
}

QString unitOf(const request::DisplayUnits& units, View view)
{
    switch (view) {
    case View::Shear:
        return units.force;
    case View::Moment:
        return units.moment;
    case View::Deflection:
        return units.deflection;
    // The model falls through to the force unit below; naming it instead of using a default lets a
    // compiler warn when a View is added.
    case View::Model:
        break;
    }
    return units.force;
}

} // namespace

BeamPicture::BeamPicture(const request::Analysis& analysis)
    : analysis_(analysis)
{
}

QString BeamPicture::valueText(View view, double value) const
{
    const request::Analysis& a = analysis_;
    const beam::Quantity q = diagram::quantityOf(view);
    // The view's largest magnitude goes with each number, so the labels of one diagram are
    // formatted against a common size.
    const double size = std::abs(displayed(a, view, a.solution.extremes(q).largest().value));
    QString text = diagram::numberText(displayed(a, view, value), size);
    if (const QString unit = unitOf(a.model.units, view); !unit.isEmpty()) {
        text += QLatin1Char(' ') + unit;
    }
    return text;
}

QString BeamPicture::labelText(const diagram::Label& label) const
{
    return valueText(label.view, label.value);
}

QString BeamPicture::partText(const diagram::Part& part) const
{
    const request::Analysis& a = analysis_;
    const request::DisplayUnits& u = a.model.units;
    QString text = diagram::defaultPartText(part, a.solution);
    // An empty text stays empty; going on would show a unit with no number.
    if (text.isEmpty()) {
        return text;
    }
    const auto with = [&text](const QString& unit) {
        return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
    };
    // "kN" and "m" give "kN/m"; an empty first unit gives nothing, and with() then adds no blank.
    const auto per = [](const QString& a, const QString& b) {
        return a.isEmpty() ? QString() : a + QLatin1Char('/') + b;
    };
    switch (part.kind) {
    case diagram::PartKind::Force:
        return with(u.force);
    case diagram::PartKind::Couple:
        return with(u.moment);
    case diagram::PartKind::Stiffness:
        return with(per(u.force, u.length));
    case diagram::PartKind::RotationalStiffness:
        return with(per(u.moment, u.slope));
    // Builds its text anew instead of adding a unit to the default one, since the number itself
    // has to be converted.
    case diagram::PartKind::Settlement:
        // Kept in the length unit; typed and shown in the deflection unit.
        return QStringLiteral("\u03b4 = ")
            + diagram::numberText(
                part.value * a.model.deflectionPerLength, std::abs(part.value * a.model.deflectionPerLength))
            + (u.deflection.isEmpty() ? QString() : QLatin1Char(' ') + u.deflection);
    case diagram::PartKind::Load: {
        const std::vector<beam::Load>& loads = a.solution.loads();
        // An index past the loads keeps the default text without a unit, as there is no load kind
        // to choose one by.
        if (part.index >= loads.size()) {
            return text;
        }
        const beam::Load& load = loads[part.index];
        // A load that is neither a point load nor a couple is given per length, such as kN/m.
        return with(load.kind == beam::LoadKind::Point ? u.force
                : load.kind == beam::LoadKind::Couple  ? u.moment
                                                       : per(u.force, u.length));
    }
    case diagram::PartKind::Support:
    case diagram::PartKind::Hinge:
    case diagram::PartKind::Span:
        break;
    }
    return text;
}

diagram::Options BeamPicture::options(const QSizeF& area) const
{
    diagram::Options o;
    o.style = diagram::Style::forSize(area);
    o.labelText = [this](const diagram::Label& l) { return labelText(l); };
    o.anyBeam = true;
    o.spanLabels = true;
    o.partText = [this](const diagram::Part& part) { return partText(part); };
    return o;
}

diagram::Drawn BeamPicture::drawView(QPainter& painter, const QRectF& rect, View view) const
{
    return diagram::draw(painter, rect, analysis_.solution, view, options(rect.size()));
}

BeamPicture::Drawn BeamPicture::draw(QPainter& painter, const QRectF& rect) const
{
    Drawn out;
    // A rect 800 high with its top at 0 gives bands starting at 0, 200, 400 and 600.
    const double h = rect.height() / 4;
    for (std::size_t i = 0; i < 4; ++i) {
        out.areas[i] = QRectF(rect.left(), rect.top() + static_cast<double>(i) * h, rect.width(), h);
    }
    // The bands are equal in size, so options made for the first, with a style fitted to one band
    // and not to the whole rect, serve all four.
    const diagram::Options o = options(out.areas[0].size());
    for (std::size_t i = 0; i < out.areas.size(); ++i) {
        const diagram::Drawn drawn = diagram::draw(painter, out.areas[i], analysis_.solution, views[i], o);
        out.labels.insert(out.labels.end(), drawn.labels.begin(), drawn.labels.end());
        // The frame handed back is that of the shear band, while the labels are gathered from all
        // four in band order.
        if (i == 1) {
            out.frame = drawn.frame;
        }
    }
    return out;
}

QStringList BeamPicture::svg(QSizeF size) const
{
    return userbeam::inlineSvg(size, QStringLiteral("The beam"),
        QStringLiteral("The model and the shear, moment and deflection diagrams"),
        [this](QPainter& painter, const QRectF& rect) { draw(painter, rect); });
}

} // namespace beamreport
