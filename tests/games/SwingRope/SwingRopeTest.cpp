// The swing rope game: ropes and their swing, the figure's hang, its flight path, catches with score and
// scroll, misses, recycling and touches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameTest.h"
#include "SwingRopeTestSupport.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Scheduler.h"
#include "engine/Random.h"
#include "scene/GuideNode.h"
#include "scene/PauseLayer.h"

using namespace swingtest;

namespace {

constexpr float kTolerance = 0.01f;

// The 50 path points of a launch from `start` at `speed` along the launch angle, written in the apex
// form of the parabola (gravity 1500), which needs a launch that is not horizontal.
std::vector<engine::Vec2> apexFormPath(engine::Vec2 start, float speed, float launchDegrees, float step) {
    const double a = radians(launchDegrees);
    const double vx = speed * std::cos(a);
    const double vy = speed * std::sin(a);
    const double h = vy * vy / 3000;
    const double xa = vx * vy / 1500;
    std::vector<engine::Vec2> points;
    for (int i = 1; i <= 50; ++i) {
        const double x = i * static_cast<double>(step);
        const double y = -(h / (xa * xa)) * (x - xa) * (x - xa) + h;
        points.emplace_back(start.x + static_cast<float>(x), start.y + static_cast<float>(y));
    }
    return points;
}

int dashCount(engine::Node* node) {
    int n = 0;
    for (engine::Node* child : node->getChildren()) n += dynamic_cast<engine::DrawNode*>(child) != nullptr;
    return n;
}

// The preview's node on the scene: the child holding the dashes.
engine::Node* pathPreview(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (child->getChildrenCount() > 0 && dashCount(child) == static_cast<int>(child->getChildrenCount())) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(SwingRopeGame, SetUpPlacesFourRopesOnTheTopLineWithTheirScriptedOffsetsMagnitudeFirst) {
    start({-40, 40, 20, -60});
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);

    const float offsets[] = {-40, 40, 20, -60};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SRSwingRope* rope = ropes()->getRope(i);
        EXPECT_FLOAT_EQ(rope->getPosition().x, kW / 2 * (static_cast<float>(i) + 0.5f));
        EXPECT_FLOAT_EQ(rope->getPosition().y, kPivotY);
        EXPECT_NEAR(rope->getStartOffset(), offsets[i], 1e-4);
        EXPECT_EQ(rope->getGoRight(), offsets[i] <= 0);
        EXPECT_NEAR(rope->getRopeSprite()->getScaleY() * rope->getRopeSprite()->getContentSize().height, kW / 4,
                    kTolerance);
        EXPECT_FLOAT_EQ(rope->getRopeSprite()->getAnchorPoint().y, 0);
        if (i == 0) continue;
        // Still at their offsets until caught.
        const engine::Vec2 end = restingEnd(offsets[i]);
        EXPECT_NEAR(rope->getRopeSprite()->getPosition().x, end.x, kTolerance);
        EXPECT_NEAR(rope->getRopeSprite()->getPosition().y, end.y, kTolerance);
        EXPECT_NEAR(rope->getRopeSprite()->getRotation(), -offsets[i], 1e-4);
        EXPECT_EQ(rope->getRopeSprite()->getNumberOfRunningActions(), 0u);
    }
    // The first rope swings from the bottom at once, before any touch, towards the right for an offset at
    // or left of the vertical.
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_GT(ropeAngle(ropes()->getRope(0)), 0);
    EXPECT_EQ(ropes()->getCurIndex(), 0);
}

