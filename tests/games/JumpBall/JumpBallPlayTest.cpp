// The jump ball game on its own: the column of clouds, steering and jumping, bursting clouds, the score,
// the view following the figure and the two ways the game ends.
#include <cmath>
#include <string>
#include <vector>

#include "JumpBallTestSupport.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using namespace jumpballtest;

TEST_F(JumpBallGame, TheSetUpBuildsAColumnOfFiftySlidingCloudsThatShrinkOneByOne) {
    start(cloudDraws({{0.0, false}, {1.0, true}, {0.5, true}}));
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(group()->getContainer()->getChildrenCount(), 50u);
    EXPECT_EQ(JBBallSprite::s_BallNumber, 50);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_TRUE(figure()->getOnGround());
    EXPECT_FLOAT_EQ(figure()->getPositionY(), kStanding);
    EXPECT_FLOAT_EQ(figure()->getPositionX(), kW / 2);
    // Placed at 150 + 780 u, 300 apart from 300 above the ground; the first cloud has slid one frame.
    EXPECT_NEAR(cloud(0)->getPositionX(), 150 - 150.0 / 60, 0.01);
    EXPECT_NEAR(cloud(1)->getPositionX(), 930 + 150.0 / 60, 0.01);
    EXPECT_NEAR(cloud(2)->getPositionX(), 540 + 150.0 / 60, 0.01);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(cloud(i)->getPositionY(), kGround + 300 * static_cast<float>(i + 1));
        EXPECT_NEAR(cloudWidth(cloud(i)), 120 * (1 - 0.001 * (i + 1)), 0.001);
        EXPECT_EQ(cloud(i)->getGLStatus(), GLSPrite::GL_STATUS_1);
    }
    EXPECT_EQ(layer()->getScoreNode()->getLabel()->getString(), "0meters");
}

TEST_F(JumpBallGame, CloudsSlideEdgeToEdgeAndStopShrinkingAtHalfWidth) {
    start(Cloud{0.5, true});
    JBBallSprite* c = cloud(10);
    const float half = cloudWidth(c) / 2;
    // 540 - half to the right edge at 150 units per second, then back to the left edge.
    stage.step(static_cast<int>(std::ceil((kW - half - 540) / 150 * 60)) - 1);
    EXPECT_NEAR(c->getPositionX(), kW - half, 3);
    stage.step(static_cast<int>((kW - 2 * half) / 150 * 60));
    EXPECT_NEAR(c->getPositionX(), half, 3);

    JBBallSprite::s_BallNumber = 499;
    c->setLive();
    EXPECT_NEAR(cloudWidth(c), 60, 0.001);
    JBBallSprite::s_BallNumber = 1000;
    c->setLive();
    EXPECT_NEAR(cloudWidth(c), 60, 0.001);
}

TEST_F(JumpBallGame, ATapOnTheGroundSteersAndJumpsATapInTheAirOnlySteers) {
    start(Cloud{0.0, false});
    stage.tap(800, 960);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_FALSE(figure()->getOnGround());
    EXPECT_TRUE(figure()->getStarted());
    EXPECT_EQ(layer()->getTouchPoint(), engine::Vec2(800, 960));
    stage.step(30);
    const float heightBefore = figure()->getPositionY();
    stage.tap(700, 960);
    stage.step(1);
    // Still on the same rise: no new jump from here.
    EXPECT_GT(figure()->getPositionY(), heightBefore);
    stage.step(17);
    EXPECT_NEAR(figure()->getPositionY(), kStanding + 600, 1);
    // Before any cloud, landing is harmless: the figure stands again and taps work.
    ASSERT_GT(stepUntil([] { return figure()->getOnGround(); }, 120), 0);
    EXPECT_NEAR(figure()->getPositionX(), 700, 1);
    EXPECT_FLOAT_EQ(figure()->getPositionY(), kStanding);
    EXPECT_FALSE(layer()->isOver());
    EXPECT_TRUE(layer()->isTouchEnabled());
    EXPECT_EQ(score(), 6);
    EXPECT_EQ(countEffects(stage, "gl_die"), 0);
}

