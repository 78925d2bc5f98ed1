#pragma once

// The pieces of the model shared by the drawing of the two-end beam and of any beam: the beam
// line, the section x and the load symbols. Internal to diagram/.

#include "beam/solution.h"
#include "diagram/diagram.h"
#include "diagram/painting.h"

#include <QRectF>
#include <QString>

namespace diagram {

class ModelLayout {
public:
    ModelLayout(const Painting& p, const beam::Solution& s)
        : m_p(p)
        , m_s(s)
    {
    }
    double px(double x) const
    {
        return m_p.beamLeft() + x / m_s.length() * (m_p.beamRight() - m_p.beamLeft());
    }
    double beamY() const { return m_p.area().center().y(); }
    double top() const { return m_p.area().top(); }
    double bottom() const { return m_p.area().bottom(); }
    double beamTop() const { return beamY() - m_p.u(5); }

private:
    const Painting& m_p;
    const beam::Solution& m_s;
};

// The room a load symbol takes and the box where its name goes first.
struct LoadDrawn {
    QRectF symbol;
    QRectF name;
};

// The text of a linear load: both intensities, as magnitudes where the arrows show one sense,
// "2 – 5"; signed where the load changes its sense, "3 to −2".
QString linearLoadText(double w1, double w2);

void drawBeam(Painting& p, double beamY);
// The section x with its dimension from the end it is measured from; the box of its text, for
// the load names to keep clear of.
QRectF drawSection(Painting& p, const ModelLayout& at, const beam::Solution& s, const Options& o);

// A point load's arrow of length (in the style's units) onto the beam, or off it upward.
LoadDrawn drawPointLoad(
    Painting& p, const ModelLayout& at, double x, bool down, const QString& name, double length = 80);
// A band of arrows height high over [from, to], standing lift above the beam (on the loads
// drawn under it); heights in the style's units.
LoadDrawn drawUniformLoad(Painting& p, const ModelLayout& at, double from, double to, bool down,
    const QString& name, double height = 50, double lift = 0);
// A linearly varying load: arrows under a sloping top line, from height1 at from to height2 at
// to, in the style's units and positive for a downward load (a triangle where one of them is
// zero; the arrows turn where the load changes its sense).
LoadDrawn drawLinearLoad(Painting& p, const ModelLayout& at, double from, double to, double height1,
    double height2, const QString& name, double lift = 0);
LoadDrawn drawCouple(
    Painting& p, const ModelLayout& at, double x, bool counterClockwise, const QString& name);

} // namespace diagram
