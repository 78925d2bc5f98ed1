/*
 * Draws the single-load beam and lets the user read values and choose the section x on it. Each
 * paint stores the frame it drew with; mouse columns are converted to places measured from A
 * through that frame, and further to the reading the user entered, which may run from B. Clicks
 * and arrow keys do not move the section themselves: they emit a text for x. An analysis that
 * gives no drawing leaves the earlier one in place, marked not current.
 */
#include "frontend/beamview.h"

#include "frontend/drawingview.h"

#include "calculate/number.h"
#include "diagram/number_text.h"
#include "request/units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace frontend {

using diagram::View;

namespace {

// Measured on the screen, not along the beam, so the reach of a snap is the same for short and
// long spans.
constexpr double snapPixels = 4;

} // namespace

BeamView::BeamView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Arrow keys reach the widget only with the focus, which it takes by Tab as well as by a
    // click.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 300);
    setAccessibleName(tr("Your beam"));
    setToolTip(tr("Point to read V, M and v; click, or use the arrow keys, to move x"));
}

void BeamView::setAnalysis(const request::FormAnalysis& analysis)
{
    std::optional<userbeam::Drawing> drawing = userbeam::Drawing::of(analysis);
    if (!drawing) {
        // A beam the request let through but the exact solution cannot hold
        // keeps the last drawing, marked not current.
        setCurrent(false);
        return;
    }
    drawing_.emplace(std::move(*drawing));
    current_ = true;
    update();
}

void BeamView::clear()
{
    drawing_.reset();
    pointer_.reset();
    readout_.clear();
    current_ = true;
    update();
}

void BeamView::setCurrent(bool current)
{
    if (current_ != current) {
        current_ = current;
        update();
    }
}

// Uses the frame of the last paint, so the answer holds until a repaint at another size or of
// another beam.
double BeamView::columnOf(double fromA) const
{
    return frame_.px(fromA);
}

QString BeamView::maximumPlace(beam::Quantity q) const
{
    return drawing_ ? drawing_->maximumPlace(q) : QString();
}

void BeamView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF room = drawingRoom(*this);
    labels_.clear();
    if (!drawing_) {
        paintEmptyDrawing(p, room, tr("Enter a beam to see it drawn here"));
        return;
    }
    const userbeam::Drawing::Drawn drawn = drawing_->draw(p, room);
    labels_ = drawn.labels;
    frame_ = drawn.frame;
    if (pointer_) {
        paintPointerLine(p, room, frame_.px(*pointer_));
    }
    if (!current_) {
        paintReadout(p, *this, false, tr("Not current: the inputs do not form a valid request"));
    } else if (readout_.isEmpty()) {
        paintReadout(p, *this, true, tr("Point to read V, M and v; click or press an arrow key to move x"),
            tr("Point to read V, M, v; click or arrows move x"));
    } else {
        paintReadout(p, *this, true, readout_);
    }
}

// The inverse of columnOf(), clamped to the beam: for a plot 400 wide starting at 40 and a length
// of 8000, column 140 gives 100 / 400 * 8000 = 2000.
std::optional<double> BeamView::placeAt(double column) const
{
    if (!drawing_ || frame_.plot().width() <= 0) {
        return std::nullopt;
    }
    const double L = drawing_->solution().length();
    const double x = (column - frame_.plot().left()) / frame_.plot().width() * L;
    return std::clamp(x, 0.0, L);
}

void BeamView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = placeAt(event->position().x());
    readout_.clear();
    if (pointer_) {
        // placeAt() returns a place only with a drawing present, so drawing_ needs no further
        // check here.
        const beam::Solution& s = drawing_->solution();
        const request::BeamCase& beamCase = drawing_->beamCase();
        const double x = *pointer_;
        const request::Units& units = drawing_->record().units;
        // Each value in its display unit, with the unit.
        const auto sized = [&](beam::Quantity q, request::Quantity as, double v) {
            // The size handed to numberText is the largest magnitude of the whole diagram, in
            // display units, so all readings along one diagram are formatted against the same
            // reference.
            const double size = std::abs(request::shown(units, as, s.extremes(q).largest().value));
            QString text = diagram::numberText(request::shown(units, as, v), size);
            if (const QString unit = request::unitOf(units, as); !unit.isEmpty()) {
                text += QLatin1Char(' ') + unit;
            }
            return text;
        };
        const QString lengthUnit = request::unitOf(units, request::Labelled::L);
        // The solution is evaluated at x from A, while the printed place is the case's own
        // reading. For a mirrored case that reading counts from B, which the text names.
        readout_ = tr("x = %1%2 from %3:   V = %4   M = %5   v = %6")
                       .arg(diagram::numberText(request::lengthEntered(units, beamCase.reading(x)),
                                drawing_->record().entered(request::Labelled::L)),
                           lengthUnit.isEmpty() ? QString() : QLatin1Char(' ') + lengthUnit,
                           beamCase.mirrored ? QStringLiteral("B") : QStringLiteral("A"),
                           sized(beam::Quantity::Shear, request::Quantity::Sx, s.shear(x)),
                           sized(beam::Quantity::Moment, request::Quantity::Mx, s.moment(x)),
                           sized(beam::Quantity::Deflection, request::Quantity::dx, s.deflection(x)));
    }
    update();
}

