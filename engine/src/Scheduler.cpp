// Scheduler: updates by priority, then timers; removal and addition during a tick are deferred safely.
#include "engine/Scheduler.h"

#include <algorithm>

#include "TimeTolerance.h"
#include "engine/Ref.h"

namespace engine {

// Runs per-frame callbacks by priority and then interval timers on each update, and keeps a locked
// queue of functions for the main thread. Unscheduling only flags the shared entry and marks the
// scheduler dirty; purge erases flagged entries after the tick, so the lists do not shrink while
// they are walked. Additions during a tick wait as well, updates in m_addedUpdates and timers
// through their fresh flag. The pause state is kept per target and covers both kinds.
struct Scheduler::Timer {
    Callback callback;
    const void* target = nullptr;
    std::string key;
    float interval = 0;
    unsigned repeat = kRepeatForever;
    float delay = 0;
    bool useDelay = false;
    double elapsed = 0;  // double: a float sum of frame times drifts over long intervals
    unsigned timesExecuted = 0;
    bool removed = false;
    bool fresh = true;  // scheduled during this tick: starts with the next one
    Ref* keepAlive = nullptr;
};

// keepAlive is a plain pointer here; update wraps it in a RefPtr just for the length of the
// callback.
struct Scheduler::UpdateEntry {
    Callback callback;
    const void* target = nullptr;
    int priority = 0;
    bool removed = false;
    Ref* keepAlive = nullptr;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The paused argument counts only for a new state or for one with nothing live left. A target that
// still has a live timer or update keeps the pause state it has, whatever the caller passes.
Scheduler::TargetState& Scheduler::stateFor(const void* target, bool paused) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        it = m_targets.emplace(target, TargetState{}).first;
        it->second.paused = paused;
        m_targetOrder.push_back(target);
    } else if (!isUpdateScheduled(target) &&
               std::none_of(it->second.timers.begin(), it->second.timers.end(),
                            [](const std::shared_ptr<Timer>& t) { return !t->removed; })) {
        // Nothing of the target is left (its state only waits for the purge): the pause it had, perhaps
        // that of a destroyed object whose address is now reused, does not carry over.
        it->second.paused = paused;
    }
    return it->second;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key, Ref* keepAlive) {
    TargetState& state = stateFor(target, paused);
    for (auto& t : state.timers) {
        if (!t->removed && t->key == key) {
            // The replacement is a new Timer, so its elapsed time and firing count start again
            // from zero.
            t->removed = true;  // replaced below
            m_dirty = true;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    timer->keepAlive = keepAlive;
    // Without this flag, a timer scheduled by an update callback would enter the timer snapshot of
    // the same tick.
    timer->fresh = m_updating;
    // Listed so that update can clear the flags directly when no purge is due.
    if (m_updating) m_freshTimers.push_back(timer);
    state.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    for (auto& t : it->second.timers) {
        if (t->key == key) t->removed = true;
    }
    m_dirty = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    for (auto& t : it->second.timers) t->removed = true;
    m_dirty = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return false;
    for (const auto& t : it->second.timers) {
        if (!t->removed && t->key == key) return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused, Ref* keepAlive) {
    // A target has at most one live update. A second call is ignored even with another priority,
    // so changing the priority means unscheduling first.
    if (isUpdateScheduled(target)) return;
    stateFor(target, paused);
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->keepAlive = keepAlive;
    // update is walking m_updates by index; an insertion before the current position would shift
    // the entries and run one twice.
    if (m_updating) {
        m_addedUpdates.push_back(std::move(entry));
    } else {
        // Lower numbers run first, and upper_bound places equal priorities in the order they were
        // scheduled: a new 0 in the list -1, 0, 0, 5 goes just before the 5.
        auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                    [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
        m_updates.insert(pos, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : m_updates) {
        if (e->target == target) e->removed = true;
    }
    // An update both added and removed within one tick is found only here; purge then skips it.
    for (auto& e : m_addedUpdates) {
        if (e->target == target) e->removed = true;
    }
    m_dirty = true;
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    auto live = [target](const std::shared_ptr<UpdateEntry>& e) { return !e->removed && e->target == target; };
    return std::any_of(m_updates.begin(), m_updates.end(), live) ||
           std::any_of(m_addedUpdates.begin(), m_addedUpdates.end(), live);
}

// Creates a state even for a target with nothing scheduled. If something is scheduled for it while
// that state is still empty, the paused argument of that call decides instead.
void Scheduler::pauseTarget(const void* target) { stateFor(target, true).paused = true; }

void Scheduler::resumeTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    m_updating = true;

    // Updates, by priority. Pausing takes effect at once: the state is read at each call.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        // Entries scheduled during the tick wait in m_addedUpdates and removed ones are only marked, so the
        // list holds still and its entries stay put.
        UpdateEntry& e = *m_updates[i];
        if (e.removed || isTargetPaused(e.target)) continue;
        RefPtr<Ref> alive(e.keepAlive);
        e.callback(dt);
    }

    // Timers, target by target in the order targets first appeared.
    m_timerSnapshot.clear();
    for (const void* target : m_targetOrder) {
        auto it = m_targets.find(target);
        if (it == m_targets.end()) continue;
        for (auto& t : it->second.timers) {
            if (!t->removed && !t->fresh) m_timerSnapshot.push_back(t);
        }
    }
    for (std::size_t i = 0; i < m_timerSnapshot.size(); ++i) {
        Timer& t = *m_timerSnapshot[i];
        if (t.removed || isTargetPaused(t.target)) continue;
        t.elapsed += dt;
        double due = t.useDelay ? t.delay : t.interval;
        if (!hasReachedDuration(t.elapsed, due)) continue;
        t.elapsed -= due;
        // At most one firing per frame: never carry more than one interval of leftover.
        if (t.elapsed > t.interval) t.elapsed = t.interval;
        t.useDelay = false;
        bool last = t.repeat != kRepeatForever && t.timesExecuted >= t.repeat;
        ++t.timesExecuted;
        if (last) t.removed = true;
        RefPtr<Ref> alive(t.keepAlive);
        // A callback that replaces or unschedules its own timer only marks it removed (a replacement is a
        // new timer), and the snapshot keeps it alive: its callback runs in place.
        t.callback(dt);
    }
    m_timerSnapshot.clear();

    m_updating = false;
    if (m_dirty || !m_addedUpdates.empty()) purge();
    else for (auto& t : m_freshTimers) t->fresh = false;
    m_freshTimers.clear();
}

void Scheduler::purge() {
    m_dirty = false;
    for (auto& e : m_addedUpdates) {
        if (e->removed) continue;
        auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), e->priority,
                                    [](int p, const std::shared_ptr<UpdateEntry>& x) { return p < x->priority; });
        m_updates.insert(pos, e);
    }
    m_addedUpdates.clear();
    std::erase_if(m_updates, [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; });

    // Reused from purge to purge: a purge (after any timer came or went) allocates nothing once warm.
    m_withUpdate.clear();
    for (auto& e : m_updates) m_withUpdate.push_back(e->target);
    std::sort(m_withUpdate.begin(), m_withUpdate.end());
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        auto& timers = it->second.timers;
        std::erase_if(timers, [](const std::shared_ptr<Timer>& t) { return t->removed; });
        for (auto& t : timers) t->fresh = false;
        if (timers.empty() && !std::binary_search(m_withUpdate.begin(), m_withUpdate.end(), it->first)) {
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(m_targetOrder, [this](const void* t) { return m_targets.find(t) == m_targets.end(); });
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(std::move(function));
}

void Scheduler::runFunctionsInMainThread() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(m_queueMutex);
        // The queue is taken under the lock but run without it, so a function may queue another
        // one without blocking on a lock its own thread holds. The new one waits for the next
        // call.
        work.swap(m_queue);
    }
    for (auto& f : work) f();
}

std::size_t Scheduler::pendingMainThreadFunctions() const {
    std::lock_guard lock(m_queueMutex);
    return m_queue.size();
}

}  // namespace engine
