// The jump cloud game's rules on a 1080 x 1920 window: the clouds from their scripted draws and their glide,
// the reach of a jump from the ground and from a moving cloud, the landings, the scroll, and the three ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "JumpCloudTestSupport.h"
#include "Notifications.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"

using namespace jumpcloudtest;

namespace {

TEST_F(JumpCloudGame, TheSkyPlacesEightCloudsFromItsDrawsInOrder) {
    // Each draw is taken modulo its range (880 for x, 100 for the speed, 50 for the width, 2 for the
    // direction): cloud 0 at 300, 250 a second, 180 wide, starting left.
    std::vector<long> script{1080, 150, 80, 3};
    // Cloud 1 at 700: 260, 299 and 280 are too close to 250 and are drawn again; 200 differs by exactly 50.
    // It is 199 wide and starts right.
    script.insert(script.end(), {600 + 2 * 880, 60, 99, 80, 100, 99, 2});
    for (int i = 2; i < kClouds; ++i) {
        const auto one = draws({.speed = i % 2 == 0 ? 299 : 200});
        script.insert(script.end(), one.begin(), one.end());
    }
    start(script);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);

    for (int i = 0; i < kClouds; ++i) {
        EXPECT_FLOAT_EQ(cloud(i)->getPositionY(), kGround + 300 * static_cast<float>(i + 1)) << i;
    }
    EXPECT_NEAR(cloud(0)->getPositionX(), 300 - 250.0f / 60, 0.01);
    EXPECT_FLOAT_EQ(cloud(0)->getVelocity(), -250);
    EXPECT_FLOAT_EQ(cloud(0)->getFactSize().width, 180);
    EXPECT_NEAR(cloud(1)->getPositionX(), 700 + 200.0f / 60, 0.01);
    EXPECT_FLOAT_EQ(cloud(1)->getVelocity(), 200);
    EXPECT_FLOAT_EQ(cloud(1)->getFactSize().width, 199);
    EXPECT_FLOAT_EQ(cloud(2)->getVelocity(), 299);

    EXPECT_EQ(sky()->getCurCloudIndex(), -1);
    EXPECT_EQ(sky()->getCurCloud(), nullptr);
    EXPECT_EQ(sky()->getNextCloud(), cloud(0));
    EXPECT_EQ(jumper()->getPosition(), engine::Vec2(kW / 2, kStand));
    EXPECT_FLOAT_EQ(jumper()->getContentSize().height * jumper()->getScaleY(), kFigure);
    EXPECT_TRUE(GuideNode::s_showing);
    // The guide's picture stands 110 above the figure.
    const auto* picture = dynamic_cast<const engine::Sprite*>(layer()->getGuideNode()->getChildren().back());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(kW / 2, kStand + 110));
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(score(), 0);
}

TEST_F(JumpCloudGame, CloudsGlideFromEdgeToEdgeTurningTheirVelocity) {
    std::vector<long> script = draws({.x = 300, .speed = 250, .width = 180, .left = true});
    const auto rest = plainClouds(7);
    script.insert(script.end(), rest.begin(), rest.end());
    start(script);
    // 210 of room on the left at 250 a second: at the edge after 0.84 s, back at 300 after 1.68 s, then
    // 690 of room on the right.
    stage.runFor(0.5f - testkit::Stage::kFrame);
    EXPECT_NEAR(cloud(0)->getPositionX(), 175, 0.5);
    EXPECT_FLOAT_EQ(cloud(0)->getVelocity(), -250);
    stage.runFor(0.5f);
    EXPECT_NEAR(cloud(0)->getPositionX(), 90 + 0.16f * 250, 0.5);
    EXPECT_FLOAT_EQ(cloud(0)->getVelocity(), 250);
    stage.runFor(1.0f);
    EXPECT_NEAR(cloud(0)->getPositionX(), 300 + 0.32f * 250, 0.5);
    EXPECT_FLOAT_EQ(cloud(0)->getVelocity(), 250);
}

TEST_F(JumpCloudGame, GroundJumpsStayInsideTheWindowAndTheMiddleJumpsLeft) {
    start();
    // Exactly one reach from the wall, less the figure's half width, is already too near.
    const float halfWidth = jumper()->getBoundingBox().size.width / 2;
    for (const bool right : {false, true}) {
        jumper()->setPositionX(right ? kW - halfWidth - kReach : halfWidth + kReach);
        jump(right);
        EXPECT_EQ(gametest::effectCount(stage, "gl_touchfail"), right ? 2 : 1);
    }
    EXPECT_EQ(gametest::effectCount(stage, "gl_jump"), 0);
    EXPECT_FALSE(jumper()->getJumping());
    EXPECT_TRUE(layer()->getPowerNode()->getCanTouch());
    // The touch still removed the guide.
    EXPECT_FALSE(GuideNode::s_showing);

    jumper()->setPositionX(kW / 2);
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(gametest::effectCount(stage, "gl_jump"), 1);
    EXPECT_TRUE(jumper()->getJumping());
    EXPECT_TRUE(jumper()->isFlippedX());
    EXPECT_FALSE(layer()->getPowerNode()->getCanTouch());
    // A touch while in the air does nothing.
    jump(true);
    EXPECT_EQ(gametest::effectCount(stage, "gl_jump"), 1);
    EXPECT_EQ(gametest::effectCount(stage, "gl_touchfail"), 2);
}

