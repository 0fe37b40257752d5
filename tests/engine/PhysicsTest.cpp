// Physics: the mask rules, responses, bodies following their nodes, lifetime, and changes made inside handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerPhysicsContact.h"
#include "engine/Node.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsContact.h"
#include "engine/PhysicsShape.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Full rebound without friction: two equal boxes that meet head-on fly back, so a response shows
// as a change of sign in their velocities.
constexpr PhysicsMaterial kBouncy{1.0f, 1.0f, 0.0f};


// Bodies are static unless asked otherwise and have gravity off, so a box moves only when a test
// moves it or gives it a velocity. A test that wants it to fall has to switch gravity on again.
// The node is not kept by this function and should be given a parent before the next frame.
Node* boxNode(const Size& size, const Vec2& position, int tag, bool dynamic = false,
              const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT) {
    Node* node = Node::create();
    node->setTag(tag);
    node->setPosition(position);
    PhysicsBody* body = PhysicsBody::createBox(size, material);
    body->setDynamic(dynamic);
    body->setGravityEnable(false);
    node->setPhysicsBody(body);
    return node;
}

using TagPair = std::pair<int, int>;

// Sorts the two tags, so that tests need not know which body is reported as A. std::minmax returns
// references to the temporaries made by getTag; they are copied into plain integers within the
// return statement, so storing the result with auto first would leave them dangling.
TagPair tagsOf(const PhysicsContact& contact) {
    return std::minmax(contact.getNodeA()->getTag(), contact.getNodeB()->getTag());
}

// Records what a listener on `owner` hears; begins answer `answer`.
struct ContactLog {
    std::vector<TagPair> begins;
    std::vector<TagPair> separates;
    // Read at the time of each delivery, because the callback reaches it through this.
    bool answer = true;

