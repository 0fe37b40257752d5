// Spline moves: the per-point timing, where the path starts, the curve's shape, and the point lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "Stage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Checks the spline actions and the point list they run along. Most tests drive an action by hand:
// startWithTarget fixes the starting state, then update takes a fraction of the duration and the
// node's position is compared with a point worked out beforehand. One test runs a spline inside a
// sequence on a stepped stage, so that it shares the node with moves made by the game. The last
// turns to the list itself, with the log sink redirected to count complaints.
RefPtr<PointArray> pointsOf(const std::vector<Vec2>& list) {
    RefPtr<PointArray> points = PointArray::create(list.size());
    for (const Vec2& p : list) points->addControlPoint(p);
    return points;
}

// A failure is reported at these lines and not at the caller's, so callers that loop set a
// SCOPED_TRACE to tell which case failed.
void expectAt(const Node* node, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(node->getPositionX(), expected.x, tolerance);
    EXPECT_NEAR(node->getPositionY(), expected.y, tolerance);
}

}  // namespace

TEST(Spline, EverySegmentTakesTheSameTimeAndTheToPathStartsAtItsFirstPoint) {
    testkit::Stage stage;
    RefPtr<Node> node = Node::create();
    // Far from every point, so a path that began at the node's own position would already fail at
    // i = 0.
    node->setPosition(500, 500);
    // The segments are 100, 100, 200 and 300 long. With constant speed over the 700 in all, a
    // quarter of the time would reach 175 along the path, past points[1] at 100; equal time per
    // segment lands exactly on it.
    RefPtr<PointArray> points = pointsOf({{0, 0}, {100, 0}, {100, 100}, {300, 100}, {300, 400}});
    RefPtr<CardinalSplineTo> to = CardinalSplineTo::create(2, points, 0);
    to->startWithTarget(node);
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        to->update(static_cast<float>(i) / 4);  // point i of 5 at i / 4 of the duration
        expectAt(node, points->getControlPointAtIndex(i));
    }
}

TEST(Spline, TheByPathIsMadeOfOffsetsFromTheStartPosition) {
    testkit::Stage stage;
    RefPtr<Node> node = Node::create();
    node->setPosition(200, 300);
    // The first point is one step away from the origin, as the kit's point lists are.
    RefPtr<PointArray> points = pointsOf({{0, 10}, {0, 20}, {0, 30}});
    RefPtr<CardinalSplineBy> by = CardinalSplineBy::create(1, points, 0);
    by->startWithTarget(node);
    by->update(0);
    expectAt(node, Vec2(200, 310));  // start + points[0] when it begins
    by->update(0.5f);
    // Three points make two segments, so half of the time is exactly points[1]: 300 + 20.
    expectAt(node, Vec2(200, 320));
    by->update(1);
    expectAt(node, Vec2(200, 330));
}