TEST_F(JumpBallGame, SteeringStopsOneFigureWidthFromEitherSideEvenWhenRepeated) {
    start(Cloud{0.0, false});
    // Steering alone: no cloud takes part.
    group()->unscheduleAllCallbacks();
    const float width = figure()->getContentSize().width * figure()->getScaleX();
    struct Case {
        float tapX;
        float expected;
    };
    for (const Case& c : {Case{5, width}, Case{5, width}, Case{kW - 1, kW - width}, Case{kW - 1, kW - width}}) {
        stage.tap(c.tapX, 960);
        stage.step(60);
        EXPECT_FALSE(std::isnan(figure()->getPositionX()));
        EXPECT_NEAR(figure()->getPositionX(), c.expected, 1) << c.tapX;
        stepUntil([] { return figure()->getOnGround(); }, 120);
    }
    // A tap on the figure's own x leaves it where it is.
    const float x = figure()->getPositionX();
    stage.tap(x, 960);
    stage.step(5);
    EXPECT_FLOAT_EQ(figure()->getPositionX(), x);
    EXPECT_FALSE(figure()->isFlippedX());
}

TEST_F(JumpBallGame, ACloudTouchedBurstsRelaunchesTheFigureAndGoesToTheTopOfTheColumn) {
    // Only the first cloud is in the figure's way.
    std::vector<Cloud> clouds = sameClouds(200, {0.0, false});
    clouds[0] = {0.5, true};
    start(cloudDraws(clouds));
    stage.tap(541, 960);
    ASSERT_GT(stepUntil([] { return layer()->getTouchBall(); }, 30), 0);
    EXPECT_EQ(cloud(0)->getGLStatus(), GLSPrite::GL_STATUS_0);
    EXPECT_EQ(cloud(1)->getGLStatus(), GLSPrite::GL_STATUS_1);
    EXPECT_EQ(effects(stage).back(), "gl_kick");
    // Met on the way up: the rise starts again, 600 above where the figure met the cloud.
    const float contactY = figure()->getPositionY();
    EXPECT_LT(contactY, kStanding + 600);
    stage.step(48);
    EXPECT_NEAR(figure()->getPositionY(), contactY + 600, 1);
    EXPECT_EQ(countEffects(stage, "gl_kick"), 1);
    // Burst over 0.6 s, then the cloud is intact again on top of the column, a little smaller.
    EXPECT_EQ(cloud(0)->getGLStatus(), GLSPrite::GL_STATUS_1);
    EXPECT_EQ(JBBallSprite::s_BallNumber, 51);
    EXPECT_FLOAT_EQ(cloud(0)->getPositionY(), kGround + 300 * 51);
    EXPECT_NEAR(cloudWidth(cloud(0)), 120 * (1 - 0.051), 0.001);
}

TEST_F(JumpBallGame, OnlyOneCloudIsTouchedPerFrame) {
    start(Cloud{0.5, true});
    // A second cloud exactly over the first.
    cloud(1)->stopAllActions();
    cloud(1)->setScale(cloud(0)->getScaleX());
    stage.tap(541, 960);
    for (int frame = 0; frame < 30 && !layer()->getTouchBall(); ++frame) {
        cloud(1)->setPosition(cloud(0)->getPosition());
        stage.step(1);
    }
    ASSERT_TRUE(layer()->getTouchBall());
    EXPECT_EQ(cloud(0)->getGLStatus(), GLSPrite::GL_STATUS_0);
    EXPECT_EQ(cloud(1)->getGLStatus(), GLSPrite::GL_STATUS_1);
    EXPECT_EQ(countEffects(stage, "gl_kick"), 1);
}

TEST_F(JumpBallGame, TheScoreIsTheHighestWholeMeterAndTheViewFollowsTheFigure) {
    start(Cloud{0.5, true});
    stage.tap(541, 960);
    float highest = figure()->getPositionY();
    float lowestWorld = 0;
    for (int frame = 0; frame < 600 && !layer()->isOver(); ++frame) {
        stage.step(1);
        highest = std::max(highest, figure()->getPositionY());
        lowestWorld = std::min(lowestWorld, layer()->getWorldNode()->getPositionY());
        EXPECT_EQ(score(), static_cast<int>((highest - kStanding) / 100)) << frame;
        if (figure()->getStarted() && !layer()->isOver()) {
            EXPECT_LE(figure()->getWorldPosition().y, kH - 400 + 0.01f);
        }
    }
    EXPECT_GT(score(), 6);
    EXPECT_LT(lowestWorld, 0);
    EXPECT_EQ(layer()->getScoreNode()->getLabel()->getString(), std::to_string(score()) + "meters");
}

