// Scenes: the roots of running trees, with their physics world when created with physics.
#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/PhysicsWorld.h"

namespace engine {

Scene::Scene() {
    m_ignoreAnchorPointForPosition = true;
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

Scene::~Scene() {
    if (m_physicsWorld) {
        // The children are released after this: their bodies must find no world by then.
        m_physicsWorld->removeAllBodies();
        m_physicsWorld->release();
        m_physicsWorld = nullptr;
    }
}

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    if (!m_physicsWorld) m_physicsWorld = PhysicsWorld::construct(this);
    return true;
}

void Scene::onExit() {
    Node::onExit();
    if (m_physicsWorld) m_physicsWorld->dropPendingEvents();
}

void Scene::stepPhysics(float dt) {
    if (m_physicsWorld) m_physicsWorld->step(dt);
}

}  // namespace engine
