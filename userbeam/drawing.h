#pragma once

#include "beam/beam.h"
#include "diagram/diagram.h"
#include "request/beamcase.h"
#include "request/formanalysis.h"
#include "request/record.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace userbeam {

// The beam of a successful calculation drawn with its numbers: the model and
// the shear, moment and deflection diagrams stacked on one x scale. Where a
// label stands for a value that the results also show (reactions, values at
// x, maxima), it shows the record's number text with the sign of the
// diagram's convention; other labels have four significant digits. The window, the
// report and the command line draw it alike.
class Drawing {
public:
    // None for a refused record, or a beam the exact solution cannot hold
    // (no finite values, as when the lengths are too far apart).
    static std::optional<Drawing> of(const request::FormAnalysis& analysis);
    // The same for a record alone: its beam solved again.
    static std::optional<Drawing> of(const request::CalcRecord& record);

    const request::CalcRecord& record() const { return m_record; }
    const request::BeamCase& beamCase() const { return m_case; }
    const beam::Solution& solution() const { return m_solution; }

    // Where a maximum lies, in the record's reading: "at x = 3.454", or
    // "at x = 0 to 2" along a stretch; empty where the quantity is zero.
    QString maximumPlace(beam::Quantity q) const;
    QString labelText(const diagram::Label& label) const;
    // The result a label stands for, by what it labels: the value at x (the
    // larger side where it jumps), the maximum, a supported end's force; none
    // for a label of the diagram's own values.
    std::optional<request::Quantity> resultOf(const diagram::Label& label) const;

    struct Drawn {
        std::array<QRectF, 4> areas; // model, shear, moment, deflection
        diagram::Frame frame; // the one x scale of all four
        std::vector<diagram::Label> labels;
    };
    // Draws the four views one above the other into rect.
    Drawn draw(QPainter& painter, const QRectF& rect) const;

    // The four views as one inline SVG element for an HTML page, one entry a
    // line: no XML declaration, as wide as the page's column, the labels as
    // text elements in the drawing's font with a generic fallback.
    QStringList svg(QSizeF size = QSizeF(600, 800)) const;

private:
    // The extreme label of the record's maximum, which carries its place.
    bool isShownMaximum(const diagram::Label& label) const;
    // A label of a value an extreme's label already gives at that place.
    bool saidByAnExtreme(const diagram::Label& label) const;

    Drawing(const request::CalcRecord& record, const request::BeamCase& beamCase, beam::Solution solution);

    request::CalcRecord m_record;
    request::BeamCase m_case;
    beam::Solution m_solution;
};

} // namespace userbeam
