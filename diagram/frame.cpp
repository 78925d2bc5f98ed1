/*
 * Fits the values to the plot's height, with zero always inside the range.
 */
#include "diagram/frame.h"

#include <algorithm>

namespace diagram {

Frame::Frame(const QRectF& plot, double length, double largest, double smallest, bool positiveDown)
    : m_plot(plot)
    , m_length(length)
    , m_sign(positiveDown ? -1.0 : 1.0)
{
    // Values 30 and -10 on a height of 200 give up 30, down 10, scale 5 and a base 150 below the
    // top.
    const double up = std::max({ 0.0, m_sign * largest, m_sign * smallest });
    const double down = std::max({ 0.0, -m_sign * largest, -m_sign * smallest });
    if (up + down > 0) {
        m_scale = plot.height() / (up + down);
        m_base = plot.top() + up * m_scale;
    } else {
        m_base = plot.center().y();
    }
}

} // namespace diagram
