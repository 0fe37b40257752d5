// Instant actions.
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

// Actions that do their whole work in a single update and ignore the progress they get. Those that
// change a node do nothing without a target, and the call actions do nothing without a function.
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

void RemoveSelf::update(float) {
    if (!m_target) return;
    RefPtr<Node> alive(m_target);
    RefPtr<RemoveSelf> self(this);
    m_target->removeFromParentAndCleanup(m_cleanup);
}

void CallFunc::update(float) { execute(); }

void CallFunc::execute() {
    if (!m_function) return;
    // The function may drop the last other reference to this action or its node, so both are held
    // until it returns.
    RefPtr<CallFunc> self(this);
    RefPtr<Node> alive(m_target);
    m_function();
}

void CallFuncN::update(float) { execute(); }

void CallFuncN::execute() {
    if (!m_function) return;
    RefPtr<CallFuncN> self(this);
    RefPtr<Node> alive(m_target);
    m_function(alive.get());
}

}  // namespace engine