TEST_F(SwingRopeGame, TheFigureHangsByItsHandsFromTheSwingingFreeEnd) {
    start({40, 40, 40, 40});
    for (int frame = 0; frame < 30; ++frame) {
        const SRSwingRope* rope = ropes()->getCurSwingRope();
        const engine::Vec2 end = freeEndInWorld(rope);
        EXPECT_NEAR(jumper()->getPosition().x, end.x, kTolerance);
        EXPECT_NEAR(jumper()->getPosition().y, end.y, kTolerance);
        EXPECT_FLOAT_EQ(jumper()->getRotation(), rope->getRopeSprite()->getRotation());
        stage.step(1);
    }
    EXPECT_FLOAT_EQ(jumper()->getAnchorPoint().x, 0.27f);
    EXPECT_FLOAT_EQ(jumper()->getAnchorPoint().y, 0.74f);
    // An offset right of the vertical swings left first.
    EXPECT_LT(ropeAngle(ropes()->getCurSwingRope()), 0);
    EXPECT_FALSE(ropes()->getCurSwingRope()->getGoRight());
}

TEST_F(SwingRopeGame, TheSwingRunsBetweenTheAmplitudesWithTheHalfSwingTimeAndTurnsGoRightAtEachEnd) {
    start({-40, 40, 40, 40});
    const SRSwingRope* rope = ropes()->getRope(0);
    // A half swing lasts 2 A R / 800 s: about 41 frames.
    const float halfSwingFrames = 2 * radians(kAmplitudeDegrees) * kRadius / 800 * 60;
    float highest = 0;
    int turnFrame = -1;
    for (int frame = 1; frame < 200 && turnFrame < 0; ++frame) {
        highest = std::max(highest, ropeAngle(rope));
        if (!rope->getGoRight()) turnFrame = frame;
        stage.step(1);
    }
    EXPECT_NEAR(highest, kAmplitudeDegrees, 0.5f);
    EXPECT_NEAR(static_cast<float>(turnFrame), halfSwingFrames, 1.5f);
    // Back through the bottom and up the left side, then right again after the other end.
    float lowest = 0;
    int backFrame = -1;
    for (int frame = 1; frame < 300 && backFrame < 0; ++frame) {
        lowest = std::min(lowest, ropeAngle(rope));
        if (rope->getGoRight()) backFrame = frame;
        stage.step(1);
    }
    EXPECT_NEAR(lowest, -kAmplitudeDegrees, 0.5f);
    EXPECT_NEAR(static_cast<float>(backFrame), 2 * halfSwingFrames, 2.0f);
}

TEST_F(SwingRopeGame, SpeedAtAnAngleRisesFromTheBottomSpeedAndGoesOnPastTheAmplitude) {
    start({0, 59.4f, 70, -80});
    EXPECT_FLOAT_EQ(ropes()->getRope(0)->getVelocity(), 800);
    struct Case {
        int rope;
        float expected;
    };
    const Case cases[] = {
        {0, 800.0f * std::sqrt(1 + ropeAngle(ropes()->getRope(0)) / kAmplitudeDegrees)},
        {1, 800.0f * std::sqrt(2.0f)},
        {2, 800.0f * std::sqrt(1 + 70 / kAmplitudeDegrees)},
        {3, 800.0f * std::sqrt(1 + 80 / kAmplitudeDegrees)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rope);
        const SRSwingRope* rope = ropes()->getRope(c.rope);
        EXPECT_NEAR(rope->computeVelocity(), c.expected, 0.5f);
        // The stored velocity is another value and stays 800.
        EXPECT_FLOAT_EQ(rope->getVelocity(), 800);
    }
    EXPECT_GT(ropes()->getRope(2)->computeVelocity(), 1131.4f);
}

