// The parabolic tracks.
#include "scene/Global/ActionUtil.h"

#include "engine/Log.h"

namespace {

// Control points after the start of a jump; with the start itself the spline has kTrackPoints points.
constexpr int kJumpSteps = ActionUtil::kTrackPoints - 1;
constexpr float kJumpTension = 0.0f;

}  // namespace

ActionUtil* ActionUtil::getInstance() {
    // Created on first use and kept for the life of the process.
    static ActionUtil* const instance = new ActionUtil();
    return instance;
}

engine::PointArray* ActionUtil::getParaTrack(float scale, float widthFactor, float heightFactor) {
    const float w = scale * widthFactor;
    const float h = scale * heightFactor;
    const float cx = w / 2;
    const float step = w / kTrackPoints;
    engine::PointArray* points = engine::PointArray::create(kTrackPoints);
    // A track of no width (an aim at zero power) has no parabola through its three points.
    const bool flat = cx == 0.0f;
    const float k = flat ? 0.0f : -h / (cx * cx);
    for (int i = 1; i <= kTrackPoints; ++i) {
        const float x = static_cast<float>(i) * step;
        const float y = flat ? 0.0f : k * (x - cx) * (x - cx) + h;
        points->addControlPoint(engine::Vec2(x, y));
    }
    return points;
}

engine::CardinalSplineBy* ActionUtil::getJumpAction(float width, float time, float height, bool arc,
                                                    const engine::Vec2& /*start*/, int count) {
    float cx = width / 2;
    float top = height;
    const bool flat = cx == 0.0f;
    const float k = flat ? 0.0f : -height / (cx * cx);
    if (!arc) {
        cx = 0;
        top = 0;
    }
    const float duration = static_cast<float>(count) * time;
    const float totalWidth = static_cast<float>(count) * width;
    engine::log("pointnumber:%d", ActionUtil::kTrackPoints);
    const float step = totalWidth / kJumpSteps;
    engine::PointArray* points = engine::PointArray::create(kTrackPoints);
    // The spline's points are offsets from the start and the path begins at its first point: the jump
    // begins where the figure stands, and point i comes at i / 49 of the time, where the parabola is at x_i.
    points->addControlPoint(engine::Vec2(0, 0));
    for (int i = 1; i <= kJumpSteps; ++i) {
        const float x = static_cast<float>(i) * step;
        const float y = flat ? 0.0f : k * (x - cx) * (x - cx) + top;
        points->addControlPoint(engine::Vec2(0, y));
    }
    return engine::CardinalSplineBy::create(duration, points, kJumpTension);
}
