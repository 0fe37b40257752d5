// The physics contact listener.
#include "engine/EventListenerPhysicsContact.h"

namespace engine {

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    auto* listener = new EventListenerPhysicsContact();
    listener->autorelease();
    return listener;
}

}  // namespace engine
