// Spline moves and their point lists.
#include "engine/ActionCatmullRom.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// --- PointArray ---

void PointArray::insertControlPoint(const Vec2& point, std::size_t index) {
    // An index past the end is cut to the size, so index 10 in a list of 3 points appends.
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_points.size())), point);
}

void PointArray::replaceControlPoint(const Vec2& point, std::size_t index) {
    if (index < m_points.size()) {
        m_points[index] = point;
    } else {
        log("PointArray: no point %zu to replace (%zu points)", index, m_points.size());
    }
}

void PointArray::removeControlPointAtIndex(std::size_t index) {
    if (index < m_points.size()) {
        m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        log("PointArray: no point %zu to remove (%zu points)", index, m_points.size());
    }
}

// Clamps at both ends, because the spline asks for neighbours beyond its first and last points:
// with 4 points, index -1 gives point 0 and index 4 gives point 3. The index has to be signed for
// -1 to reach the clamp.
Vec2 PointArray::getControlPointAtIndex(std::ptrdiff_t index) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound of 0.
    if (m_points.empty()) return Vec2::ZERO;
    auto last = static_cast<std::ptrdiff_t>(m_points.size()) - 1;
    return m_points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, last))];
}

// --- the curve ---

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    // Hermite form: the tangent at p1 is s (p2 - p0), at p2 it is s (p3 - p1).
    const float s = (1.0f - tension) / 2.0f;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // The Hermite terms regrouped by point: p0 and p3 count only through the tangents, p1 and p2
    // through both. The four weights add up to 1. With tension 0 and t 0.5, s is 0.5 and the
    // weights are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float b0 = -s * h10;
    const float b1 = h00 - s * h11;
    const float b2 = h01 + s * h10;
    const float b3 = s * h11;
    return {p0.x * b0 + p1.x * b1 + p2.x * b2 + p3.x * b3, p0.y * b0 + p1.y * b1 + p2.y * b2 + p3.y * b3};
}

// --- CardinalSplineTo, CardinalSplineBy ---

bool CardinalSplineTo::init(float duration, PointArray* points, float tension) {
    if (!points) {
        ENGINE_CHECK(points, "a spline move without points");
        return false;
    }
    if (points->count() == 0) log("CardinalSpline: no control points, the target will not move");
    m_points = points;
    m_tension = tension;
    return initWithDuration(duration);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_track.start(target);
}

void CardinalSplineTo::update(float p) {
    if (!m_target || m_points->count() == 0) return;
    // One segment fewer than there are points. A single point counts as two, which leaves one
    // segment with both ends on that point.
    const auto segments = static_cast<std::ptrdiff_t>(std::max<std::size_t>(m_points->count(), 2) - 1);
    std::ptrdiff_t segment = 0;
    float local = 0;
    // Progress above 1 is held at the end of the last segment instead of running past it.
    if (p >= 1.0f) {
        segment = segments - 1;
        local = 1.0f;
    } else {
        // With 4 points there are 3 segments, so p 0.5 scales to 1.5: segment 1, halfway between
        // points 1 and 2.
        const float scaled = std::max(0.0f, p) * static_cast<float>(segments);
        segment = std::min(static_cast<std::ptrdiff_t>(scaled), segments - 1);
        local = scaled - static_cast<float>(segment);
    }
    const PointArray& pts = *m_points;
    Vec2 point = cardinalSplineAt(pts.getControlPointAtIndex(segment - 1), pts.getControlPointAtIndex(segment),
                                  pts.getControlPointAtIndex(segment + 1), pts.getControlPointAtIndex(segment + 2),
                                  m_tension, local);
    m_target->setPosition(placeOf(point) + m_track.shift(m_target));
    m_track.moved(m_target);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    // Read anew on every start, so a second run does not keep the start position of the first.
    m_startPosition = target->getPosition();
}

}  // namespace engine
