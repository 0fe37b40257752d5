// The event dispatcher: draw-order priority, claiming and swallowing, pausing with the node, changes
// during a dispatch, single-touch mode and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A stage with a running scene, the dispatcher and a shared journal, plus helpers that build
// listeners and nodes. The logging callbacks capture this, so a fixture has to stay where it was
// made and must not be copied or moved.
struct Fixture {
    testkit::Stage stage;
    Scene* scene = nullptr;
    // Initialized after the stage, which is declared above it.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Journal journal;

    Fixture() {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The scene is entered in the first frame, not by runWithScene(). Without this step its
        // nodes would not be running and their listeners would get nothing.
        stage.step(1);
    }

    // A one-by-one listener that logs "<name> began|moved|ended" and answers `claim` to began.
    EventListenerTouchOneByOne* touchLogger(const std::string& name, bool claim, bool swallow) {
        // The listener is returned unregistered, so the caller picks scene-graph or fixed
        // priority.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the answer are copied into the callback, because the parameters are gone by
        // the time a touch arrives.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            journal.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + " ended"); };
        return l;
    }

    // By default the listener refuses the touch. It then logs just "began" and leaves the touch
    // for those after it, which is what the ordering tests rely on.
    void onNode(Node* node, const std::string& name, bool claim = false, bool swallow = false) {
        dispatcher->addEventListenerWithSceneGraphPriority(touchLogger(name, claim, swallow), node);
    }

    // The parent holds the reference, so the returned pointer is good for as long as the node
    // stays in the tree.
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
};

}  // namespace

// Builds a small tree, registers its listeners in a mixed order and reads the calling order from a
// single tap that nobody claims.
TEST(EventDispatcher, SceneGraphListenersAreCalledTopmostFirstBetweenFixedPriorities) {
    Fixture f;
    Node* parent = f.child(f.scene, 0);
    // A negative z puts the child behind its own parent, so its listener comes after the parent's.
    Node* below = f.child(parent, -1);
    Node* first = f.child(parent, 0);
    Node* second = f.child(parent, 0);  // same z, arrived later: drawn later, so above
    Node* top = f.child(parent, 2);
    Node* grandchild = f.child(first, 0);
    Node* sibling = f.child(f.scene, 1);  // drawn after the whole parent subtree
    // Registered in an order unrelated to drawing.
    f.onNode(below, "below");
    f.onNode(top, "top");
    f.onNode(parent, "parent");
    f.onNode(grandchild, "grandchild");
    f.onNode(second, "second");
    f.onNode(first, "first");
    f.onNode(sibling, "sibling");
    f.dispatcher->addEventListenerWithFixedPriority(f.touchLogger("fixed+3", false, false), 3);
    f.dispatcher->addEventListenerWithFixedPriority(f.touchLogger("fixed-5", false, false), -5);
    f.dispatcher->addEventListenerWithFixedPriority(f.touchLogger("fixed+1", false, false), 1);
    f.stage.tap(100, 100);
    // Negative fixed priorities come first, then the scene graph from top to bottom, then the
    // positive ones in ascending order. "sibling" with z 1 precedes "top" with z 2, since z is
    // compared among children of the same parent and the parent's whole subtree lies under
    // "sibling". "grandchild" precedes "first" because a child with z 0 is drawn over its parent.
    EXPECT_EQ(f.journal, (Journal{"fixed-5 began", "sibling began", "top began", "second began", "grandchild began",
                                  "first began", "parent began", "below began", "fixed+1 began", "fixed+3 began"}));

    // Reordering changes the drawing, and so the calling order.
    f.journal.clear();
    // 5 beats the 2 of "top", but it still counts inside the parent only, so "below" moves up to
    // second place among the nodes and stays behind "sibling". Index 0 is the fixed listener with
    // priority -5.
    below->setLocalZOrder(5);
    f.stage.tap(100, 100);
    EXPECT_EQ(f.journal[1], "sibling began");
    EXPECT_EQ(f.journal[2], "below began");
}

