// The physics step: 300 box bodies following nodes that move every frame under a turned, moving parent.
// Method: each iteration moves the parent and every node, then runs one step (placements, Box2D, giving back,
// delivery). Compare the variants with each other (the cost of contacts relative to following alone), not
// with a time budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerPhysicsContact.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr int kBodies = 300;
constexpr int kColumns = 20;

// spacing: distance between neighbours; below the box size (40) neighbours overlap and contacts come and go.
void stepFollowingBodies(benchmark::State& state, float spacing) {
    testkit::Stage stage;
    Scene* scene = Scene::createWithPhysics();
    Director::getInstance()->runWithScene(scene);
    stage.step();
    long begins = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&begins](PhysicsContact&) {
        ++begins;
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    Node* world = Node::create();
    world->setRotation(45);
    world->setPosition(540, 300);
    scene->addChild(world);
    std::vector<Node*> nodes;
    for (int i = 0; i < kBodies; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % kColumns) * spacing, static_cast<float>(i / kColumns) * spacing);
        PhysicsBody* body = PhysicsBody::createBox(Size(40, 40), PhysicsMaterial(1, 1, 0));
        body->setGravityEnable(false);
        body->setCategoryBitmask(1);
        body->setCollisionBitmask(1);
        body->setContactTestBitmask(1);
        node->setPhysicsBody(body);
        world->addChild(node);
        nodes.push_back(node);
    }
    stage.step();

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        world->setPosition(540 + static_cast<float>(frame % 100), 300);
        float wiggle = 4.0f * std::sin(static_cast<float>(frame) * 0.3f);
        for (int i = 0; i < kBodies; ++i) {
            nodes[i]->setPosition(static_cast<float>(i % kColumns) * spacing + (i % 2 ? wiggle : -wiggle),
                                  static_cast<float>(i / kColumns) * spacing);
        }
        scene->stepPhysics(1.0f / 60.0f);
    }
    state.counters["begins/step"] = benchmark::Counter(static_cast<double>(begins) / static_cast<double>(frame));
}

void BM_Step300FollowingBodiesApart(benchmark::State& state) { stepFollowingBodies(state, 60.0f); }
void BM_Step300FollowingBodiesTouching(benchmark::State& state) { stepFollowingBodies(state, 37.0f); }

}  // namespace

BENCHMARK(BM_Step300FollowingBodiesApart);
BENCHMARK(BM_Step300FollowingBodiesTouching);
BENCHMARK_MAIN();
