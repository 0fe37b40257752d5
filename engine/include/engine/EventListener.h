// Event listeners: one-by-one and all-at-once touches, keyboard, custom events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM, PHYSICS_CONTACT };

    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Paused with its node: a paused listener gets nothing.
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }
    bool isRegistered() const { return m_registered; }
    void setRegistered(bool registered) { m_registered = registered; }
    // Scene-graph listeners belong to a node (not owned); fixed-priority ones have none.
    Node* getAssociatedNode() const { return m_node; }
    void setAssociatedNode(Node* node) { m_node = node; }
    int getFixedPriority() const { return m_fixedPriority; }
    void setFixedPriority(int priority) { m_fixedPriority = priority; }
    const std::string& getListenerID() const { return m_id; }

protected:
    EventListener(Type type, std::string id) : m_type(type), m_id(std::move(id)) {}

private:
    Type m_type;
    std::string m_id;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // A listener whose began answers true claims the touch: it alone gets that touch's moves and end,
    // and, when swallowing, listeners after it do not see the touch at all.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    std::vector<Touch*> m_claimedTouches;  // not owned; the dispatcher keeps the touches alive

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, "__touch_one_by_one") {}
    bool m_swallow = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, "__touch_all_at_once") {}
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, "__keyboard") {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    std::function<void(EventCustom*)> onCustomEvent;

protected:
    EventListenerCustom(Type type, const std::string& id) : EventListener(type, id) {}

private:
    explicit EventListenerCustom(const std::string& eventName) : EventListener(Type::CUSTOM, eventName) {}
};

}  // namespace engine
