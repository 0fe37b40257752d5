// One lap of a spiral around a centre, run inside a repeat-forever: the radius shrinks evenly by a fixed loss
// over every lap, and the spiral ends once a lap would start too close to the centre.
#pragma once

#include <functional>

#include "engine/ActionInterval.h"
#include "engine/Math.h"

class OHCircleBy : public engine::ActionInterval {
public:
    using EndFunc = std::function<void()>;

    // Speeds in units per second at the given radius; direction +1 turns counter-clockwise, -1 clockwise;
    // the lap's duration follows from the speeds and the swept angle (radians).
    static OHCircleBy* create(engine::Vec2 centre, float radius, float direction, float sweptAngle,
                              float startSpeed, float endSpeed, float radiusLoss);
    bool init(engine::Vec2 centre, float radius, float direction, float sweptAngle, float startSpeed,
              float endSpeed, float radiusLoss);

    // This spiral is never copied or reversed.
    virtual OHCircleBy* clone() const { return nullptr; }
    virtual OHCircleBy* reverse() const { return nullptr; }
    // A lap starts here, at the first run and at every lap of the repeat-forever.
    void startWithTarget(engine::Node* target) override;
    void update(float p) override;

    // The radius the current lap started from (raised by addRadius).
    virtual float getStartRadius() const { return m_lapStartRadius; }
    // Moves the target that far outwards at once; the rest of the lap shrinks from there.
    void addRadius(float radius);
    // Called, once, when a lap would start within five units of that radius; the target then stays put.
    void setEndFuncAndRadius(EndFunc func, float radius);

    float getCurrentRadius() const { return m_currentRadius; }
    bool isEnded() const { return m_ended; }

private:
    engine::Vec2 m_centre;
    float m_currentRadius = 0;
    float m_startAngle = 0;
    float m_sweptAngle = 0;
    float m_direction = 0;
    float m_angularAcceleration = 0;
    float m_startAngularSpeed = 0;
    float m_radiusLoss = 0;
    EndFunc m_endFunc;
    float m_endRadius = 0;
    bool m_ended = false;
    float m_lapStartRadius = 0;
};
