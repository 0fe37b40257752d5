// Events and touches as the listeners see them.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

// Describes what happened to a listener: a touch keeps a finger's current, previous and start
// positions, and an event carries a type tag, a stop flag and the current target. The derived
// events add a touch phase, a key with its pressed state, or a name with user data. One event
// object holds this state for its whole life, so a change made by one handler is visible to
// whoever reads it next.
class Node;

// One finger, in design coordinates.
class Touch : public Ref {
public:
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    // Movement since the previous location, not since the start: from (10, 10) to (13, 14) it is
    // (3, 4).
    Vec2 getDelta() const { return m_location - m_previousLocation; }

    void setTouchInfo(int id, const Vec2& location);
    void startAt(int id, const Vec2& location);

private:
    int m_id = 0;
    Vec2 m_location, m_previousLocation, m_startLocation;
};

class Event : public Ref {
public:
    // The derived classes below pass their own tag to the constructor, so a receiver can check
    // getType() before casting down.
    enum class Type { TOUCH, KEYBOARD, CUSTOM, PHYSICS_CONTACT };

    explicit Event(Type type) : m_type(type) {}
    Type getType() const { return m_type; }
    // Only sets a flag that no method here clears, so a stopped event object stays stopped.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* target) { m_currentTarget = target; }

private:
    Type m_type;
    bool m_stopped = false;
    // A plain pointer that does not keep the node alive.
    Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(EventCode code) : Event(Type::TOUCH), m_code(code) {}
    EventCode getEventCode() const { return m_code; }

private:
    EventCode m_code;
};

class EventKeyboard : public Event {
public:
    // KEY_BACK and KEY_ESCAPE share the value 6, so handlers cannot tell them apart, and a switch
    // listing both as cases does not compile.
    enum class KeyCode { KEY_NONE = 0, KEY_BACK = 6, KEY_ESCAPE = 6, KEY_MENU = 15, KEY_SPACE = 32 };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), m_keyCode(code), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_keyCode; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_keyCode;
    bool m_pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::CUSTOM), m_name(std::move(name)) {}
    const std::string& getEventName() const { return m_name; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

private:
    std::string m_name;
    // Neither copied nor freed by the event: the sender must keep the data alive while handlers
    // run, and they must cast it back to the type the sender used.
    void* m_userData = nullptr;
};

}  // namespace engine
