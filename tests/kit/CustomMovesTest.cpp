// The three custom moves: positions and speeds at sample times, the one-axis truncation, the callbacks,
// and the moves that have no length or no time.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "KitTestSupport.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "scene/RZCircleBy.h"
#include "scene/RZMoveBy.h"
#include "scene/RZMoveSpeedUp.h"

namespace {

// Most tests here start a move on the node directly and set its progress by hand, so that
// positions can be compared at exact moments without frames. The stage is declared first and is
// therefore destroyed last, after the node. The two counters are raised by the callbacks that
// fall() hands to its moves.
class CustomMoves : public ::testing::Test {
protected:
    testkit::Stage stage;
    engine::RefPtr<engine::Node> node{engine::Node::create()};
    int ends = 0;
    int starts = 0;

    // The default start speed of -1 leaves the speeds to the move type, while a real one replaces
    // them. The callbacks capture the fixture, so a move must not outlive the test that made it.
    RZMoveSpeedUp* fall(float duration, engine::Vec2 end, RZMoveSpeedUp::MoveType type,
                        RZMoveSpeedUp::PosType axis = RZMoveSpeedUp::POS_Y, float startSpeed = -1) {
        return RZMoveSpeedUp::create(
            duration, end, type, [this] { ++ends; }, [this] { ++starts; }, startSpeed, axis);
    }
    // Starts the move on the node, as runAction would, and shows it at progress p.
    static void showAt(engine::ActionInterval* move, float p) { move->update(p); }
};

}  // namespace

