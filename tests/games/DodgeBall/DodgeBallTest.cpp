// The dodge ball game: the arena and the waiting state, the balls' draws and hops, the figure's runs under
// one and two fingers, collisions and their arming, the ball cap, the clock and the end of the game.
#include <gtest/gtest.h>

#include <vector>

#include "DodgeBallTestSupport.h"
#include "Util.h"
#include "engine/ActionCatmullRom.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "scene/DodgeBall/DBWall.h"
#include "scene/GameOverLayer.h"
#include "scene/PauseLayer.h"

using namespace dodgetest;

namespace {

constexpr float kTolerance = 0.01f;
constexpr int kSecond = 60;

const engine::Label* timeText(const TimeLabel* label) {
    for (engine::Node* child : label->getChildren()) {
        if (auto* text = dynamic_cast<engine::Label*>(child)) return text;
    }
    return nullptr;
}

}  // namespace

TEST_F(DodgeBallGame, SetUpBuildsTheArenaAndNothingMovesUntilTheFirstTouch) {
    start(sameBalls(4, {}));
    EXPECT_EQ(engine::random::scriptRemaining(), 8u);

    // The figure stands 100 high on the bottom line, its hit box 60 % of its size.
    EXPECT_FLOAT_EQ(runner()->getPositionX(), kW / 2);
    EXPECT_FLOAT_EQ(runner()->getPositionY(), kFloor);
    EXPECT_EQ(runner()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_NEAR(runner()->getFactSize(false).height, 100, kTolerance);
    EXPECT_NEAR(runner()->getFactSize(true).width, 0.6f * runner()->getFactSize(false).width, kTolerance);
    EXPECT_NEAR(runner()->getWorldBoundBox().size.height, 60, kTolerance);
    EXPECT_FLOAT_EQ(runner()->getRestingScale(), runner()->getScale());
    EXPECT_EQ(runner()->getLocalZOrder(), 10);
    EXPECT_FALSE(runner()->getDead());

    // The balls live in a plain clipping node on the layer.
    auto* clip = dynamic_cast<engine::ClippingNode*>(balls()->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(clip->getParent(), layer());
    EXPECT_EQ(clip->getPosition(), engine::Vec2::ZERO);

    EXPECT_EQ(layer()->getWall()->getPosition(), engine::Vec2(kW / 2, kH / 2));
    EXPECT_FALSE(layer()->getWall()->getOpen());
    EXPECT_EQ(layer()->getTimeLabel()->getPosition(), engine::Vec2(kW / 2, kH - 90));
    ASSERT_NE(timeText(layer()->getTimeLabel()), nullptr);
    EXPECT_EQ(timeText(layer()->getTimeLabel())->getColor(), engine::Color3B(65, 59, 71));
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_FALSE(layer()->isGameover());

    // A multi-touch game.
    std::vector<std::string> lastSwitch;
    for (const auto& call : stage.javaCalls()) {
        if (call.method == "setMultTouchEnabled") lastSwitch = call.args;
    }
    EXPECT_EQ(lastSwitch, std::vector<std::string>{"1"});

    stage.step(2 * kSecond);
    EXPECT_EQ(ballCount(), 0);
    EXPECT_EQ(timeText(layer()->getTimeLabel())->getString(), "00:00");
    EXPECT_EQ(layer()->getTimeLabel()->getDuration(), 0);
    EXPECT_FLOAT_EQ(runner()->getPositionX(), kW / 2);
}

TEST_F(DodgeBallGame, OneHopIsAParabolaFromTheBallMirroredForABallTravellingLeft) {
    start({});
    DBBall* probe = DBBall::create(1);
    ASSERT_NE(probe, nullptr);
    struct Case {
        float k;
        bool right;
    };
    for (const Case& c : {Case{0.5f, true}, Case{0.5f, false}, Case{1.0f, false}, Case{0.75f, true}}) {
        SCOPED_TRACE(c.k);
        SCOPED_TRACE(c.right);
        const engine::PointArray* track = probe->getParaTrack(c.k, c.right);
        ASSERT_EQ(track->count(), 51u);
        const float span = kW / 2 * c.k;
        const float height = (kW - 76) * c.k;
        const float sign = c.right ? 1.0f : -1.0f;
        // At the ball, one step out, the apex half way, and back on the floor at the span.
        EXPECT_EQ(track->getControlPointAtIndex(0), engine::Vec2(0, 0));
        const engine::Vec2 second = track->getControlPointAtIndex(1);
        EXPECT_NEAR(second.x, sign * span / 50, kTolerance);
        EXPECT_NEAR(second.y, height * (1 - 0.96f * 0.96f), kTolerance);
        EXPECT_NEAR(track->getControlPointAtIndex(25).x, sign * span / 2, kTolerance);
        EXPECT_NEAR(track->getControlPointAtIndex(25).y, height, kTolerance);
        EXPECT_NEAR(track->getControlPointAtIndex(50).x, sign * span, kTolerance);
        EXPECT_NEAR(track->getControlPointAtIndex(50).y, 0, kTolerance);
    }
}

TEST_F(DodgeBallGame, EachBallDrawsItsHopSizeThenItsSideAndStartsBeyondThatWall) {
    start(ballDraws({{0.0f, true}, {0.5f, false}, {0.75f, true}, {0.25f, false}}));
    const struct {
        float k;
        bool right;
        float x;
    } expected[] = {{0.5f, true, -138}, {0.75f, false, kW + 138}, {0.875f, true, -138}, {0.625f, false, kW + 138}};
    for (int i = 0; i < 4; ++i) {
        layer()->generateBall(0);
        SCOPED_TRACE(i);
        DBBall* b = ball(i);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->getHopFactor(), expected[i].k);
        EXPECT_EQ(b->isTravellingRight(), expected[i].right);
        EXPECT_FLOAT_EQ(b->getPositionX(), expected[i].x);
        EXPECT_FLOAT_EQ(b->getPositionY(), kFloor);
        EXPECT_NEAR(b->getFactSize(false).height, 76, kTolerance);
        EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_FALSE(b->isCollisionEnabled());
        EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    }
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
}

TEST_F(DodgeBallGame, ABallHopsLandsWithAKickAndSquashAndIsArmedOnlyWellInsideTheWall) {
    start(sameBalls(4, {0.0f, true}));
    stage.tap(kW * 0.75f, kH / 2);
    ASSERT_EQ(ballCount(), 1);
    engine::RefPtr<DBBall> first(ball(0));
    const float restScaleX = first->getScaleX();
    const std::size_t audioBefore = stage.audio().size();

    // k = 0.5: a hop of 270 units over 0.625 s, 502 high; armed once its centre is past x = 38.
    stage.step(20);
    EXPECT_LT(first->getPositionX(), 38);
    EXPECT_FALSE(first->isCollisionEnabled());
    EXPECT_GT(first->getPositionY(), kFloor + 400);
    stage.step(10);
    EXPECT_GT(first->getPositionX(), 38);
    EXPECT_TRUE(first->isCollisionEnabled());
    EXPECT_TRUE(effectsSince(stage, audioBefore).empty());

    stage.step(8);
    EXPECT_NEAR(first->getPositionX(), -138 + 270, kTolerance);
    EXPECT_NEAR(first->getPositionY(), kFloor, kTolerance);
    EXPECT_EQ(effectsSince(stage, audioBefore), std::vector<std::string>{"gl_kick.mp3"});
    // Squashed to 1.3 x 0.7 over 0.2 s, back over the next 0.2 s, then the next hop.
    stage.step(12);
    EXPECT_NEAR(first->getScaleX(), 1.3f * restScaleX, 0.03f);
    EXPECT_NEAR(first->getScaleY(), 0.7f * restScaleX, 0.03f);
    stage.step(12);
    EXPECT_NEAR(first->getScaleX(), restScaleX, kTolerance);
    EXPECT_NEAR(first->getScaleY(), restScaleX, kTolerance);
    // The next hop has begun from where the ball landed, without a jump up at its start.
    EXPECT_GT(first->getPositionX(), -138 + 270);
    EXPECT_LT(first->getPositionY(), kFloor + (kW - 76) * 0.5f * (1 - 0.96f * 0.96f));
    stage.step(38);
    EXPECT_NEAR(first->getPositionX(), -138 + 2 * 270, kTolerance);
    EXPECT_NEAR(first->getPositionY(), kFloor, kTolerance);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 2 + 1);  // the second ball has landed once too

    // Out past the right wall it goes, and its place is free.
    int frames = 0;
    while (first->getParent() && frames < 6 * kSecond) {
        stage.step(1);
        ++frames;
    }
    ASSERT_EQ(first->getParent(), nullptr);
    EXPECT_GT(first->getPositionX() - 38, kW);
    EXPECT_FALSE(layer()->isGameover());
}

