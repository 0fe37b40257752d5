// A move along a circle with constant angular acceleration between a start and an end speed; the node
// turns to face along the circle.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Math.h"

class RZCircleBy : public engine::ActionInterval {
public:
    // Speeds in units per second along the circle; sign +1 turns counter-clockwise, -1 clockwise; the
    // duration follows from the speeds and the angle (radians).
    static RZCircleBy* create(engine::Vec2 centre, float radius, float directionSign, float sweptAngle,
                              float startSpeed, float endSpeed, int quarterTurns);
    bool init(engine::Vec2 centre, float radius, float directionSign, float sweptAngle, float startSpeed,
              float endSpeed, int quarterTurns);

    // This move is never copied or reversed.
    virtual RZCircleBy* clone() const { return nullptr; }
    virtual RZCircleBy* reverse() const { return nullptr; }
    void startWithTarget(engine::Node* target) override;
    void update(float p) override;

private:
    engine::Vec2 m_centre;
    float m_radius = 0;
    float m_startAngle = 0;
    float m_sweptAngle = 0;
    float m_directionSign = 0;
    float m_angularAcceleration = 0;
    float m_startAngularSpeed = 0;
    int m_quarterTurns = 0;
};
