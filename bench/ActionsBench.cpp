// Frame cost of the action system and of the transform pass over a tree of nodes.
//
// Method: every benchmark runs on the headless test stage, one iteration being one director frame (or one
// pass over the tree), so the numbers include the scheduler and the action manager as the game sees them.
// Read them as ratios, not milliseconds: ActionFrame/10000 against ActionFrame/1000 shows how the cost grows
// with the number of running actions (about 10 when it is linear), and both against EmptyFrame give the
// share of the frame the actions take. TransformPass/dirty against TransformPass/clean shows what recomputing
// the leaves' local transforms costs over walking their parent chains alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "Stage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

Scene* freshScene(testkit::Stage& stage) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    return scene;
}

// A mix like a game scene's: endless scrolls, repeated sequences with callbacks, eased pops and spawns.
Action* mixedAction(int i, int& counter) {
    switch (i % 4) {
        case 0:
            return RepeatForever::create(MoveBy::create(1.0f, Vec2(-600, 0)));
        case 1:
            return RepeatForever::create(Sequence::create(MoveBy::create(0.25f, Vec2(0, 50)),
                                                          RotateBy::create(0.25f, 90),
                                                          CallFunc::create([&counter] { ++counter; })));
        case 2:
            return RepeatForever::create(Sequence::create(EaseBounceOut::create(ScaleTo::create(0.4f, 1.2f)),
                                                          FadeOut::create(0.2f), FadeIn::create(0.2f)));
        default:
            return RepeatForever::create(
                Spawn::create(JumpBy::create(0.7f, Vec2(10, 0), 50, 1), TintBy::create(0.7f, 1, 1, 1)));
    }
}

void EmptyFrame(benchmark::State& state) {
    testkit::Stage stage;
    freshScene(stage);
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
}
BENCHMARK(EmptyFrame);

void ActionFrame(benchmark::State& state) {
    testkit::Stage stage;
    Scene* scene = freshScene(stage);
    int counter = 0;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(mixedAction(i, counter));
    }
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ActionFrame)->Arg(1000)->Arg(10000);

// 1,000 leaves three levels below the scene (layers, containers, sprites), as game scenes are built; every
// node is moved, turned and scaled a little so that no transform is the identity.
void TransformPass(benchmark::State& state) {
    testkit::Stage stage;
    Scene* scene = freshScene(stage);
    const bool dirty = state.range(0) != 0;
    auto make = [](Node* parent) {
        Node* node = Node::create();
        node->setPosition(3, 1);
        node->setRotation(0.5f);
        node->setScale(1.001f);
        parent->addChild(node);
        return node;
    };
    std::vector<Node*> nodes;
    for (int layer = 0; layer < 10; ++layer) {
        Node* l = make(scene);
        for (int container = 0; container < 10; ++container) {
            Node* c = make(l);
            for (int leaf = 0; leaf < 10; ++leaf) nodes.push_back(make(c));
        }
    }
    float angle = 0.5f;
    for (auto _ : state) {
        if (dirty) {
            angle = -angle;
            for (Node* node : nodes) node->setRotation(angle);
        }
        float sum = 0;
        for (Node* node : nodes) {
            sum += node->convertToWorldSpace(Vec2(1, 1)).x;
            sum += node->getNodeToWorldTransform().ty;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
}
BENCHMARK(TransformPass)->ArgName("dirty")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
