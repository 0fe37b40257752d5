// Per-frame updates by priority, interval timers, the global time scale and the main-thread queue.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Priority of the engine's own updates (the action manager): they run before every other update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One tick: dt is multiplied by the time scale, then the updates run by priority (lowest first),
    // then the timers in the order they were scheduled.
    void update(float dt);

    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // A timer fires when its elapsed scaled time reaches the interval (the first time: the delay, if any),
    // at most once a frame; the leftover is kept. `repeat` counts the firings after the first one.
    // Scheduling a key that exists replaces it. `keepAlive` is retained while the callback runs.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key, Ref* keepAlive = nullptr);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key,
                  Ref* keepAlive = nullptr) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key, keepAlive);
    }
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update with the given priority; a second call for the same target changes nothing.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused, Ref* keepAlive = nullptr);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Removes every timer and update of the target.
    void unscheduleAll(const void* target) {
        unscheduleAllForTarget(target);
        unscheduleUpdate(target);
    }

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Safe from any thread: runs on the main thread at the start of the next frame.
    void performFunctionInMainThread(std::function<void()> function);
    // Runs the queued functions (the director calls this once a frame).
    void runFunctionsInMainThread();
    std::size_t pendingMainThreadFunctions() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetState {
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
    };

    TargetState& stateFor(const void* target, bool paused);
    void purge();

    float m_timeScale = 1.0f;
    bool m_updating = false;
    bool m_dirty = false;
    std::vector<std::shared_ptr<Timer>> m_freshTimers;
    std::unordered_map<const void*, TargetState> m_targets;
    std::vector<const void*> m_targetOrder;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    std::vector<std::shared_ptr<UpdateEntry>> m_addedUpdates;
    std::vector<std::shared_ptr<Timer>> m_timerSnapshot;
    std::vector<const void*> m_withUpdate;  // purge's sorted targets with an update

    mutable std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
};

}  // namespace engine