TEST_F(DodgeBallGame, BallsComeEverySixTenthsOfASecondFromTheFirstTouchOnly) {
    start(sameBalls(10, {0.0f, true}));
    stage.tap(kW * 0.75f, kH / 2);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(ballCount(), 1);
    const int64_t startedAt = stage.clock().nowMillis();
    stage.step(20);
    // A later touch only moves the figure.
    stage.tap(kW * 0.75f, kH / 2);
    EXPECT_EQ(ballCount(), 1);
    stage.step(15);
    EXPECT_EQ(ballCount(), 1);
    stage.step(1);
    EXPECT_EQ(ballCount(), 2);
    stage.step(36);
    EXPECT_EQ(ballCount(), 3);
    // The clock runs from the first touch.
    const int expected = static_cast<int>(stage.clock().nowMillis() - startedAt);
    stage.step(1);
    EXPECT_NEAR(layer()->getTimeLabel()->getDuration(), expected + 17, 1);
    EXPECT_EQ(timeText(layer()->getTimeLabel())->getString(), "00:01");
}

TEST_F(DodgeBallGame, NoNinthBallWhileEightLiveAndALeavingBallFreesAPlace) {
    start(sameBalls(12, {0.0f, true}));
    for (int i = 0; i < 11; ++i) layer()->generateBall(0);
    EXPECT_EQ(ballCount(), DodgeBallGameLayer::kMaxBalls);
    // Only the eight balls made drew.
    EXPECT_EQ(engine::random::scriptRemaining(), 24u - 16u);
    ball(0)->removeFromParent();
    layer()->generateBall(0);
    EXPECT_EQ(ballCount(), 8);
    EXPECT_EQ(engine::random::scriptRemaining(), 24u - 18u);
}

