#pragma once

#include "diagram/diagram.h"
#include "request/beamrequest.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace beamreport {

// Any beam drawn with its numbers: the model and its shear, moment and
// deflection diagrams stacked on one x scale, every label and every part of
// the model with its value in the display unit of its system. The window's
// Beam mode and the report draw with this one class, so that both say the
// same thing in the same words.
class BeamPicture {
public:
    explicit BeamPicture(const request::Analysis& analysis);

    const request::Analysis& analysis() const { return analysis_; }

    // The text of a label: its value in the display unit of its diagram.
    QString labelText(const diagram::Label& label) const;
    // The text of a part of the model: its number with its unit.
    QString partText(const diagram::Part& part) const;
    // A value of a diagram as its labels write it ("12.5 kN·m"), to the
    // figures the diagram's largest value asks for.
    QString valueText(diagram::View view, double value) const;

    struct Drawn {
        std::array<QRectF, 4> areas; // model, shear, moment, deflection
        diagram::Frame frame; // the one x scale of all four
        std::vector<diagram::Label> labels;
    };
    // Draws the four views one above the other into rect.
    Drawn draw(QPainter& painter, const QRectF& rect) const;
    // Draws one view into rect, on the scale the four share.
    diagram::Drawn drawView(QPainter& painter, const QRectF& rect, diagram::View view) const;

    // The four views as one inline SVG element for an HTML page, one entry a
    // line: no XML declaration, as wide as the page's column, the labels as
    // text elements in the drawing's font with a generic fallback.
    QStringList svg(QSizeF size = QSizeF(600, 800)) const;

private:
    diagram::Options options(const QSizeF& area) const;

    request::Analysis analysis_;
};

} // namespace beamreport
