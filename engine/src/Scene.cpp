// Scenes: the roots of running trees.
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() {
    m_ignoreAnchorPointForPosition = true;
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

Scene::~Scene() = default;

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

bool Scene::initWithPhysics() { return init(); }

void Scene::stepPhysics(float) {}

}  // namespace engine
