// Parabolic tracks: points along a thrown arc for aims and previews, and the vertical spline of a jump.
#pragma once

#include "engine/ActionCatmullRom.h"
#include "engine/Math.h"

class ActionUtil {
public:
    static constexpr int kTrackPoints = 50;

    static ActionUtil* getInstance();

    // 50 points on the parabola through (0, 0), (w/2, h) and (w, 0), w = scale * widthFactor and
    // h = scale * heightFactor, from one step past the origin to (w, 0). A track of no width is flat.
    engine::PointArray* getParaTrack(float scale, float widthFactor, float heightFactor);
    // A spline move of tension 0 over count * time seconds that only moves its target up and down along a
    // parabola of the given width and height, starting where the target stands; without `arc` the curve
    // starts at its top and only falls. `start` is not used.
    engine::CardinalSplineBy* getJumpAction(float width, float time, float height, bool arc, const engine::Vec2& start,
                                            int count);

private:
    ActionUtil() = default;
};
