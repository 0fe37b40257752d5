// The physics world of a scene, on Box2D: bodies follow their nodes, one step per frame, and the contacts of
// the step are delivered to the contact listeners after it.
#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class PhysicsBody;
class Scene;

class PhysicsWorld : public Ref {
public:
    // Design units per second squared.
    static constexpr Vec2 DEFAULT_GRAVITY{0.0f, -98.0f};

    ~PhysicsWorld() override;

    void setGravity(const Vec2& gravity);
    const Vec2& getGravity() const { return m_gravity; }
    // The bodies in the world, in the order they joined.
    std::vector<PhysicsBody*> getAllBodies() const;
    // The scene that owns this world (not owned).
    Scene* getScene() const { return m_scene; }

    // One frame: every body takes its node's world position and rotation, the world steps by dt seconds,
    // dynamic bodies give their motion back to their nodes, then the contacts are delivered. Bodies that
    // join or leave during the delivery do so after it.
    void step(float dt);

private:
    friend class Node;
    friend class PhysicsBody;
    friend class Scene;
    struct Impl;

    explicit PhysicsWorld(Scene* scene);
    static PhysicsWorld* construct(Scene* scene);

    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    // The body's settings changed while it is in the world.
    void updateBody(PhysicsBody* body);
    void removeAllBodies();
    // Forgets contact events not delivered yet (the scene left the stage).
    void dropPendingEvents();

    Scene* m_scene = nullptr;
    Vec2 m_gravity = DEFAULT_GRAVITY;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
