// The track segment.
#include "scene/CrashCar/CircleInfo.h"

#include <utility>

// Holds one track segment as plain data: its points, swept angle, speed profile, direction and two
// entry callbacks. Nothing is computed or checked here; radius, start angle and angular speeds
// stay 0 until TrackAction works out the segment's duration and writes them back.
CircleInfo* CircleInfo::create(TrackType type, const engine::Vec2& start, const engine::Vec2& center, float radian,
                               CircleType circleType, int flip, EnterCallback onEnter1, EnterCallback onEnter2) {
    return engine::createRef<CircleInfo>(type, start, center, radian, circleType, flip, std::move(onEnter1),
                                         std::move(onEnter2));
}

bool CircleInfo::init(TrackType type, const engine::Vec2& start, const engine::Vec2& center, float radian,
                      CircleType circleType, int flip, EnterCallback onEnter1, EnterCallback onEnter2) {
    m_trackType = type;
    m_start = start;
    m_center = center;
    m_radian = radian;
    m_circleType = circleType;
    m_flip = flip;
    m_onEnter1 = std::move(onEnter1);
    m_onEnter2 = std::move(onEnter2);
    return true;
}
