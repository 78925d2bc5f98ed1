#pragma once

#include <QPointF>
#include <QRectF>

namespace diagram {

// Where a diagram puts its values: x from A runs along the beam from plot.left() to
// plot.right(), and the values from the largest to the smallest fill plot from top to bottom
// (from bottom to top for a diagram drawn positive downward). A diagram that is zero
// throughout lies on the middle of plot.
class Frame {
public:
    Frame() = default;
    Frame(const QRectF& plot, double length, double largest, double smallest, bool positiveDown);

    const QRectF& plot() const { return m_plot; }
    bool flat() const { return m_scale == 0; }
    double base() const { return m_base; } // the line of the value zero
    double length() const { return m_length; }
    double px(double x) const { return m_plot.left() + x / m_length * m_plot.width(); }
    // The place from A under a column; outside [0, length] beyond the beam's ends.
    double xAt(double column) const { return (column - m_plot.left()) / m_plot.width() * m_length; }
    double py(double value) const { return m_base - m_sign * value * m_scale; }
    QPointF at(double x, double value) const { return { px(x), py(value) }; }
    // The height of a value above the base line, negative below.
    double height(double value) const { return m_sign * value * m_scale; }

private:
    QRectF m_plot;
    double m_length = 1;
    double m_sign = 1;
    double m_scale = 0;
    double m_base = 0;
};

} // namespace diagram