TEST(Spline, TensionShapesTheCurveBetweenThePoints) {
    testkit::Stage stage;
    RefPtr<Node> node = Node::create();
    RefPtr<PointArray> points = pointsOf({{0, 0}, {100, 0}, {200, 100}, {300, 100}});
    struct Case {
        const char* name;
        RefPtr<CardinalSplineTo> action;
        float p;
        Vec2 expected;
    };
    // The inner case at 0.5 works out as x = 9/16 * (100 + 200) - 1/16 * (0 + 300) = 150. At 1/6
    // the first segment is halfway and has no point before it, so its first point stands in: y =
    // 9/16 * (0 + 0) - 1/16 * (0 + 100) = -6.25. Tension 1 removes the tangents and leaves the
    // plain midpoint.
    const Case cases[] = {
        // Catmull-Rom (tension 0) halfway along each segment: 9/16 of each end, -1/16 of each neighbour.
        {"Catmull-Rom, inner segment", CatmullRomTo::create(1, points), 0.5f, {150, 50}},
        {"Catmull-Rom, first segment (end clamped)", CatmullRomTo::create(1, points), 1.0f / 6, {43.75f, -6.25f}},
        {"cardinal tension 0", CardinalSplineTo::create(1, points, 0), 1.0f / 6, {43.75f, -6.25f}},
        {"tension 1 is a straight line", CardinalSplineTo::create(1, points, 1), 1.0f / 6, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.action->startWithTarget(node);
        c.action->update(c.p);
        expectAt(node, c.expected, 2e-3f);
    }
    EXPECT_FLOAT_EQ(CatmullRomBy::create(1, points)->getTension(), 0);
}

// The kit's spline jump: a vertical-only spline by, while the game moves the figure sideways itself.
class SplineOnStage : public enginetest::SceneFixture {};

TEST_F(SplineOnStage, AVerticalJumpFollowsTheFigureMovedSidewaysByTheGame) {
    Node* figure = add(Vec2(200, 400));
    RefPtr<PointArray> points = PointArray::create(49);
    for (int i = 1; i <= 49; ++i) {
        float u = static_cast<float>(i) * 100.0f / 49.0f;
        points->addControlPoint(Vec2(0, 300 - 300 * (u - 50) * (u - 50) / 2500));  // back at 0 at the end
    }
    bool landed = false;
    figure->runAction(Sequence::create(CardinalSplineBy::create(0.8f, points, 0),
                                       CallFunc::create([&] { landed = true; })));
    float maxY = 0;
    // The limit of 60 frames makes a sequence that does not end fail at the assertion below and
    // not hang the run.
    for (int frame = 0; frame < 60 && !landed; ++frame) {
        figure->setPositionX(figure->getPositionX() + 5);
        stage.step(1);
        maxY = std::max(maxY, figure->getPositionY());
    }
    ASSERT_TRUE(landed);
    EXPECT_NEAR(figure->getPositionY(), 400, 1e-3f);
    EXPECT_NEAR(maxY, 700, 1);
    // The bound is 435, so at least 48 of the 5-unit moves must have survived. A spline that wrote
    // an absolute x would have pulled the figure back to 200.
    EXPECT_GT(figure->getPositionX(), 200 + 5 * 47);  // every sideways move was kept
}

TEST(Spline, PointArrayClampsReadsAndReportsBadIndices) {
    testkit::Stage stage;
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    RefPtr<PointArray> points = PointArray::create();
    EXPECT_EQ(points->getControlPointAtIndex(3), Vec2::ZERO);
    points->addControlPoint(Vec2(1, 1));
    points->addControlPoint(Vec2(3, 3));
    points->insertControlPoint(Vec2(2, 2), 1);
    // An index past the end appends, and does so without a log line.
    points->insertControlPoint(Vec2(9, 9), 99);
    ASSERT_EQ(points->count(), 4u);
    EXPECT_EQ(points->getControlPointAtIndex(-1), Vec2(1, 1));
    EXPECT_EQ(points->getControlPointAtIndex(1), Vec2(2, 2));
    EXPECT_EQ(points->getControlPointAtIndex(7), Vec2(9, 9));
    points->replaceControlPoint(Vec2(4, 4), 3);
    points->removeControlPointAtIndex(0);
    EXPECT_EQ(points->getControlPoints(), (std::vector<Vec2>{{2, 2}, {3, 3}, {4, 4}}));
    EXPECT_TRUE(lines.empty());
    // With three points left, index 3 is just past the end. Unlike reads and inserts, replacing
    // and removing do not clamp: they log and leave the list as it was.
    points->replaceControlPoint(Vec2(), 3);
    points->removeControlPointAtIndex(5);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(points->count(), 3u);

    // A spline without a point list is not made; an empty list moves nothing.
    lines.clear();
    EXPECT_EQ(CardinalSplineBy::create(1, nullptr, 0), nullptr);
    RefPtr<Node> node = Node::create();
    node->setPosition(5, 6);
    RefPtr<CardinalSplineBy> empty = CardinalSplineBy::create(1, PointArray::create(), 0);
    ASSERT_TRUE(empty);
    empty->startWithTarget(node);
    empty->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(lines.size(), 2u);
    // The capturing sink holds a reference to the local lines, so it is taken out before they go.
    setLogSink(previous);
}
