// The contact-only physics box the gap-jump game puts on its sticks and its figure: it reports touches to
// the game's contact rule and never pushes anything.
#pragma once

#include "engine/Node.h"
#include "engine/PhysicsBody.h"

// Category 1, contact test 1, collision 0: every stick meets the figure, nothing collides, gravity off.
inline void jfAttachContactBox(engine::Node* node, const engine::Size& size) {
    constexpr engine::PhysicsMaterial kMaterial{1.0f, 1.0f, 0.0f};  // density, restitution, friction
    constexpr int kCategory = 1;
    constexpr int kCollision = 0;
    constexpr int kContactTest = 1;
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(size, kMaterial);
    if (!body) return;
    body->setCategoryBitmask(kCategory);
    body->setCollisionBitmask(kCollision);
    body->setContactTestBitmask(kContactTest);
    body->setGravityEnable(false);
    node->setPhysicsBody(body);
}