TEST_F(SwingRopeGame, ALevelLaunchFollowsTheSlopeFormOfThePath) {
    // Before the first frame the first rope hangs straight down: the launch is level, and the apex form
    // would divide by zero.
    build({0, 0, 0, 0});
    ASSERT_FLOAT_EQ(jumper()->getRotation(), 0);
    const engine::Vec2 start = jumper()->getPosition();
    EXPECT_NEAR(start.x, kW / 4, kTolerance);
    EXPECT_NEAR(start.y, kPivotY - kRadius, kTolerance);

    engine::PointArray* path = jumper()->getPointArray();
    ASSERT_EQ(path->count(), 50u);
    const float step = (1.2f * kW - start.x) / 50;
    for (int i = 1; i <= 50; ++i) {
        const engine::Vec2 point = path->getControlPointAtIndex(i - 1);
        const float x = static_cast<float>(i) * step;
        EXPECT_NEAR(point.x, start.x + x, kTolerance);
        EXPECT_NEAR(point.y, start.y - 750 * x * x / (800 * 800), kTolerance);
        ASSERT_TRUE(std::isfinite(point.y));
    }
    EXPECT_NEAR(path->getControlPointAtIndex(49).x, 1.2f * kW, kTolerance);
}

TEST_F(SwingRopeGame, ARisingLaunchFollowsTheApexFormWithTheRopeSpeedAndAStepToOnePointTwoWidths) {
    start({-40, 40, 40, 40});
    stepToSwing(15, true);
    const float launch = ropeAngle(ropes()->getCurSwingRope());
    const engine::Vec2 start = jumper()->getPosition();
    const float speed = 800 * std::sqrt(1 + launch / kAmplitudeDegrees);
    const std::vector<engine::Vec2> expected = apexFormPath(start, speed, launch, (1.2f * kW - start.x) / 50);

    engine::PointArray* path = jumper()->getPointArray();
    ASSERT_EQ(path->count(), 50u);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(path->getControlPointAtIndex(i).x, expected[static_cast<std::size_t>(i)].x, 0.05f);
        EXPECT_NEAR(path->getControlPointAtIndex(i).y, expected[static_cast<std::size_t>(i)].y, 0.05f);
    }
}

TEST_F(SwingRopeGame, APathWhileTheRopeMovesLeftRunsTheSameDistanceToTheLeft) {
    start({-40, 40, 40, 40});
    stepToSwing(30, false);
    const engine::Vec2 start = jumper()->getPosition();
    const float launch = ropeAngle(ropes()->getCurSwingRope());
    const float speed = 800 * std::sqrt(1 + launch / kAmplitudeDegrees);
    const float vx = speed * std::cos(radians(launch));
    const float vy = speed * std::sin(radians(launch));
    const float step = -(1.2f * kW - start.x) / 50;

    engine::PointArray* path = jumper()->getPointArray();
    for (int i : {1, 10, 25, 50}) {
        const float x = static_cast<float>(i) * step;
        EXPECT_NEAR(path->getControlPointAtIndex(i - 1).x, start.x + x, 0.05f);
        EXPECT_NEAR(path->getControlPointAtIndex(i - 1).y, start.y + x * vy / vx - 750 * x * x / (vx * vx), 0.05f);
    }
}

