#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

namespace diagram {

// Places text boxes without overlaps: each box takes the first of its candidate places that
// lies inside the room and clear of the obstacles and of every box placed before it, so the
// boxes placed first win. Points to keep clear of (a curve) are avoided where a candidate
// allows it, but never make a box be left out.
class LabelPlacement {
public:
    explicit LabelPlacement(const QRectF& room);

    void addObstacle(const QRectF& box);
    void addPointsToAvoid(const std::vector<QPointF>& points);
    // The place taken, or an empty rectangle when no candidate fits. A candidate that sticks
    // out of the room sideways is moved in first. A box that may not cover the points to avoid
    // is left out rather than put on them.
    QRectF place(const std::vector<QRectF>& candidates, bool mayCoverPoints = true);

private:
    QRectF m_room;
    std::vector<QRectF> m_taken;
    std::vector<QPointF> m_avoid;
};

} // namespace diagram
