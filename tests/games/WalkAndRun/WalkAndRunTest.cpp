// The walk and run game on its own: the balls' placement and bounce from the random draws, walking and
// running, the step sounds, the landing sound, scoring and the touch that ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WalkAndRunTestSupport.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/GuideNode.h"

using namespace walktest;

TEST_F(WalkAndRunGame, SetUpPlacesTheBallsFromTheDrawsAndNothingComesCloserBeforeTheFirstTouch) {
    // Height of the first ball; then gap and height for each later one.
    start({0.5, 0.25, 0.0, 0.75, 1.0 / 3, 0.0, 1.0, 0.5, 0.5});
    const float xs[] = {kW + 150, kW + 150 + 675, kW + 150 + 675 + 945, kW + 150 + 675 + 945 + 540,
                        kW + 150 + 675 + 945 + 540 + 810};
    const float heights[] = {750, 600, 700, 900, 750};
    ASSERT_EQ(group()->getChildrenCount(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(ball(i)->getPositionX(), xs[i], 0.01f) << i;
        EXPECT_NEAR(ball(i)->getBounceHeight(), heights[i], 0.01f) << i;
        EXPECT_NEAR(ball(i)->getBoundingBox().size.height, 100, 0.01f);
    }
    EXPECT_EQ(group()->getLastBallSprite(), ball(4));

    const float landscapeBefore = layer()->getLandscapeView()->getParallaxNode()->getPositionX();
    const std::size_t mark = stage.audio().size();
    stage.runFor(3);
    EXPECT_FLOAT_EQ(group()->getPositionX(), 0);
    EXPECT_NEAR(ball(0)->getPositionX(), xs[0], 0.01f);
    EXPECT_LT(layer()->getLandscapeView()->getParallaxNode()->getPositionX(), landscapeBefore - 800);
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_EQ(score(), 0);
    // All five are beyond the right edge: no landing is heard, and walking makes no steps.
    EXPECT_TRUE(effectsFrom(stage, mark).empty());
}

TEST_F(WalkAndRunGame, TheBounceRisesByItsHeightComesBackAndSquashesTheBallAtTheLanding) {
    start();
    // Legs of 0.31 s for a bounce of 600; near the ground the ball moves about 65 a frame.
    float highest = 0;
    float lowestAfterTop = 1e9f;
    bool squashed = false;
    for (int frame = 0; frame < 45; ++frame) {
        stage.step(1);
        const float lift = ball(0)->getPositionY() - kGround;
        highest = std::max(highest, lift);
        if (frame > 20) lowestAfterTop = std::min(lowestAfterTop, lift);
        squashed = squashed || ball(0)->getScaleX() > ball(0)->getScaleY() * 1.1f;
    }
    EXPECT_NEAR(highest, 600, 10);
    EXPECT_GE(lowestAfterTop, -0.01f);
    EXPECT_LT(lowestAfterTop, 70);
    EXPECT_TRUE(squashed);
    EXPECT_FLOAT_EQ(ball(0)->getPositionX(), kW + 150);
}

TEST_F(WalkAndRunGame, HoldingRunsAtSevenHundredWithAlternatingStepsAndLiftingWalksAtThreeHundredSilently) {
    start();
    stage.touchDown(0, kW / 2, kH / 2);
    EXPECT_FALSE(GuideNode::s_showing);
    std::size_t mark = stage.audio().size();
    stage.runFor(0.5f);
    EXPECT_NEAR(group()->getPositionX(), -350, 15);
    const std::vector<std::string> steps = effectsFrom(stage, mark);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps, (std::vector<std::string>{"gl_step1.mp3", "gl_step2.mp3", "gl_step1.mp3"}));

    stage.touchUp(0, kW / 2, kH / 2);
    const float released = group()->getPositionX();
    mark = stage.audio().size();
    stage.runFor(0.5f);
    EXPECT_NEAR(group()->getPositionX() - released, -150, 10);
    EXPECT_EQ(count(effectsFrom(stage, mark), "gl_step1.mp3") + count(effectsFrom(stage, mark), "gl_step2.mp3"),
              0);

    // The next run of steps goes on from the last one heard.
    mark = stage.audio().size();
    stage.touchDown(0, kW / 2, kH / 2);
    stage.runFor(0.2f);
    EXPECT_EQ(effectsFrom(stage, mark), (std::vector<std::string>{"gl_step2.mp3"}));
}