TEST_F(SwingRopeGame, ACatchAtAKnownPhaseScoresHangsOnAndScrollsHalfAScreen) {
    // Rope 0 swings right first; rope 1 rests 40 degrees right; the recycled rope 0 comes back at -20.
    start({-40, 40, 40, 40, -20});
    // Launches between about 30 and 36 degrees on the way right reach that end.
    stepToSwing(31, true);
    const float launch = ropeAngle(ropes()->getCurSwingRope());
    ASSERT_LT(launch, 34);

    stage.tap(kW / 2, kH / 2);
    EXPECT_TRUE(jumper()->isJumping());
    EXPECT_FALSE(layer()->getTouchEnabled());
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 1);

    int frames = 0;
    while (score() == 0 && !layer()->isGameEnded() && frames < 60) {
        stage.step(1);
        ++frames;
    }
    ASSERT_EQ(score(), 1) << "no catch after " << frames << " frames";
    EXPECT_FALSE(layer()->isGameEnded());
    EXPECT_LT(frames, 60);
    EXPECT_FALSE(jumper()->isJumping());
    EXPECT_EQ(jumper()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ropes()->getCurIndex(), 1);
    EXPECT_EQ(countEffects(stage, "gl_score.mp3"), 1);
    // The hands were within the window of the caught end.
    const engine::Vec2 end = freeEndInWorld(ropes()->getCurSwingRope());
    EXPECT_LE(std::fabs(jumper()->getPosition().x - end.x), 50);

    // From the next frame on the figure hangs on the caught rope, which goes to the bottom and swings.
    stage.step(1);
    EXPECT_NEAR(jumper()->getPosition().x, freeEndInWorld(ropes()->getCurSwingRope()).x, kTolerance);
    EXPECT_NEAR(jumper()->getPosition().y, freeEndInWorld(ropes()->getCurSwingRope()).y, kTolerance);
    EXPECT_LT(ropeAngle(ropes()->getCurSwingRope()), 40);

    // 0.5 s wait, then the ring moves half a screen left over 1 s; touch comes back at its end.
    stage.step(29);
    EXPECT_NEAR(ropes()->getPosition().x, 0, kTolerance);
    stage.step(59);
    EXPECT_LT(ropes()->getPosition().x, 0);
    EXPECT_FALSE(layer()->getTouchEnabled());
    stage.step(1);
    EXPECT_NEAR(ropes()->getPosition().x, -kW / 2, kTolerance);
    EXPECT_TRUE(layer()->getTouchEnabled());

    // The rope left behind went to the far end with a fresh offset; the others stayed.
    const SRSwingRope* recycled = ropes()->getRope(0);
    EXPECT_NEAR(freeEndInWorld(recycled).x - restingEnd(-20).x, 7 * kW / 4, kTolerance);
    EXPECT_NEAR(recycled->getStartOffset(), -20, 1e-4);
    EXPECT_TRUE(recycled->getGoRight());
    EXPECT_EQ(recycled->getRopeSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(ropes()->getRope(2)->convertToWorldSpace(engine::Vec2::ZERO).x, 3 * kW / 4, kTolerance);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    EXPECT_EQ(ropes()->getNextSwingRope(), ropes()->getRope(2));
    EXPECT_EQ(ropes()->getNextNextSwingRope(), ropes()->getRope(3));
}

TEST_F(SwingRopeGame, ACaughtRopeWithoutOffsetStartsItsSwingAtOnce) {
    start({-40, 0, 40, 40, 40});
    EXPECT_TRUE(ropes()->getRope(1)->getGoRight());
    EXPECT_FLOAT_EQ(ropes()->getRope(1)->computeVelocity(), 800);
    // Launches between about 19 and 26 degrees reach a rope hanging straight down.
    stepToSwing(21, true);
    ASSERT_GT(tapAndFly(), 0);
    ASSERT_EQ(score(), 1);

    const SRSwingRope* caught = ropes()->getCurSwingRope();
    EXPECT_EQ(caught->getRopeSprite()->getNumberOfRunningActions(), 1u);
    stage.step(1);
    // Straight into the swing: off the bottom to the right by one frame of a swing at 800 units/s.
    const float oneFrame = 800.0f / kRadius / 60 * 180 / std::numbers::pi_v<float>;
    EXPECT_GT(ropeAngle(caught), 0.5f * oneFrame);
    EXPECT_LT(ropeAngle(caught), 1.5f * oneFrame);
    for (int frame = 0; frame < 120; ++frame) {
        const engine::Vec2 end = caught->getRopeSprite()->getPosition();
        ASSERT_TRUE(std::isfinite(end.x) && std::isfinite(end.y));
        ASSERT_NEAR(std::hypot(end.x, end.y), kRadius, 0.05f);
        stage.step(1);
    }
}