TEST(EventDispatcher, ClaimedTouchesGoOnlyToClaimersAndSwallowingKeepsThemFromLaterListeners) {
    Fixture f;
    Node* low = f.child(f.scene, 0);
    Node* mid = f.child(f.scene, 1);
    Node* high = f.child(f.scene, 2);
    f.onNode(high, "high", false, true);  // refuses: swallowing only counts for claimed touches
    f.onNode(mid, "mid", true, true);     // claims and swallows
    f.onNode(low, "low", true, false);
    std::vector<std::string> allAtOnce;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { allAtOnce.push_back("began"); };
    all->onTouchesEnded = [&](const std::vector<Touch*>&, Event*) { allAtOnce.push_back("ended"); };
    // Attached to the lowest node, though its place in the drawing order is not what decides here:
    // it sees a touch only if no one-by-one listener has swallowed it.
    f.dispatcher->addEventListenerWithSceneGraphPriority(all, low);

    f.stage.touchDown(0, 50, 50);
    f.stage.touchMove(0, 60, 60);
    f.stage.touchUp(0, 60, 60);
    // "high" refused and so hears nothing more of the touch. "mid" claimed and swallowed it, so it
    // gets the move and the end, and "low" is not even asked.
    EXPECT_EQ(f.journal, (Journal{"high began", "mid began", "mid moved", "mid ended"}));
    EXPECT_TRUE(allAtOnce.empty());

    // Without a swallower, every claimer gets the whole touch and the all-at-once listener sees it too.
    f.journal.clear();
    // Removes the listener by way of its node. The node itself stays in the scene.
    f.dispatcher->removeEventListenersForTarget(mid);
    f.stage.tap(50, 50);
    // "low" claims without swallowing, so the all-at-once listener gets the touch as well. A tap
    // has no move, hence no "moved".
    EXPECT_EQ(f.journal, (Journal{"high began", "low began", "low ended"}));
    EXPECT_EQ(allAtOnce, (std::vector<std::string>{"began", "ended"}));
}

TEST(EventDispatcher, EachFingerIsClaimedOnItsOwn) {
    Fixture f;
    Node* node = f.child(f.scene, 0);
    Touch* claimed = nullptr;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        // Accepts the first finger and refuses later ones, so one listener is seen answering
        // differently for two fingers that are down together.
        if (claimed) return false;
        claimed = t;
        return true;
    };
    std::vector<int> endedIds;
    l->onTouchEnded = [&](Touch* t, Event*) { endedIds.push_back(t->getId()); };
    f.dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    f.stage.touchDown(4, 10, 10);
    f.stage.touchDown(7, 20, 20);
    // The refused finger lifts first. Its end must not reach the listener just because another
    // finger is claimed.
    f.stage.touchUp(7, 20, 20);
    f.stage.touchUp(4, 15, 15);
    EXPECT_EQ(endedIds, (std::vector<int>{4}));
}

TEST(EventDispatcher, ListenersOfANodeThatIsNotRunningGetNothing) {
    Fixture f;
    // The RefPtr carries the node through the time before it is added and after it is removed.
    RefPtr<Node> outside = Node::create();
    // A listener may be registered for a node that is not on the stage. It stays silent until the
    // node is running.
    f.onNode(outside, "outside", true);
    f.stage.tap(10, 10);
    EXPECT_TRUE(f.journal.empty());

    f.scene->addChild(outside);
    f.stage.tap(10, 10);
    EXPECT_EQ(f.journal, (Journal{"outside began", "outside ended"}));

    // Removed in the middle of a touch: its end does not arrive.
    f.journal.clear();
    f.stage.touchDown(0, 10, 10);
    // No cleanup, so the listener stays registered. It is the node leaving the running scene that
    // cuts off the rest of a touch it had already claimed.
    outside->removeFromParentAndCleanup(false);
    f.stage.touchUp(0, 10, 10);
    EXPECT_EQ(f.journal, (Journal{"outside began"}));
}

