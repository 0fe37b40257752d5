// The movers: straight moves, jumps and Bezier curves.
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Node.h"

namespace engine {

// Moves a node along a line, a jump arc or a Bezier curve by setting, at each update, the start
// position plus an offset for the progress. PositionTrack adds what others moved the node since
// the last update, so that two moves on one node add up instead of overwriting each other. An
// update must therefore call shift before setPosition and moved after it. The To variants run the
// By start and then derive their offsets from the node's position, afresh on each start.
void PositionTrack::start(Node* target) {
    m_previous = target->getPosition();
    m_shift = Vec2::ZERO;
}

Vec2 PositionTrack::shift(Node* target) {
    // With a start of 0, a delta of 100 and a push of 5 from elsewhere, half way gives 0 + 5 + 50
    // = 55; the push stays in m_shift for later updates.
    m_shift += target->getPosition() - m_previous;
    return m_shift;
}

void PositionTrack::moved(Node* target) { m_previous = target->getPosition(); }

// --- MoveBy, MoveTo ---

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_track.start(target);
}

void MoveBy::update(float p) {
    if (!m_target) return;
    m_target->setPosition(m_startPosition + m_track.shift(m_target) + m_delta * p);
    m_track.moved(m_target);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_endPosition = position;
    return MoveBy::init(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_endPosition - target->getPosition();
}

// --- JumpBy, JumpTo ---

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_track.start(target);
}

void JumpBy::update(float p) {
    if (!m_target) return;
    // f is the place within the current jump, and 4f(1 - f) peaks at 1 for f = 0.5. With 2 jumps,
    // p = 0.25 gives the full height and p = 1 gives f = 0, back on the straight line.
    float f = std::fmod(p * static_cast<float>(m_jumps), 1.0f);
    // An ease can send p below 0, where fmod is negative: -0.1 becomes 0.9, so the arc does not
    // flip over.
    if (f < 0) f += 1.0f;
    Vec2 offset(m_delta.x * p, m_delta.y * p + m_height * 4.0f * f * (1.0f - f));
    m_target->setPosition(m_startPosition + m_track.shift(m_target) + offset);
    m_track.moved(m_target);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    m_endPosition = position;
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_endPosition - target->getPosition();
}

// --- BezierBy, BezierTo ---

namespace {

float cubicBezier(float a, float b, float c, float d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

}  // namespace

bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_track.start(target);
}

void BezierBy::update(float p) {
    if (!m_target) return;
    Vec2 offset(cubicBezier(0, m_config.controlPoint_1.x, m_config.controlPoint_2.x, m_config.endPosition.x, p),
                cubicBezier(0, m_config.controlPoint_1.y, m_config.controlPoint_2.y, m_config.endPosition.y, p));
    m_target->setPosition(m_startPosition + m_track.shift(m_target) + offset);
    m_track.moved(m_target);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    // m_toConfig keeps the absolute points, because each start overwrites m_config with points
    // relative to the node.
    m_toConfig = config;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    m_config.controlPoint_1 = m_toConfig.controlPoint_1 - start;
    m_config.controlPoint_2 = m_toConfig.controlPoint_2 - start;
    m_config.endPosition = m_toConfig.endPosition - start;
}

}  // namespace engine