    // The callbacks capture this, so the log must stay where it is and outlive the listener's last
    // delivery. Tying the listener to the owner means that it is paused while the owner is not
    // running and goes when the owner's listeners are removed.
    EventListenerPhysicsContact* listen(Node* owner) {
        auto* listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = [this](PhysicsContact& c) {
            begins.push_back(tagsOf(c));
            return answer;
        };
        listener->onContactSeparate = [this](PhysicsContact& c) { separates.push_back(tagsOf(c)); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
        return listener;
    }
};

// A fresh physics scene on the stage, running after one frame; `log`, when given, listens on it.
Scene* runPhysicsScene(testkit::Stage& stage, ContactLog* log = nullptr) {
    Scene* scene = Scene::createWithPhysics();
    // The change of scene takes effect with the next frame, so the step must come before the
    // listener is added and the scene is returned. In the table tests this also replaces the scene
    // of the previous case, and each case begins with an empty world.
    Director::getInstance()->replaceScene(scene);
    stage.step();
    if (log) log->listen(scene);
    return scene;
}

bool inWorld(const Scene* scene, const PhysicsBody* body) {
    // Both iterators have to come from one local list; calling getAllBodies twice could compare
    // iterators of two different containers.
    auto bodies = scene->getPhysicsWorld()->getAllBodies();
    return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// Counts its own destruction, to see when a removed node really goes.
class CountedNode : public Node {
public:
    static CountedNode* create(int* destroyed) {
        auto* node = createRef<CountedNode>();
        node->m_destroyed = destroyed;
        return node;
    }
    // Writes through the pointer without a check, so the counter must be set by create and outlive
    // the node.
    ~CountedNode() override { ++*m_destroyed; }

private:
    int* m_destroyed = nullptr;
};

}  // namespace

// A contact is reported when the contact test mask of either body shares a bit with the category
// of the other. Collision masks have no say in it, and neither does whether the bodies are
// dynamic.
TEST(Physics, MaskRulesDecideBeginAndSeparate) {
    struct Case {
        const char* name;
        // The order here is category, contact test, collision. The next test's table puts
        // collision before contact test, so rows cannot be copied from one to the other.
        int categoryA, contactTestA, collisionA;
        int categoryB, contactTestB, collisionB;
        bool dynamic;
        bool reported;
    };
    // Two rows traced: with A testing 2 against B's category 2, 2 & 2 is set and one side is
    // enough. With contact tests 4 and 8 against categories 2 and 1, both 4 & 2 and 8 & 1 are 0,
    // so nothing is reported.
    const Case cases[] = {
        {"all bits by default", -1, -1, -1, -1, -1, -1, false, true},
        {"the zig-zag road's (1, 1, 1)", 1, 1, 1, 1, 1, 1, false, true},
        {"contact test without collision", 1, 1, 0, 1, 1, 0, false, true},
        {"only A tests B's category", 1, 2, 0, 2, 0, 0, false, true},
        {"only B tests A's category", 1, 0, 0, 2, 1, 0, false, true},
        {"collision without contact test", 1, 0, 1, 1, 0, 1, false, false},
        {"contact tests miss the categories", 1, 4, 0, 2, 8, 0, false, false},
        {"dynamic bodies without gravity", 1, 1, 0, 1, 1, 0, true, true},
    };
    testkit::Stage stage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog log;
        Scene* scene = runPhysicsScene(stage, &log);
        Node* a = boxNode(Size(100, 100), Vec2(200, 500), 1, c.dynamic);
        Node* b = boxNode(Size(100, 100), Vec2(500, 500), 2, c.dynamic);
        a->getPhysicsBody()->setCategoryBitmask(c.categoryA);
        a->getPhysicsBody()->setContactTestBitmask(c.contactTestA);
        a->getPhysicsBody()->setCollisionBitmask(c.collisionA);
        b->getPhysicsBody()->setCategoryBitmask(c.categoryB);
        b->getPhysicsBody()->setContactTestBitmask(c.contactTestB);
        b->getPhysicsBody()->setCollisionBitmask(c.collisionB);
        scene->addChild(a);
        scene->addChild(b);
        // The centres are 300 apart and the boxes 100 wide, so no contact may begin yet.
        stage.step(2);
        EXPECT_TRUE(log.begins.empty());

        // The centres are now 90 apart, while the half widths add up to 100.
        b->setPosition(290, 500);  // overlapping by 10
        stage.step();
        std::size_t expected = c.reported ? 1 : 0;
        EXPECT_EQ(log.begins.size(), expected);
        // The pair stays in place for all 30 frames: the one dynamic case has its collision masks
        // at 0, so nothing pushes the boxes apart.
        stage.step(30);  // still overlapping: no second begin
        EXPECT_EQ(log.begins.size(), expected);
        EXPECT_TRUE(log.separates.empty());

        b->setPosition(500, 500);
        stage.step();
        // A pair whose begin was not reported must not report a separation either.
        EXPECT_EQ(log.separates.size(), expected);
        if (c.reported) {
            EXPECT_EQ(log.begins[0], TagPair(1, 2));
            EXPECT_EQ(log.separates[0], TagPair(1, 2));
        }
    }
}

