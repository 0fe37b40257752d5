// The road's segments and group: edge lines stretched along the edges, rice, bodies once started, the
// on-screen test, the blink, and the recycling of segments that have passed out of view.
#include <gtest/gtest.h>

#include "CrazyRunTestSupport.h"
#include "engine/Director.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsShape.h"
#include "scene/CrazyRun/CRRoadManager.h"
#include "scene/Global/GLSPrite.h"

using namespace crazyruntest;

namespace {

class RoadSegments : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override {
        stage.launch();
        // A bare physics scene of its own to put segments on.
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::createWithPhysics();
        director->getRunningScene() ? director->replaceScene(scene) : director->runWithScene(scene);
        stage.step(1);
        CRRoadManager::getInstance()->clear();
    }

    // A left segment of 320 x 115.7 with a rice 160 below the middle of its upper edge, after the first.
    static CRRoadPoint leftSegmentWithRice() {
        engine::random::script(joined({firstSegmentDraws(kTurnLeft, 0.5), sideSegmentDraws(0.5, 0.5, 0.5)}));
        CRRoadManager::getInstance()->addRandPoints();
        return CRRoadManager::getInstance()->addRandPoints();
    }

    static void expectBody(engine::Node* node, int tag, const engine::Size& size) {
        engine::PhysicsBody* body = node->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(node->getTag(), tag);
        ASSERT_NE(body->getFirstShape(), nullptr);
        EXPECT_NEAR(body->getFirstShape()->getSize().width, size.width, 1e-3);
        EXPECT_NEAR(body->getFirstShape()->getSize().height, size.height, 1e-3);
        EXPECT_EQ(body->getCategoryBitmask(), 1);
        EXPECT_EQ(body->getCollisionBitmask(), 1);
        EXPECT_EQ(body->getContactTestBitmask(), 1);
        EXPECT_FALSE(body->isGravityEnabled());
    }
};

}  // namespace

TEST_F(RoadSegments, ASegmentStretchesItsEdgeLinesAlongItsEdgesAndCarriesItsRice) {
    const CRRoadPoint point = leftSegmentWithRice();
    CRRoadNode* node = CRRoadNode::create(point);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->getVisited());
    EXPECT_FALSE(node->getLeaved());
    EXPECT_EQ(node->getRoadPoint().m_p3, point.m_p3);

    // Horizontal lines 100 x 10, stretched in width to the edges' lengths, centred on the edges.
    GLSPrite* lower = node->getEdgeLine1();
    GLSPrite* upper = node->getEdgeLine2();
    EXPECT_EQ(lower->getSpriteFrame()->getName(), "cr_line_hor.png");
    EXPECT_EQ(lower->getPosition(), (point.m_p0 + point.m_p1) * 0.5f);
    EXPECT_EQ(upper->getPosition(), (point.m_p2 + point.m_p3) * 0.5f);
    EXPECT_NEAR(lower->getFactSize(true).width, point.m_p0.x - point.m_p1.x, 1e-3);
    EXPECT_NEAR(upper->getFactSize(true).width, point.m_p2.x - point.m_p3.x, 1e-3);
    EXPECT_NEAR(lower->getFactSize(true).height, 10, 1e-4);

    ASSERT_EQ(node->getRiceHolder()->getChildrenCount(), 1u);
    auto* rice = dynamic_cast<GLSPrite*>(node->getRiceHolder()->getChildren()[0]);
    ASSERT_NE(rice, nullptr);
    EXPECT_EQ(rice->getPosition(), point.m_ricePoints[0]);
    EXPECT_EQ(rice->getTag(), CRRoadNode::kRiceTag);
    EXPECT_FLOAT_EQ(rice->getScaleFactorX(), 0.8f);
    EXPECT_EQ(node->getRiceHolder()->getPosition(), engine::Vec2::ZERO);

    // Bodies only once started: the drawn size for the lines, 80 % for the rice.
    EXPECT_EQ(lower->getPhysicsBody(), nullptr);
    EXPECT_EQ(rice->getPhysicsBody(), nullptr);
    node->start();
    expectBody(lower, CRRoadNode::kEdgeLineTag, lower->getFactSize(false));
    expectBody(upper, CRRoadNode::kEdgeLineTag, upper->getFactSize(false));
    const engine::Size drawn = rice->getFactSize(false);
    expectBody(rice, CRRoadNode::kRiceTag, engine::Size(drawn.width * 0.8f, drawn.height * 0.8f));
}

TEST_F(RoadSegments, AnUpSegmentUsesTheVerticalLinePicture) {
    engine::random::script(filler(10));
    CRRoadNode* node = CRRoadNode::create(CRRoadManager::getInstance()->addRandPoints());
    const CRRoadPoint point = node->getRoadPoint();
    EXPECT_EQ(node->getEdgeLine1()->getSpriteFrame()->getName(), "cr_line_ver.png");
    EXPECT_NEAR(node->getEdgeLine1()->getFactSize(true).height, point.m_p1.y - point.m_p0.y, 1e-3);
    EXPECT_NEAR(node->getEdgeLine2()->getFactSize(true).height, point.m_p3.y - point.m_p2.y, 1e-3);
    EXPECT_NEAR(node->getEdgeLine1()->getFactSize(true).width, 10, 1e-4);
    EXPECT_EQ(node->getRiceHolder()->getChildrenCount(), 0u);
}

