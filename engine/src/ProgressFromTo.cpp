// The progress-from-to action.
#include "engine/ProgressFromTo.h"

#include "engine/ProgressTimer.h"

namespace engine {

// Moves a progress timer's percentage linearly between two given values over a duration; the
// action comes back autoreleased, so whoever keeps it must retain it.
ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_from = fromPercentage;
    action->m_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, a t of 0.5 sets 50. A target of another class is left alone.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace engine
