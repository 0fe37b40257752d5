// A scene: the root of a running tree, sized to the window, with an optional physics world.
#pragma once

#include "engine/Node.h"

namespace engine {

class PhysicsWorld;

class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    // A scene that owns a physics world (stepped once per frame after the scheduler).
    static Scene* createWithPhysics();

    Scene();
    ~Scene() override;
    bool init() override;
    bool initWithPhysics();
    // Leaving the stage also drops the contact events its world had not delivered yet.
    void onExit() override;

    // Null unless the scene was created with physics.
    PhysicsWorld* getPhysicsWorld() const { return m_physicsWorld; }
    // Steps the physics world, if any, by dt seconds of scaled time and dispatches its contacts.
    virtual void stepPhysics(float dt);

protected:
    // Owned: created with the scene and destroyed with it.
    PhysicsWorld* m_physicsWorld = nullptr;
};

}  // namespace engine
