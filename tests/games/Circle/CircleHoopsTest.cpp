// The hoops game's hoops: where the random draws hang them, how they are built, and the crossing test.
#include <gtest/gtest.h>

#include "CircleTestSupport.h"

using namespace circletest;

namespace {

struct Placement {
    const char* name;
    std::vector<long> draws;
    double power;
    int point;
    float size;
};

}  // namespace

TEST_F(CircleGame, TheFirstHoopHangsOnTheDrawnTrackPointWithTheDrawnSize) {
    const Placement cases[] = {
        {"first draws kept", hoopDraws(0.5, 15, 0.5), 0.65, 25, 265},
        // Point 39 of that track lies beyond W - 300, so the index is drawn again.
        {"index redrawn", {uniformDraw(0.5), 29, 15, uniformDraw(0)}, 0.65, 25, 230},
        // At the lowest track point a ring of 300 would reach within 98 of the ground line.
        {"size redrawn", {uniformDraw(0), 0, 2147483647L, uniformDraw(0)}, 0.3, 10, 230},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.draws);
        ASSERT_NE(layer(), nullptr);
        ASSERT_EQ(layer()->getRopeCicleParent01()->getChildrenCount(), 1u);
        const engine::Vec2 expected = engine::Vec2(kStandX, kStandY) + trackPoint(c.power, c.point);
        const engine::Vec2 centre = worldOf(currentHoop());
        EXPECT_NEAR(centre.x, expected.x, 0.05);
        EXPECT_NEAR(centre.y, expected.y, 0.05);
        EXPECT_NEAR(currentHoop()->getSize(), c.size, 0.01);
        EXPECT_GE(centre.y - currentHoop()->getSize() / 2 - kG, 100);
        EXPECT_EQ(engine::random::scriptRemaining(), 0u);
    }
}

TEST_F(CircleGame, AHoopIsTwoHalvesMeetingAtItsCentreOnRopesToTheTopAndTheGround) {
    start(hoopDraws(0.5, 15, 0));
    CIRopeCircleNode* hoop = currentHoop();
    ASSERT_EQ(hoop->getChildrenCount(), 4u);
    engine::Sprite* right = hoop->getRightCircle();
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(right->getAnchorPoint().x, 0.01f);
    EXPECT_NEAR(right->getContentSize().height * right->getScaleY(), 230, 0.01);
    EXPECT_TRUE(right->getTexture()->isAntiAlias());
    const float centreY = worldOf(hoop).y;
    // The ropes' scaled lengths: 1.2 x the distance to the top, and to the ground line.
    auto* upper = static_cast<engine::Sprite*>(hoop->getChildren()[2]);
    auto* lower = static_cast<engine::Sprite*>(hoop->getChildren()[3]);
    EXPECT_NEAR(upper->getContentSize().height * upper->getScaleY(), 1.2 * (kH - centreY + 115), 0.05);
    EXPECT_NEAR(lower->getContentSize().height * lower->getScaleY(), 1.2 * (centreY - 115 - kG), 0.05);
    EXPECT_FLOAT_EQ(lower->getPositionY(), -110);
}

namespace {

class CircleShortWindow : public CircleGame {
protected:
    CircleShortWindow() : CircleGame(testkit::Stage::Options{.width = 1080, .height = 1440}) {}
};

}  // namespace

TEST_F(CircleShortWindow, ATrackPointTooLowForAnyRingTakesANewTrackInsteadOfHanging) {
    // 4:3: the lowest point of the weakest track is only 124 above the standing point, so no ring of 230
    // to 300 keeps 100 clear of the ground line; the next track is used.
    const std::vector<long> draws = concat({{uniformDraw(0), 0}, hoopDraws(0.5, 15, 0)});
    start(draws);
    ASSERT_NE(layer(), nullptr);
    const float ground = 0.35f * 1440;
    const engine::Vec2 expected = engine::Vec2(kStandX, ground + 60) + trackPoint(0.65, 25, 1440);
    const engine::Vec2 centre = worldOf(currentHoop());
    EXPECT_NEAR(centre.x, expected.x, 0.05);
    EXPECT_NEAR(centre.y, expected.y, 0.05);
    EXPECT_FLOAT_EQ(currentHoop()->getSize(), 230);
    EXPECT_EQ(engine::random::scriptRemaining(), 0u);
}

TEST_F(CircleGame, TheCrossingTruncatesTheHeightDifferenceBeforeComparing) {
    start(hoopDraws(0.5, 15, 0));
    // A ring of 231 with a figure 120 tall allows 115.5 - 60 - 20 = 35.5 either way.
    const engine::Vec2 centre(640, 1200);
    layer()->addNewCircle(centre, 231);
    CIRopeCircleNode* hoop = currentHoop();
    ASSERT_NEAR(figure()->getFactSize(true).height, 120, 0.01);
    const float line = centre.x - figure()->getFactSize(true).width / 2;

    struct Crossing {
        float dy;
        bool falls;
    };
    for (const Crossing c : {Crossing{35.9f, false}, Crossing{-35.9f, false}, Crossing{36.0f, true}}) {
        SCOPED_TRACE(c.dy);
        figure()->stopAllActions();
        figure()->setPosition(engine::Vec2(line, centre.y + c.dy));
        figure()->setPrePosX(line - 1);
        const int crashes = countEffects(stage, "gl_crash");
        hoop->checkCollection(0);
        EXPECT_EQ(countEffects(stage, "gl_crash") - crashes, c.falls ? 1 : 0);
        EXPECT_FLOAT_EQ(figure()->getPrePosX(), line);
    }
}

TEST_F(CircleGame, OnlyACrossingFromLeftToRightIsJudged) {
    start(hoopDraws(0.5, 15, 0));
    CIRopeCircleNode* hoop = currentHoop();
    const float line = worldOf(hoop).x - figure()->getFactSize(true).width / 2;
    // Far below the ring, but already past the line, then not yet at it.
    for (const float prev : {line, line - 20}) {
        figure()->setPosition(engine::Vec2(prev == line ? line + 10 : line - 10, kStandY));
        figure()->setPrePosX(prev);
        hoop->checkCollection(0);
    }
    EXPECT_EQ(countEffects(stage, "gl_crash"), 0);
}