// Bodies push each other when the collision mask of each contains the other's category and the
// begin, if one is delivered, was answered true. Being reported and responding are independent, so
// the table gives them separate columns.
TEST(Physics, ResponseNeedsCollisionMasksAndEveryBeginAnsweredTrue) {
    struct Case {
        const char* name;
        int categoryA, collisionA, contactTestA;
        int categoryB, collisionB, contactTestB;
        bool answer;
        bool reported;
        bool responds;
    };
    // In the one-sided row, A's mask 2 matches B's category 2, but B's mask is 0 and matches
    // nothing, so they pass through. In the last row the contact tests are 0: no handler is asked,
    // and the collision masks are enough for a response.
    const Case cases[] = {
        {"begin answered true", 1, 1, 1, 1, 1, 1, true, true, true},
        {"begin answered false", 1, 1, 1, 1, 1, 1, false, true, false},
        {"collision masks off (the gap-jump game)", 1, 0, 1, 1, 0, 1, true, true, false},
        {"collision mask on one side only", 1, 2, 2, 2, 0, 1, true, true, false},
        {"no contact test: the masks alone decide", 1, 1, 0, 1, 1, 0, false, false, true},
    };
    testkit::Stage stage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog log;
        log.answer = c.answer;
        Scene* scene = runPhysicsScene(stage, &log);
        Node* a = boxNode(Size(50, 50), Vec2(300, 500), 1, true, kBouncy);
        // The boxes start 300 apart and are 50 wide, which leaves a gap of 250. Closing at 400
        // units a second takes 0.625 s, well inside the 60 frames that follow.
        Node* b = boxNode(Size(50, 50), Vec2(600, 500), 2, true, kBouncy);
        PhysicsBody* bodyA = a->getPhysicsBody();
        PhysicsBody* bodyB = b->getPhysicsBody();
        bodyA->setCategoryBitmask(c.categoryA);
        bodyA->setCollisionBitmask(c.collisionA);
        bodyA->setContactTestBitmask(c.contactTestA);
        bodyB->setCategoryBitmask(c.categoryB);
        bodyB->setCollisionBitmask(c.collisionB);
        bodyB->setContactTestBitmask(c.contactTestB);
        bodyA->setVelocity(Vec2(200, 0));
        bodyB->setVelocity(Vec2(-200, 0));
        scene->addChild(a);
        scene->addChild(b);
        stage.step(60);  // they meet after about 0.6 s

        EXPECT_EQ(log.begins.size(), c.reported ? 1u : 0u);
        if (c.responds) {
            EXPECT_LT(bodyA->getVelocity().x, 0);
            EXPECT_GT(bodyB->getVelocity().x, 0);
        } else {
            // Untouched to the bit, and the nodes went on through each other.
            EXPECT_EQ(bodyA->getVelocity(), Vec2(200, 0));
            EXPECT_EQ(bodyB->getVelocity(), Vec2(-200, 0));
            // A second at 200 units takes A from 300 to 500 and B from 600 to 400, past each
            // other.
            EXPECT_NEAR(a->getPositionX(), 500, 1);
            EXPECT_NEAR(b->getPositionX(), 400, 1);
        }
    }
}

// Runs the same fall twice, with pre-solve answering true and then false, to show that the answer
// decides whether the floor holds the box.
TEST(Physics, PreSolveAndPostSolveComeWhileThePairResponds) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "pre-solve answers true" : "pre-solve answers false");
        testkit::Stage stage;
        Scene* scene = runPhysicsScene(stage);
        scene->getPhysicsWorld()->setGravity(Vec2(0, -980));
        int preSolves = 0, postSolves = 0;
        auto* listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = [](PhysicsContact&) { return true; };
        listener->onContactPreSolve = [&](PhysicsContact&) {
            ++preSolves;
            return keep;
        };
        listener->onContactPostSolve = [&](PhysicsContact&) { ++postSolves; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        scene->addChild(boxNode(Size(400, 20), Vec2(500, 100), 1));
        // Without rebound the box stays on the floor after landing, so the contact lasts and the
        // solve callbacks keep coming.
        Node* box = boxNode(Size(40, 40), Vec2(500, 200), 2, true, PhysicsMaterial(1, 0, 0));
        // The helper switched gravity off, and without it the box would hang above the floor.
        box->getPhysicsBody()->setGravityEnable(true);
        scene->addChild(box);
        stage.step(120);
        if (keep) {
            // The box falls 70 units, which takes about 0.38 s or 23 of the 120 frames. More than
            // 90 frames of contact remain, so 30 is a cautious bound.
            EXPECT_GT(preSolves, 30);
            EXPECT_GT(postSolves, 30);
            // The floor's upper side is at 100 + 10, and half of the box is 20, hence 130.
            EXPECT_NEAR(box->getPositionY(), 130, 2);  // resting on the floor
        } else {
            // One false answer ends the response for the rest of this overlap, and pre-solve is
            // not asked again.
            EXPECT_EQ(preSolves, 1);
            EXPECT_LT(box->getPositionY(), 50);  // fell through once the response stopped
        }
    }
}

