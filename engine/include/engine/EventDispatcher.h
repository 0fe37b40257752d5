// Delivers touches, keys and custom events to listeners: scene-graph listeners in draw order, topmost
// first (after fixed priorities below 0, before those above 0), safe against adding and removing
// listeners, and removing nodes, during a dispatch.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
    int id = 0;
    Vec2 location;  // design coordinates
};

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener belongs to the node: it is paused while the node is not running, and removed with it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Fixed priority must not be 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    // Every listener registered for this node (its children too when recursive).
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // Touches from the view; the dispatcher keeps one Touch per finger from began to end.
    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);
    // Forgets every finger that is down, telling no one (the test stage starts each test with none).
    void forgetAllTouches();

    // The listeners of a kind, in the order they would be called now (for tests).
    std::vector<EventListener*> listenersInOrder(const std::string& listenerID);
    bool hasListenersFor(const Node* target) const;
    // The listeners registered for this node, in the order they were added (also those added during a
    // dispatch).
    std::vector<EventListener*> listenersForTarget(const Node* target) const;

private:
    struct Impl;
    Impl* m_impl;
    bool m_enabled = true;
};

}  // namespace engine
