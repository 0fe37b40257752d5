// The thief runner's stages: the shape and place of each stage, the random openings with their minimum
// step, and the recycling of a stage that has left the window.
#include <cmath>
#include <vector>

#include "ThiefTestSupport.h"

using namespace thieftest;

namespace {

constexpr float kWidth = THStageNode::kStageWidth;
// Measured from edge to edge, not from centre to centre, so the first stage's greater width shifts
// the second without changing the gap.
constexpr float kGap = THStageGroup::kStageGap;

}  // namespace

// With W = 1080 and H = 1920 the stage is 1180 wide, centred at x = 540, and its floor is 960 -
// 200 = 760 high.
TEST_F(ThiefGame, TheFirstStageSpansTheWindowWithoutACeilingAndOpensAtMidHeight) {
    start();
    ASSERT_EQ(group()->getChildrenCount(), 8u);
    const THStageNode* first = stageNode(0);
    EXPECT_EQ(group()->getFirstStageNode(), first);
    EXPECT_EQ(first->getPosition(), engine::Vec2(kW / 2, 0));
    EXPECT_EQ(first->getContentSize(), engine::Size(kW + 100, kMidCentre - 200));
    EXPECT_FLOAT_EQ(first->getCenterY(), kMidCentre);
    // Counted as visited from the start, so coming down on it brings no point.
    EXPECT_TRUE(first->getVisited());
    EXPECT_FALSE(first->getCeiling()->isVisible());
    EXPECT_TRUE(first->getFloor()->isVisible());
    EXPECT_FLOAT_EQ(leftEdge(first), -50);
    EXPECT_FLOAT_EQ(rightEdge(first), kW + 50);
    EXPECT_EQ(first->getFloor()->getPosition(), engine::Vec2(0, (kMidCentre - 200) / 2));
    // The figure stands on it.
    EXPECT_EQ(role()->getPosition(), engine::Vec2(200, kMidCentre - 200 + 60));
}

// The default draws alternate 0.0 and 0.5, so odd stages open at 735 and even ones at 960. Each
// step of 225 is large enough that no draw is repeated.
TEST_F(ThiefGame, EveryLaterStageHasItsOpeningOf400AtItsCentreAnd324UnitsBeforeIt) {
    start();
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        const THStageNode* s = stageNode(i);
        const THStageNode* before = stageNode(i - 1);
        const float c = s->getCenterY();
        EXPECT_FLOAT_EQ(c, i % 2 == 1 ? kLowCentre : kMidCentre);
        EXPECT_FLOAT_EQ(leftEdge(s) - rightEdge(before), kGap);
        EXPECT_FALSE(s->getVisited());
        // The floor fills y from 0 to c - 200, the ceiling from c + 200 to the top, both flush with the stage.
        const engine::Scale9Sprite* floor = s->getFloor();
        const engine::Scale9Sprite* ceiling = s->getCeiling();
        EXPECT_EQ(floor->getContentSize(), engine::Size(kWidth, c - 200));
        // For c = 735 the floor is 535 high and the ceiling 985; with the opening of 400 they fill
        // the 1920.
        EXPECT_EQ(ceiling->getContentSize(), engine::Size(kWidth, kH - c - 200));
        EXPECT_EQ(floor->getPosition(), engine::Vec2(0, (c - 200) / 2));
        EXPECT_EQ(ceiling->getPosition(), engine::Vec2(0, kH - (kH - c - 200) / 2));
        EXPECT_TRUE(ceiling->isVisible());
        EXPECT_TRUE(ceiling->isFlippedY());
        EXPECT_FALSE(floor->isFlippedY());
        // A stage's own size is its floor's: the opening and the ceiling lie outside it.
        EXPECT_EQ(s->getContentSize(), floor->getContentSize());
        EXPECT_FLOAT_EQ(s->getPreWorldPosX(), s->getWorldPosition().x);
    }
    EXPECT_EQ(group()->getLastStageNode(), stageNode(7));
}

// A draw u gives the centre 735 + 450u. The cases straddle the limit: a step of 112.5 is refused
// and one of 113.5 kept.
TEST_F(ThiefGame, AnOpeningTooCloseToThePreviousOneIsDrawnAgain) {
    struct Case {
        double u;
        float centre;
        bool kept;
    };
    // The first is measured against the first stage's 960, the others against the opening kept before.
    const std::vector<Case> cases = {
        {0.25, 847.5f, false},    // 112.5 from 960
        {0.0, kLowCentre, true},  // 225 from 960
        {0.2522222, 848.5f, true},  // 113.5 from 735: whole part 113
        {0.25, 847.5f, false},      // 1 from 848.5
        {0.4999, 959.955f, false},  // 111.455 from 848.5
        {0.9999999, kHighCentre, true},
        {0.5, kMidCentre, true},
        {0.0, kLowCentre, true},
        {0.75, 1072.5f, true},
        {0.5, kMidCentre, false},  // 112.5 from 1072.5
        {0.0, kLowCentre, true},
    };
    std::vector<long> draws;
    for (const Case& c : cases) draws.push_back(drawFor(c.u));
    // Eleven draws give seven kept and four refused openings. This twelfth shows that building
    // stops there, since one draw too many would use it up.
    draws.push_back(drawFor(0.0));  // left over
    start(draws);
    EXPECT_EQ(engine::random::scriptRemaining(), 1u) << "one draw per try until seven stages are kept";
    std::vector<float> kept;
    for (const Case& c : cases) {
        if (c.kept) kept.push_back(c.centre);
    }
    ASSERT_EQ(kept.size(), 7u);
    // The first stage takes no draw, so stage i matches kept opening i - 1.
    for (int i = 1; i < 8; ++i) EXPECT_NEAR(stageNode(i)->getCenterY(), kept[static_cast<std::size_t>(i - 1)], 0.01f) << i;
}

TEST_F(ThiefGame, SeededOpeningsStayInTheirRangeAndStepAtLeast113FromTheLastOne) {
    start();
    engine::random::seed(20261227);
    for (int i = 0; i < 400; ++i) {
        // The last stage is read before the reset, which makes s the last one.
        const THStageNode* last = group()->getLastStageNode();
        const float before = last->getCenterY();
        const float lastRight = last->getPositionX() + last->getContentSize().width / 2;
        // Going round in child order resets the stage furthest back, as in play. The first round
        // starts with the wide first stage, which must come back at the common width.
        THStageNode* s = stageNode(i % 8);
        group()->resetStatus(s);
        const float c = s->getCenterY();
        ASSERT_GE(c, kLowCentre);
        ASSERT_LE(c, kHighCentre);
        // The whole part of the step decides, so exactly 113 is the smallest that passes.
        ASSERT_GE(std::fabs(c - before), 113.0f) << "stage " << i;
        ASSERT_EQ(group()->getLastStageNode(), s);
        ASSERT_FLOAT_EQ(s->getPositionX() - kWidth / 2 - lastRight, kGap);
    }
}
