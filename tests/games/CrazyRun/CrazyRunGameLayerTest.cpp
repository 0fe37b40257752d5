// The zig-zag road game on stage: the turned road and its start, the turn table with its sounds, the
// guide, the score over time, rice, the end at the first edge through the contact listener, and pauses.
#include <gtest/gtest.h>

#include "CrazyRunTestSupport.h"
#include "engine/Label.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsShape.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"
#include "scene/Global/GLSPrite.h"

using namespace crazyruntest;

namespace {

// The first turn to the left 320 wide, then a left segment 115.7 long and 320 wide whose rice lies on its
// middle line, 160 from either edge, at (482.1, 1880); then the long right road.
std::vector<long> riceOnTheFirstTurn(bool rice) {
    return joined({firstSegmentDraws(kTurnLeft, 0.5),
                   sideSegmentDraws(0.5, 0.5, rice ? std::optional<double>(0.5) : std::nullopt)});
}

engine::Label* findLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return label;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Label* hit = findLabel(child, text)) return hit;
    }
    return nullptr;
}

CRRoadNode* segment(CrazyRunGameLayer* game, std::size_t i) {
    return static_cast<CRRoadNode*>(game->getRoadGroup()->getChildren()[i]);
}

}  // namespace

TEST_F(CrazyRunGame, TheRoadIsTurnedAboutTheStandingFigureAndSlidesFromATenthOfASecondOn) {
    build({});
    CrazyRunGameLayer* game = layer();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(stage.find<CrazyRunGameLayer>(), game);
    EXPECT_FALSE(game->getRunning());
    EXPECT_EQ(game->getDirection(), CRRoadPoint::UP);
    EXPECT_TRUE(GuideNode::s_showing);

    // The world node holds the figure, then the game base with the road; turned 45 degrees clockwise and
    // moved so that the figure stands at (W/2, H/3) on the screen.
    engine::Node* world = figure()->getParent();
    ASSERT_EQ(world->getChildrenCount(), 2u);
    EXPECT_EQ(world->getChildren()[0], figure());
    EXPECT_EQ(world->getChildren()[1], game->getGameBase());
    EXPECT_EQ(game->getRoadGroup()->getParent(), game->getGameBase());
    EXPECT_FLOAT_EQ(world->getRotation(), 45);
    const engine::Vec2 standing = world->convertToWorldSpace(figure()->getPosition());
    EXPECT_NEAR(standing.x, kW / 2, 1e-2);
    EXPECT_NEAR(standing.y, kH / 3, 1e-2);
    EXPECT_EQ(figure()->getPosition(), engine::Vec2(kW / 2, kH / 3));
    // The road's up runs to the upper right of the screen, its left to the upper left.
    const engine::Vec2 up = world->convertToWorldSpace(figure()->getPosition() + engine::Vec2(0, 100)) - standing;
    const engine::Vec2 left = world->convertToWorldSpace(figure()->getPosition() + engine::Vec2(-100, 0)) - standing;
    EXPECT_GT(up.x, 70);
    EXPECT_GT(up.y, 70);
    EXPECT_LT(left.x, -70);
    EXPECT_GT(left.y, 70);

    // 100 tall, its hit box 60 % x 95 % of what is drawn; tag 0.
    EXPECT_EQ(figure()->getTag(), CRRoleSprite::kRoleTag);
    EXPECT_NEAR(figure()->getFactSize(false).height, 100, 1e-3);
    EXPECT_NEAR(figure()->getFactSize(true).height, 95, 1e-3);
    EXPECT_NEAR(figure()->getFactSize(true).width, 0.6f * figure()->getFactSize(false).width, 1e-3);
    EXPECT_EQ(game->getRoadGroup()->getChildrenCount(), 10u);
    EXPECT_EQ(figure()->getPhysicsBody(), nullptr);
    EXPECT_EQ(segment(game, 0)->getEdgeLine1()->getPhysicsBody(), nullptr);

    ASSERT_TRUE(stepUntil([game] { return game->getRunning(); }, 8));
    engine::PhysicsBody* body = figure()->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->getFirstShape()->getSize().height, 95, 1e-3);
    EXPECT_FALSE(body->isGravityEnabled());
    for (engine::Node* child : game->getRoadGroup()->getChildren()) {
        EXPECT_NE(static_cast<CRRoadNode*>(child)->getEdgeLine1()->getPhysicsBody(), nullptr);
    }

    // Walking up, the road slides down under the figure at 1200 a second.
    const engine::Vec2 before = game->getGameBase()->getPosition();
    stage.step(30);
    const engine::Vec2 moved = game->getGameBase()->getPosition() - before;
    EXPECT_NEAR(moved.x, 0, 1e-3);
    EXPECT_NEAR(moved.y, -600, 1);
}