TEST_F(WalkAndRunGame, TheStepToggleIsKeptFromAnEarlierGame) {
    WalkAndRunGameLayer::s_stepToggle = true;
    start();
    const std::size_t mark = stage.audio().size();
    stage.touchDown(0, kW / 2, kH / 2);
    stage.runFor(0.2f);
    EXPECT_EQ(effectsFrom(stage, mark), (std::vector<std::string>{"gl_step2.mp3"}));
}

TEST_F(WalkAndRunGame, ALandingIsHeardOnlyWhileTheBallIsStrictlyInsideTheWindow) {
    struct Case {
        float x;
        bool heard;
    };
    const Case cases[] = {{0, false}, {1, true}, {kW / 2, true}, {kW - 1, true}, {kW, false}, {-20, false}};
    start();
    for (const Case& c : cases) {
        ball(0)->setPosition(engine::Vec2(c.x, kGround));
        ball(0)->resetStatus();
        const std::size_t mark = stage.audio().size();
        // One whole bounce of at most 0.76 s.
        stage.runFor(0.8f);
        EXPECT_EQ(count(effectsFrom(stage, mark), "gl_kick.mp3") > 0, c.heard) << c.x;
    }
}

TEST_F(WalkAndRunGame, ABallScoresOnceWhenItsRightSidePassesTheFiguresBackHighInTheAir) {
    start();
    stage.tap(kW / 2, kH / 2);
    // Right side 12 in front of the back edge, well above the figure's head; walking moves it 5 a frame.
    pose(0, back() - 50 + 12, 400);
    stage.step(2);
    EXPECT_EQ(score(), 0);
    stage.step(1);
    EXPECT_EQ(score(), 1);
    stage.runFor(1);
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(layer()->isStopped());
}

TEST_F(WalkAndRunGame, ABallThatLeavesOnTheLeftIsPlacedAgainBeyondTheLastOne) {
    // Five set-up draws of 0 ... then the new gap of 0.5 and height of 1.
    start({0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 1});
    stage.tap(kW / 2, kH / 2);
    const float lastX = ball(4)->getPositionX();
    pose(0, -49, 400);
    stage.step(1);
    EXPECT_EQ(group()->getLastBallSprite(), ball(0));
    EXPECT_NEAR(ball(0)->getPositionX(), lastX + kW * 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(ball(0)->getPositionY(), kGround);
    EXPECT_NEAR(ball(0)->getBounceHeight(), 900, 0.01f);
}

TEST_F(WalkAndRunGame, TouchingABallEndsTheGameWithTheHitAndNothingMoreMovesOrSteps) {
    start();
    stage.touchDown(0, kW / 2, kH / 2);
    // A ball on the ground right in front of the running figure.
    pose(0, 400, 0);
    const std::size_t mark = stage.audio().size();
    for (int frame = 0; frame < 60 && !layer()->isStopped(); ++frame) stage.step(1);
    ASSERT_TRUE(layer()->isStopped());
    EXPECT_EQ(score(), 0);
    std::vector<std::string> heard = effectsFrom(stage, mark);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "gl_hit.mp3");

    const float stoppedAt = group()->getPositionX();
    const float landscapeAt = layer()->getLandscapeView()->getParallaxNode()->getPositionX();
    const std::size_t afterHit = stage.audio().size();
    stage.touchUp(0, kW / 2, kH / 2);
    stage.tap(kW / 2, kH / 2);
    stage.runFor(0.7f);
    EXPECT_FLOAT_EQ(group()->getPositionX(), stoppedAt);
    EXPECT_FLOAT_EQ(layer()->getLandscapeView()->getParallaxNode()->getPositionX(), landscapeAt);
    heard = effectsFrom(stage, afterHit);
    EXPECT_EQ(count(heard, "gl_step1.mp3") + count(heard, "gl_step2.mp3") + count(heard, "gl_hit.mp3"), 0);
    // The balls go on bouncing.
    EXPECT_GT(ball(1)->getPositionY(), kGround - 1);
}