TEST(EventDispatcher, ListenersRemovedDuringADispatchAreNotCalledAndAddedOnesWaitForTheNext) {
    Fixture f;
    Node* top = f.child(f.scene, 1);
    Node* bottom = f.child(f.scene, 0);
    EventListenerTouchOneByOne* victim = f.touchLogger("victim", false, false);
    // Placed below the actor, so it would be called later in the same dispatch if its removal did
    // not take effect at once.
    f.dispatcher->addEventListenerWithSceneGraphPriority(victim, bottom);
    bool added = false;
    auto* actor = EventListenerTouchOneByOne::create();
    actor->onTouchBegan = [&](Touch*, Event*) {
        f.journal.push_back("actor began");
        f.dispatcher->removeEventListener(victim);
        // The actor runs on both taps, and the flag keeps it from adding a second "late" listener.
        if (!added) {
            added = true;
            // Priority -1 goes ahead of the scene graph, so from the next touch on "late" is
            // called before the actor.
            f.dispatcher->addEventListenerWithFixedPriority(f.touchLogger("late", false, false), -1);
        }
        return false;
    };
    f.dispatcher->addEventListenerWithSceneGraphPriority(actor, top);
    f.stage.tap(10, 10);
    EXPECT_EQ(f.journal, (Journal{"actor began"}));
    f.journal.clear();
    f.stage.tap(10, 10);
    EXPECT_EQ(f.journal, (Journal{"late began", "actor began"}));
}

TEST(EventDispatcher, AListenerRemovedAndAddedAgainDuringADispatchIsCalledOncePerLaterTouch) {
    Fixture f;
    Node* node = f.child(f.scene, 0);
    int calls = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        // Just the first call removes and re-adds the listener, from inside its own callback.
        // Later calls only count.
        if (++calls == 1) {
            f.dispatcher->removeEventListener(l);
            f.dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        }
        return false;
    };
    f.dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    f.stage.tap(10, 10);
    // The listener added again does not get the touch that is still being dispatched.
    EXPECT_EQ(calls, 1);
    f.stage.tap(10, 10);
    EXPECT_EQ(calls, 2);
    // The removal and the new registration must leave one entry in the list, or later touches
    // would reach the listener twice.
    EXPECT_EQ(f.dispatcher->listenersInOrder("__touch_one_by_one").size(), 1u);
}

TEST(EventDispatcher, ANodeRemovedInsideItsOwnTouchStaysAliveUntilTheCallbackReturns) {
    Fixture f;
    Node* node = f.child(f.scene, 0);
    bool aliveAfterRemoval = false;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, node](Touch*, Event*) {
        node->removeFromParent();  // the scene held the only reference
        // Reads the node after its parent has dropped it, which works only while something still
        // holds a reference for the length of the callback.
        aliveAfterRemoval = node->getReferenceCount() > 0 && node->getParent() == nullptr;
        return true;
    };
    f.dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    f.stage.tap(10, 10);
    EXPECT_TRUE(aliveAfterRemoval);
    // A frame drains the autorelease pool, so a release put off during the dispatch is done before
    // the second tap.
    f.stage.step(1);
    f.stage.tap(10, 10);  // the destroyed node's listener is gone
}

