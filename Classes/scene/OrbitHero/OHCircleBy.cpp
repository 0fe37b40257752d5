// The spiral lap of the orbit hero game.
#include "scene/OrbitHero/OHCircleBy.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"

namespace {

// A lap that would start this close to the end radius ends the spiral instead.
constexpr float kEndRadiusMargin = 5;

}  // namespace

OHCircleBy* OHCircleBy::create(engine::Vec2 centre, float radius, float direction, float sweptAngle,
                               float startSpeed, float endSpeed, float radiusLoss) {
    return engine::createRef<OHCircleBy>(centre, radius, direction, sweptAngle, startSpeed, endSpeed, radiusLoss);
}

bool OHCircleBy::init(engine::Vec2 centre, float radius, float direction, float sweptAngle, float startSpeed,
                      float endSpeed, float radiusLoss) {
    float w0 = startSpeed / radius;
    const float w1 = endSpeed / radius;
    float alpha = (w1 * w1 - w0 * w0) / 2 / sweptAngle;
    float duration = alpha == 0 ? sweptAngle / w0 : (w1 - w0) / alpha;
    // No radius, no speed or no angle gives no finite lap: the target then stands where it is.
    if (!std::isfinite(duration) || duration < 0 || !std::isfinite(alpha) || !std::isfinite(w0)) {
        engine::log("OHCircleBy: no finite lap (radius %f, angle %f, speeds %f to %f), the target stays", radius,
                    sweptAngle, startSpeed, endSpeed);
        duration = 0;
        alpha = 0;
        w0 = 0;
    }
    initWithDuration(duration);
    m_centre = centre;
    m_currentRadius = radius;
    m_sweptAngle = sweptAngle;
    m_direction = direction;
    m_angularAcceleration = alpha;
    m_startAngularSpeed = w0;
    m_radiusLoss = radiusLoss;
    // The first lap start takes the loss off again.
    m_lapStartRadius = radius + radiusLoss;
    m_endRadius = 0;
    m_ended = false;
    return true;
}

void OHCircleBy::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    if (m_ended) return;
    const engine::Vec2 offset = target->getPosition() - m_centre;
    m_startAngle = m_direction * std::atan2(offset.y, offset.x);
    m_lapStartRadius -= m_radiusLoss;
    if (m_lapStartRadius <= m_endRadius + kEndRadiusMargin) {
        m_ended = true;
        // The end function may stop this very action; nothing of it is used after the call.
        if (m_endFunc) {
            const EndFunc func = m_endFunc;
            func();
        }
    }
}

void OHCircleBy::update(float p) {
    if (m_ended || !m_target) return;
    m_currentRadius = m_lapStartRadius - m_radiusLoss * p;
    const double tau = static_cast<double>(getDuration()) * p;
    const double theta = (static_cast<double>(m_startAngularSpeed) * tau +
                          static_cast<double>(m_angularAcceleration) * tau * tau / 2 + m_startAngle) *
                         m_direction;
    m_target->setPosition(engine::Vec2(m_centre.x + m_currentRadius * static_cast<float>(std::cos(theta)),
                                       m_centre.y + m_currentRadius * static_cast<float>(std::sin(theta))));
    m_target->setRotation(static_cast<float>(-theta * 180 / std::numbers::pi + 90));
}

void OHCircleBy::addRadius(float radius) { m_lapStartRadius += radius; }

void OHCircleBy::setEndFuncAndRadius(EndFunc func, float radius) {
    m_endFunc = std::move(func);
    m_endRadius = radius;
}
