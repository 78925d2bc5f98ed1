/*
 * Shows one beam's drawing and reads values off it under the mouse. An analysis becomes a
 * BeamPicture, which does the drawing and the number texts; each paint keeps the labels and the
 * frame it used. Mouse moves turn a column back into a place on the beam through that kept frame,
 * so a reading fits what was last painted. State changes only store and ask for a repaint, and the
 * painting happens in paintEvent.
 */
#include "frontend/beamdiagram.h"

#include "frontend/drawingview.h"

#include "diagram/number_text.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

using diagram::View;

} // namespace

BeamDiagramView::BeamDiagramView(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and plain pointing would
    // read nothing.
    setMouseTracking(true);
    setMinimumSize(240, 300);
    setAccessibleName(tr("The beam"));
    setToolTip(tr("Point to read V, M and v"));
}

void BeamDiagramView::setAnalysis(const request::Analysis& analysis)
{
    picture_.emplace(analysis);
    current_ = true;
    update();
}

// The picture stays as it is; only the message at the readout changes, so an unchanged flag needs
// no repaint.
void BeamDiagramView::setCurrent(bool current)
{
    if (current_ != current) {
        current_ = current;
        update();
    }
}

void BeamDiagramView::clear()
{
    picture_.reset();
    current_ = true;
    pointer_.reset();
    readout_.clear();
    labels_.clear();
    update();
}

QString BeamDiagramView::labelText(const diagram::Label& label) const
{
    return picture_ ? picture_->labelText(label) : QString();
}

QString BeamDiagramView::partText(const diagram::Part& part) const
{
    return picture_ ? picture_->partText(part) : QString();
}

BeamDiagramView::Drawn BeamDiagramView::draw(QPainter& painter, const QRectF& rect) const
{
    return picture_ ? picture_->draw(painter, rect) : Drawn {};
}

void BeamDiagramView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF room = drawingRoom(*this);
    // Cleared before the early return, so that labels() is empty after a paint without a beam.
    labels_.clear();
    if (!picture_) {
        paintEmptyDrawing(p, room, tr("Enter spans, supports and loads to see the beam drawn here"));
        return;
    }
    const Drawn drawn = draw(p, room);
    labels_ = drawn.labels;
    // placeAt() inverts this frame, so it has to be the one just drawn with.
    frame_ = drawn.frame;
    if (pointer_) {
        paintPointerLine(p, room, frame_.px(*pointer_));
    }
    paintReadout(p, *this, current_,
        !current_                ? tr("Not current: the beam as typed is refused (see the tables)")
            : readout_.isEmpty() ? tr("Point to read V, M and v")
                                 : readout_);
}

// Scales the column's share of the plot width to the beam length: with the plot from 50 to 550 and
// a length of 10, column 300 gives 5. Columns outside the plot are clamped to the nearer end, so
// 20 gives 0.
std::optional<double> BeamDiagramView::placeAt(double column) const
{
    // A frame without width would make the division below meaningless.
    if (!picture_ || frame_.plot().width() <= 0) {
        return std::nullopt;
    }
    const double L = picture_->analysis().solution.length();
    return std::clamp((column - frame_.plot().left()) / frame_.plot().width() * L, 0.0, L);
}

void BeamDiagramView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = placeAt(event->position().x());
    readout_.clear();
    if (pointer_ && picture_) {
        const request::Analysis& a = picture_->analysis();
        const beam::Solution& s = a.solution;
        const double x = *pointer_;
        const auto sized = [this](View view, double v) { return picture_->valueText(view, v); };
        const QString& length = a.model.units.length;
        // Near a support, a load's edge or a hinge the reading is that
        // place's, both sides of a jump.
        const std::optional<diagram::Reading> r = diagram::readingAt(frame_, s, event->position());
        const double at = r ? r->x : x;
        // Equal sides print one value; a jump prints both, as in "12 | -8", left side first.
        const auto sides = [&](View view, double left, double right) {
            return left == right ? sized(view, right)
                                 : tr("%1 | %2").arg(sized(view, left), sized(view, right));
        };
        const QString shear =
            r ? sides(View::Shear, r->shearLeft, r->shearRight) : sized(View::Shear, s.shear(x));
        const QString moment =
            r ? sides(View::Moment, r->momentLeft, r->momentRight) : sized(View::Moment, s.moment(x));
        // The line is drawn at the place that was read, which can lie beside the mouse.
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
    return view.picture() ? view.picture()->svg(size) : QStringList();
}

} // namespace frontend
