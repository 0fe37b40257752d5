// The track kit: lap timing on both lanes, lane changes counted in frames (also across the end of a lap),
// segment entries once per lap, facing along the track, the segment lookup and the runner's crash fall.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../../core/CoreTestSupport.h"
#include "Stage.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "scene/CrashCar/CCCarSprite.h"
#include "scene/CrashCar/CircleInfo.h"
#include "scene/CrashCar/TrackAction.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const engine::Vec2 kCentre(540, 960);
constexpr float kInner = 352;
constexpr float kOuter = 470;
constexpr float kSpeed = 900;

class TrackKit : public ::testing::Test {
protected:
    testkit::Stage stage;
    engine::Scene* scene = nullptr;
    // Frames stepped since the scene came on stage.
    int frame = 0;

    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            stage.step(1);
            ++frame;
        }
    }

    static CarInfo track() { return CarInfo(kInner, kOuter, 100, kCentre, kSpeed, 0.05f); }

    // A runner on the outer lane at that angle, on stage.
    CCCarSprite* runnerAt(CCCarSprite::CarType type, float angle) {
        CCCarSprite* car = CCCarSprite::create(type, track());
        car->setPosition(kCentre + engine::Vec2(std::cos(angle), std::sin(angle)) * kOuter);
        scene->addChild(car);
        return car;
    }

    // A lap of two half circles from the top of the outer lane, counting the entries of each half.
    struct CountedLap {
        engine::RefPtr<engine::Node> node{engine::Node::create()};
        engine::RefPtr<TrackAction> action;
        std::vector<int> entries[2];
    };
    void runCountedLap(CountedLap& lap, int flip) {
        lap.node->setPosition(kCentre + engine::Vec2(0, kOuter));
        scene->addChild(lap.node);
        auto counter = [this, &lap](int half) {
            return [this, &lap, half](engine::Node*) { lap.entries[half].push_back(frame + 1); };
        };
        CircleInfo* first = CircleInfo::create(TRACK_CIRCLE, lap.node->getPosition(), kCentre, kPi,
                                               CircleInfo::CIRCLE_SPEED_TO_SECOND, flip, counter(0), nullptr);
        CircleInfo* second = CircleInfo::create(TRACK_CIRCLE, kCentre * 2 - lap.node->getPosition(), kCentre, kPi,
                                                CircleInfo::CIRCLE_SPEED_TO_SECOND, flip, nullptr, counter(1));
        lap.action = TrackAction::create({first, second}, kSpeed, kSpeed, kOuter);
        lap.action->setRadius(kInner, kOuter);
        lap.node->runAction(engine::RepeatForever::create(lap.action));
    }

    static float angleOf(const engine::Node* node) {
        const engine::Vec2 offset = node->getPosition() - kCentre;
        return std::atan2(offset.y, offset.x);
    }
    static float radiusOf(const engine::Node* node) { return node->getPosition().distance(kCentre); }
};

// The change of angle from a to b, brought into (-pi, pi].
float turn(float a, float b) {
    float d = b - a;
    while (d > kPi) d -= 2 * kPi;
    while (d <= -kPi) d += 2 * kPi;
    return d;
}

}  // namespace

TEST_F(TrackKit, ARunnerKeepsItsAngularSpeedOnBothLanes) {
    CCCarSprite* player = runnerAt(CCCarSprite::CAR_PLAYER, kPi / 2);
    player->runCircle(nullptr, nullptr);
    const float perFrame = kSpeed / kOuter / 60;

    float before = angleOf(player);
    step(10);
    EXPECT_NEAR(turn(before, angleOf(player)), -10 * perFrame, 1e-4);
    EXPECT_NEAR(radiusOf(player), kOuter, 1e-2);

    player->changeTrackAction();
    step(3);
    EXPECT_NEAR(radiusOf(player), kInner, 1e-2);
    before = angleOf(player);
    step(20);
    // Clockwise, at the outer lane's angular speed: slower in units per second, never in angle.
    EXPECT_NEAR(turn(before, angleOf(player)), -20 * perFrame, 1e-4);
    EXPECT_NEAR(radiusOf(player), kInner, 1e-2);
}

