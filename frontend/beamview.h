#pragma once

#include "userbeam/drawing.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

namespace frontend {

// "Your beam": the model and the shear, moment and deflection diagrams of the
// beam as entered, stacked on one x scale and drawn as vector graphics at the
// widget's size, with the section x as a cursor line through all four. The
// labels show the results panel's number texts where they show its values.
// Pointing at it reads V, M and v at the pointer; a click, or an arrow key
// while it has the focus, chooses a new x.
class BeamView : public QWidget {
    Q_OBJECT
public:
    explicit BeamView(QWidget* parent = nullptr);

    // Draws the beam of a successful record, marked current.
    void setAnalysis(const request::FormAnalysis& analysis);
    // Keeps the beam drawn, marked not current (the inputs no longer form a
    // valid request), or current again.
    void setCurrent(bool current);
    // No beam drawn (a new case).
    void clear();
    bool current() const { return current_; }
    bool hasBeam() const { return drawing_.has_value(); }
    // The drawing shown; only while hasBeam().
    const userbeam::Drawing& drawing() const { return *drawing_; }
    const request::CalcRecord* record() const { return drawing_ ? &drawing_->record() : nullptr; }
    const beam::Solution* solution() const { return drawing_ ? &drawing_->solution() : nullptr; }

    // Every label of the four views as the last paint placed it.
    const std::vector<diagram::Label>& labels() const { return labels_; }
    // The column of a place on the beam (from A) in the last paint.
    double columnOf(double fromA) const;
    // What the pointer reads, empty when it is not over the drawing.
    const QString& readout() const { return readout_; }

    // Where a maximum lies, in the record's reading: "at x = 3.454", or
    // "at x = 0 to 2" along a stretch; empty without a beam.
    QString maximumPlace(beam::Quantity q) const;

signals:
    // The user chose the section: the text for the x field, in the record's
    // reading.
    void sectionChosen(const QString& xText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // x from A under a column, or none off the beam.
    std::optional<double> placeAt(double column) const;
    // The text of x for a place from A: snapped to a support, a load edge or
    // an extreme within 4 pixels, else rounded to 1/1000 of the span.
    QString sectionText(double fromA) const;
    QString roundedText(double readingMm) const;

    std::optional<userbeam::Drawing> drawing_;
    bool current_ = true;
    std::vector<diagram::Label> labels_;
    diagram::Frame frame_; // of the first diagram: one x scale for all four
    QString readout_;
    std::optional<double> pointer_; // x from A under the pointer
};

} // namespace frontend
