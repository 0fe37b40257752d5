// The road generator: worked segments from scripted draws, the order of the draws, and the shape of a
// long seeded road (alternating turns, lengths, widths, joined corners, rice placement).
#include <gtest/gtest.h>

#include <cmath>

#include "CrazyRunTestSupport.h"
#include "scene/CrazyRun/CRRoadManager.h"

using namespace crazyruntest;

namespace {

class RoadGenerator : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override {
        stage.launch();
        CRRoadManager::getInstance()->clear();
    }
    static CRRoadPoint next() { return CRRoadManager::getInstance()->addRandPoints(); }
};

void expectNear(const engine::Vec2& actual, float x, float y, const char* what) {
    EXPECT_NEAR(actual.x, x, 1e-3) << what;
    EXPECT_NEAR(actual.y, y, 1e-3) << what;
}

}  // namespace

TEST_F(RoadGenerator, TheFirstSegmentIsFixedAndItsOuterEdgeRunsOnByTheNextWidth) {
    struct Case {
        long turn;
        double exitR;
        CRRoadPoint::Direction next;
        float exitWidth;
        float p1y;
        float p3y;
    };
    // Below H - 200 = 1720 on the side of the turn; on by the exit width (240 up to 400) on the other.
    const Case cases[] = {
        {kTurnLeft, 0.0, CRRoadPoint::LEFT, 240, 1720, 1960},
        {kTurnRight, 1.0, CRRoadPoint::RIGHT, 400, 2120, 1720},
        {kTurnRight, 0.5, CRRoadPoint::RIGHT, 320, 2040, 1720},
    };
    for (const Case& c : cases) {
        CRRoadManager::getInstance()->clear();
        engine::random::script(joined({firstSegmentDraws(c.turn, c.exitR), {999}}));
        const CRRoadPoint first = next();
        // It takes only its turn and its exit width: no length, no rice.
        EXPECT_EQ(engine::random::scriptRemaining(), 1u);
        expectNear(first.m_p0, 340, -200, "p0");
        expectNear(first.m_p2, 740, -200, "p2");
        expectNear(first.m_p1, 340, c.p1y, "p1");
        expectNear(first.m_p3, 740, c.p3y, "p3");
        EXPECT_EQ(first.m_direction, CRRoadPoint::UP);
        EXPECT_EQ(first.m_nextDirection, c.next);
        EXPECT_FLOAT_EQ(first.m_entryWidth, 400);
        EXPECT_FLOAT_EQ(first.m_exitWidth, c.exitWidth);
        EXPECT_TRUE(first.m_ricePoints.empty());
    }
}

TEST_F(RoadGenerator, LaterSegmentsJoinAtTheCornersWithTheirDrawnLengthsAndWidths) {
    engine::random::script(joined({
        firstSegmentDraws(kTurnLeft, 0.5),           // exit 320
        sideSegmentDraws(0.5, 0.0),                  // left: L = 1.5 W/14, exit 240
        upSegmentDraws(0.0, kTurnRight, 1.0),        // up: L = W/7, exit 400
        sideSegmentDraws(1.0, 0.0),                  // right: L = 2 W/14, exit 240
    }));
    const CRRoadPoint first = next();
    const CRRoadPoint left = next();
    const CRRoadPoint up = next();
    const CRRoadPoint right = next();
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);

    const float sideShort = kW / 14;
    const float upShort = kW / 7;
    // Left: entered at the corners of the first segment, 320 wide; its outer (upper) edge is the longer
    // by the corners' distance, the lower one by the next width.
    EXPECT_EQ(left.m_direction, CRRoadPoint::LEFT);
    EXPECT_EQ(left.m_nextDirection, CRRoadPoint::UP);
    EXPECT_EQ(left.m_p0, first.m_p1);
    EXPECT_EQ(left.m_p2, first.m_p3);
    EXPECT_FLOAT_EQ(left.m_entryWidth, 320);
    EXPECT_FLOAT_EQ(left.m_exitWidth, 240);
    expectNear(left.m_p1, 340 - 1.5f * sideShort - 240, 1720, "left p1");
    expectNear(left.m_p3, 740 - 1.5f * sideShort - 400, 2040, "left p3");

    // Up: the lower corner's edge is the longer by the corners' distance (320), the left one by 400 more.
    EXPECT_EQ(up.m_nextDirection, CRRoadPoint::RIGHT);
    EXPECT_FLOAT_EQ(up.m_entryWidth, 240);
    EXPECT_FLOAT_EQ(up.m_exitWidth, 400);
    const float upX0 = left.m_p1.x;
    const float upX2 = left.m_p3.x;
    expectNear(up.m_p1, upX0, 1720 + upShort + 320 + 400, "up p1");
    expectNear(up.m_p3, upX2, 2040 + upShort, "up p3");

    // Right: 2W/14 beyond the further corner, the lower edge on by the next width.
    EXPECT_EQ(right.m_nextDirection, CRRoadPoint::UP);
    expectNear(right.m_p1, upX2 + 2 * sideShort, up.m_p1.y, "right p1");
    expectNear(right.m_p3, upX2 + 2 * sideShort + 240, up.m_p3.y, "right p3");
}