TEST(EventDispatcher, WithMultiTouchOffOnlyTheFirstFingerIsDeliveredUntilItLifts) {
    Fixture f;
    GLView* view = Director::getInstance()->getOpenGLView();
    std::vector<std::string> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("began " + std::to_string(t->getId()));
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back("moved " + std::to_string(t->getId())); };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back("ended " + std::to_string(t->getId())); };
    f.dispatcher->addEventListenerWithSceneGraphPriority(l, f.scene);

    // From here on, finger 1 goes down, moves and lifts while finger 0 is held, and none of it is
    // delivered. After finger 0 has lifted, finger 1 is accepted as a new first finger.
    view->setMultipleTouchEnabled(false);
    f.stage.touchDown(0, 10, 10);
    f.stage.touchDown(1, 20, 20);
    f.stage.touchMove(1, 25, 25);
    f.stage.touchMove(0, 15, 15);
    f.stage.touchUp(1, 25, 25);
    f.stage.touchUp(0, 15, 15);
    f.stage.touchDown(1, 30, 30);
    f.stage.touchUp(1, 30, 30);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0", "moved 0", "ended 0", "began 1", "ended 1"}));

    // The mode changing while the first finger is down does not leave input blocked afterwards.
    seen.clear();
    f.stage.touchDown(2, 10, 10);
    // Finger 2 goes down in one mode and lifts in the other. If its lift were not noted, finger 3
    // would be turned away as a second finger.
    view->setMultipleTouchEnabled(true);
    f.stage.touchUp(2, 10, 10);
    view->setMultipleTouchEnabled(false);
    f.stage.touchDown(3, 10, 10);
    f.stage.touchUp(3, 10, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 2", "ended 2", "began 3", "ended 3"}));

    seen.clear();
    view->setMultipleTouchEnabled(true);
    f.stage.touchDown(0, 10, 10);
    f.stage.touchDown(1, 20, 20);
    f.stage.touchUp(0, 10, 10);
    f.stage.touchUp(1, 20, 20);
    // With multi-touch on, both fingers are delivered side by side, each with its own begin and
    // end.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0", "began 1", "ended 0", "ended 1"}));
}

TEST(EventDispatcher, AFingerLiftedWhileTheDispatcherIsDisabledDoesNotStayDown) {
    Fixture f;
    f.onNode(f.scene, "scene", true);
    f.stage.touchDown(0, 10, 10);
    f.dispatcher->setEnabled(false);
    // This end is not delivered to the listener, but the finger must still be noted as lifted.
    f.stage.touchUp(0, 10, 10);
    f.stage.tap(10, 10);  // nothing while disabled
    f.dispatcher->setEnabled(true);
    f.stage.tap(10, 10);
    // The first "began" has no matching "ended", because that came while the dispatcher was off.
    // The last two entries are the full tap made after it was enabled again.
    EXPECT_EQ(f.journal, (Journal{"scene began", "scene began", "scene ended"}));
}

TEST(EventDispatcher, TouchLocationsAreInDesignCoordinates) {
    testkit::Stage::Options options;
    options.width = 540;
    options.height = 960;
    testkit::Stage stage(options);
    // The design is twice the window in both directions, 1080 / 540 and 1920 / 960, so one window
    // pixel is two design units.
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    Vec2 got;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        got = t->getLocation();
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    // Window pixel (100, 160) from the top left is design (200, 1920 - 320).
    Director::getInstance()->getOpenGLView()->handleTouchesBegin({0}, {100.0f}, {160.0f});
    EXPECT_FLOAT_EQ(got.x, 200);
    // Window y runs down from the top and design y up from the bottom: 1920 - 2 * 160 = 1600.
    EXPECT_FLOAT_EQ(got.y, 1600);
}

TEST(EventDispatcher, BackKeyIsDeliveredPressedAndReleased) {
    Fixture f;
    std::vector<std::string> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    l->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    f.dispatcher->addEventListenerWithSceneGraphPriority(l, f.scene);
    // A single call produces both the press and the release.
    f.stage.back();
    EXPECT_EQ(keys, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST(EventDispatcher, CustomEventsReachListenersOfTheirNameOnly) {
    Fixture f;
    std::vector<std::string> got;
    f.dispatcher->addCustomEventListener("a", [&](EventCustom* e) {
        // User data travels as an untyped pointer, so sender and listener have to agree that it is
        // a std::string.
        got.push_back(e->getEventName() + ":" + *static_cast<std::string*>(e->getUserData()));
    });
    f.dispatcher->addCustomEventListener("b", [&](EventCustom*) { got.push_back("b"); });
    std::string data = "x";
    // The event is handled before this call returns, so passing the address of a local is enough.
    f.dispatcher->dispatchCustomEvent("a", &data);
    EXPECT_EQ(got, (std::vector<std::string>{"a:x"}));
}