// Each caught rope first goes to the bottom from its resting offset, moving the way it keeps in its first
// swing; a rope hanging past the amplitude starts faster than the top speed of a swing.
TEST_F(SwingRopeGame, GoingToTheBottomFromTheOffsetContinuesIntoTheFirstSwingTheSameWay) {
    struct Case {
        float offset;
    };
    const Case cases[] = {{70}, {-30}, {10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        start({40, c.offset, 40, 40});
        SRSwingRope* rope = ropes()->getRope(1);
        const float w1 = 800 / kRadius;
        const float theta = radians(std::fabs(c.offset));
        const float w0 = w1 * std::sqrt(1 + theta / radians(kAmplitudeDegrees));
        // Constant angular deceleration from w0 to w1 over the angle.
        const float seconds = 2 * theta / (w0 + w1);
        rope->gobottomAndStartSwing();
        const bool right = c.offset < 0;
        float previous = ropeAngle(rope);
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            stage.step(1);
            EXPECT_EQ(rope->getGoRight(), right);
            EXPECT_EQ(ropeAngle(rope) > previous, right);
            previous = ropeAngle(rope);
        }
        EXPECT_LT(std::fabs(ropeAngle(rope)), 3);
        stage.step(3);
        // Past the bottom, on the other side, still the same way.
        EXPECT_EQ(ropeAngle(rope) > 0, right);
        EXPECT_EQ(rope->getGoRight(), right);
    }
}

// A path that meets nothing: the figure either leaves the play area or flies out its one second.
TEST_F(SwingRopeGame, MissesEndTheGameByLeavingTheAreaOrWhenTheArcEnds) {
    struct Case {
        const char* name;
        float phase;
        bool right;
        bool byArcEnd;
    };
    const Case cases[] = {
        {"tap while the rope swings back left", 40, false, false},
        {"tap high on the way right: over the next rope", 49, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({-40, 40, 40, 40});
        stepToSwing(c.phase, c.right);
        const int frames = tapAndFly();
        EXPECT_EQ(score(), 0);
        EXPECT_TRUE(layer()->isGameEnded());
        if (c.byArcEnd) {
            EXPECT_EQ(frames, 60);
        } else {
            EXPECT_GT(frames, 0);
            EXPECT_LT(frames, 60);
            EXPECT_LT(jumper()->getPosition().x + jumper()->getContentSize().width, 0);
        }
        EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
        EXPECT_EQ(jumper()->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(jumper()));
        EXPECT_FALSE(layer()->getTouchEnabled());
        // The game over happens once: a tap is refused and the figure stays where it stopped.
        const engine::Vec2 where = jumper()->getPosition();
        stage.tap(kW / 2, kH / 2);
        EXPECT_FALSE(jumper()->isJumping() && jumper()->getNumberOfRunningActions() > 0);
        EXPECT_EQ(jumper()->getPosition(), where);
        const int round = static_cast<int>(&c - cases) + 1;
        EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), round);
        // The switch to the game-over screen comes with the next frames.
        stage.step(2);
        EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
        EXPECT_EQ(SwingRopeGameLayer::shareSwingRopeGameLayer(), nullptr);
        EXPECT_EQ(countEffects(stage, "gl_crash.mp3"), round);
    }
}

TEST_F(SwingRopeGame, ThePathOverTheRopeTwoPlacesAheadNeverCatchesIt) {
    // Rope 2 hangs far out to the left, its end right in the arc of a launch at about 49 degrees, which
    // passes above rope 1's end.
    start({-40, 40, -80, 40});
    stepToSwing(48.5f, true);
    ASSERT_LT(ropeAngle(ropes()->getCurSwingRope()), 52);
    const engine::Vec2 farEnd = freeEndInWorld(ropes()->getRope(2));
    stage.tap(kW / 2, kH / 2);
    bool passedFarEnd = false;
    for (int frame = 0; frame < 60 && !layer()->isGameEnded(); ++frame) {
        stage.step(1);
        const engine::Vec2 p = jumper()->getPosition();
        const float rise = p.y - farEnd.y;
        passedFarEnd = passedFarEnd || (rise >= -20 && rise <= 40 && std::fabs(p.x - farEnd.x) < 50);
    }
    EXPECT_TRUE(passedFarEnd);
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(layer()->isGameEnded());
}

