// The listener for physics contacts: begin, pre-solve, post-solve and separate, delivered after each step.
#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/PhysicsContact.h"

namespace engine {

class EventListenerPhysicsContact : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__physics_contact";

    static EventListenerPhysicsContact* create();

    // The shapes began to touch. Answer false to keep the pair from colliding (every listener must answer
    // true for a response); a listener without this handler counts as true.
    std::function<bool(PhysicsContact&)> onContactBegin;
    // The pair's response was solved in the step just taken; false stops it from the next step on.
    std::function<bool(PhysicsContact&)> onContactPreSolve;
    std::function<void(PhysicsContact&)> onContactPostSolve;
    // The shapes stopped touching, or one of the bodies left the world.
    std::function<void(PhysicsContact&)> onContactSeparate;

private:
    EventListenerPhysicsContact() : EventListener(Type::PHYSICS_CONTACT, LISTENER_ID) {}
};

}  // namespace engine
