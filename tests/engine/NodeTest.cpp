// The tree: ordering, transforms, enter and exit, removal inside callbacks.
#include <gtest/gtest.h>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Actions.h"

using namespace engine;

// The second argument of addChild is the z order. Lower values come first and equal ones keep
// their order of arrival, so a and c, both at 1, stay in that order behind d at -1 and b at 0.
TEST(Node, ChildrenOrderedByZThenArrival) {
    testkit::Stage stage;
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    root->addChild(a, 1);
    root->addChild(b, 0);
    root->addChild(c, 1);
    root->addChild(d, -1);
    const auto& children = root->getChildren();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], d);
    EXPECT_EQ(children[1], b);
    EXPECT_EQ(children[2], a);
    EXPECT_EQ(children[3], c);
    // The z order passed to addChild must not end up as the tag.
    EXPECT_EQ(a->getTag(), Node::INVALID_TAG);
}

TEST(Node, WorldTransformIncludesRotationAndScaleOfParents) {
    testkit::Stage stage;
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // The child's origin (10, 0) is scaled to (20, 0), turned to (0, -20) and moved by the
    // parent's position, which gives (100, 80).
    Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 80, 1e-4);  // +x turned clockwise points down
    // The way back has to undo all three steps, in reverse order, to arrive at the child's own
    // origin.
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(Node, AnchorAndBoundingBox) {
    testkit::Stage stage;
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 300);
    n->setScale(2);
    // The box is in the parent's space. Scaling gives 200 x 100, and the centred anchor takes half
    // of that from the position: 200 - 100 = 100 and 300 - 50 = 250.
    Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 100);
    EXPECT_FLOAT_EQ(box.origin.y, 250);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    EXPECT_FLOAT_EQ(box.size.height, 100);
}

TEST(Rect, TouchingEdgesIntersect) {
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersectsRect(Rect(10.01f, 0, 5, 5)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint(Vec2(10, 10)));
}

TEST(Node, ExitPausesTimersAndEnterResumesThemTwiceSafe) {
    testkit::Stage stage;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* n = Node::create();
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "tick");
    scene->addChild(n);
    stage.step(1);
    EXPECT_EQ(fired, 1);
    n->onExit();
    // The repeated call must change nothing. The same goes for the second onEnter below: the timer
    // fires once a frame afterwards, so the count is 1 + 2 = 3.
    n->onExit();
    stage.step(3);
    EXPECT_EQ(fired, 1);
    n->onEnter();
    n->onEnter();
    stage.step(2);
    EXPECT_EQ(fired, 3);
}

TEST(Node, TimersOnANodeNotRunningStartAtItsEnter) {
    testkit::Stage stage;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    RefPtr<Node> n = Node::create();  // kept alive across frames before it joins the tree
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "tick");
    // Frames that pass before the node enters are not made up for later: the two frames after
    // addChild give 2 and not 4.
    stage.step(2);
    EXPECT_EQ(fired, 0);
    scene->addChild(n);
    stage.step(2);
    EXPECT_EQ(fired, 2);
}

TEST(Node, RemovedInsideItsOwnTimerStaysAliveUntilTheCallbackReturns) {
    testkit::Stage stage;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    Node* n = Node::create();
    scene->addChild(n);
    bool afterRemoval = false;
    // The lambda holds a bare pointer and the scene holds the last lasting reference. Reading the
    // node after removeFromParent works because it is kept alive for the length of the callback.
    n->schedule([&, n](float) {
        n->removeFromParent();
        afterRemoval = n->getReferenceCount() > 0 && !n->isRunning();
    }, "once");
    stage.step(1);
    EXPECT_TRUE(afterRemoval);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST(Node, UnscheduleAllCallbacksStopsTimersAndUpdateButNotActions) {
    testkit::Stage stage;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    struct Counting : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    // After autorelease the scene's reference keeps the node, so the bare pointer stays valid to
    // the end of the test.
    auto* n = new Counting();
    n->autorelease();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "tick");
    n->scheduleUpdate();
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    stage.step(2);
    n->unscheduleAllCallbacks();
    // Together with the 2 frames before, this makes 60 frames, the full second of the move. The
    // action therefore reaches 60 units although timer and update stopped at 2.
    stage.step(58);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(n->updates, 2);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-3);
}