TEST_F(RoadSegments, ASegmentIsOnTheScreenWhileAnEdgeLineBoxOverlapsTheWindow) {
    const CRRoadPoint point = leftSegmentWithRice();
    CRRoadNode* node = CRRoadNode::create(point);
    stage.scene()->addChild(node);
    // Its lines lie around y = 1720 and 2040: the upper one off the 1920-high window, the lower one on it.
    EXPECT_TRUE(node->isNodeInScreen(node->getEdgeLine1()));
    EXPECT_FALSE(node->isNodeInScreen(node->getEdgeLine2()));
    EXPECT_TRUE(node->isInScreen());
    struct Case {
        engine::Vec2 shift;
        bool onScreen;
    };
    const Case cases[] = {
        {{0, 200}, true},     // the lower line's box still reaches into the window at the top
        {{0, 206}, false},    // above the window
        {{0, -2050}, false},  // both below it
        {{1200, 0}, false},   // right of it
        {{-800, 0}, false},   // left of it
    };
    for (const Case& c : cases) {
        node->setPosition(c.shift);
        EXPECT_EQ(node->isInScreen(), c.onScreen) << c.shift.x << ", " << c.shift.y;
    }
}

TEST_F(RoadSegments, TheBlinkFadesOutAndInEveryTenthOfASecondForEver) {
    engine::random::script(filler(10));
    CRRoadNode* node = CRRoadNode::create(CRRoadManager::getInstance()->addRandPoints());
    stage.scene()->addChild(node);
    GLSPrite* line = node->getEdgeLine1();
    CRRoadNode::shark(line);
    stage.step(6);
    EXPECT_EQ(line->getOpacity(), 0);
    stage.step(6);
    EXPECT_EQ(line->getOpacity(), 255);
    stage.step(120);
    EXPECT_EQ(line->getOpacity(), 255);
    EXPECT_EQ(line->getNumberOfRunningActions(), 1u);
}

TEST_F(RoadSegments, TheGroupLaysOutTenJoinedSegmentsWithoutBodiesUntilItStarts) {
    engine::random::script(filler(100));
    CRRoadGroup* group = CRRoadGroup::create();
    ASSERT_EQ(group->getChildrenCount(), 10u);
    for (std::size_t i = 1; i < 10; ++i) {
        const CRRoadPoint prev = static_cast<CRRoadNode*>(group->getChildren()[i - 1])->getRoadPoint();
        const CRRoadPoint point = static_cast<CRRoadNode*>(group->getChildren()[i])->getRoadPoint();
        EXPECT_EQ(point.m_p0, prev.m_p1);
        EXPECT_EQ(point.m_direction, prev.m_nextDirection);
    }
    auto* first = static_cast<CRRoadNode*>(group->getChildren()[0]);
    EXPECT_EQ(first->getEdgeLine1()->getPhysicsBody(), nullptr);
    stage.scene()->addChild(group);
    group->startGame();
    for (engine::Node* child : group->getChildren()) {
        EXPECT_NE(static_cast<CRRoadNode*>(child)->getEdgeLine2()->getPhysicsBody(), nullptr);
    }
}

TEST_F(RoadSegments, ASegmentSeenAndGoneBringsOneNewSegmentAndTheOldestOfTwentyIsDropped) {
    engine::random::script(filler(200));
    CRRoadGroup* group = CRRoadGroup::create();
    stage.scene()->addChild(group);
    group->startGame();
    stage.step(1);
    auto* first = static_cast<CRRoadNode*>(group->getChildren()[0]);
    EXPECT_TRUE(first->getVisited());
    ASSERT_EQ(group->getChildrenCount(), 10u);

    // Out of view after being seen: one new segment at the far end, once.
    first->setPosition(engine::Vec2(0, -5000));
    stage.step(1);
    EXPECT_TRUE(first->getLeaved());
    EXPECT_EQ(group->getChildrenCount(), 11u);
    stage.step(3);
    EXPECT_EQ(group->getChildrenCount(), 11u);

    // Never seen, it stays unvisited and brings nothing when it is out of view.
    while (group->getChildrenCount() < 20) group->addRoad();
    auto* last = static_cast<CRRoadNode*>(group->getChildren().back());
    last->setPosition(engine::Vec2(0, 5000));
    const engine::RefPtr<engine::Node> oldest(group->getChildren()[0]);
    stage.step(1);
    EXPECT_EQ(oldest->getParent(), nullptr);
    EXPECT_EQ(group->getChildrenCount(), 19u);
    EXPECT_FALSE(last->getVisited());
    // Nineteen at the start of a frame: nothing more goes.
    stage.step(1);
    EXPECT_EQ(group->getChildrenCount(), 19u);

    group->stopGame();
    while (group->getChildrenCount() < 25) group->addRoad();
    stage.step(2);
    EXPECT_EQ(group->getChildrenCount(), 25u);
}
