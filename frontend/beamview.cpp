#include "frontend/beamview.h"

#include "calculate/number.h"
#include "diagram/number_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace frontend {

using diagram::LabelKind;
using diagram::View;
using request::Quantity;

namespace {

constexpr View views[] = { View::Model, View::Shear, View::Moment, View::Deflection };
constexpr double readoutHeight = 22;
constexpr double snapPixels = 4;

QString magnitudeText(QString text)
{
    if (text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace

BeamView::BeamView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 320);
    setAccessibleName(tr("Your beam"));
    setToolTip(tr("Point to read V, M and v; click, or use the arrow keys, to move x"));
}

void BeamView::setRecord(const request::CalcRecord& record)
{
    std::optional<request::BeamCase> beamCase = request::beamCaseOf(record);
    if (!beamCase) {
        return;
    }
    try {
        beam::Solution solution(beamCase->beam, beamCase->load);
        solution_.emplace(std::move(solution));
    } catch (const beam::BeamError&) {
        // A beam the request let through but the exact solution cannot hold
        // keeps the last drawing, marked not current.
        setCurrent(false);
        return;
    }
    record_ = record;
    case_ = beamCase;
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

std::array<QRectF, 4> BeamView::areas() const
{
    const QRectF all = QRectF(rect()).adjusted(0, 0, 0, -readoutHeight);
    const double h = all.height() / 4;
    std::array<QRectF, 4> out;
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(i)] = QRectF(all.left(), all.top() + i * h, all.width(), h);
    }
    return out;
}

double BeamView::columnOf(double fromA) const
{
    return frame_.px(fromA);
}

QString BeamView::maximumPlace(beam::Quantity q) const
{
    if (!solution_) {
        return {};
    }
    const beam::Extreme& e = solution_->extremes(q).largest();
    if (e.value == 0) {
        return {};
    }
    const double L = solution_->length();
    double from = case_->reading(e.x);
    double to = case_->reading(e.to);
    if (from > to) {
        std::swap(from, to);
    }
    QString text = tr("at x = %1").arg(diagram::numberText(from, L));
    if (e.isStretch()) {
        text += tr(" to %1").arg(diagram::numberText(to, L));
    }
    return text;
}

QString BeamView::labelText(const diagram::Label& label) const
{
    const beam::Quantity quantity = diagram::quantityOf(label.view);
    const double size = std::abs(solution_->extremes(quantity).largest().value);
    // The results the panel shows that this label may be showing.
    std::vector<Quantity> panel;
    // Either extreme may show the panel's maximum (both do on a symmetric
    // beam); the larger one also says where it lies.
    const bool extreme = label.kind == LabelKind::Extreme;
    switch (label.view) {
    case View::Shear:
        panel = label.kind == LabelKind::ValueAtX ? std::vector { Quantity::Sx }
            : extreme                             ? std::vector { Quantity::Smax }
            : label.kind == LabelKind::Support    ? std::vector { Quantity::R1, Quantity::R2 }
                                                  : std::vector<Quantity> {};
        break;
    case View::Moment:
        panel = label.kind == LabelKind::ValueAtX ? std::vector { Quantity::Mx }
            : extreme                             ? std::vector { Quantity::Mmax }
                                                  : std::vector<Quantity> {};
        break;
    case View::Deflection:
        panel = label.kind == LabelKind::ValueAtX ? std::vector { Quantity::dx }
            : extreme                             ? std::vector { Quantity::dmax }
                                                  : std::vector<Quantity> {};
        break;
    case View::Model:
        break;
    }
    // The panel's values come from formulas that round as they go: a label
    // shows one of them where they agree within that rounding.
    const double tolerance = 0.01 + 3e-3 * size;
    QString text;
    for (Quantity q : panel) {
        const request::Result& r = record_->result(q);
        if (r.value && std::abs(std::abs(label.value) - std::abs(*r.value)) <= tolerance) {
            const QString magnitude = magnitudeText(r.text);
            text = label.value < 0 && *r.value != 0 ? QStringLiteral("\u2212") + magnitude : magnitude;
            break;
        }
    }
    if (text.isEmpty()) {
        text = diagram::numberText(label.value, size);
    }
    if (extreme && label.largest) {
        text += QStringLiteral("  ") + maximumPlace(quantity);
    }
    return text;
}