TEST(Physics, OnlyDynamicBodiesWithGravityFallAndStillNodesKeepTheirExactPlace) {
    testkit::Stage stage;
    Scene* scene = runPhysicsScene(stage);
    Node* parent = Node::create();
    // The turned parent matters: writing a world position back into such a node would go through
    // rounding, and the exact comparisons at the end would fail.
    parent->setRotation(45);
    parent->setPosition(300, 700);
    scene->addChild(parent);
    Node* falling = boxNode(Size(40, 40), Vec2(0, 0), 1, true);
    falling->getPhysicsBody()->setGravityEnable(true);
    // With contact test and collision at 0, the falling box neither responds to the others nor is
    // held up by them.
    falling->getPhysicsBody()->setContactTestBitmask(0);
    falling->getPhysicsBody()->setCollisionBitmask(0);
    Node* floating = boxNode(Size(40, 40), Vec2(123.456f, 7.89f), 2, true);
    Node* follower = boxNode(Size(40, 40), Vec2(-77.7f, 33.3f), 3, false);
    // Gravity is enabled on a body that is not dynamic, to show that the flag alone does not make
    // it fall.
    follower->getPhysicsBody()->setGravityEnable(true);
    parent->addChild(falling);
    parent->addChild(floating);
    parent->addChild(follower);
    stage.step(60);

    EXPECT_LT(falling->convertToWorldSpace(Vec2::ZERO).y, 700 - 30);
    // Equality and not nearness is the point: a body that has not moved must leave its node's
    // position and rotation untouched.
    EXPECT_EQ(floating->getPosition(), Vec2(123.456f, 7.89f));
    EXPECT_EQ(floating->getRotation(), 0);
    EXPECT_EQ(follower->getPosition(), Vec2(-77.7f, 33.3f));
}

TEST(Physics, BodiesFollowTheirNodesThroughRotatedScaledAndMovingParents) {
    testkit::Stage stage;
    ContactLog log;
    Scene* scene = runPhysicsScene(stage, &log);

    Node* parent = Node::create();
    parent->setPosition(500, 800);
    parent->setRotation(45);
    parent->setScale(2);
    scene->addChild(parent);
    Node* child = boxNode(Size(40, 20), Vec2(100, 0), 7);
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setRotation(10);
    parent->addChild(child);
    stage.step();
    PhysicsBody* body = child->getPhysicsBody();
    // The child's 100 units are doubled by the parent's scale to 200 and turned 45 degrees
    // clockwise, which gives 200 * 0.7071 = 141.421 to the right and the same downwards.
    EXPECT_NEAR(body->getPosition().x, 500 + 141.421f, 1e-2);
    EXPECT_NEAR(body->getPosition().y, 800 - 141.421f, 1e-2);
    // Rotations add up along the tree: 45 from the parent and 10 from the child.
    EXPECT_NEAR(body->getRotation(), 55, 1e-3);

    // The child itself is not touched, so its body must notice a change that happened further up
    // the tree.
    parent->setPosition(600, 800);
    stage.step();
    EXPECT_NEAR(body->getPosition().x, 600 + 141.421f, 1e-2);

    // Two boxes turned 45 degrees whose bounding boxes overlap while the boxes themselves do not.
    Node* turned = Node::create();
    turned->setPosition(300, 300);
    turned->setRotation(45);
    scene->addChild(turned);
    Node* left = boxNode(Size(100, 100), Vec2(0, 0), 1);
    // Along the turned axis the centres are 141 apart and the boxes 100 wide, a gap of 41. In
    // world axes they are about 99.7 apart in x and y, while their bounding boxes reach 70.7 to
    // each side and overlap.
    Node* right = boxNode(Size(100, 100), Vec2(141, 0), 2);
    turned->addChild(left);
    turned->addChild(right);
    stage.step(60);  // resting for a second: bodies must not fall asleep
    EXPECT_TRUE(log.begins.empty());

    // At 95 apart the boxes overlap by 5, after having rested for a second.
    right->setPosition(95, 0);
    stage.step();
    ASSERT_EQ(log.begins.size(), 1u);
    EXPECT_EQ(log.begins[0], TagPair(1, 2));

    // The parent moves them apart; the bodies go along.
    right->setPosition(141, 0);
    turned->setPosition(700, 300);
    stage.step();
    EXPECT_EQ(log.separates.size(), 1u);
    // The left box sits at the parent's origin, so its body is exactly where the parent went.
    EXPECT_NEAR(left->getPhysicsBody()->getPosition().x, 700, 1e-3);
}

