// Action base classes: an action has start, step and stop, and shows progress through update(p).
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called when the action is run on a target (at once, by runAction).
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is stopped; it does not run any end callback by itself.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds of scaled time.
    virtual void step(float dt);
    // Shows the state at progress p (0 to 1).
    virtual void update(float p);

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    friend class ActionManager;
    // Set by the action manager while the action runs; the tick it was run in (it starts with the next one).
    bool m_managed = false;
    unsigned m_managedSince = 0;

    // Not owned: the action manager keeps the target alive while it steps it.
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration = 0;
};

// Runs over a duration; the last step is delivered once with progress exactly 1.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0;
    bool m_done = false;
};

// Acts in one step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    bool m_done = false;
};

}  // namespace engine