void BeamView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const std::array<QRectF, 4> area = areas();
    labels_.clear();
    if (!solution_) {
        for (std::size_t i = 0; i < area.size(); ++i) {
            diagram::Options o;
            o.style = diagram::Style::forSize(area[i].size());
            diagram::drawEmpty(
                p, area[i], views[i], i == 0 ? tr("Enter a beam to see it drawn here") : QString(), o);
        }
        return;
    }
    diagram::Options o;
    o.style = diagram::Style::forSize(area[0].size());
    o.section = case_->sectionFromA;
    o.sectionFromB = case_->mirrored;
    o.labelText = [this](const diagram::Label& l) { return labelText(l); };
    for (std::size_t i = 0; i < area.size(); ++i) {
        const diagram::Drawn drawn = diagram::draw(p, area[i], *solution_, views[i], o);
        labels_.insert(labels_.end(), drawn.labels.begin(), drawn.labels.end());
        if (i == 1) {
            frame_ = drawn.frame;
        }
    }

    // The section x through all four, and the pointer's place.
    const double top = area.front().top();
    const double bottom = area.back().bottom();
    QPen cursor(o.style.marker, 1.5, Qt::DashLine);
    p.setPen(cursor);
    const double cx = frame_.px(case_->sectionFromA);
    p.drawLine(QPointF(cx, top), QPointF(cx, bottom));
    if (pointer_) {
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        const double px = frame_.px(*pointer_);
        p.drawLine(QPointF(px, top), QPointF(px, bottom));
    }

    const QRectF strip(0, height() - readoutHeight, width(), readoutHeight);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(strip.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
        readout_.isEmpty()
            ? tr("Point to read V, M and v; click or press an arrow key to move x")
            : readout_);
    if (!current_) {
        p.setPen(QColor(0xc6, 0x28, 0x28));
        p.drawText(QRectF(rect()).adjusted(8, 4, -8, 0), Qt::AlignTop | Qt::AlignRight,
            tr("Not current: the inputs do not form a valid request"));
    }
}

std::optional<double> BeamView::placeAt(double column) const
{
    if (!solution_ || frame_.plot().width() <= 0) {
        return std::nullopt;
    }
    const double L = solution_->length();
    const double x = (column - frame_.plot().left()) / frame_.plot().width() * L;
    return std::clamp(x, 0.0, L);
}

void BeamView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = placeAt(event->position().x());
    readout_.clear();
    if (pointer_) {
        const beam::Solution& s = *solution_;
        const double x = *pointer_;
        const auto sized = [&](beam::Quantity q, double v) {
            return diagram::numberText(v, std::abs(s.extremes(q).largest().value));
        };
        readout_ =
            tr("x = %1 from %2:   V = %3   M = %4   v = %5")
                .arg(diagram::numberText(case_->reading(x), s.length()),
                    case_->mirrored ? QStringLiteral("B") : QStringLiteral("A"),
                    sized(beam::Quantity::Shear, s.shear(x)), sized(beam::Quantity::Moment, s.moment(x)),
                    sized(beam::Quantity::Deflection, s.deflection(x)));
    }
    update();
}

void BeamView::leaveEvent(QEvent*)
{
    pointer_.reset();
    readout_.clear();
    update();
}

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
    if (!solution_ || (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const double L = solution_->length();
    const double step = (event->key() == Qt::Key_Right ? L : -L) / 100;
    const double x = std::clamp(case_->sectionFromA + step, 0.0, L);
    emit sectionChosen(roundedText(case_->reading(x)));
}

QString BeamView::roundedText(double reading) const
{
    const double L = solution_->length();
    const int exponent = static_cast<int>(std::floor(std::log10(L / 1000)));
    const int decimals = std::max(0, -exponent);
    const double step = std::pow(10.0, exponent);
    const double rounded = std::round(reading / step) * step;
    if (rounded >= L) {
        return QString::fromStdString(calculate::numberText(record_->number(request::Labelled::L)));
    }
    return QString::number(std::max(rounded, 0.0), 'f', decimals);
}

QString BeamView::sectionText(double fromA) const
{
    const request::CalcRecord& r = *record_;
    const auto text = [](double v) { return QString::fromStdString(calculate::numberText(v)); };
    // Places to snap to, from A, with the text x takes there: the supports
    // and the load's edges as entered, and the extremes.
    struct Snap {
        double fromA;
        QString text;
    };
    std::vector<Snap> snaps = {
        { case_->reading(0.0), text(0.0) },
        { case_->reading(r.number(request::Labelled::L)), text(r.number(request::Labelled::L)) },
        { case_->reading(r.number(request::Labelled::L1)), text(r.number(request::Labelled::L1)) },
    };
    if (case_->load.kind == beam::LoadKind::Uniform) {
        const double end = r.number(request::Labelled::L1) + r.number(request::Labelled::L2);
        snaps.push_back({ case_->reading(end), text(end) });
    }
    for (beam::Quantity q : { beam::Quantity::Shear, beam::Quantity::Moment, beam::Quantity::Deflection }) {
        const beam::Extreme& e = solution_->extremes(q).largest();
        snaps.push_back({ e.x, roundedText(case_->reading(e.x)) });
    }
    const Snap* nearest = nullptr;
    for (const Snap& s : snaps) {
        const double d = std::abs(frame_.px(s.fromA) - frame_.px(fromA));
        if (d <= snapPixels
            && (nearest == nullptr || d < std::abs(frame_.px(nearest->fromA) - frame_.px(fromA)))) {
            nearest = &s;
        }
    }
    return nearest != nullptr ? nearest->text : roundedText(case_->reading(fromA));
}

} // namespace frontend
