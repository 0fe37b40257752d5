// Action base classes.
#include "engine/Action.h"

#include <algorithm>

#include "TimeTolerance.h"

namespace engine {

// Turns the time fed to step() into a progress from 0 to 1 and hands it to update(), which derived
// actions override. An interval must pass through startWithTarget() before it runs again, since
// that clears its elapsed time and done flag; stop() drops only the target. Instant actions skip
// the timing and get their single progress of 1 on the first step.
void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = duration;
    m_elapsed = 0;
    m_done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float p = m_duration > 0 ? std::min(1.0f, m_elapsed / m_duration) : 1.0f;
    if (hasReachedDuration(m_elapsed, m_duration)) {
        p = 1.0f;
        // Set before update() runs, so code called from there already sees the action as done.
        m_done = true;
    }
    update(std::max(0.0f, p));
}

bool ActionInterval::isDone() const { return m_done; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.0f);
}

}  // namespace engine