TEST_F(JumpCloudGame, AGroundJumpPeaksAt450AndComesBackOneReachAwayAfterASecond) {
    start();
    freeze(cloud(0), 100);
    jump(true);
    float peak = 0;
    for (int frame = 0; frame < 59; ++frame) {
        stage.step(1);
        peak = std::max(peak, jumper()->getPositionY());
    }
    EXPECT_NEAR(peak, kStand + kPeak, 0.1);
    EXPECT_TRUE(jumper()->getJumping());
    // Back through the ground's landing height after a second: standing again, one reach to the right.
    stage.step(2);
    EXPECT_FALSE(jumper()->getJumping());
    EXPECT_FLOAT_EQ(jumper()->getPositionY(), kStand);
    EXPECT_NEAR(jumper()->getPositionX(), kW / 2 + kReach, 6);
    EXPECT_TRUE(layer()->getPowerNode()->getCanTouch());
    EXPECT_EQ(score(), 0);
}

struct Reach {
    const char* name;
    float velocity;
    bool right;
    float from;   // the cloud's x
    float reach;  // 0: the jump leaves the window at that side
};

class JumpCloudReach : public JumpCloudGame, public ::testing::WithParamInterface<Reach> {};

TEST_P(JumpCloudReach, TheCloudsVelocityAddsToTheReachAndNoCloudJumpIsRefused) {
    const Reach& c = GetParam();
    start();
    climbToFirstCloud();
    cloud(0)->setVelocity(c.velocity);
    freeze(cloud(0), c.from);
    stage.step(1);
    const engine::Vec2 from = jumper()->getPosition();
    jump(c.right);
    EXPECT_TRUE(jumper()->getJumping());
    EXPECT_EQ(gametest::effectCount(stage, "gl_touchfail"), 0);
    // Out of the way of both landings.
    const float away = c.right ? 100.0f : 980.0f;
    freeze(cloud(0), away);
    freeze(cloud(1), away);
    stage.step(60);
    if (c.reach > 0) {
        // Back at its height after a second, one reach away.
        EXPECT_NEAR(jumper()->getPositionX() - from.x, c.right ? c.reach : -c.reach, 0.1);
        EXPECT_NEAR(jumper()->getPositionY(), from.y, 0.1);
        EXPECT_TRUE(jumper()->getJumping());
    } else {
        EXPECT_EQ(gametest::effectCount(stage, "gl_hit"), 1);
    }
}

// From 180 and from 900 a ground jump towards the nearer wall would be refused; from a cloud none is.
INSTANTIATE_TEST_SUITE_P(AgainstAndWith, JumpCloudReach,
                         ::testing::Values(Reach{"AgainstRight", -299, true, 900, 51},
                                           Reach{"AgainstLeft", 299, false, 180, 51},
                                           Reach{"WithRightOut", 299, true, 900, 0},
                                           Reach{"WithLeftOut", -299, false, 180, 0},
                                           Reach{"WithLeft", -299, false, 900, 649},
                                           Reach{"WithRight", 299, true, 180, 649}),
                         [](const ::testing::TestParamInfo<Reach>& info) { return std::string(info.param.name); });

TEST_F(JumpCloudGame, OnlyTheMiddle85PercentOfACloudTakesALanding) {
    start();
    JCCloud* c = cloud(0);
    freeze(c, 500);
    ASSERT_FLOAT_EQ(c->getFactSize().width, 150);
    for (const float offset : {0.0f, 63.7f, -63.7f}) EXPECT_TRUE(c->isUptome(500 + offset)) << offset;
    for (const float offset : {63.8f, -63.8f, 75.0f}) EXPECT_FALSE(c->isUptome(500 + offset)) << offset;

    // The figure comes down through the cloud's landing height 100 beside its middle, falls through and
    // lands back on the ground one reach away.
    freeze(c, kW / 2 + kClimbShare * kReach + 100);
    jump(true);
    stage.runFor(1.05f);
    EXPECT_FALSE(jumper()->getJumping());
    EXPECT_FLOAT_EQ(jumper()->getPositionY(), kStand);
    EXPECT_NEAR(jumper()->getPositionX(), kW / 2 + kReach, 6);
    EXPECT_EQ(sky()->getCurCloudIndex(), -1);
    EXPECT_EQ(score(), 0);
}