TEST_F(DodgeBallGame, AHeldFingerRunsTheFigureToTheWallAndLiftingStopsIt) {
    start(sameBalls(10, {0.0f, true}));
    // The first touch, on the left half.
    stage.touchDown(0, 100, kH / 2);
    clearTheArena();
    EXPECT_TRUE(runner()->isFlippedX());
    ASSERT_NE(runner()->getActionByTag(GLSPrite::kMovementTag), nullptr);
    stage.step(10);
    // 1200 units a second.
    EXPECT_NEAR(runner()->getPositionX(), kW / 2 - 200, 0.5f);
    stage.step(30);
    EXPECT_NEAR(runner()->getPositionX(), halfBox(), kTolerance);
    EXPECT_NEAR(runner()->getWorldBoundBox().getMinX(), 0, kTolerance);
    stage.touchUp(0, 100, kH / 2);
    EXPECT_EQ(runner()->getActionByTag(GLSPrite::kMovementTag), nullptr);

    // On the side it already stands at: a move of no length.
    stage.touchDown(1, 10, kH / 2);
    stage.step(5);
    EXPECT_NEAR(runner()->getPositionX(), halfBox(), kTolerance);
    stage.touchUp(1, 10, kH / 2);

    // The middle counts as the right half; lifting halfway stops the figure there.
    stage.touchDown(2, kW / 2, kH / 2);
    EXPECT_FALSE(runner()->isFlippedX());
    stage.step(15);
    stage.touchUp(2, kW / 2, kH / 2);
    const float stoppedAt = runner()->getPositionX();
    EXPECT_NEAR(stoppedAt, halfBox() + 300, 0.5f);
    stage.step(10);
    EXPECT_FLOAT_EQ(runner()->getPositionX(), stoppedAt);
    stage.touchDown(3, kW - 1, kH / 2);
    stage.step(60);
    EXPECT_NEAR(runner()->getPositionX(), kW - halfBox(), kTolerance);
    EXPECT_NEAR(runner()->getWorldBoundBox().getMaxX(), kW, kTolerance);
    stage.touchUp(3, kW - 1, kH / 2);
    EXPECT_FALSE(layer()->isGameover());
    EXPECT_NEAR(runner()->getScale(), runner()->getRestingScale(), 1e-6);
}

TEST_F(DodgeBallGame, WithTwoFingersTheLaterDecidesAndLiftingEitherStops) {
    start(sameBalls(10, {0.0f, true}));
    stage.touchDown(0, 100, kH / 2);
    clearTheArena();
    stage.step(5);
    const float afterLeft = runner()->getPositionX();
    EXPECT_LT(afterLeft, kW / 2);
    stage.touchDown(1, kW - 100, kH / 2);
    EXPECT_FALSE(runner()->isFlippedX());
    stage.step(5);
    EXPECT_NEAR(runner()->getPositionX(), afterLeft + 100, 0.5f);
    // The earlier finger lifts: the figure stops although the other is still down.
    stage.touchUp(0, 100, kH / 2);
    const float stoppedAt = runner()->getPositionX();
    stage.step(10);
    EXPECT_FLOAT_EQ(runner()->getPositionX(), stoppedAt);
    stage.touchUp(1, kW - 100, kH / 2);
    stage.step(5);
    EXPECT_FLOAT_EQ(runner()->getPositionX(), stoppedAt);
}

