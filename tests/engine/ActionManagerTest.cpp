// The action manager: start and step timing, the last step, and callbacks that change what runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Stage.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Checks when the action manager starts, steps and drops actions, using probes that log the
// progress they are given. Running provides a stage with a running scene, and run.stage.step(n)
// advances it by n frames. A probe's hook is called from inside that stepping, which is how the
// tests stop, start, pause or remove things while the manager is walking its actions. The tests
// hold their probes in RefPtr because they read them after the manager may have let them go. The
// last test calls update() on a manager of its own.
constexpr float kFrame = testkit::Stage::kFrame;

// Records its progress values; an optional hook runs at each step.
class Probe : public ActionInterval {
public:
    static Probe* create(float duration) {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->autorelease();
        return probe;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float p) override {
        // Recorded before the hook runs, so a step whose hook stops the action still counts.
        progress.push_back(p);
        if (onUpdate) onUpdate(p);
    }
    std::vector<float> progress;
    int starts = 0;
    std::function<void(float)> onUpdate;
};

// The stage is the first member, so it exists before the constructor body uses the director and is
// destroyed last. The single step enters the scene, so nodes added later are running from the
// start.
struct Running {
    testkit::Stage stage;
    Scene* scene = nullptr;
    Running() {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stage.step(1);
    }
    // The returned pointer owns nothing: the scene holds the node, and removing it from the scene
    // may destroy it.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

}  // namespace

TEST(ActionManager, RunActionStartsAtOnceAndStepsFromTheNextTickWithTheFullFrame) {
    Running run;
    Node* node = run.addNode();
    RefPtr<Probe> probe = Probe::create(1.0f);
    node->runAction(probe);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_TRUE(probe->progress.empty());
    run.stage.step(1);
    ASSERT_EQ(probe->progress.size(), 1u);
    // The first step gets a whole frame; a first step with no time would give a progress of 0
    // here.
    EXPECT_FLOAT_EQ(probe->progress[0], kFrame / 1.0f);
}

TEST(ActionManager, LastStepIsDeliveredOnceWithProgressExactlyOneOnTheFrameTheDurationIsReached) {
    // At 60 frames a second 0.5 s takes 30 steps. A duration of zero still takes one step, so its
    // end state is delivered.
    const std::pair<float, std::size_t> cases[] = {{0.5f, 30}, {1.0f, 60}, {2.0f, 120}, {0.0f, 1}};
    for (auto [duration, frames] : cases) {
        Running run;
        Node* node = run.addNode();
        RefPtr<Probe> probe = Probe::create(duration);
        node->runAction(probe);
        // The ten extra frames would expose any update after the last one.
        run.stage.step(static_cast<int>(frames) + 10);
        ASSERT_EQ(probe->progress.size(), frames) << "duration " << duration;
        EXPECT_EQ(probe->progress.back(), 1.0f);
        EXPECT_EQ(std::count(probe->progress.begin(), probe->progress.end(), 1.0f), 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST(ActionManager, CallbacksMayStopActionsAndRemoveTheirOwnTarget) {
    Running run;
    Node* node = run.addNode();
    RefPtr<Probe> own = Probe::create(1.0f);
    RefPtr<Probe> other = Probe::create(1.0f);
    RefPtr<Probe> third = Probe::create(1.0f);
    // This action was added first, so the hook runs before the other two have their turn in the
    // tick.
    own->onUpdate = [&](float) {
        node->stopAction(other);
        node->stopAction(own);
    };
    node->runAction(own);
    node->runAction(other);
    node->runAction(third);
    run.stage.step(2);
    // The stopped action keeps its one step, the one behind it gets none, and the third gets both:
    // a removal during the walk must not make the manager skip an entry.
    EXPECT_EQ(own->progress.size(), 1u);
    EXPECT_TRUE(other->progress.empty());
    EXPECT_EQ(third->progress.size(), 2u);

    Node* doomed = run.addNode();
    RefPtr<Probe> remover = Probe::create(1.0f);
    RefPtr<Probe> after = Probe::create(1.0f);
    // The manager has to keep the target alive itself until it has finished stepping it.
    remover->onUpdate = [doomed](float) { doomed->removeFromParent(); };  // the scene held the only reference
    doomed->runAction(remover);
    doomed->runAction(after);
    run.stage.step(2);
    EXPECT_EQ(remover->progress.size(), 1u);
    EXPECT_TRUE(after->progress.empty());  // removed with cleanup inside the same step
}

TEST(ActionManager, ActionsRunDuringAStepStartWithTheNextTick) {
    Running run;
    Node* node = run.addNode();
    RefPtr<Probe> first = Probe::create(1.0f);
    RefPtr<Probe> second = Probe::create(1.0f);
    first->onUpdate = [&](float) {
        // The hook runs in each step of the first action, so the check on starts limits it to one
        // launch.
        if (second->starts == 0) node->runAction(second);
    };
    node->runAction(first);
    run.stage.step(1);
    EXPECT_EQ(second->starts, 1);
    EXPECT_TRUE(second->progress.empty());
    run.stage.step(1);
    EXPECT_EQ(second->progress.size(), 1u);
}

TEST(ActionManager, TargetsStepInTheOrderTheyFirstRanAnActionAndPausingTakesEffectAtOnce) {
    Running run;
    Node* a = run.addNode();
    Node* b = run.addNode();
    std::vector<std::string> order;
    RefPtr<Probe> onB = Probe::create(1.0f);
    RefPtr<Probe> onA = Probe::create(1.0f);
    onB->onUpdate = [&](float) { order.push_back("b"); };
    onA->onUpdate = [&](float) { order.push_back("a"); };
    b->runAction(onB);
    a->runAction(onA);
    run.stage.step(1);
    // The order follows the calls of runAction(), not the order in which the nodes joined the
    // scene, which was a before b.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));

    order.clear();
    onB->onUpdate = [&](float) {
        order.push_back("b");
        a->pause();
    };
    run.stage.step(1);
    // The node paused by the hook had not had its turn yet in this tick and loses it.
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
}

TEST(ActionManager, ActionsOnANodeNotRunningWaitForItsEnter) {
    Running run;
    // No parent holds this node yet, so the test has to.
    RefPtr<Node> node = Node::create();
    RefPtr<Probe> probe = Probe::create(1.0f);
    node->runAction(probe);
    run.stage.step(3);
    EXPECT_TRUE(probe->progress.empty());
    run.scene->addChild(node);
    run.stage.step(2);
    // Two steps after entering, two updates: the three frames spent waiting are not made up for.
    EXPECT_EQ(probe->progress.size(), 2u);
    node->removeFromParentAndCleanup(false);  // exit pauses, without cleanup the action stays
    run.stage.step(2);
    EXPECT_EQ(probe->progress.size(), 2u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A target whose actions were all removed keeps no pause of its own: that is what a node allocated at the
// address of a destroyed (and paused) one sees before the next purge.
TEST(ActionManager, ATargetWithNoActionsLeftDoesNotPassItsPauseOn) {
    Running run;
    ActionManager manager;
    RefPtr<Node> node = Node::create();
    RefPtr<Probe> old = Probe::create(1.0f);
    RefPtr<Probe> fresh = Probe::create(1.0f);
    // The last argument adds the action paused, which leaves the target paused in this manager.
    manager.addAction(old, node, true);
    manager.removeAllActionsFromTarget(node);
    manager.addAction(fresh, node, false);
    manager.update(kFrame);
    // If the earlier pause were still in force, this probe would have no step at all.
    EXPECT_EQ(fresh->progress.size(), 1u);
    EXPECT_FALSE(manager.isTargetPaused(node));
}