TEST_F(JumpBallGame, LandingAfterACloudKillsTheFigureAndEndsTheGame) {
    // Only the first cloud is in the figure's way; the others slide off to the left side.
    std::vector<Cloud> clouds = sameClouds(200, {0.0, false});
    clouds[0] = {0.5, true};
    start(cloudDraws(clouds));
    stage.tap(541, 960);
    ASSERT_GT(stepUntil([] { return layer()->getTouchBall(); }, 30), 0);
    ASSERT_GT(stepUntil([] { return figure()->getOnGround(); }, 200), 0);
    EXPECT_FALSE(layer()->isTouchEnabled());
    const std::vector<std::string> sounds = effects(stage);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "gl_kick");
    EXPECT_EQ(sounds.back(), "gl_die");
    // The dead animation lasts 0.5 s before the game is over.
    stage.step(25);
    EXPECT_FALSE(layer()->isOver());
    ASSERT_GT(stepUntil([] { return layer()->isOver(); }, 30), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, score());
    EXPECT_GT(score(), 0);

    // Taps after the end are claimed and ignored; the frozen figure meets no cloud.
    const engine::Vec2 at = figure()->getPosition();
    stage.tap(100, 960);
    stage.step(10);
    EXPECT_EQ(figure()->getPosition(), at);
    EXPECT_FALSE(layer()->isTouchEnabled());
    EXPECT_EQ(countEffects(stage, "gl_die"), 1);
}

TEST_F(JumpBallGame, FallingOutOfTheViewCrashesAndEndsTheGameOnce) {
    start(Cloud{0.5, true});
    stage.tap(541, 960);
    ASSERT_GT(stepUntil([] { return layer()->getTouchBall(); }, 30), 0);
    // Far up the column, with the view following, the figure falls with no cloud under it.
    for (int i = 1; i < 50; ++i) cloud(i)->setPositionX(60);
    layer()->moveGame(-2000);
    ASSERT_GT(stepUntil([] { return layer()->isOver(); }, 200), 0);
    EXPECT_EQ(effects(stage).back(), "gl_crash");
    stage.step(60);
    EXPECT_EQ(countEffects(stage, "gl_crash"), 1);
    EXPECT_EQ(countEffects(stage, "gl_die"), 0);
}

TEST(JumpBallScore, TheUnitFollowsTheDeviceLanguage) {
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920, .chinese = true}};
    stage.launch();
    JBScoreNode* node = JBScoreNode::create();
    ASSERT_NE(node, nullptr);
    node->addScore(12);
    EXPECT_EQ(node->getLabel()->getString(), "12 米");
    EXPECT_TRUE(stage.audio().empty() || effects(stage).empty());
}

TEST_F(JumpBallGame, APauseAndResumeDuringTheEndDelayLeavesTheFigureFrozenAndEndsOnce) {
    start(Cloud{0.5, true});
    stage.tap(541, 960);
    ASSERT_GT(stepUntil([] { return layer()->getTouchBall(); }, 30), 0);
    for (int i = 1; i < 50; ++i) cloud(i)->setPositionX(60);
    layer()->moveGame(-2000);
    ASSERT_GT(stepUntil([] { return layer()->isOver(); }, 200), 0);
    const engine::Vec2 at = figure()->getPosition();
    GameLayerBase::pauseGame();
    stage.step(10);
    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    PauseLayer::resumeGame();
    pause->removeFromParent();
    stage.tap(900, 960);
    stage.step(5);
    EXPECT_EQ(figure()->getPosition(), at);
    EXPECT_FALSE(layer()->isTouchEnabled());
    ASSERT_GT(stepUntil([] { return SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER; }, 60), 0);
    EXPECT_EQ(countEffects(stage, "gl_crash"), 1);
    EXPECT_EQ(countEffects(stage, "gl_die"), 0);
}
