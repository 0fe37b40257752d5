// The move along a circle.
#include "scene/RZCircleBy.h"

#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/Node.h"

// Moves a node round a circle, with the duration worked out from the speeds rather than given.
// init turns speeds along the circle into angular ones and derives acceleration and time;
// startWithTarget reads the start angle from where the node stands, and update computes angle,
// position and rotation afresh from the elapsed share. Only the angle is read, so a node off the
// circle jumps onto it.
RZCircleBy* RZCircleBy::create(engine::Vec2 centre, float radius, float directionSign, float sweptAngle,
                               float startSpeed, float endSpeed, int quarterTurns) {
    return engine::createRef<RZCircleBy>(centre, radius, directionSign, sweptAngle, startSpeed, endSpeed,
                                         quarterTurns);
}

bool RZCircleBy::init(engine::Vec2 centre, float radius, float directionSign, float sweptAngle, float startSpeed,
                      float endSpeed, int quarterTurns) {
    float w0 = startSpeed / radius;
    const float w1 = endSpeed / radius;
    // Follows from w1² = w0² + 2·alpha·angle. With w0 1, w1 3 and angle 4, alpha is 1 and the time
    // 2 s; equal speeds give alpha 0 and need the plain angle / w0.
    float alpha = (w1 * w1 - w0 * w0) / 2 / sweptAngle;
    float duration = alpha == 0 ? sweptAngle / w0 : (w1 - w0) / alpha;
    // No speed at either end, no radius or no angle gives no finite time: the node then stays put.
    if (!std::isfinite(duration) || duration < 0 || !std::isfinite(alpha) || !std::isfinite(w0)) {
        engine::log("RZCircleBy: no finite duration (radius %f, angle %f, speeds %f to %f), the node stays",
                    radius, sweptAngle, startSpeed, endSpeed);
        duration = 0;
        alpha = 0;
        w0 = 0;
    }
    initWithDuration(duration);
    m_centre = centre;
    m_radius = radius;
    m_sweptAngle = sweptAngle;
    m_directionSign = directionSign;
    m_angularAcceleration = alpha;
    m_startAngularSpeed = w0;
    m_quarterTurns = quarterTurns;
    return true;
}

void RZCircleBy::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    const engine::Vec2 offset = target->getPosition() - m_centre;
    // Stored times the sign so that update can add growth for both directions and flip once.
    // Clockwise from the top, -π/2 grows to 0, the right-hand side.
    m_startAngle = std::atan2(offset.y, offset.x) * m_directionSign;
}

void RZCircleBy::update(float p) {
    if (!m_target) return;
    const float t = getDuration() * p;
    float angle = static_cast<float>(static_cast<double>(m_startAngularSpeed * t) +
                                     0.5 * m_angularAcceleration * t * t + static_cast<double>(m_startAngle));
    angle = angle * m_directionSign;
    m_target->setPosition(
        engine::Vec2(m_centre.x + m_radius * std::cos(angle), m_centre.y + m_radius * std::sin(angle)));
    // Node rotation counts clockwise in degrees, hence the minus. At the top, one quarter turn
    // gives -90 + 90 = 0, upright.
    const float degrees = static_cast<float>(static_cast<double>(-angle * 180.0f) / std::numbers::pi +
                                             90.0 * m_quarterTurns);
    m_target->setRotation(degrees);
}
