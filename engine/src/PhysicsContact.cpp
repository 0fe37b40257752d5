// Physics contacts: the event the contact listeners get.
#include "engine/PhysicsContact.h"

#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsShape.h"

namespace engine {

PhysicsContact::PhysicsContact() : Event(Type::PHYSICS_CONTACT) {}

PhysicsContact::~PhysicsContact() = default;

}  // namespace engine
