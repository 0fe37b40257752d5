// One level of the rotating-circle game: the hoops it starts with, the figures of its queue and the speed of
// its circle.
#pragma once

class AA2GKInfo {
public:
    AA2GKInfo() = default;
    AA2GKInfo(int hoopCount, int figureCount, float rotationSpeed)
        : m_hoopCount(hoopCount), m_figureCount(figureCount), m_rotationSpeed(rotationSpeed) {}

    // Hoops on the circle when the level starts.
    int m_hoopCount = 0;
    // Figures in the queue, each worth one point.
    int m_figureCount = 0;
    // Degrees a second, clockwise.
    float m_rotationSpeed = 0;
};