TEST_F(DodgeBallGame, ABallNotYetWellInsideTheWallNeverHitsEvenWhereTheBoxesOverlap) {
    start(sameBalls(4, {0.0f, true}));
    stage.tap(kW * 0.75f, kH / 2);
    DBBall* first = ball(0);
    first->stopAllActions();
    runner()->setPosition(engine::Vec2(halfBox(), kFloor));
    first->setPosition(engine::Vec2(20, kFloor));
    ASSERT_TRUE(runner()->getWorldBoundBox().intersectsRect(first->getWorldBoundBox()));
    stage.step(30);
    EXPECT_FALSE(first->isCollisionEnabled());
    EXPECT_FALSE(layer()->isGameover());

    // Past x = 38 it is armed in that frame and hits in the next.
    first->setPosition(engine::Vec2(40, kFloor));
    stage.step(1);
    EXPECT_TRUE(first->isCollisionEnabled());
    EXPECT_FALSE(layer()->isGameover());
    stage.step(1);
    EXPECT_TRUE(layer()->isGameover());
    EXPECT_TRUE(runner()->getDead());
}

TEST_F(DodgeBallGame, AHitEndsTheGameOnceWithTheTimeAsResultAndTheGameOverScreenASecondLater) {
    start(sameBalls(4, {0.0f, true}));
    stage.tap(kW * 0.75f, kH / 2);
    // Two balls on the figure, armed in the first frame, hitting in the same second frame.
    layer()->generateBall(0);
    ASSERT_EQ(ballCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ball(i)->stopAllActions();
        ball(i)->setPosition(engine::Vec2(kW / 2, kFloor));
    }
    const std::size_t audioBefore = stage.audio().size();
    const int switchesBefore = countJavaCalls(stage, "setMultTouchEnabled");
    stage.step(1);
    ASSERT_FALSE(layer()->isGameover());
    stage.step(1);
    ASSERT_TRUE(layer()->isGameover());
    EXPECT_EQ(effectsSince(stage, audioBefore), std::vector<std::string>{"gl_hit.mp3"});
    EXPECT_TRUE(runner()->getDead());
    EXPECT_EQ(runner()->getActionByTag(GLSPrite::kMovementTag), nullptr);
    // Two frames since the first touch.
    const int duration = layer()->getTimeLabel()->getDuration();
    EXPECT_NEAR(duration, 2 * 1000 / 60, 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastTime, Util::getInstance()->turnToTimeFormat(duration, true));
    EXPECT_EQ(GlobalData::getInstance()->m_lastTime, "00:00:03");

    // The clock has stopped; touches are refused; the balls hop on until the switch.
    stage.step(30);
    EXPECT_EQ(layer()->getTimeLabel()->getDuration(), duration);
    const float x = runner()->getPositionX();
    stage.touchDown(0, 100, kH / 2);
    stage.step(5);
    EXPECT_FLOAT_EQ(runner()->getPositionX(), x);
    stage.touchUp(0, 100, kH / 2);
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);

    stage.step(32);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
    EXPECT_NE(stage.find<GameOverLayer>(), nullptr);
    EXPECT_EQ(countJavaCalls(stage, "setMultTouchEnabled"), switchesBefore + 1);
    stage.step(90);
    EXPECT_EQ(countJavaCalls(stage, "setMultTouchEnabled"), switchesBefore + 1);
}

TEST_F(DodgeBallGame, AStoppedGameStaysStoppedThroughAPauseAndResumeAndPausedTimeIsNotCounted) {
    start(sameBalls(6, {0.0f, true}));
    stage.tap(kW * 0.75f, kH / 2);
    stage.step(kSecond);
    GameLayerBase::pauseGame();
    ASSERT_NE(stage.find<PauseLayer>(), nullptr);
    stage.step(2 * kSecond);
    EXPECT_EQ(ballCount(), 2);
    {
        engine::RefPtr<PauseLayer> pause(stage.find<PauseLayer>());
        pause->resumeGame();
        pause->removeFromParent();
    }
    stage.step(kSecond / 2);
    EXPECT_NEAR(layer()->getTimeLabel()->getDuration(), 1500, 20);

    // The end, then a pause and a resume within the second before the game-over screen.
    DBBall* first = ball(0);
    first->stopAllActions();
    first->setPosition(runner()->getPosition());
    stage.step(1);
    ASSERT_TRUE(layer()->isGameover());
    const std::string result = GlobalData::getInstance()->m_lastTime;
    GameLayerBase::pauseGame();
    stage.step(10);
    {
        engine::RefPtr<PauseLayer> pause(stage.find<PauseLayer>());
        ASSERT_NE(pause.get(), nullptr);
        pause->resumeGame();
        pause->removeFromParent();
    }
    const float x = runner()->getPositionX();
    stage.touchDown(0, 100, kH / 2);
    stage.step(10);
    stage.touchUp(0, 100, kH / 2);
    EXPECT_FLOAT_EQ(runner()->getPositionX(), x);
    EXPECT_TRUE(runner()->getDead());
    EXPECT_EQ(countEffects(stage, "gl_hit.mp3"), 1);
    EXPECT_EQ(GlobalData::getInstance()->m_lastTime, result);
    stage.step(kSecond);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}