// The expected values follow from a = 2d / t² = 2000 / 0.25 = 8000. At p = 0.25, 0.125 s have
// passed: speeding up covers 4000 * 0.125² = 62.5, giving y 937.5 at speed 1000. Slowing down
// starts at 4000 and covers 500 - 62.5 = 437.5, giving y 562.5 at speed 3000. The uniform move
// runs at 1000 / 0.5 = 2000 throughout.
TEST_F(CustomMoves, SpeedUpKinematicsOfTheThreeTypes) {
    struct Sample {
        float p, y, speed;
    };
    struct Case {
        RZMoveSpeedUp::MoveType type;
        Sample samples[3];
    };
    // 0.5 s from y 1000 to y 0: d = 1000, a = 8000.
    const Case cases[] = {
        {RZMoveSpeedUp::MOVE_SPEED_UP, {{0.25f, 937.5f, 1000}, {0.5f, 750, 2000}, {1, 0, 4000}}},
        {RZMoveSpeedUp::MOVE_SPEED_DOWN, {{0.25f, 562.5f, 3000}, {0.5f, 250, 2000}, {1, 0, 0}}},
        {RZMoveSpeedUp::MOVE_UNIFORM, {{0.25f, 750, 2000}, {0.5f, 500, 2000}, {1, 0, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case needs the node back at the top, because a move takes its start point from the
        // node when it is started.
        node->setPosition(engine::Vec2(40, 1000));
        RZMoveSpeedUp* move = fall(0.5f, engine::Vec2(40, 0), c.type);
        move->startWithTarget(node);
        for (const Sample& s : c.samples) {
            showAt(move, s.p);
            EXPECT_NEAR(node->getPositionY(), s.y, 1e-3);
            EXPECT_FLOAT_EQ(node->getPositionX(), 40);
            EXPECT_NEAR(move->getCurVelocity(), s.speed, 1e-3);
        }
    }
}

TEST_F(CustomMoves, SpeedUpWithAGivenStartSpeed) {
    // d = 1000 in 1 s from 500 units a second: a = (1000 - 500) / 0.5 = 1000.
    node->setPosition(engine::Vec2(0, 0));
    // With a start speed given, the distance and time decide the acceleration, whatever the type
    // says: this move is of the slowing type but gains speed, since 500 units a second would cover
    // only half the way.
    RZMoveSpeedUp* move = fall(1, engine::Vec2(0, 1000), RZMoveSpeedUp::MOVE_SPEED_DOWN, RZMoveSpeedUp::POS_Y, 500);
    move->startWithTarget(node);
    showAt(move, 0.5f);
    // 500 * 0.5 = 250 from the start speed and 1000 * 0.5² / 2 = 125 from the acceleration. The
    // speed by then is 500 + 1000 * 0.5 = 1000.
    EXPECT_NEAR(node->getPositionY(), 250 + 125, 1e-3);
    EXPECT_NEAR(move->getCurVelocity(), 1000, 1e-3);
    showAt(move, 1);
    EXPECT_NEAR(node->getPositionY(), 1000, 1e-3);
}

TEST_F(CustomMoves, OneAxisMovesCountOnlyWholeUnitsAndLeaveTheOtherAxisFree) {
    node->setPosition(engine::Vec2(7, 500.5f));
    // The distance is 100 - 500.5 = -400.5, cut to -400, so the node stops at 100.5 and not at
    // 100. The 900 given for X is ignored.
    RZMoveSpeedUp* down = fall(1, engine::Vec2(900, 100), RZMoveSpeedUp::MOVE_UNIFORM);
    down->startWithTarget(node);
    node->setPositionX(33);  // another move drives X meanwhile
    showAt(down, 1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 33);

    node->setPosition(engine::Vec2(10.75f, 3));
    // -10.75 is cut towards zero to -10, which ends at 0.75. Rounding down would give -11 and end
    // at -0.25.
    RZMoveSpeedUp* across = fall(1, engine::Vec2(0, 900), RZMoveSpeedUp::MOVE_SPEED_UP, RZMoveSpeedUp::POS_X);
    across->startWithTarget(node);
    node->setPositionY(44);
    showAt(across, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.75f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 44);

    // Both axes: the exact straight line.
    node->setPosition(engine::Vec2(0.5f, 0.5f));
    RZMoveSpeedUp* line = fall(1, engine::Vec2(300.25f, 400.5f), RZMoveSpeedUp::MOVE_SPEED_UP, RZMoveSpeedUp::POS_XY);
    line->startWithTarget(node);
    showAt(line, 1);
    EXPECT_NEAR(node->getPositionX(), 300.25f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 400.5f, 1e-3);
}

TEST_F(CustomMoves, SpeedUpCallbacksOnStageFrames) {
    node->setPosition(engine::Vec2(0, 600));
    kittest::showOnStage(stage, {node.get()});

    // 0.5 s is 30 frames, so the end callback is due on the 30th and not on the 29th.
    node->runAction(fall(0.5f, engine::Vec2(0, 0), RZMoveSpeedUp::MOVE_SPEED_UP));
    EXPECT_EQ(starts, 1);  // at runAction, before the first step
    EXPECT_FLOAT_EQ(node->getPositionY(), 600);
    stage.step(29);
    EXPECT_EQ(ends, 0);
    stage.step(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    stage.step(10);
    EXPECT_EQ(ends, 1);

    // Stopped before its end: no end callback, even when stopped at once.
    engine::Action* stopped = node->runAction(fall(0.5f, engine::Vec2(0, 300), RZMoveSpeedUp::MOVE_SPEED_UP));
    EXPECT_EQ(starts, 2);
    // No frame runs between the start and the stop, so the start callback has fired while the node
    // has not moved from 0 towards 300.
    node->stopAction(stopped);
    stage.step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
}

TEST_F(CustomMoves, MovesWithoutLengthOrTimeEndOnTheirTargetOnce) {
    kittest::showOnStage(stage, {node.get()});

    // No length: the node stays on its end point for the move's time, its speed 0, no NaN.
    node->setPosition(engine::Vec2(5, 200));
    // The move runs along Y only, and Y is 200 at both ends, so the distance is 0 although X
    // differs. Speeds derived from it must come out as 0, not as a division by zero.
    RZMoveSpeedUp* still = fall(0.3f, engine::Vec2(80, 200), RZMoveSpeedUp::MOVE_SPEED_UP);
    node->runAction(still);
    stage.step(1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200);
    EXPECT_FLOAT_EQ(still->getCurVelocity(), 0);
    // Together with the first step this makes 18 frames, the full 0.3 s: a move without length
    // still takes its time before it reports the end.
    stage.step(17);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(std::isnan(node->getPositionX()) || std::isnan(node->getPositionY()));

    // No time (0 or below): at the end point with the first step.
    for (float duration : {0.0f, -1.0f}) {
        // Reset for each duration, so that the count of 1 below belongs to this run alone.
        ends = 0;
        node->setPosition(engine::Vec2(5, 200.5f));
        node->runAction(fall(duration, engine::Vec2(80, 10), RZMoveSpeedUp::MOVE_SPEED_DOWN));
        stage.step(1);
        // Without time the node is put on the end point itself. The whole-unit distance used by
        // timed one-axis moves would be -190 instead of -190.5 and leave it at 10.5.
        EXPECT_FLOAT_EQ(node->getPositionY(), 10);
        EXPECT_FLOAT_EQ(node->getPositionX(), 5);
        stage.step(3);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(CustomMoves, SpeedUpAndCircleAreNeverCopied) {
    RZMoveSpeedUp* move = fall(1, engine::Vec2(0, 0), RZMoveSpeedUp::MOVE_SPEED_UP);
    // Both calls give null, not a copy, so code that clones or reverses actions cannot take these
    // two.
    EXPECT_EQ(move->clone(), nullptr);
    EXPECT_EQ(move->reverse(), nullptr);
    RZCircleBy* circle = RZCircleBy::create(engine::Vec2(0, 0), 100, 1, 1, 100, 100, 0);
    EXPECT_EQ(circle->clone(), nullptr);
    EXPECT_EQ(circle->reverse(), nullptr);
}

TEST_F(CustomMoves, SpeedUpEndPointChangesAtTheNextStart) {
    node->setPosition(engine::Vec2(0, 100));
    RZMoveSpeedUp* move = fall(1, engine::Vec2(0, 0), RZMoveSpeedUp::MOVE_UNIFORM);
    move->startWithTarget(node);
    // The running move keeps its old end point and still arrives at 0. The new values apply from
    // the next start, which goes from 0 to 300 in 2 s and is at 150 halfway.
    move->changeEndpointAndDuration(engine::Vec2(0, 300), 2);
    showAt(move, 1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    move->startWithTarget(node);
    EXPECT_FLOAT_EQ(move->getDuration(), 2);
    showAt(move, 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 150);
}

TEST_F(CustomMoves, CircleAtConstantSpeed) {
    // Radius 100 at 1250 units a second: 12.5 rad/s, one full turn in 2 pi / 12.5 s.
    const float turn = 2 * std::numbers::pi_v<float>;
    for (float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        node->setPosition(engine::Vec2(300, 200));  // angle 0 around (200, 200)
        // The starting angle comes from where the node stands, so it has to be placed before the
        // start. The third argument sets the direction: with +1 a quarter turn leads to y 300,
        // with -1 to y 100.
        RZCircleBy* circle = RZCircleBy::create(engine::Vec2(200, 200), 100, sign, turn, 1250, 1250, 1);
        EXPECT_NEAR(circle->getDuration(), turn / 12.5f, 1e-5);
        circle->startWithTarget(node);
        showAt(circle, 0.25f);
        EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 200 + sign * 100, 1e-3);
        // A quarter turn gives a rotation of 0 for +1 and 180 for -1.
        EXPECT_NEAR(node->getRotation(), -sign * 90 + 90, 1e-3);
        showAt(circle, 1);
        EXPECT_NEAR(node->getPositionX(), 300, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
    }
}

TEST_F(CustomMoves, CircleSlowingToRest) {
    // From v to 0 over the angle: 2 angle / (v / r).
    node->setPosition(engine::Vec2(0, 100));  // angle pi/2 around the origin
    const float angle = std::numbers::pi_v<float>;
    // 500 / 100 = 5 rad/s falling evenly to 0 averages 2.5 rad/s, so pi radians take 2 pi / 5,
    // about 1.26 s.
    RZCircleBy* circle = RZCircleBy::create(engine::Vec2(0, 0), 100, 1, angle, 500, 0, 0);
    EXPECT_NEAR(circle->getDuration(), 2 * angle / 5, 1e-5);
    circle->startWithTarget(node);
    showAt(circle, 1);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -100, 1e-3);
    // Three quarters of the angle are covered in the first half of the time.
    showAt(circle, 0.5f);
    // The node stands at pi/2 + 0.75 pi = 1.25 pi, which atan2 reports as -0.75 pi. Less the
    // starting pi/2 this is -1.25 pi, and the remainder by a full turn, 2 * angle here, brings it
    // back to 0.75 pi.
    const float swept = std::atan2(node->getPositionY(), node->getPositionX()) - angle / 2;
    EXPECT_NEAR(std::remainder(swept, 2 * angle), 0.75f * angle, 1e-3);
}

TEST_F(CustomMoves, CircleWithoutSpeedStaysPut) {
    node->setPosition(engine::Vec2(150, 0));
    // An angle of 1 radian is asked for at speed 0 from start to end. Time as angle over speed has
    // no value here, so the duration is 0 and the node must not jump to the end of the arc.
    RZCircleBy* circle = RZCircleBy::create(engine::Vec2(0, 0), 150, 1, 1, 0, 0, 0);
    EXPECT_FLOAT_EQ(circle->getDuration(), 0);
    circle->startWithTarget(node);
    showAt(circle, 1);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(CustomMoves, MoveByDrivesYAndTakesOverOtherMoves) {
    node->setPosition(engine::Vec2(10, 100));
    // Held by a RefPtr because it is started directly and no running action list keeps it. The X
    // part of the offset, 50, is not applied.
    engine::RefPtr<RZMoveBy> move = RZMoveBy::create(1, engine::Vec2(50, 200));
    move->startWithTarget(node);
    showAt(move, 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200);
    node->setPosition(engine::Vec2(40, 230));  // others moved it by (30, 30)
    // The move adds only its own progress since the last update to wherever the node is now: 230 +
    // 100 = 330. Working from the start point would give 300 and undo the change made by others.
    showAt(move, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40);
    EXPECT_FLOAT_EQ(node->getPositionY(), 330);

    engine::RefPtr<RZMoveBy> copy = move->clone();
    engine::RefPtr<RZMoveBy> back = move->reverse();
    EXPECT_FLOAT_EQ(copy->getDuration(), 1);
    back->startWithTarget(node);
    showAt(back, 1);
    // The reverse goes down by the same 200: 330 - 200 = 130.
    EXPECT_FLOAT_EQ(node->getPositionY(), 130);
}