TEST(Physics, BodyIsInTheWorldWhileItsNodeRunsInAPhysicsScene) {
    testkit::Stage stage;
    Scene* plain = Scene::create();
    EXPECT_EQ(plain->getPhysicsWorld(), nullptr);
    // The node has a body and will be running, but its scene has no physics world for the body to
    // join.
    Node* lonely = boxNode(Size(10, 10), Vec2(0, 0), 1);
    plain->addChild(lonely);
    Director::getInstance()->runWithScene(plain);
    stage.step();
    EXPECT_EQ(lonely->getPhysicsBody()->getWorld(), nullptr);

    Scene* scene = Scene::createWithPhysics();
    ASSERT_NE(scene->getPhysicsWorld(), nullptr);
    Node* early = boxNode(Size(10, 10), Vec2(0, 0), 2);
    scene->addChild(early);
    EXPECT_EQ(early->getPhysicsBody()->getWorld(), nullptr);  // the scene is not running yet
    Director::getInstance()->replaceScene(scene);
    stage.step();
    EXPECT_TRUE(inWorld(scene, early->getPhysicsBody()));

    // A second node cannot take a body that has one.
    Node* thief = Node::create();
    thief->setPhysicsBody(early->getPhysicsBody());
    EXPECT_EQ(thief->getPhysicsBody(), nullptr);

    // Detaching, exiting and removing all take the body out.
    RefPtr<PhysicsBody> detached = early->getPhysicsBody();
    early->setPhysicsBody(nullptr);
    EXPECT_FALSE(inWorld(scene, detached));
    EXPECT_EQ(detached->getNode(), nullptr);
    early->setPhysicsBody(detached);
    EXPECT_TRUE(inWorld(scene, detached));
    // Exits the node while it is still a child of the scene: it is the running state, not the
    // parent, that decides whether the body is in the world.
    early->onExit();
    EXPECT_FALSE(inWorld(scene, detached));
    early->onEnter();
    EXPECT_TRUE(inWorld(scene, detached));
    early->removeFromParent();
    EXPECT_FALSE(inWorld(scene, detached));
    stage.step();  // the autorelease pool lets the node go
    // The body outlives its node here, and its link back must have been cleared when the node was
    // destroyed.
    EXPECT_EQ(detached->getNode(), nullptr);

    // A body that joins over another one begins a contact with it.
    ContactLog log;
    log.listen(scene);
    Node* ground = boxNode(Size(10, 10), Vec2(0, 0), 4);
    scene->addChild(ground);
    stage.step();
    // The box is added in its overlapping place, half covering the ground box, so the contact
    // comes from joining the world and not from a move.
    Node* last = boxNode(Size(10, 10), Vec2(5, 5), 3);
    scene->addChild(last);
    stage.step();
    ASSERT_EQ(log.begins.size(), 1u);
    EXPECT_EQ(log.begins[0], TagPair(3, 4));

    // A scene that leaves the stage takes its bodies out.
    RefPtr<PhysicsBody> lastBody = last->getPhysicsBody();
    EXPECT_TRUE(inWorld(scene, lastBody));
    Director::getInstance()->replaceScene(Scene::createWithPhysics());
    stage.step();
    EXPECT_EQ(lastBody->getWorld(), nullptr);
}

