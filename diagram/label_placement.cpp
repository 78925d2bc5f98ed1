/*
 * Keeps one growing list of taken boxes, fed by obstacles and by each successful placement.
 * Obstacles and points count only for later calls of place, so add them first.
 */
#include "diagram/label_placement.h"

#include <algorithm>

namespace diagram {

LabelPlacement::LabelPlacement(const QRectF& room)
    : m_room(room)
{
}

void LabelPlacement::addObstacle(const QRectF& box)
{
    m_taken.push_back(box);
}

void LabelPlacement::addPointsToAvoid(const std::vector<QPointF>& points)
{
    m_avoid.insert(m_avoid.end(), points.begin(), points.end());
}

QRectF LabelPlacement::place(const std::vector<QRectF>& candidates, bool mayCoverPoints)
{
    // The first pass refuses candidates that cover a point, the second ignores points, so a late
    // candidate off the curve beats an early one on it.
    for (bool avoidPoints : { true, false }) {
        if (!avoidPoints && !mayCoverPoints) {
            break;
        }
        for (QRectF box : candidates) {
            // In a room from 0 to 100, a box from 90 to 120 moves to 70 to 100.
            if (box.left() < m_room.left()) {
                box.moveLeft(m_room.left());
            } else if (box.right() > m_room.right()) {
                box.moveRight(m_room.right());
            }
            if (!m_room.contains(box)) {
                continue;
            }
            const bool clear = std::none_of(
                m_taken.begin(), m_taken.end(), [&](const QRectF& t) { return t.intersects(box); });
            const bool apart = !avoidPoints
                || std::none_of(
                    m_avoid.begin(), m_avoid.end(), [&](const QPointF& q) { return box.contains(q); });
            if (clear && apart) {
                m_taken.push_back(box);
                return box;
            }
        }
    }
    return {};
}

} // namespace diagram
