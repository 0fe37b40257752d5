// The spin game's rules on a 1080 x 1920 window: the circles from their scripted draws, the runner's run
// and flight, the capture, the circle left behind placed on top, the camera and the three ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpinTestSupport.h"
#include "scene/GuideNode.h"

using namespace spintest;

namespace {

// Plays the spin game frame by frame on a scripted stage and checks positions, angles and scene
// state. A test scripts the random draws, calls start, which also runs one frame, then drives the
// game with tap, runTo or a directly placed runner before stepping and measuring. Layer, circles
// and runner are looked up afresh through the fixture's static helpers, so nothing can be read
// before start. Expected values come from the same few numbers throughout: rim speed 300, flight
// speed 500, 60 frames a second and a reach of radius + 60.
float degrees(float radians) { return radians * 180 / kPi; }

TEST_F(SpinGame, TenCirclesHangFromTheirDrawsWithTheRunnerOnTopOfTheLowest) {
    // Circle 0: radius 250 at the left margin; circle 1: 100 clear of it, radius 300 at the right margin.
    std::vector<CircleDraw> circles(10);
    // Radius is 200 + 200 x 0.25 = 250, and x = 0 puts the centre at the left limit, 250 + 120 =
    // 370.
    circles[0] = {.decoration = 0.25, .radius = 0.25, .x = 0};
    // Gap 100 + 500 x 0 = 100 and radius 200 + 200 x 0.5 = 300. The x draw stays just under 1, so
    // the centre ends a hair short of 660 and is compared with a tolerance.
    circles[1] = {.gap = 0, .radius = 0.5, .x = 0.999999};
    start(draws(circles));

    EXPECT_FLOAT_EQ(circle(0)->getRadius(), 250);
    EXPECT_FLOAT_EQ(circle(0)->getPosition().x, 250 + 120);
    EXPECT_FLOAT_EQ(circle(0)->getPosition().y, kFirstBottom + 250);
    EXPECT_FLOAT_EQ(circle(0)->getScale() * circle(0)->getContentSize().height, 500);
    EXPECT_FLOAT_EQ(circle(0)->getWVelocity(), 300.0f / 250);
    EXPECT_FLOAT_EQ(circle(1)->getRadius(), 300);
    EXPECT_NEAR(circle(1)->getPosition().x, kW - 300 - 120, 0.01);
    EXPECT_FLOAT_EQ(circle(1)->getPosition().y, kFirstBottom + 250 + 250 + 100 + 300);
    for (int i = 2; i < SPCircleGroup::kCircleCount; ++i) {
        const float below = circle(i - 1)->getPosition().y + circle(i - 1)->getRadius();
        // The remaining circles keep the default gap draw of 0.5, which gives 100 + 250 = 350 from
        // rim to rim.
        EXPECT_FLOAT_EQ(circle(i)->getPosition().y - circle(i)->getRadius() - below, 350) << i;
    }
    EXPECT_EQ(group()->getLastCircle(), circle(9));

    // The decoration drawn at a quarter turn stands upright on top of the picture.
    const engine::Node* decoration = circle(0)->getChildren().front();
    const engine::Size picture = circle(0)->getContentSize();
    EXPECT_NEAR(decoration->getPosition().x, picture.height / 2, 1e-3);
    EXPECT_NEAR(decoration->getPosition().y, picture.width / 2 + picture.height / 2, 1e-3);
    EXPECT_NEAR(decoration->getRotation(), 0, 1e-3);

    // The runner on top of circle 0, 60 outside its rim, at the camera line, upside down by the kit's rule.
    EXPECT_EQ(layer()->getCurCircle(), circle(0));
    EXPECT_FALSE(runner()->getJumping());
    EXPECT_NEAR(runner()->getWorldPosition().distance(circle(0)->getWorldPosition()), 250 + kOffset, 0.01);
    // start has already run one frame, so the runner is slightly past the top: 1.5 x 300 / 250 /
    // 60 = 0.03 radians clockwise.
    EXPECT_NEAR(angleOn(circle(0)), kPi / 2 - 1.5f * 300 / 250 / 60, 1e-3);
    // The base is shifted so that the top of the run, 384 + 500 + 60 = 944, lands on the camera
    // line at 768, giving -176.
    EXPECT_FLOAT_EQ(baseY(), kCameraLine - (kFirstBottom + 2 * 250 + kOffset));
    // Node rotation is in degrees and grows clockwise while the angle grows anticlockwise, hence
    // the minus sign. At the very top, 90 degrees gives -180.
    EXPECT_NEAR(runner()->getRotation(), -degrees(angleOn(circle(0))) - 90, 1e-2);
    EXPECT_FLOAT_EQ(runner()->getContentSize().height * runner()->getScaleY(), 120);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(layer()->getNewScoreNode(), nullptr);
}

TEST_F(SpinGame, CirclesTurnClockwiseAndTheRunnerGoesRoundOneAndAHalfTimesAsFast) {
    start();
    const float rotation = circle(0)->getRotation();
    const float angle = angleOn(circle(0));
    stage.runFor(0.5f);
    // Rim speed 300 on radius 200: 1.5 rad/s for the circle, 2.25 for the runner, both clockwise.
    EXPECT_NEAR(circle(0)->getRotation() - rotation, degrees(0.75f), 0.01);
    // The remainder folds the difference into -π to π, so the jump of atan2 at ±π cannot spoil it.
    // Half a second at 2.25 rad/s is 1.125.
    EXPECT_NEAR(std::remainder(angle - angleOn(circle(0)), 2 * kPi), 1.125f, 1e-3);
    EXPECT_NEAR(runner()->getWorldPosition().distance(circle(0)->getWorldPosition()), 260, 0.01);
}

TEST_F(SpinGame, TheFirstTapFliesRightFromTheTopAndPutsTheCircleOnTop) {
    start();
    // Clockwise travel leaves along the tangent, a quarter turn behind the runner's angle about
    // the centre. It must be read before the tap, which moves circle 0 away.
    const float direction = angleOn(circle(0)) - kPi / 2;
    const float topY = circle(9)->getPosition().y + circle(9)->getRadius();
    const engine::Vec2 from = runner()->getPosition();
    tap();
    EXPECT_TRUE(runner()->getJumping());
    // One frame at 2.25 rad/s has turned the runner by 0.0375, just inside this tolerance.
    EXPECT_NEAR(direction, 0, 0.04);
    EXPECT_NEAR(runner()->getRotation(), -degrees(direction), 1e-3);
    // Placed 350 clear above the highest circle.
    EXPECT_EQ(group()->getLastCircle(), circle(0));
    EXPECT_FLOAT_EQ(circle(0)->getPosition().y, topY + 350 + 200);
    // Twelve frames are 0.2 s, so a flight at 500 a second covers 100.
    stage.step(12);
    const engine::Vec2 moved = runner()->getPosition() - from;
    EXPECT_NEAR(moved.x, 100 * std::cos(direction), 0.05);
    EXPECT_NEAR(moved.y, 100 * std::sin(direction), 0.05);
    EXPECT_TRUE(runner()->getJumping());
}

TEST_F(SpinGame, ACircleCatchesTheRunnerWithinItsRadiusPlus60AtTheAngleItCameFrom) {
    start();
    const float direction = angleOn(circle(0)) - kPi / 2;
    tap();
    // 280 left of circle 1's centre, flying right at 500 a second: 8.33 nearer every frame.
    const engine::Vec2 centre = circle(1)->getPosition();
    const engine::Vec2 step(500.0f / 60 * std::cos(direction), 500.0f / 60 * std::sin(direction));
    engine::Vec2 expected = centre + engine::Vec2(-280, 0);
    // Setting the position keeps the flight going: only the place changes, and the direction and
    // speed of the tap still apply.
    runner()->setPosition(expected);
    int frames = 0;
    // The limit of ten frames makes a missed catch fail at the assertion below instead of looping
    // for ever.
    while (runner()->getJumping() && frames < 10) {
        expected = expected + step;
        stage.step(1);
        ++frames;
        if (runner()->getJumping()) {
            EXPECT_GT(expected.distance(centre), 260) << frames;
        }
    }
    ASSERT_FALSE(runner()->getJumping());
    EXPECT_LE(expected.distance(centre), 260);
    // The distance goes 280, about 271.7, 263.3 and then 255, so the third frame is the first one
    // within 260.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(layer()->getCurCircle(), circle(1));
    const engine::Vec2 caught = runner()->getPosition() - centre;
    EXPECT_NEAR(caught.length(), 260, 0.01);
    const engine::Vec2 came = expected - centre;
    // The catch moves the runner out from about 255 to 260 along the same ray, so the distance
    // changes but the angle does not.
    EXPECT_NEAR(std::atan2(caught.y, caught.x), std::atan2(came.y, came.x), 1e-3);
    // Running round it now, clockwise.
    stage.step(1);
    EXPECT_FALSE(runner()->getJumping());
    EXPECT_NEAR((runner()->getPosition() - centre).length(), 260, 0.01);

    // Held in the air beside circle 2: caught at radius + 60 exactly, not half a point further.
    SPCircleSprite* next = circle(2);
    // The miss comes first and the catch last, because the check after the loop needs the runner
    // to end on this circle.
    for (const float distance : {260.5f, 260.0f}) {
        // A line action at speed 0 puts the runner back in flight without moving it, so the step
        // tests exactly the distance set here.
        runner()->runLineAction(0, 0);
        runner()->setPosition(next->getPosition() + engine::Vec2(-distance, 0));
        stage.step(1);
        EXPECT_EQ(runner()->getJumping(), distance > 260) << distance;
    }
    EXPECT_EQ(layer()->getCurCircle(), next);
}

TEST_F(SpinGame, WhenTwoCirclesAreInReachTheLaterInOrderKeepsTheRunner) {
    start();
    tap();
    const engine::Vec2 centre = circle(1)->getPosition();
    // The two circles now overlap, and the runner placed below is about 200 from one centre and
    // 190 from the other, inside both reaches of 260.
    circle(2)->setPosition(centre + engine::Vec2(-10, 0));
    runner()->setPosition(centre + engine::Vec2(-200, 0));
    stage.step(1);
    EXPECT_FALSE(runner()->getJumping());
    EXPECT_EQ(layer()->getCurCircle(), circle(2));
    EXPECT_NEAR(runner()->getPosition().distance(circle(2)->getPosition()), 260, 0.01);
}

TEST_F(SpinGame, ATapInFlightTurnsAboutTheCircleLastLeftAndPlacesItOnceMore) {
    start();
    tap();
    stage.step(10);
    const float highY = circle(0)->getPosition().y;
    // Circle 0 already stands on top of the stack, thousands of points above the runner. The angle
    // about it is therefore close to -π/2, and the new direction close to -π, almost straight
    // left.
    const float direction = angleOn(circle(0)) - kPi / 2;
    tap();
    EXPECT_TRUE(runner()->getJumping());
    EXPECT_NEAR(runner()->getRotation(), -degrees(direction), 1e-2);
    // The circle is itself the highest one, so it is placed above its own old top: 200 up to its
    // rim, 350 clear, then 200 to the new centre.
    EXPECT_FLOAT_EQ(circle(0)->getPosition().y, highY + 200 + 350 + 200);
    EXPECT_EQ(group()->getLastCircle(), circle(0));
}

TEST_F(SpinGame, TheWorldFollowsAFlightAbove40PercentAndNeverMovesBack) {
    // Every circle after the first stands at the right margin, out of the way of a flight straight up.
    std::vector<CircleDraw> circles(10, CircleDraw{.x = 0.999999});
    circles[0].x = 0.5;
    std::vector<long> script = draws(circles);
    // Each later placement takes three draws, for gap, radius and x, so these 30 cover ten
    // placements.
    script.insert(script.end(), 30, uniformDraw(0.999999));
    start(script);
    // At π the runner is on the left side at x = 280 and a tap sends it straight up. The circles
    // at x = 760 are 480 away, well beyond their reach of 260.
    runTo(kPi);
    tap();
    float lastBase = baseY();
    float lastY = runner()->getPositionY();
    for (int frame = 0; frame < 60; ++frame) {
        stage.step(1);
        ASSERT_LE(runner()->getWorldPosition().y, kCameraLine + 1e-3f) << frame;
        // Equality is allowed because the base rests until the runner has climbed about 260 to the
        // camera line, some 31 frames into the flight.
        ASSERT_LE(baseY(), lastBase) << frame;
        ASSERT_GT(runner()->getPositionY(), lastY) << frame;
        lastBase = baseY();
        lastY = runner()->getPositionY();
    }
    EXPECT_NEAR(runner()->getWorldPosition().y, kCameraLine, 1e-2);
    EXPECT_FALSE(layer()->isOver());

    // Downwards the world stays put.
    runner()->runLineAction(-kPi / 2, 500);
    stage.runFor(0.5f);
    // Compared exactly, since a descent must not shift the base at all. The runner alone drops 500
    // x 0.5 = 250 on screen.
    EXPECT_EQ(baseY(), lastBase);
    EXPECT_NEAR(runner()->getWorldPosition().y, kCameraLine - 250, 1);
}

struct Exit {
    const char* name;
    float at;  // where on circle 0 the runner is tapped off
    // Tells whether a runner of this size, centred at this window position, is completely past the
    // edge.
    bool (*off)(const engine::Vec2& position, const engine::Size& size);
};

class SpinExit : public SpinGame, public ::testing::WithParamInterface<Exit> {};

TEST_P(SpinExit, TheGameEndsOnceAtTheFirstPositionWhollyOffThatEdge) {
    const Exit& exit = GetParam();
    start();
    runTo(exit.at);
    tap();
    const engine::Size size = runner()->getFactSize(false);
    engine::Vec2 previous = runner()->getWorldPosition();
    int frames = 0;
    // 300 frames allow 2500 points of flight, more than the way to any of the three edges.
    while (!layer()->isOver() && frames < 300) {
        previous = runner()->getWorldPosition();
        stage.step(1);
        ++frames;
    }
    ASSERT_TRUE(layer()->isOver());
    EXPECT_TRUE(exit.off(runner()->getWorldPosition(), size));
    // Being off now but not one frame earlier pins the end of the game to the exact frame of
    // leaving.
    EXPECT_FALSE(exit.off(previous, size));
    // No circle is caught on any of these three flights, so the stored score is 0.
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, 0);
    stage.step(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME_OVER);
}

bool offRight(const engine::Vec2& p, const engine::Size& s) { return p.x - s.width / 2 > kW; }
bool offLeft(const engine::Vec2& p, const engine::Size& s) { return p.x + s.width / 2 < 0; }
// There is no counterpart for the top edge, since the camera holds a rising runner at 40% of the
// height.
bool offBottom(const engine::Vec2& p, const engine::Size& s) { return p.y + s.height / 2 < 0; }

// The flight direction is the angle minus π/2: π/2 gives 0 (right), -π/2 gives -π (left) and 0
// gives -π/2 (down). The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(RightLeftAndBottom, SpinExit,
                         ::testing::Values(Exit{"right", kPi / 2, offRight}, Exit{"left", -kPi / 2, offLeft},
                                           Exit{"bottom", 0, offBottom}),
                         [](const ::testing::TestParamInfo<Exit>& info) { return std::string(info.param.name); });

}  // namespace
