// The vertical move that takes over the moves of others.
#include "scene/RZMoveBy.h"

#include "engine/Node.h"

// Moves a node vertically while keeping any shift that something else gives it meanwhile. Each
// update adds the shift since its last placement to the start position, then writes y alone and
// leaves x as found.
RZMoveBy* RZMoveBy::create(float duration, const engine::Vec2& delta) {
    return engine::createRef<RZMoveBy>(duration, delta);
}

bool RZMoveBy::init(float duration, const engine::Vec2& delta) {
    initWithDuration(duration);
    m_delta = delta;
    return true;
}

RZMoveBy* RZMoveBy::clone() const { return create(getDuration(), m_delta); }

RZMoveBy* RZMoveBy::reverse() const { return create(getDuration(), -m_delta); }

void RZMoveBy::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_previousPosition = m_startPosition;
}

void RZMoveBy::update(float p) {
    if (!m_target) return;
    // If the node was raised by 5 since the last update, a start y of 100 becomes 105.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    const engine::Vec2 next = m_startPosition + m_delta * p;
    m_target->setPosition(engine::Vec2(m_target->getPositionX(), next.y));
    m_previousPosition = next;
}