TEST_F(RoadGenerator, ARiceLiesMidwayAlongAnEdgeAtItsDrawnDistanceIntoTheRoad) {
    struct Case {
        double riceR;
        float distance;
    };
    // The left segment below: 320 wide, its upper edge (p2-p3) the shorter reach from p0, so the rice is
    // measured down from the middle of that edge; 35 from it at least, 35 from the other edge at most.
    const Case cases[] = {{0.0, 35}, {0.5, 160}, {1.0, 285}};
    for (const Case& c : cases) {
        CRRoadManager::getInstance()->clear();
        engine::random::script(joined({firstSegmentDraws(kTurnLeft, 0.5), sideSegmentDraws(0.5, 0.5, c.riceR)}));
        next();
        const CRRoadPoint left = next();
        EXPECT_EQ(engine::random::scriptRemaining(), 0u);
        ASSERT_EQ(left.m_ricePoints.size(), 1u);
        const engine::Vec2 middle = (left.m_p2 + left.m_p3) * 0.5f;
        expectNear(left.m_ricePoints[0], middle.x, middle.y - c.distance, "rice");
    }
}

TEST_F(RoadGenerator, ASeededRoadAlternatesTurnsAndKeepsItsLengthsWidthsAndRiceInRange) {
    engine::random::seed(20261227);
    // The road reaches tens of thousands of units, where single precision keeps about a hundredth.
    constexpr float kSlack = 0.05f;
    CRRoadPoint prev = next();
    int rices = 0;
    for (int i = 1; i < 600; ++i) {
        const CRRoadPoint point = next();
        SCOPED_TRACE(i);
        ASSERT_NE(point.m_direction, CRRoadPoint::DOWN);
        EXPECT_EQ(point.m_direction, prev.m_nextDirection);
        EXPECT_EQ(point.m_p0, prev.m_p1);
        EXPECT_EQ(point.m_p2, prev.m_p3);
        EXPECT_FLOAT_EQ(point.m_entryWidth, prev.m_exitWidth);
        EXPECT_GE(point.m_exitWidth, 240);
        EXPECT_LE(point.m_exitWidth, 400);
        const bool up = point.m_direction == CRRoadPoint::UP;
        if (up) {
            EXPECT_TRUE(point.m_nextDirection == CRRoadPoint::LEFT || point.m_nextDirection == CRRoadPoint::RIGHT);
        } else {
            EXPECT_EQ(point.m_nextDirection, CRRoadPoint::UP);
        }
        // The length drawn, measured between the further entry corner and the nearer exit end.
        float length = 0;
        switch (point.m_direction) {
            case CRRoadPoint::UP:
                length = std::min(point.m_p1.y, point.m_p3.y) - std::max(point.m_p0.y, point.m_p2.y);
                break;
            case CRRoadPoint::LEFT:
                length = std::min(point.m_p0.x, point.m_p2.x) - std::max(point.m_p1.x, point.m_p3.x);
                break;
            default:
                length = std::min(point.m_p1.x, point.m_p3.x) - std::max(point.m_p0.x, point.m_p2.x);
                break;
        }
        const float shortest = up ? kW / 7 : kW / 14;
        EXPECT_GE(length, shortest - kSlack);
        EXPECT_LE(length, 2 * shortest + kSlack);
        // The next segment's entry corners lie its width apart across its direction.
        const engine::Vec2 across = point.m_p1 - point.m_p3;
        EXPECT_NEAR(up ? std::fabs(across.y) : std::fabs(across.x), point.m_exitWidth, kSlack);

        ASSERT_LE(point.m_ricePoints.size(), 1u);
        if (!point.m_ricePoints.empty()) {
            ++rices;
            const engine::Vec2 rice = point.m_ricePoints[0];
            // Between the two edges, 35 from either at least, level with the middle of one of them.
            const float low = up ? std::min(point.m_p0.x, point.m_p2.x) : std::min(point.m_p0.y, point.m_p2.y);
            const float along = up ? rice.x : rice.y;
            EXPECT_GE(along - low, 35 - kSlack);
            EXPECT_LE(along - low, point.m_entryWidth - 35 + kSlack);
            const float level = up ? rice.y : rice.x;
            const float mid1 = up ? (point.m_p0.y + point.m_p1.y) / 2 : (point.m_p0.x + point.m_p1.x) / 2;
            const float mid2 = up ? (point.m_p2.y + point.m_p3.y) / 2 : (point.m_p2.x + point.m_p3.x) / 2;
            EXPECT_TRUE(std::fabs(level - mid1) < kSlack || std::fabs(level - mid2) < kSlack);
        }
        prev = point;
    }
    // About one segment in eight.
    EXPECT_GT(rices, 40);
    EXPECT_LT(rices, 120);
}

TEST_F(RoadGenerator, ClearStartsANewRoad) {
    engine::random::script(filler(100));
    next();
    next();
    CRRoadManager::getInstance()->clear();
    const CRRoadPoint first = next();
    expectNear(first.m_p0, 340, -200, "p0");
    EXPECT_FLOAT_EQ(first.m_entryWidth, 400);
}
