#include "frontend/beamdiagram.h"

#include "diagram/number_text.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

using diagram::View;

constexpr View views[] = { View::Model, View::Shear, View::Moment, View::Deflection };
constexpr double readoutHeight = 22;

// A diagram's values in its display unit: the beam's deflections are in its
// length unit, shown in the deflection unit.
double displayed(const request::Analysis& a, View view, double v)
{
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
    case View::Model:
        break;
    }
    return units.force;
}

} // namespace

BeamDiagramView::BeamDiagramView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(240, 300);
    setAccessibleName(tr("The beam"));
    setToolTip(tr("Point to read V, M and v"));
}

void BeamDiagramView::setAnalysis(const request::Analysis& analysis)
{
    analysis_.emplace(analysis);
    current_ = true;
    update();
}

void BeamDiagramView::setCurrent(bool current)
{
    if (current_ != current) {
        current_ = current;
        update();
    }
}

void BeamDiagramView::clear()
{
    analysis_.reset();
    current_ = true;
    pointer_.reset();
    readout_.clear();
    labels_.clear();
    update();
}

QString BeamDiagramView::labelText(const diagram::Label& label) const
{
    if (!analysis_) {
        return {};
    }
    const request::Analysis& a = *analysis_;
    const beam::Quantity q = diagram::quantityOf(label.view);
    const double size = std::abs(displayed(a, label.view, a.solution.extremes(q).largest().value));
    QString text = diagram::numberText(displayed(a, label.view, label.value), size);
    if (const QString unit = unitOf(a.model.units, label.view); !unit.isEmpty()) {
        text += QLatin1Char(' ') + unit;
    }
    return text;
}

