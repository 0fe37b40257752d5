// The composites: sequences, spawns, repeats and the speed wrapper. They drive the actions they were given,
// never copies, and stop at once when a part's callback starts them again or stops them.
#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// The parts without the nulls; a null followed by a real part is worth a line (a failed create), trailing
// nulls are the list terminator of the classic call style.
std::vector<FiniteTimeAction*> realParts(const std::vector<FiniteTimeAction*>& actions, const char* kind) {
    std::vector<FiniteTimeAction*> parts;
    bool skipped = false;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            skipped = true;
            continue;
        }
        // Logs once per gap, however many nulls it has: {a, null, null, b} gives one line, {a,
        // null} none.
        if (skipped) {
            log("%s: a null part was left out", kind);
            skipped = false;
        }
        parts.push_back(action);
    }
    return parts;
}

// The share of a part's own time that has passed: t 1.5 with start 1 and length 2 gives 0.25. The
// upper clamp keeps this below the 1.0 that update() passes itself when it ends a part, so
// rounding cannot deliver a final update early.
float localProgress(float t, float start, float length) {
    return std::clamp((t - start) / length, 0.0f, kProgressBelowOne);
}

}  // namespace

// --- ActionComposite ---

void ActionComposite::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++m_runs;
}

// Compares a run number taken before a callback with the present one. A restart raises the number
// even when the target is the same, so checking the target alone would miss it.
bool ActionComposite::interrupted(unsigned run) const { return run != m_runs || !m_target; }

// --- Sequence ---

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float time = 0;
    // Lays the parts end to end: durations 1, 0 and 2 become 0-1, 1-1 and 1-3. A negative duration
    // counts as zero, so the start times never run backwards.
    for (FiniteTimeAction* action : realParts(actions, "Sequence")) {
        float start = time;
        time += std::max(0.0f, action->getDuration());
        m_parts.push_back({action, start, time});
    }
    return initWithDuration(time);
}

FiniteTimeAction* Sequence::getPart(std::size_t index) const {
    return index < m_parts.size() ? m_parts[index].action.get() : nullptr;
}

void Sequence::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Only the part under way needs stopping; update() has already stopped those that ended, and
    // later ones have not started.
    if (m_current < m_parts.size() && m_currentStarted) m_parts[m_current].action->stop();
    m_currentStarted = false;
    ActionComposite::stop();
}

void Sequence::update(float p) {
    if (!m_target) return;
    const bool final = p >= 1.0f;
    const float t = std::clamp(p, 0.0f, 1.0f) * m_duration;
    const unsigned run = currentRun();
    // One call may pass through several parts. With parts of 1 s and 2 s, p = 0.5 gives t = 1.5:
    // the first gets its final update and is stopped, then the second starts and gets 0.25. A
    // final call runs every part that is left, including those not yet started.
    while (m_current < m_parts.size()) {
        Part& part = m_parts[m_current];
        FiniteTimeAction* action = part.action.get();
        if (!m_currentStarted) {
            // Set before the start, so that a stop() called from inside it reaches this part too.
            m_currentStarted = true;
            action->startWithTarget(m_target);
            if (interrupted(run)) return;
        }
        // A part that ends with the whole sequence ends only with its final update.
        bool ends = final || (part.end < m_duration && t >= part.end);
        if (!ends) {
            action->update(localProgress(t, part.start, part.end - part.start));
            return;
        }
        // Moved on before the part's last update, so that a callback that ends this run can never be handed
        // that update a second time.
        ++m_current;
        // Cleared before the last update, so a stop() from its callback leaves this part to the
        // stop below.
        m_currentStarted = false;
        action->update(1.0f);
        action->stop();
        if (interrupted(run)) return;
    }
}

// --- Spawn ---

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : realParts(actions, "Spawn")) {
        longest = std::max(longest, action->getDuration());
        m_parts.push_back({action, false});
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    // Both stop() and a completed run leave the parts marked finished; without this reset a second
    // run would skip them.
    for (Part& part : m_parts) part.finished = false;
    for (Part& part : m_parts) part.action->startWithTarget(target);
}

void Spawn::stop() {
    for (Part& part : m_parts) {
        if (!part.finished) part.action->stop();
        part.finished = true;
    }
    ActionComposite::stop();
}

