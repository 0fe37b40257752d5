// Instant actions: callbacks, visibility, placement and removal, each done in one step.
#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create() { return createRef<Show>(); }
    bool init() { return true; }
    void update(float p) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return createRef<Hide>(); }
    bool init() { return true; }
    void update(float p) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create() { return createRef<ToggleVisibility>(); }
    bool init() { return true; }
    void update(float p) override;
};

// Sets the position through the node's virtual setPosition.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position) { return createRef<Place>(position); }
    bool init(const Vec2& position) {
        m_position = position;
        return true;
    }
    void update(float p) override;

private:
    Vec2 m_position;
};

// Removes its target from its parent (with cleanup unless told otherwise). The target stays alive until the
// step that removed it is over, so the rest of a sequence's tick is safe.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true) { return createRef<RemoveSelf>(cleanup); }
    bool init(bool cleanup) {
        m_cleanup = cleanup;
        return true;
    }
    void update(float p) override;

private:
    bool m_cleanup = true;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function) { return createRef<CallFunc>(std::move(function)); }
    bool init(std::function<void()> function) {
        m_function = std::move(function);
        return true;
    }
    void update(float p) override;
    // Runs the function now; the action and its target stay alive while it runs.
    virtual void execute();

private:
    std::function<void()> m_function;
};

// The function gets the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function) {
        return createRef<CallFuncN>(std::move(function));
    }
    bool init(std::function<void(Node*)> function) {
        m_function = std::move(function);
        return true;
    }
    void update(float p) override;
    virtual void execute();

private:
    std::function<void(Node*)> m_function;
};

}  // namespace engine