TEST_F(CrazyRunGame, ATapTurnsAQuarterTurnToItsSideButNeverBackDownTheRoad) {
    start({});
    struct Tap {
        bool leftHalf;
        CRRoadPoint::Direction heading;
        const char* sound;
        engine::Vec2 slide;  // the road's move in the frame after the tap
    };
    const Tap taps[] = {
        {false, CRRoadPoint::RIGHT, "gl_kick.mp3", {-20, 0}},
        {false, CRRoadPoint::RIGHT, "gl_touchfail.mp3", {-20, 0}},
        {true, CRRoadPoint::UP, "gl_kick.mp3", {0, -20}},
        {true, CRRoadPoint::LEFT, "gl_kick.mp3", {20, 0}},
        {true, CRRoadPoint::LEFT, "gl_touchfail.mp3", {20, 0}},
        {false, CRRoadPoint::UP, "gl_kick.mp3", {0, -20}},
    };
    for (const Tap& tap : taps) {
        const std::size_t sounds = effects(stage).size();
        tap.leftHalf ? stage.tap(kW / 2 - 1, kH / 2) : stage.tap(kW / 2, kH / 2);
        EXPECT_EQ(layer()->getDirection(), tap.heading);
        const auto played = effects(stage);
        ASSERT_EQ(played.size(), sounds + 1);
        EXPECT_EQ(played.back(), tap.sound);
        const engine::Vec2 before = layer()->getGameBase()->getPosition();
        stage.step(1);
        const engine::Vec2 moved = layer()->getGameBase()->getPosition() - before;
        EXPECT_NEAR(moved.x, tap.slide.x, 0.01);
        EXPECT_NEAR(moved.y, tap.slide.y, 0.01);
    }
    EXPECT_FALSE(layer()->isGameEnded());
}

TEST_F(CrazyRunGame, TheGuideGoesAtTheFirstTouchEvenARefusedOne) {
    build({});
    ASSERT_TRUE(GuideNode::s_showing);
    // Before the start a tap already turns the figure and starts the slide.
    tapRight();
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(layer()->getDirection(), CRRoadPoint::RIGHT);
    EXPECT_FALSE(layer()->getRunning());
    EXPECT_EQ(layer()->getGameBase()->getNumberOfRunningActions(), 1u);

    layer()->addGuide(engine::Vec2(kW / 2, 3 * kH / 4), 60);
    ASSERT_TRUE(GuideNode::s_showing);
    tapRight();
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(effects(stage).back(), "gl_touchfail.mp3");
    EXPECT_EQ(layer()->getDirection(), CRRoadPoint::RIGHT);
}

TEST_F(CrazyRunGame, TheScoreCountsTenPointsASecond) {
    start({});
    for (int frame = 0; frame < 600; ++frame) pilotStep();
    ASSERT_FALSE(layer()->isGameEnded());
    EXPECT_GE(m_segment, 10u);
    // The speed-up adds about 1 % over the first ten seconds.
    EXPECT_GE(score(), 99);
    EXPECT_LE(score(), 103);
}

TEST_F(CrazyRunGame, LeavingTheRoadEndsTheGameAtTheEdgeContact) {
    start({});
    const int startScore = score();
    // Heading right from the middle of the first segment: its right edge at x = 740 comes within a few
    // frames.
    tapRight();
    ASSERT_TRUE(stepUntil([this] { return layer()->isGameEnded(); }, 30));
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_kick.mp3", "gl_hit.mp3"}));
    EXPECT_NEAR(onRoad().x + figure()->getFactSize(true).width / 2, 740 - 5, 20);

    // The right edge line blinks, the rest stands still.
    CRRoadNode* first = segment(layer(), 0);
    EXPECT_EQ(first->getEdgeLine2()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(first->getEdgeLine1()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(figure()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layer()->getGameBase()->getNumberOfRunningActions(), 0u);
    const int finalScore = score();
    EXPECT_LE(finalScore - startScore, 3);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, finalScore);

    // No listener is left: taps and the back key do nothing, the score stops counting.
    const engine::Vec2 base = layer()->getGameBase()->getPosition();
    tapLeft();
    stage.back();
    stage.step(20);
    EXPECT_EQ(effects(stage).size(), 2u);
    EXPECT_EQ(layer()->getDirection(), CRRoadPoint::RIGHT);
    EXPECT_EQ(layer()->getGameBase()->getPosition(), base);
    EXPECT_EQ(stage.find<PauseLayer>(), nullptr);
    EXPECT_EQ(score(), finalScore);

    // The game-over screen 0.6 s after the contact (36 frames at a time scale just above 1).
    stage.step(14);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(4);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, finalScore);
}

