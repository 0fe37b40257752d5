// The spiral lap on its own: lap starts, the even shrink, the clockwise path and its rotation, the push
// outwards and the end near the centre.
#include <gtest/gtest.h>

#include <numbers>

#include "Stage.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "scene/OrbitHero/OHCircleBy.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const engine::Vec2 kCentre{510, 960};

class SpiralTest : public ::testing::Test {
protected:
    testkit::Stage stage;
    engine::RefPtr<engine::Node> node{engine::Node::create()};

    void SetUp() override { stage.launch(); }

    // The runner's spiral: 220 units out, half a turn a second, 100 units lost a lap.
    engine::RefPtr<OHCircleBy> runnerSpiral() {
        const float speed = 220 * 2 * kPi / 2;
        return engine::RefPtr<OHCircleBy>(OHCircleBy::create(kCentre, 220, -1, 2 * kPi, speed, speed, 100));
    }
    engine::Vec2 offset() const { return node->getPosition() - kCentre; }
};

}  // namespace

TEST_F(SpiralTest, ALapShrinksEvenlyClockwiseAndTurnsTheFeetToTheCentre) {
    engine::RefPtr<OHCircleBy> spiral = runnerSpiral();
    EXPECT_FLOAT_EQ(spiral->getDuration(), 2);
    node->setPosition(kCentre + engine::Vec2(0, 220));
    spiral->startWithTarget(node);
    EXPECT_FLOAT_EQ(spiral->getStartRadius(), 220);

    struct Case {
        float progress;
        engine::Vec2 offset;
        float rotation;
    };
    // Clockwise from the top: a quarter lap reaches the right, half the bottom, the whole lap the top again,
    // 100 units lower.
    const Case cases[] = {
        {0, {0, 220}, 0},
        {0.25f, {195, 0}, 90},
        {0.5f, {0, -170}, 180},
        {0.75f, {-145, 0}, 270},
        {1, {0, 120}, 360},
    };
    for (const Case& c : cases) {
        spiral->update(c.progress);
        EXPECT_NEAR(offset().x, c.offset.x, 1e-3) << c.progress;
        EXPECT_NEAR(offset().y, c.offset.y, 1e-3) << c.progress;
        EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3) << c.progress;
        EXPECT_NEAR(spiral->getCurrentRadius(), 220 - 100 * c.progress, 1e-3);
    }
}

TEST_F(SpiralTest, LapsStartOneHundredLowerUntilOneWouldStartWithinFiveOfTheEndRadius) {
    engine::RefPtr<OHCircleBy> spiral = runnerSpiral();
    int ends = 0;
    spiral->setEndFuncAndRadius([&ends] { ++ends; }, 20);
    node->setPosition(kCentre + engine::Vec2(0, 220));
    spiral->startWithTarget(node);
    spiral->update(1);
    spiral->startWithTarget(node);
    EXPECT_FLOAT_EQ(spiral->getStartRadius(), 120);
    EXPECT_EQ(ends, 0);
    spiral->update(1);
    // 20 is within 5 of the end radius.
    spiral->startWithTarget(node);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(spiral->isEnded());
    const engine::Vec2 where = node->getPosition();
    spiral->update(0.5f);
    EXPECT_EQ(node->getPosition(), where);
    // An end is reported once, however the lap starts go on.
    spiral->startWithTarget(node);
    EXPECT_EQ(ends, 1);
}

TEST_F(SpiralTest, APushMovesTheTargetOutAtOnceAndTheRestOfTheLapShrinksFromThere) {
    engine::RefPtr<OHCircleBy> spiral = runnerSpiral();
    node->setPosition(kCentre + engine::Vec2(0, 220));
    spiral->startWithTarget(node);
    spiral->update(0.25f);
    spiral->addRadius(100);
    EXPECT_FLOAT_EQ(spiral->getStartRadius(), 320);
    spiral->update(0.5f);
    EXPECT_NEAR(offset().y, -270, 1e-3);
    spiral->update(1);
    spiral->startWithTarget(node);
    EXPECT_FLOAT_EQ(spiral->getStartRadius(), 220);
}

TEST_F(SpiralTest, CounterClockwiseAndAcceleratingLapsFollowTheirSpeeds) {
    // From 1 to 3 rad/s over a whole turn: a = 2 / pi, a lap of pi seconds.
    engine::RefPtr<OHCircleBy> spiral(OHCircleBy::create(kCentre, 100, 1, 2 * kPi, 100, 300, 0));
    EXPECT_NEAR(spiral->getDuration(), kPi, 1e-5);
    node->setPosition(kCentre + engine::Vec2(100, 0));
    spiral->startWithTarget(node);
    // Half the time: 1 x pi/2 + (2 / pi) (pi/2)^2 / 2 = 3 pi / 4, upper left.
    spiral->update(0.5f);
    EXPECT_NEAR(offset().x, 100 * std::cos(3 * kPi / 4), 1e-3);
    EXPECT_NEAR(offset().y, 100 * std::sin(3 * kPi / 4), 1e-3);
    EXPECT_NEAR(node->getRotation(), -135 + 90, 1e-3);
    spiral->update(1);
    EXPECT_NEAR(offset().x, 100, 1e-3);
    EXPECT_NEAR(offset().y, 0, 1e-3);
}