TEST_F(TrackKit, ALaneChangeTakesTheWholeFramesOfItsTimeAndAtLeastOne) {
    struct Case {
        float seconds;
        int frames;
    };
    const Case cases[] = {{0.05f, 3}, {0.2f, 12}, {0.01f, 1}, {0.0f, 1}, {0.024f, 1}, {0.096f, 5}, {0.13f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        CountedLap lap;
        runCountedLap(lap, 1);
        step(1);
        const float target = lap.action->getTargetRadius() == kOuter ? kInner : kOuter;
        lap.action->changeRadius(c.seconds);
        EXPECT_FLOAT_EQ(lap.action->getTargetRadius(), target);
        int frames = 0;
        while (lap.action->isChangingLane() && frames < 100) {
            step(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FLOAT_EQ(lap.action->getCurrentRadius(), target);
        EXPECT_NEAR(radiusOf(lap.node), target, 1e-2);
        lap.node->removeFromParent();
    }
}

TEST_F(TrackKit, ASecondRequestDuringAChangeDoesNotTurnItBack) {
    CCCarSprite* player = runnerAt(CCCarSprite::CAR_PLAYER, kPi / 2);
    player->runCircle(nullptr, nullptr);
    step(1);
    player->changeTrackAction();
    step(1);
    player->changeTrackAction();
    EXPECT_FLOAT_EQ(player->getTrackAction()->getTargetRadius(), kInner);
    step(2);
    EXPECT_FALSE(player->getTrackAction()->isChangingLane());
    EXPECT_FLOAT_EQ(player->getTrackAction()->getCurrentRadius(), kInner);
    // Steady again: the next request goes back out.
    player->changeTrackAction();
    step(3);
    EXPECT_FLOAT_EQ(player->getTrackAction()->getCurrentRadius(), kOuter);
}

TEST_F(TrackKit, EachHalfIsEnteredOncePerLapFromTheFirstFrame) {
    CountedLap lap;
    runCountedLap(lap, -1);
    const int started = frame;
    step(600);
    // A lap is 2 pi 470 / 900 = 3.281 s (196.9 frames): ten seconds start four laps and pass three second halves.
    const std::vector<int> firstHalf = lap.entries[0];
    ASSERT_EQ(firstHalf.size(), 4u);
    ASSERT_EQ(lap.entries[1].size(), 3u);
    EXPECT_EQ(firstHalf[0], started + 1);
    const float lapFrames = 2 * kPi * kOuter / kSpeed * 60;
    for (std::size_t i = 1; i < firstHalf.size(); ++i) {
        EXPECT_NEAR(firstHalf[i] - started, i * lapFrames, 1.0) << i;
        EXPECT_NEAR(lap.entries[1][i - 1] - started, (i - 0.5) * lapFrames, 1.0) << i;
    }
}

// At the end of a lap the repeat-forever finishes the lap and restarts it with the time left over, all in one
// frame: the action is shown twice in that frame. The first half is still entered once, the runner moves on
// smoothly, and the lane step is taken once, so the change lasts its 12 frames.
TEST_F(TrackKit, ALaneChangeAcrossTheEndOfALapStillTakesItsFramesAndTheEntryHappensOnce) {
    CountedLap lap;
    runCountedLap(lap, 1);
    const int started = frame;
    const auto lapFrames = static_cast<int>(2 * kPi * kOuter / kSpeed * 60);
    // Six frames before the lap ends.
    step(lapFrames - 6);
    ASSERT_EQ(lap.entries[0].size(), 1u);
    lap.action->changeRadius(0.2f);
    const float perFrame = kSpeed / kOuter / 60;
    int frames = 0;
    while (lap.action->isChangingLane() && frames < 100) {
        const float before = angleOf(lap.node);
        step(1);
        ++frames;
        EXPECT_NEAR(turn(before, angleOf(lap.node)), perFrame, 1e-4) << "frame " << frames;
    }
    EXPECT_EQ(frames, 12);
    ASSERT_EQ(lap.entries[0].size(), 2u);
    // The new lap began inside the change.
    EXPECT_GT(lap.entries[0][1], started + lapFrames - 6);
    EXPECT_LE(lap.entries[0][1], frame);
    EXPECT_NEAR(radiusOf(lap.node), kInner, 1e-2);
}

TEST_F(TrackKit, RunnersFaceAlongTheirDirectionOfTravel) {
    struct Case {
        int flip;
        float angle;
        float rotation;
    };
    // Counter-clockwise: -degrees(theta) - 90; clockwise: -degrees(theta) + 90.
    const Case cases[] = {{1, kPi / 2, -180}, {-1, kPi / 2, 0}, {1, 0, -90}, {-1, 0, 90}, {-1, kPi, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip * 10 + static_cast<int>(c.angle));
        engine::RefPtr<engine::Node> node(engine::Node::create());
        const engine::Vec2 start = kCentre + engine::Vec2(std::cos(c.angle), std::sin(c.angle)) * kOuter;
        CircleInfo* arc = CircleInfo::create(TRACK_CIRCLE, start, kCentre, kPi, CircleInfo::CIRCLE_CONSTANT, c.flip,
                                             nullptr, nullptr);
        TrackAction* action = TrackAction::create({arc}, kSpeed, kSpeed, kOuter);
        action->startWithTarget(node);
        action->update(0);
        // The same facing, whichever way round the start angle came out.
        EXPECT_NEAR(std::remainder(node->getRotation() - c.rotation, 360.0f), 0, 1e-3);
        EXPECT_NEAR(node->getPositionX(), start.x, 1e-2);
        EXPECT_NEAR(node->getPositionY(), start.y, 1e-2);
    }
}

TEST_F(TrackKit, SegmentTimingAndLookup) {
    // From the second speed 300 up to the speed 900 over half a circle of radius 300.
    CircleInfo* speeding = CircleInfo::create(TRACK_CIRCLE, engine::Vec2(300, 0), engine::Vec2(0, 0), kPi,
                                              CircleInfo::CIRCLE_SECOND_TO_SPEED, 1, nullptr, nullptr);
    CircleInfo* straight = CircleInfo::create(TRACK_STRAIGHT, engine::Vec2(0, 100), engine::Vec2(900, 100), 50,
                                              CircleInfo::CIRCLE_CONSTANT, 1, nullptr, nullptr);
    TrackAction* action = TrackAction::create({speeding, straight}, 900, 300, 20);
    // w0 = 1, w1 = 3, a = (9 - 1) / 2 / pi, time = 2 / a = pi / 2.
    EXPECT_NEAR(speeding->getRadius(), 300, 1e-4);
    EXPECT_NEAR(speeding->getWStart(), 1, 1e-6);
    EXPECT_NEAR(speeding->getWa(), 4 / kPi, 1e-5);
    EXPECT_NEAR(speeding->getDuration(), kPi / 2, 1e-5);
    EXPECT_NEAR(straight->getDuration(), 1, 1e-6);
    EXPECT_NEAR(action->getDuration(), kPi / 2 + 1, 1e-5);

    const float total = action->getDuration();
    EXPECT_EQ(action->getIndex(0), std::make_pair(0, 0.0f));
    const auto [inArc, arcTime] = action->getIndex(1 / total);
    EXPECT_EQ(inArc, 0);
    EXPECT_NEAR(arcTime, 1, 1e-5);
    const auto [last, lastTime] = action->getIndex(1);
    EXPECT_EQ(last, 1);
    EXPECT_NEAR(lastTime, 1, 1e-5);

    coretest::LogCapture log;
    const auto [past, pastTime] = action->getIndex(1.5f);
    EXPECT_EQ(past, 1);
    EXPECT_NEAR(pastTime, 1, 1e-6);
    EXPECT_TRUE(log.contains("function:getIndex line:252"));
}

TEST_F(TrackKit, AStraightRunsOnItsCentreLinePlusOrMinusTheLane) {
    engine::RefPtr<engine::Node> node(engine::Node::create());
    // Above the centre line y = 50 the runner runs upside down at 50 + lane; below it upright at 50 - lane.
    CircleInfo* upper = CircleInfo::create(TRACK_STRAIGHT, engine::Vec2(0, 100), engine::Vec2(300, 100), 50,
                                           CircleInfo::CIRCLE_CONSTANT, 1, nullptr, nullptr);
    CircleInfo* lower = CircleInfo::create(TRACK_STRAIGHT, engine::Vec2(300, 0), engine::Vec2(0, 0), 50,
                                           CircleInfo::CIRCLE_CONSTANT, 1, nullptr, nullptr);
    TrackAction* action = TrackAction::create({upper, lower}, 300, 300, 20);
    action->startWithTarget(node);
    action->update(0.25f);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 70, 1e-3);
    EXPECT_FLOAT_EQ(node->getRotation(), 180);
    action->update(0.75f);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
}

TEST_F(TrackKit, AnEnemyAskedToChangeLaneLogsItAndChangesAllTheSame) {
    CCCarSprite* enemy = runnerAt(CCCarSprite::CAR_ENEMY, kPi / 2);
    enemy->runCircle(nullptr, nullptr);
    step(1);
    coretest::LogCapture log;
    enemy->changeTrackAction();
    EXPECT_TRUE(log.contains("file:CCCarSprite function:changeTrackAction line:107"));
    step(3);
    EXPECT_FLOAT_EQ(enemy->getTrackAction()->getCurrentRadius(), kInner);
}

TEST_F(TrackKit, LaneBookkeepingFlipsOnlyWhenAsked) {
    CCCarSprite* car = runnerAt(CCCarSprite::CAR_ENEMY, 0);
    car->shouldChangeTrack(true);
    EXPECT_EQ(car->getPreTrackType(), CCCarSprite::TRACK_START_LANE);
    EXPECT_EQ(car->getTrackType(), CCCarSprite::TRACK_OTHER_LANE);
    car->shouldChangeTrack(false);
    EXPECT_EQ(car->getPreTrackType(), CCCarSprite::TRACK_OTHER_LANE);
    EXPECT_EQ(car->getTrackType(), CCCarSprite::TRACK_OTHER_LANE);
    car->shouldChangeTrack(true);
    EXPECT_EQ(car->getTrackType(), CCCarSprite::TRACK_START_LANE);
}

TEST_F(TrackKit, TheRunnerIsScaledToItsSizeWithA08HitBox) {
    CCCarSprite* car = runnerAt(CCCarSprite::CAR_PLAYER, 0);
    EXPECT_NEAR(car->getContentSize().height * car->getScaleY(), 100, 1e-3);
    EXPECT_FLOAT_EQ(car->getScaleFactorX(), 0.8f);
    EXPECT_FLOAT_EQ(car->getScaleFactorY(), 0.8f);
    EXPECT_NEAR(car->getWorldBoundBox().size.height, 80, 1e-3);
}

TEST_F(TrackKit, ACrashedRunnerFallsAlongTheTrackAndCallsBackAfterHalfASecond) {
    CCCarSprite* player = runnerAt(CCCarSprite::CAR_PLAYER, kPi / 4);
    player->runCircle(nullptr, nullptr);
    step(5);
    const float rotation = player->getRotation();
    ASSERT_NE(rotation, 0);
    player->stopAllActions();
    int calls = 0;
    player->dropDown([&calls] { ++calls; });
    EXPECT_FLOAT_EQ(player->getRotation(), rotation);
    step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(player->getRotation(), rotation);
    step(1);
    EXPECT_EQ(calls, 1);
    step(60);
    EXPECT_EQ(calls, 1);
}