// Three boxes meet in one frame, and the first contact with the rice box removes it inside the
// handler. The test follows what is still delivered, when the body leaves the world and when the
// node is finally destroyed.
TEST(Physics, NodeRemovedInsideAHandlerLivesUntilAfterTheDeliveryAndGetsNothingMore) {
    testkit::Stage stage;
    Scene* scene = runPhysicsScene(stage);
    int riceDestroyed = 0;
    Node* figure = boxNode(Size(60, 60), Vec2(100, 100), 0);
    Node* edge = boxNode(Size(20, 200), Vec2(800, 100), 1);
    // Built by hand because boxNode makes a plain Node, which would not count its destruction.
    CountedNode* rice = CountedNode::create(&riceDestroyed);
    rice->setTag(2);
    rice->setPosition(500, 100);
    PhysicsBody* riceBody = PhysicsBody::createBox(Size(30, 30));
    riceBody->setGravityEnable(false);
    rice->setPhysicsBody(riceBody);
    scene->addChild(figure);
    scene->addChild(edge);
    scene->addChild(rice);

    int riceEventsAfterRemoval = 0;
    bool riceRemoved = false;
    std::vector<TagPair> begins, separates;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& c) {
        TagPair tags = tagsOf(c);
        begins.push_back(tags);
        // Both sides are checked, since the order of A and B in a contact is not known.
        bool hasRice = c.getNodeA() == rice || c.getNodeB() == rice;
        if (hasRice && riceRemoved) ++riceEventsAfterRemoval;
        if (hasRice && !riceRemoved) {
            rice->removeFromParent();
            riceRemoved = true;
            // The node has lost its parent but must still exist, because the contact being
            // delivered refers to it. Its body, by contrast, has to be out of the world at once.
            EXPECT_EQ(riceDestroyed, 0);
            EXPECT_EQ(riceBody->getWorld(), nullptr);
        }
        return false;
    };
    listener->onContactSeparate = [&](PhysicsContact& c) {
        separates.push_back(tagsOf(c));
        // The separation is delivered after the removal and must still give both nodes.
        EXPECT_NE(c.getNodeA(), nullptr);
        EXPECT_NE(c.getNodeB(), nullptr);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    stage.step();
    ASSERT_TRUE(begins.empty());

    // One frame brings all three together: figure-rice, figure-edge and rice-edge begin in one step.
    figure->setPosition(500, 100);
    // The figure now covers x 470 to 530, the rice 485 to 515 and the edge 510 to 530, so each of
    // the three pairs overlaps.
    edge->setPosition(520, 100);
    stage.step();
    ASSERT_TRUE(riceRemoved);
    EXPECT_EQ(riceEventsAfterRemoval, 0);
    // Dropping the rice contacts must not cost the pair that has nothing to do with the rice.
    EXPECT_EQ(std::count(begins.begin(), begins.end(), TagPair(0, 1)), 1);
    EXPECT_EQ(begins.size(), 2u);  // one rice pair delivered, the other dropped
    EXPECT_FALSE(inWorld(scene, riceBody));
    EXPECT_EQ(riceDestroyed, 0);  // its delivered contact still holds it for the separation

    stage.step();
    EXPECT_EQ(separates.size(), 1u);  // the delivered rice pair ends with the body leaving
    stage.step();
    // With the separation delivered, nothing refers to the node any longer and it is destroyed,
    // exactly once.
    EXPECT_EQ(riceDestroyed, 1);
    // Figure and edge still overlap, so their contact has not ended.
    EXPECT_EQ(std::count(separates.begin(), separates.end(), TagPair(0, 1)), 0);
}

