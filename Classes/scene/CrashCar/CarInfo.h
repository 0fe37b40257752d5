// The numbers of one two-lane circular track: lane radii, runner height, centre, speed and lane-change time.
#pragma once

#include "engine/Math.h"

class CarInfo {
public:
    CarInfo() = default;
    CarInfo(float innerRadius, float outerRadius, float size, engine::Vec2 center, float speed, float laneTime)
        : m_innerRadius(innerRadius),
          m_outerRadius(outerRadius),
          m_size(size),
          m_center(center),
          m_speed(speed),
          m_laneTime(laneTime) {}

    float m_innerRadius = 0;
    float m_outerRadius = 0;
    // The runner's height.
    float m_size = 0;
    engine::Vec2 m_center;
    // Units per second along the lap's reference radius.
    float m_speed = 0;
    // Seconds at pace 1.
    float m_laneTime = 0;
};
