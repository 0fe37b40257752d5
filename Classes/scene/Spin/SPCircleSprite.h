// One turning circle of the spin game: 200 to 400 in radius, its rim moving 300 points a second clockwise,
// with a decoration standing on its rim.
#pragma once

#include "scene/Global/GLSPrite.h"

class SPCircleSprite : public GLSPrite {
public:
    ENGINE_CREATE_FUNC(SPCircleSprite)

    bool init() override;

    // Radians a second.
    virtual float getWVelocity() const { return m_wVelocity; }
    virtual float getRadius() const { return m_radius; }

    // A new radius and turning speed, and a place with the circle's lowest point at height `bottom` of its
    // parent.
    void resetStatus(float bottom);

private:
    float m_wVelocity = 0;
    float m_radius = 0;
};