TEST_F(SwingRopeGame, TheFlightDrawsADashedPreviewOfTwentyFiveDashesForHalfASecond) {
    start({-40, 40, 40, 40});
    stepToSwing(15, true);
    stage.tap(kW / 2, kH / 2);
    engine::Node* preview = pathPreview(stage.scene());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(dashCount(preview), 25);
    stage.step(29);
    EXPECT_NE(pathPreview(stage.scene()), nullptr);
    stage.step(1);
    EXPECT_EQ(pathPreview(stage.scene()), nullptr);
}

TEST_F(SwingRopeGame, TapsInFlightOrWhileTheRopesScrollDoNothing) {
    start({-40, 40, 40, 40, 40});
    stepToSwing(31, true);
    stage.tap(kW / 2, kH / 2);
    stage.step(5);
    const engine::Vec2 inFlight = jumper()->getPosition();
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 1);
    EXPECT_EQ(jumper()->getPosition(), inFlight);

    int frames = 5;
    while (score() == 0 && frames < 60) {
        stage.step(1);
        ++frames;
    }
    ASSERT_EQ(score(), 1);
    // The ropes are scrolling: no jump until the scroll is over.
    stage.step(30);
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 1);
    EXPECT_FALSE(jumper()->isJumping());
    stage.step(61);
    stage.tap(kW / 2, kH / 2);
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 2);
    EXPECT_TRUE(jumper()->isJumping());
}

TEST_F(SwingRopeGame, PauseFreezesTheSwingAndResumeBringsTheTouchBack) {
    start({-40, 40, 40, 40});
    stage.step(5);
    const float angle = ropeAngle(ropes()->getCurSwingRope());
    GameLayerBase::pauseGame();
    stage.step(20);
    EXPECT_FLOAT_EQ(ropeAngle(ropes()->getCurSwingRope()), angle);
    stage.tap(kW / 2, kH / 2);
    EXPECT_FALSE(jumper()->isJumping());

    PauseLayer* pause = stage.find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    pause->removeFromParent();
    PauseLayer::resumeGame();
    stage.step(1);
    EXPECT_NE(ropeAngle(ropes()->getCurSwingRope()), angle);
    stage.tap(kW / 2, kH / 2);
    EXPECT_TRUE(jumper()->isJumping());
}

TEST_F(SwingRopeGame, TheBackKeyPausesTheGame) {
    start({-40, 40, 40, 40});
    stage.step(5);
    stage.back();
    EXPECT_FALSE(layer()->isRunning());
}

TEST_F(SwingRopeGame, ALaterScriptedRunRepeatsTheSameGame) {
    struct Outcome {
        int score = 0;
        int frames = 0;
        engine::Vec2 jumper;
        float ropeX = 0;
    };
    auto play = [this] {
        start({-40, 40, 40, 40, 40, 40});
        Outcome outcome;
        stepToSwing(31, true);
        outcome.frames += tapAndFly();
        stage.step(91);
        stepToSwing(31, true);
        outcome.frames += tapAndFly();
        stage.step(91);
        stepToSwing(30, false);
        outcome.frames += tapAndFly();
        outcome.score = score();
        outcome.jumper = jumper()->getPosition();
        outcome.ropeX = ropes()->getPosition().x;
        return outcome;
    };
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.jumper, second.jumper);
    EXPECT_EQ(first.ropeX, second.ropeX);
    EXPECT_TRUE(layer()->isGameEnded());
}

TEST_F(SwingRopeGame, AfterTheFallPausesResumesAndATapChangeNothingAndOneGameOverScreenComes) {
    start({-40, 40, -80, 40});
    stepToSwing(48.5f, true);
    stage.tap(kW / 2, kH / 2);
    for (int frame = 0; frame < 120 && !layer()->isGameEnded(); ++frame) stage.step(1);
    ASSERT_TRUE(layer()->isGameEnded());
    gametest::expectEndStaysStopped(stage, [this] { return score(); });
}