TEST(Physics, TwoContactsInOneStepSkipAListenerRemovedByTheFirst) {
    testkit::Stage stage;
    Scene* scene = runPhysicsScene(stage);
    Node* layer = Node::create();
    scene->addChild(layer);
    Node* offStage = Node::create();  // never running: its listener is paused

    int stopped = 0;
    auto* stopper = EventListenerPhysicsContact::create();
    stopper->onContactBegin = [&](PhysicsContact&) {
        ++stopped;
        // Removes the running listener itself, since it was registered on this layer. The second
        // contact of the same step must find it gone.
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(layer);
        return false;
    };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(stopper, layer);
    ContactLog watcher, paused;
    watcher.listen(scene);
    paused.listen(offStage);

    Node* figure = boxNode(Size(50, 50), Vec2(100, 900), 0);
    scene->addChild(figure);
    // The strips cover x 470 to 480 and 520 to 530. A 50-wide figure at 500 reaches from 475 to
    // 525 and overlaps each by 5.
    scene->addChild(boxNode(Size(10, 200), Vec2(475, 500), 1));
    scene->addChild(boxNode(Size(10, 200), Vec2(525, 500), 1));
    stage.step();
    figure->setPosition(500, 500);  // across both edge lines at once
    stage.step();

    EXPECT_EQ(stopped, 1);
    // The listener on the scene was not removed, so it hears both contacts although the other one
    // stopped after the first.
    EXPECT_EQ(watcher.begins.size(), 2u);
    EXPECT_TRUE(paused.begins.empty());
    EXPECT_FALSE(dispatcher->hasListenersFor(layer));
}

TEST(Physics, CirclesPolygonsAndEdgesTouchWhenTheyMeet) {
    struct Case {
        const char* name;
        // A function and not a finished body, because a body belongs to one node and each case
        // builds its own within its own scene.
        PhysicsBody* (*make)();
        float touchingX;  // where the second body touches a 100 x 100 box at (500, 500)
        float apartX;
    };
    // The box's right side is at 550. The circle reaches 30 to the left of its centre and would
    // just touch at 580, so 575 overlaps by 5 and 585 leaves a gap of 5. The triangle and the
    // segment have their left side at their own x 0, which makes it 545 and 555.
    const Case cases[] = {
        {"circle", [] { return PhysicsBody::createCircle(30); }, 575, 585},
        {"triangle", [] { return PhysicsBody::createPolygon({{0, -40}, {60, 0}, {0, 40}}); }, 545, 555},
        {"edge segment", [] { return PhysicsBody::createEdgeSegment(Vec2(0, -80), Vec2(0, 80)); }, 545, 555},
    };
    testkit::Stage stage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog log;
        Scene* scene = runPhysicsScene(stage, &log);
        scene->addChild(boxNode(Size(100, 100), Vec2(500, 500), 1));
        Node* other = Node::create();
        other->setTag(2);
        PhysicsBody* body = c.make();
        ASSERT_NE(body, nullptr);
        // Keeps the shape where the test puts it, so the distances in the table hold.
        body->setDynamic(false);
        other->setPhysicsBody(body);
        other->setPosition(c.apartX, 500);
        scene->addChild(other);
        stage.step();
        EXPECT_TRUE(log.begins.empty());
        other->setPosition(c.touchingX, 500);
        stage.step();
        EXPECT_EQ(log.begins.size(), 1u);
    }
    // Shapes without area are refused or raised to the smallest size.
    EXPECT_EQ(PhysicsBody::createPolygon({{0, 0}, {10, 10}, {20, 20}}), nullptr);
    // A segment needs two different end points; with equal ones there is no direction, and null is
    // returned.
    EXPECT_EQ(PhysicsBody::createEdgeSegment(Vec2(3, 3), Vec2(3, 3)), nullptr);
    // A box is not refused like the two shapes above: the width of 0 is raised to the smallest
    // extent and the height is kept.
    PhysicsBody* flat = PhysicsBody::createBox(Size(0, 10));
    EXPECT_EQ(flat->getFirstShape()->getSize(), Size(PhysicsShape::kMinimumExtent, 10));
}