void BeamView::leaveEvent(QEvent*)
{
    pointer_.reset();
    readout_.clear();
    update();
}

// Any button takes the focus, but only the left one chooses a section.
void BeamView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (const std::optional<double> x = placeAt(event->position().x())) {
        emit sectionChosen(sectionText(*x));
    }
}

void BeamView::keyPressEvent(QKeyEvent* event)
{
    // Passed to the base class, so keys not used here can still travel on to the parent.
    if (!drawing_ || (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const request::BeamCase& beamCase = drawing_->beamCase();
    const double L = drawing_->solution().length();
    const double step = (event->key() == Qt::Key_Right ? L : -L) / 100;
    // Steps from the section of the drawn case, not from the mouse: with a length of 8000 one
    // press to the right takes 4000 to 4080. At an end the clamp holds it there. In a mirrored
    // case the key still follows the screen, since the step is taken from A and converted
    // afterwards.
    const double x = std::clamp(beamCase.sectionFromA + step, 0.0, L);
    emit sectionChosen(roundedText(beamCase.reading(x)));
}

// Rounds to the power of ten at or below a thousandth of the span. L = 6 gives log10(0.006) =
// -2.2, exponent -3, step 0.001 and three decimals, so 3.4567 becomes "3.457"; L = 20000 gives a
// step of 10 and no decimals. It needs a drawing and a positive L.
QString BeamView::roundedText(double readingMm) const
{
    // In the unit x is entered in.
    const request::CalcRecord& r = drawing_->record();
    const double L = r.entered(request::Labelled::L);
    const double reading = request::lengthEntered(r.units, readingMm);
    const int exponent = static_cast<int>(std::floor(std::log10(L / 1000)));
    const int decimals = std::max(0, -exponent);
    const double step = std::pow(10.0, exponent);
    const double rounded = std::round(reading / step) * step;
    // Rounding can pass the end: with L = 5.9996 the end rounds to 6.000, which is off the beam.
    // The span's own text is given instead.
    if (rounded >= L) {
        return QString::fromStdString(calculate::numberText(L));
    }
    return QString::number(std::max(rounded, 0.0), 'f', decimals);
}

QString BeamView::sectionText(double fromA) const
{
    const request::CalcRecord& r = drawing_->record();
    const request::BeamCase& beamCase = drawing_->beamCase();
    const auto text = [](double v) { return QString::fromStdString(calculate::numberText(v)); };
    // Places to snap to, from A, with the text x takes there: the supports
    // and the load's edges as entered, and the extremes.
    struct Snap {
        double fromA;
        QString text;
    };
    // Positions in the engine's units, texts as entered.
    using request::Labelled;
    // reading() serves in both directions: here it turns an entered position into a place from A,
    // below it turns a place from A into the entered reading.
    std::vector<Snap> snaps = {
        { beamCase.reading(0.0), text(0.0) },
        { beamCase.reading(r.number(Labelled::L)), text(r.entered(Labelled::L)) },
        { beamCase.reading(r.number(Labelled::L1)), text(r.entered(Labelled::L1)) },
    };
    // A uniform load has a second edge, at L1 + L2; for other kinds L1 is the one load position
    // offered.
    if (beamCase.load.kind == beam::LoadKind::Uniform) {
        snaps.push_back({ beamCase.reading(r.number(Labelled::L1) + r.number(Labelled::L2)),
            text(r.entered(Labelled::L1) + r.entered(Labelled::L2)) });
    }
    for (beam::Quantity q : { beam::Quantity::Shear, beam::Quantity::Moment, beam::Quantity::Deflection }) {
        const beam::Extreme& e = drawing_->solution().extremes(q).largest();
        // Extremes are calculated rather than entered, so their text is rounded; e.x is already
        // measured from A.
        snaps.push_back({ e.x, roundedText(beamCase.reading(e.x)) });
    }
    const Snap* nearest = nullptr;
    for (const Snap& s : snaps) {
        const double d = std::abs(frame_.px(s.fromA) - frame_.px(fromA));
        // The strict comparison keeps the earlier entry on a tie. When the largest moment lies
        // exactly at the load, the entered text of L1 wins over the rounded one of the extreme.
        if (d <= snapPixels
            && (nearest == nullptr || d < std::abs(frame_.px(nearest->fromA) - frame_.px(fromA)))) {
            // Points into snaps, which must not grow from here on.
            nearest = &s;
        }
    }
    return nearest != nullptr ? nearest->text : roundedText(beamCase.reading(fromA));
}

} // namespace frontend