TEST_F(CrazyRunGame, ARiceGivesFiftyPointsAndDisappearsAndTheWalkGoesOn) {
    start(riceOnTheFirstTurn(true));
    const engine::RefPtr<engine::Node> holder(segment(layer(), 1)->getRiceHolder());
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_NEAR(holder->getChildren()[0]->getPosition().y, 1880, 1e-2);
    int riceFrame = -1;
    for (int frame = 0; frame < 150; ++frame) {
        pilotStep();
        if (riceFrame < 0 && countEffect(stage, "gl_score.mp3") > 0) {
            riceFrame = frame;
            EXPECT_EQ(holder->getChildrenCount(), 0u);
            engine::Label* text = findLabel(stage.scene(), "+ 50");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getParent(), stage.scene());
            EXPECT_EQ(text->getPosition(), engine::Vec2(kW / 2, kH / 2));
        }
    }
    ASSERT_GT(riceFrame, 0);
    EXPECT_EQ(countEffect(stage, "gl_score.mp3"), 1);
    EXPECT_FALSE(layer()->isGameEnded());
    EXPECT_GE(m_segment, 2u);
    const int withRice = score();

    // The same road and walk without the rice.
    start(riceOnTheFirstTurn(false));
    for (int frame = 0; frame < 150; ++frame) pilotStep();
    ASSERT_FALSE(layer()->isGameEnded());
    EXPECT_EQ(withRice - score(), 50);
}

TEST_F(CrazyRunGame, ARiceOverAnEdgeLineChangesNothing) {
    start({});
    CRRoadNode* first = segment(layer(), 0);
    GLSPrite* rice = GLSPrite::create("dm_rice.png");
    rice->setPosition(first->getEdgeLine1()->getPosition());
    first->getRiceHolder()->addChild(rice);
    CRRoadNode::tiePhysicsBody(rice, CRRoadNode::kRiceTag, rice->getFactSize(true), 1, 1, 1);
    stage.step(3);
    EXPECT_EQ(rice->getParent(), first->getRiceHolder());
    EXPECT_TRUE(effects(stage).empty());
    EXPECT_FALSE(layer()->isGameEnded());
    EXPECT_EQ(layer()->getGameBase()->getNumberOfRunningActions(), 1u);
}

TEST_F(CrazyRunGame, APauseAndResumeAfterTheEndDoNotEndTheGameAgain) {
    start({});
    tapRight();
    ASSERT_TRUE(stepUntil([this] { return layer()->isGameEnded(); }, 30));
    const int finalScore = score();
    const engine::Vec2 base = layer()->getGameBase()->getPosition();

    // The pause button still works; resuming gives the layer its listeners back and the figure's body,
    // still over the edge, touches it again.
    GameLayerBase::pauseGame();
    stage.step(5);
    ASSERT_NE(stage.find<PauseLayer>(), nullptr);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();
    stage.step(2);
    tapLeft();
    stage.step(2);
    EXPECT_EQ(countEffect(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(effects(stage).size(), 2u);
    EXPECT_EQ(layer()->getDirection(), CRRoadPoint::RIGHT);
    EXPECT_EQ(layer()->getGameBase()->getPosition(), base);
    EXPECT_EQ(score(), finalScore);

    ASSERT_TRUE(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 40));
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, finalScore);
}

TEST_F(CrazyRunGame, APauseMidGameHaltsEverythingAndTheWalkGoesOnAfterIt) {
    start({});
    for (int frame = 0; frame < 90; ++frame) pilotStep();
    ASSERT_FALSE(layer()->isGameEnded());
    const int paused = score();
    const engine::Vec2 base = layer()->getGameBase()->getPosition();
    const std::size_t turns = m_segment;

    GameLayerBase::pauseGame();
    stage.step(60);
    EXPECT_EQ(score(), paused);
    EXPECT_EQ(layer()->getGameBase()->getPosition(), base);
    PauseLayer::resumeGame();
    stage.find<PauseLayer>()->removeFromParent();

    // The bodies join the world again where they are: touching corners of the edge lines are no end.
    for (int frame = 0; frame < 240; ++frame) pilotStep();
    EXPECT_FALSE(layer()->isGameEnded());
    EXPECT_GT(m_segment, turns + 2);
    EXPECT_GE(score(), paused + 38);
    EXPECT_EQ(countEffect(stage, "gl_hit.mp3"), 0);
}

TEST_F(CrazyRunGame, TwoEdgesTouchedInOneStepEndTheGameOnce) {
    start({});
    // Two edge lines put over the figure at once, as at a corner where two edges meet.
    CRRoadNode* first = segment(layer(), 0);
    const engine::Vec2 at = onRoad();
    for (float dx : {-20.0f, 20.0f}) {
        GLSPrite* line = GLSPrite::create("cr_line_ver.png");
        line->setPosition(at + engine::Vec2(dx, 0));
        first->addChild(line);
        CRRoadNode::tiePhysicsBody(line, CRRoadNode::kEdgeLineTag, line->getFactSize(true), 1, 1, 1);
    }
    stage.step(1);
    EXPECT_TRUE(layer()->isGameEnded());
    EXPECT_EQ(effects(stage), (std::vector<std::string>{"gl_hit.mp3"}));
    int blinking = 0;
    for (engine::Node* child : first->getChildren()) blinking += child->getNumberOfRunningActions() > 0;
    EXPECT_EQ(blinking, 1);
    ASSERT_TRUE(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 40));
}