QString BeamDiagramView::partText(const diagram::Part& part) const
{
    const request::Analysis& a = *analysis_;
    const request::DisplayUnits& u = a.model.units;
    QString text = diagram::defaultPartText(part, a.solution);
    if (text.isEmpty()) {
        return text;
    }
    const auto with = [&text](const QString& unit) {
        return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
    };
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
    case diagram::PartKind::Settlement:
        // Kept in the length unit; typed and shown in the deflection unit.
        return QStringLiteral("\u03b4 = ")
            + diagram::numberText(
                part.value * a.model.deflectionPerLength, std::abs(part.value * a.model.deflectionPerLength))
            + (u.deflection.isEmpty() ? QString() : QLatin1Char(' ') + u.deflection);
    case diagram::PartKind::Load: {
        const std::vector<beam::Load>& loads = a.solution.loads();
        if (part.index >= loads.size()) {
            return text;
        }
        const beam::Load& load = loads[part.index];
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

BeamDiagramView::Drawn BeamDiagramView::draw(QPainter& painter, const QRectF& rect) const
{
    Drawn out;
    if (!analysis_) {
        return out;
    }
    const double h = rect.height() / 4;
    for (std::size_t i = 0; i < 4; ++i) {
        out.areas[i] = QRectF(rect.left(), rect.top() + static_cast<double>(i) * h, rect.width(), h);
    }
    diagram::Options o;
    o.style = diagram::Style::forSize(out.areas[0].size());
    o.labelText = [this](const diagram::Label& l) { return labelText(l); };
    o.anyBeam = true;
    o.spanLabels = true;
    o.partText = [this](const diagram::Part& part) { return partText(part); };
    for (std::size_t i = 0; i < out.areas.size(); ++i) {
        const diagram::Drawn drawn = diagram::draw(painter, out.areas[i], analysis_->solution, views[i], o);
        out.labels.insert(out.labels.end(), drawn.labels.begin(), drawn.labels.end());
        if (i == 1) {
            out.frame = drawn.frame;
        }
    }
    return out;
}

void BeamDiagramView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF room = QRectF(rect()).adjusted(0, 0, 0, -readoutHeight);
    labels_.clear();
    if (!analysis_) {
        diagram::Options o;
        o.style = diagram::Style::forSize(QSizeF(room.width(), room.height() / 4));
        diagram::drawEmpty(p, QRectF(room.topLeft(), QSizeF(room.width(), room.height() / 4)), View::Model,
            tr("Enter spans, supports and loads to see the beam drawn here"), o);
        return;
    }
    const Drawn drawn = draw(p, room);
    labels_ = drawn.labels;
    frame_ = drawn.frame;
    if (pointer_) {
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        const double px = frame_.px(*pointer_);
        p.drawLine(QPointF(px, room.top()), QPointF(px, room.bottom()));
    }
    // The strip under the drawing reads the pointer, or says the drawing is
    // not current: it stands apart from every label.
    const QRectF line = QRectF(8, height() - readoutHeight, width() - 16, readoutHeight);
    p.setPen(current_ ? QColor(0x33, 0x33, 0x33) : QColor(0xc6, 0x28, 0x28));
    const QString note = !current_ ? tr("Not current: the beam as typed is refused (see the tables)")
        : readout_.isEmpty()       ? tr("Point to read V, M and v")
                                   : readout_;
    p.drawText(line, Qt::AlignVCenter | Qt::AlignLeft,
        p.fontMetrics().elidedText(note, Qt::ElideRight, qFloor(line.width())));
}

std::optional<double> BeamDiagramView::placeAt(double column) const
{
    if (!analysis_ || frame_.plot().width() <= 0) {
        return std::nullopt;
    }
    const double L = analysis_->solution.length();
    return std::clamp((column - frame_.plot().left()) / frame_.plot().width() * L, 0.0, L);
}

void BeamDiagramView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = placeAt(event->position().x());
    readout_.clear();
    if (pointer_ && analysis_) {
        const request::Analysis& a = *analysis_;
        const beam::Solution& s = a.solution;
        const double x = *pointer_;
        const auto sized = [&](View view, double v) {
            const double size =
                std::abs(displayed(a, view, s.extremes(diagram::quantityOf(view)).largest().value));
            QString text = diagram::numberText(displayed(a, view, v), size);
            if (const QString unit = unitOf(a.model.units, view); !unit.isEmpty()) {
                text += QLatin1Char(' ') + unit;
            }
            return text;
        };
        const QString& length = a.model.units.length;
        // Near a support, a load's edge or a hinge the reading is that
        // place's, both sides of a jump.
        const std::optional<diagram::Reading> r = diagram::readingAt(frame_, s, event->position());
        const double at = r ? r->x : x;
        const auto sides = [&](View view, double left, double right) {
            return left == right ? sized(view, right)
                                 : tr("%1 | %2").arg(sized(view, left), sized(view, right));
        };
        const QString shear =
            r ? sides(View::Shear, r->shearLeft, r->shearRight) : sized(View::Shear, s.shear(x));
        const QString moment =
            r ? sides(View::Moment, r->momentLeft, r->momentRight) : sized(View::Moment, s.moment(x));
        pointer_ = at;
        readout_ = tr("x = %1%2:   V = %3   M = %4   v = %5")
                       .arg(diagram::numberText(at, s.length()),
                           length.isEmpty() ? QString() : QLatin1Char(' ') + length, shear, moment,
                           sized(View::Deflection, s.deflection(at)));
    }
    update();
}

void BeamDiagramView::leaveEvent(QEvent*)
{
    pointer_.reset();
    readout_.clear();
    update();
}

QStringList beamSvg(const BeamDiagramView& view, QSizeF size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setTitle(QStringLiteral("The beam"));
    generator.setDescription(QStringLiteral("The model and the shear, moment and deflection diagrams"));
    {
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        view.draw(painter, QRectF(QPointF(0, 0), size));
    }
    QString text = QString::fromUtf8(buffer.data());
    text.remove(QRegularExpression(QStringLiteral("<\\?xml[^>]*\\?>\\s*")));
    text.replace(QRegularExpression(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"")),
        QStringLiteral("<svg width=\"100%\""));
    text.replace(QRegularExpression(QStringLiteral("font-family=\"([^\"]*)\"")),
        QStringLiteral("font-family=\"\\1, sans-serif\""));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace frontend
