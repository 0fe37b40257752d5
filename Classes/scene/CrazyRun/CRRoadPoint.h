// One straight segment of the zig-zag road, in the road's own frame: the ends of its two edges, its
// direction and the next one, its width and the next one's, and the rice lying on it.
#pragma once

#include <vector>

#include "engine/Math.h"

class CRRoadPoint {
public:
    // In the road's own frame: up is +y, left -x. The road never runs down.
    enum Direction : int {
        UP = 0,
        DOWN = 1,
        LEFT = 2,
        RIGHT = 3,
    };

    // The edge on the left as seen walking in the segment's direction runs from p0 to p1, the other from
    // p2 to p3.
    engine::Vec2 m_p0;
    engine::Vec2 m_p1;
    engine::Vec2 m_p2;
    engine::Vec2 m_p3;
    Direction m_direction = UP;
    Direction m_nextDirection = UP;
    // The distance between the two edges of this segment, and of the following one.
    float m_entryWidth = 0;
    float m_exitWidth = 0;
    // None or one.
    std::vector<engine::Vec2> m_ricePoints;
};
