// The progress-to action.
#include "engine/ProgressTo.h"

#include "engine/Log.h"
#include "engine/ProgressTimer.h"

namespace engine {

// Moves a progress timer's percentage linearly to a given value. The starting percentage is read
// from the timer when the action starts, so startWithTarget has to run before update.
ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->m_to = percent;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer) log("ProgressTo runs on a node that is not a progress timer: it does nothing");
    // Reading it here lets the action pick up wherever the timer stands: from 40 to 100, halfway
    // gives 70.
    m_from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace engine
