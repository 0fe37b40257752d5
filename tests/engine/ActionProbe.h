// A test action that records what the engine does to it: starts, every update's progress and frame, stops.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Ref.h"

namespace enginetest {

// Logs the progress of each update together with the director's frame number, so a test can tell
// what an action was given and in which frame. Entries with the same index in updates and frames
// belong together. Starts and stops are counted and passed on to ActionInterval, whose timing
// stays as it is.
class ActionProbe : public engine::ActionInterval {
public:
    static ActionProbe* create(float duration) { return engine::createRef<ActionProbe>(duration); }
    bool init(float duration) { return initWithDuration(duration); }

    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float p) override {
        updates.push_back(p);
        frames.push_back(engine::Director::getInstance()->getTotalFrames());
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }

    long ones() const { return std::count(updates.begin(), updates.end(), 1.0f); }
    // -1 means no update came, since 0 is a real progress value.
    float last() const { return updates.empty() ? -1.0f : updates.back(); }

    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
    std::vector<unsigned> frames;
};

}  // namespace enginetest