void Spawn::update(float p) {
    if (!m_target) return;
    const bool final = p >= 1.0f;
    const float t = std::clamp(p, 0.0f, 1.0f) * m_duration;
    const unsigned run = currentRun();
    for (Part& part : m_parts) {
        if (part.finished) continue;
        FiniteTimeAction* action = part.action.get();
        const float length = std::max(0.0f, action->getDuration());
        // Shorter parts end on their own time, while one as long as the spawn waits for the final
        // update. With parts of 1 s and 3 s, p = 0.5 gives t = 1.5: the first ends, the second
        // gets 0.5.
        bool ends = final || (length < m_duration && t >= length);
        if (!ends) {
            action->update(localProgress(t, 0.0f, length));
        } else {
            // Marked first, so that a stop() from the last update's callback does not stop this
            // part a second time.
            part.finished = true;
            action->update(1.0f);
            action->stop();
        }
        if (interrupted(run)) return;
    }
}

// --- Repeat ---

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        ENGINE_CHECK(action, "Repeat of a null action");
        return false;
    }
    m_inner = action;
    m_times = times;
    return initWithDuration(std::max(0.0f, action->getDuration()) * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    m_completed = 0;
    // With zero times the inner action is never started, so stop() must not stop it either.
    m_lapStarted = m_times > 0;
    if (m_lapStarted) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_lapStarted) m_inner->stop();
    m_lapStarted = false;
    m_completed = m_times;
    ActionComposite::stop();
}

void Repeat::update(float p) {
    if (!m_target) return;
    const bool final = p >= 1.0f;
    const float t = std::clamp(p, 0.0f, 1.0f) * m_duration;
    const float lap = std::max(0.0f, m_inner->getDuration());
    const unsigned run = currentRun();
    FiniteTimeAction* inner = m_inner.get();
    while (m_completed < m_times) {
        if (!m_lapStarted) {
            m_lapStarted = true;
            inner->startWithTarget(m_target);
            if (interrupted(run)) return;
        }
        // The last lap ends with the repeat; the others as soon as their time is up.
        const bool last = m_completed + 1 == m_times;
        // For 3 laps of 0.5 s, p = 0.8 gives t = 1.2: two laps end and the third gets about 0.4. A
        // lap without length ends at once, which also keeps localProgress from dividing by zero.
        bool ends = final || lap <= 0 || (!last && t >= lap * static_cast<float>(m_completed + 1));
        if (!ends) {
            inner->update(localProgress(t, lap * static_cast<float>(m_completed), lap));
            return;
        }
        ++m_completed;
        m_lapStarted = false;
        inner->update(1.0f);
        inner->stop();
        if (interrupted(run)) return;
    }
}

// --- RepeatForever ---

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        ENGINE_CHECK(action, "RepeatForever of a null action");
        return false;
    }
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionComposite::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    const unsigned run = currentRun();
    ActionInterval* inner = m_inner.get();
    inner->step(dt);
    int laps = 0;
    while (inner->isDone()) {
        if (interrupted(run)) return;
        const float lap = inner->getDuration();
        // Read before the stop and restart, while the elapsed time is still that of the ended lap.
        // The surplus goes into the next lap, so the rhythm does not drift: 1.3 s elapsed of a 1 s
        // lap carries 0.3 s over.
        float leftover = lap > 0 ? inner->getElapsed() - lap : 0.0f;
        inner->stop();
        inner->startWithTarget(m_target);
        if (interrupted(run)) return;
        // A lap without length uses up no time, so the loop would have nothing to bring it to an
        // end; such an action runs one lap per step.
        if (lap <= 0) return;
        // Bounds the work after a very long frame: whole laps still owed are dropped with their
        // callbacks, but the position within the lap is kept, so 7.3 s left of 1 s laps becomes
        // about 0.3 s.
        if (++laps >= kMaxLapsPerStep) leftover = std::fmod(leftover, lap);
        inner->step(leftover);
    }
}

// --- Speed ---

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) {
        ENGINE_CHECK(action, "Speed of a null action");
        return false;
    }
    m_inner = action;
    m_speed = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

// Scales the time and not the inner duration: at speed 2 a step of 0.1 s advances the inner action
// by 0.2 s, and at 0 it stands still.
void Speed::step(float dt) { m_inner->step(dt * m_speed); }

bool Speed::isDone() const { return m_inner->isDone(); }

}  // namespace engine