TEST_F(JumpCloudGame, ALandingOnTheNextCloudScoresScrollsAndRides) {
    start();
    int guideRemovals = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &guideRemovals, [&guideRemovals](engine::Ref*) { ++guideRemovals; }, kEventRemoveGuide);
    freeze(cloud(0), kW / 2 + kClimbShare * kReach);
    jump(true);
    EXPECT_EQ(guideRemovals, 1);
    for (int frame = 0; frame < 120 && jumper()->getJumping(); ++frame) stage.step(1);
    ASSERT_FALSE(jumper()->getJumping());
    // Every landing on the next cloud asks for the guide to go, gone or not.
    EXPECT_EQ(guideRemovals, 2);
    engine::NotificationCenter::getInstance()->removeAllObservers(&guideRemovals);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(gametest::effectCount(stage, "gl_score"), 1);
    EXPECT_EQ(sky()->getCurCloudIndex(), 0);
    EXPECT_EQ(sky()->getNextCloud(), cloud(1));
    EXPECT_FLOAT_EQ(jumper()->getPositionY(), kGround + 300 + 40);
    EXPECT_FALSE(layer()->getPowerNode()->getCanTouch());

    stage.runFor(0.25f);
    EXPECT_NEAR(sky()->getPositionY(), -150, 1);
    EXPECT_NEAR(jumper()->getPositionY(), kGround + 40 + 150, 1);
    EXPECT_FALSE(layer()->getPowerNode()->getCanTouch());
    stage.runFor(0.25f);
    EXPECT_FLOAT_EQ(sky()->getPositionY(), -300);
    EXPECT_NEAR(jumper()->getPositionY(), kStand, 0.01);
    EXPECT_TRUE(layer()->getPowerNode()->getCanTouch());

    // The figure rides the cloud it stands on.
    const float offset = worldX(cloud(0)) - jumper()->getPositionX();
    EXPECT_FLOAT_EQ(offset, jumper()->getVecCloud().x);
    cloud(0)->setPositionX(cloud(0)->getPositionX() - 40);
    stage.step(1);
    EXPECT_FLOAT_EQ(worldX(cloud(0)) - jumper()->getPositionX(), offset);
}

class JumpCloudSideExit : public JumpCloudGame, public ::testing::WithParamInterface<bool> {};

TEST_P(JumpCloudSideExit, FallsWithTheDeathAndEndsAfterTheFall) {
    const bool right = GetParam();
    start();
    leaveAtTheSide(right);
    ASSERT_EQ(gametest::effectCount(stage, "gl_hit"), 1);
    // The first frame the hit box sticks out of the window.
    const engine::Rect box = jumper()->getWorldBoundBox();
    EXPECT_TRUE(right ? box.getMaxX() > kW : box.getMinX() < 0);
    EXPECT_FALSE(right ? m_boxBefore.getMaxX() > kW : m_boxBefore.getMinX() < 0);
    EXPECT_FALSE(jumper()->getJumping());
    // Dead, facing the middle of the window.
    EXPECT_EQ(jumper()->isFlippedX(), !right);
    const engine::Vec2 from = jumper()->getPosition();
    const float bottom = -jumper()->getFactSize(true).height / 2;
    const float fall = 1 / std::sqrt(kH / from.distance(engine::Vec2(from.x, bottom)));
    stage.runFor(fall - 2 * testkit::Stage::kFrame);
    EXPECT_FLOAT_EQ(jumper()->getPositionX(), from.x);
    EXPECT_GT(jumper()->getPositionY(), bottom);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.runFor(3 * testkit::Stage::kFrame);
    EXPECT_FLOAT_EQ(jumper()->getPositionY(), bottom);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    EXPECT_TRUE(layer()->isOver());
    stage.runFor(0.55f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_EQ(gametest::effectCount(stage, "gl_crash"), 0);
}

INSTANTIATE_TEST_SUITE_P(RightAndLeft, JumpCloudSideExit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Right" : "Left");
                         });

TEST_F(JumpCloudGame, ABottomExitEndsAtOnce) {
    start();
    climbToFirstCloud();
    cloud(0)->setVelocity(-299);
    stage.step(1);
    jump(true);
    freeze(cloud(0), 100);
    freeze(cloud(1), 100);
    int frames = 0;
    engine::Rect before;
    while (!layer()->isOver() && frames < 180) {
        before = jumper()->getWorldBoundBox();
        stage.step(1);
        ++frames;
    }
    ASSERT_TRUE(layer()->isOver());
    // At the first frame the figure is wholly below the window.
    EXPECT_LT(jumper()->getWorldBoundBox().getMaxY(), 0);
    EXPECT_GE(before.getMaxY(), 0);
    EXPECT_EQ(gametest::effectCount(stage, "gl_crash"), 1);
    EXPECT_EQ(gametest::effectCount(stage, "gl_hit"), 0);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 1);
    // The figure stops where it left.
    const engine::Vec2 there = jumper()->getPosition();
    stage.runFor(0.5f - testkit::Stage::kFrame);
    EXPECT_EQ(jumper()->getPosition(), there);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

TEST_F(JumpCloudGame, ATopExitEndsAtOnce) {
    start();
    freeze(cloud(0), 100);
    jump(true);
    stage.step(10);
    jumper()->setPositionY(kH + 100);
    stage.step(1);
    EXPECT_TRUE(layer()->isOver());
    EXPECT_EQ(gametest::effectCount(stage, "gl_crash"), 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    EXPECT_GT(jumper()->getPositionY(), kH);
}

}  // namespace
