// The accelerating, decelerating or uniform straight move.
#include "scene/RZMoveSpeedUp.h"

#include <cmath>

#include "engine/Node.h"

namespace {

// Moves a node along a straight path by the constant-acceleration formula, from one set of values
// worked out at the start. startWithTarget turns the node's position, the end point and the
// duration into a delta, a start speed and an acceleration. Each update then converts the elapsed
// share into a distance, scales the delta by it and sets one or both coordinates. The position is
// computed from the stored start, not from the last step, so rounding does not build up. End point
// and duration must therefore be in place before the start.
constexpr float kNoStartSpeed = -1.0f;

}  // namespace

RZMoveSpeedUp* RZMoveSpeedUp::create(float duration, const engine::Vec2& endPoint, const MoveType& type,
                                     const std::function<void()>& onEnd, const std::function<void()>& onStart,
                                     float startSpeed, PosType axis) {
    return engine::createRef<RZMoveSpeedUp>(duration, endPoint, type, onEnd, onStart, startSpeed, axis);
}

bool RZMoveSpeedUp::init(float duration, const engine::Vec2& endPoint, MoveType type,
                         const std::function<void()>& onEnd, const std::function<void()>& onStart,
                         float startSpeed, PosType axis) {
    initWithDuration(duration);
    m_endPoint = endPoint;
    m_moveType = type;
    m_onEnd = onEnd;
    m_onStart = onStart;
    m_givenStartSpeed = startSpeed;
    m_axis = axis;
    return true;
}

void RZMoveSpeedUp::changeEndpointAndDuration(engine::Vec2 endPoint, float duration) {
    // The delta and acceleration of a move already under way are left as they are, so its path
    // keeps aiming at the old end point.
    m_endPoint = endPoint;
    setDuration(duration);
}

void RZMoveSpeedUp::startWithTarget(engine::Node* target) {
    const float duration = getDuration();
    // The update computes with this copy, so a later setDuration cannot mix a new time with the
    // acceleration derived from the old one.
    m_durationCopy = duration;
    m_startPosition = target->getPosition();

    float distance = 0;
    switch (m_axis) {
        case POS_X:
            m_delta = engine::Vec2(m_endPoint.x - m_startPosition.x, 0);
            // Only the whole units of the difference count on one axis, so such a move stops short of its
            // end point by the fraction.
            distance = std::fabs(std::trunc(m_startPosition.x - m_endPoint.x));
            break;
        case POS_Y:
            m_delta = engine::Vec2(0, m_endPoint.y - m_startPosition.y);
            distance = std::fabs(std::trunc(m_startPosition.y - m_endPoint.y));
            break;
        default:
            m_delta = m_endPoint - m_startPosition;
            distance = m_startPosition.distance(m_endPoint);
            break;
    }

    const bool speedGiven = m_givenStartSpeed != kNoStartSpeed;
    m_acceleration = 0;
    m_startSpeed = 0;
    // A move without time jumps to its end at the first step (see update).
    if (duration > 0) {
        const float meanSpeed = distance / duration;
        if (speedGiven) {
            // From distance = v*t + a*t*t/2, solved for a. With 100 units, 2 s and a given speed
            // of 80 this is (100 - 160) / 2 = -30, so the node still covers 160 - 60 = 100.
            const float numerator = distance - m_givenStartSpeed * duration;
            m_acceleration = static_cast<float>(numerator / (0.5 * duration * duration));
        } else {
            m_acceleration = (distance + distance) / (duration * duration);
        }
        switch (m_moveType) {
            case MOVE_SPEED_DOWN:
                if (speedGiven) {
                    m_startSpeed = m_givenStartSpeed;
                } else {
                    // The mirror image of a start from rest: 100 units in 2 s give a mean speed of
                    // 50, a start speed of 100 and an acceleration of -50, which reaches zero
                    // speed at 2 s.
                    m_acceleration = -m_acceleration;
                    m_startSpeed = meanSpeed + meanSpeed;
                }
                break;
            case MOVE_SPEED_UP:
                m_startSpeed = speedGiven ? m_givenStartSpeed : 0.0f;
                break;
            default:
                m_acceleration = 0;
                m_startSpeed = meanSpeed;
                break;
        }
    }
    if (m_onStart) {
        // The call goes through a local copy, so the function object survives even if the callback
        // replaces or frees this move's own one.
        auto onStart = m_onStart;
        onStart();
    }
    engine::ActionInterval::startWithTarget(target);
}

void RZMoveSpeedUp::update(float p) {
    if (!m_target) return;

    float k = 1;
    const float pathLength = m_delta.length();
    if (m_durationCopy > 0) {
        const float t = m_durationCopy * p;
        const float travelled =
            static_cast<float>(static_cast<double>(m_startSpeed * t) + 0.5 * m_acceleration * t * t);
        // The derivative of the distance above, so the reported speed belongs to the same moment
        // as the position.
        m_curVelocity = m_startSpeed + m_acceleration * t;
        // A move that starts on its end point stays there (no direction to divide by).
        k = pathLength > 0 ? travelled / pathLength : 0.0f;
        if (pathLength <= 0) m_curVelocity = 0;
    } else {
        m_curVelocity = 0;
    }

    const engine::Vec2 position = m_startPosition + m_delta * k;
    switch (m_axis) {
        case POS_X: m_target->setPositionX(position.x); break;
        case POS_Y: m_target->setPositionY(position.y); break;
        default: m_target->setPosition(position); break;
    }

    if (p == 1.0f && m_onEnd) {
        auto onEnd = m_onEnd;
        onEnd();
    }
}
