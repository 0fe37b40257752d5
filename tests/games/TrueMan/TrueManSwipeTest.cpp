// The knife-dodging game's swipes: the four sectors and their boundaries, one walk per touch, and walks
// that replace each other or go nowhere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TrueManTestSupport.h"
#include "scene/GuideNode.h"

using namespace truemantest;

namespace {

enum class Walk { Right, Up, Left, Down };

struct SwipeCase {
    const char* name;
    float dx;
    float dy;
    Walk walk;
};

const engine::Vec2 kTouchStart(300, 600);

class TrueManSwipe : public TrueManGame {
protected:
    engine::Vec2 half() const {
        return {runner()->getContentSize().width * runner()->getScaleX() / 2,
                runner()->getContentSize().height * runner()->getScaleY() / 2};
    }
    // Where a walk from anywhere in the band ends.
    engine::Vec2 edge(Walk walk, engine::Vec2 from) const {
        switch (walk) {
            case Walk::Right: return {kW - half().x, from.y};
            case Walk::Up: return {from.x, kH - kMargin - half().y};
            case Walk::Left: return {half().x, from.y};
            case Walk::Down: return {from.x, kMargin + half().y};
        }
        return from;
    }
    // Steps until the walk from `from` to `to` is over, checking that it takes |d| / (D / 5) seconds.
    void walkTo(engine::Vec2 from, engine::Vec2 to) {
        const int frames = static_cast<int>(std::ceil(from.distance(to) / kSpeed * 60));
        if (frames > 1) {
            stage.step(frames - 1);
            EXPECT_GT(runner()->getPosition().distance(to), 0.01f);
        }
        stage.step(2);
        EXPECT_NEAR(runner()->getPosition().x, to.x, 0.01f);
        EXPECT_NEAR(runner()->getPosition().y, to.y, 0.01f);
    }
    void swipe(engine::Vec2 start, engine::Vec2 delta) {
        stage.touchDown(0, start.x, start.y);
        stage.touchMove(0, start.x + delta.x, start.y + delta.y);
        stage.touchUp(0, start.x + delta.x, start.y + delta.y);
    }
};

class TrueManSwipeSector : public TrueManSwipe, public ::testing::WithParamInterface<SwipeCase> {};

}  // namespace

TEST_P(TrueManSwipeSector, TheFirstTouchStartsTheGameAndWalksTheFigureToTheEdgeOfItsSector) {
    scriptCornerKnives();
    const SwipeCase& c = GetParam();
    swipe(kTouchStart, {c.dx, c.dy});
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(liveKnives(), 10);
    EXPECT_FALSE(layer()->isSwipeArmed());
    ASSERT_NE(runner()->getActionByTag(GLSPrite::kMovementTag), nullptr);
    ASSERT_NE(runner()->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    if (c.walk == Walk::Left || c.walk == Walk::Right) {
        EXPECT_EQ(runner()->isFlippedX(), c.walk == Walk::Left);
    }
    const engine::Vec2 centre(kW / 2, kH / 2);
    walkTo(centre, edge(c.walk, centre));
    EXPECT_FALSE(layer()->isStopped());
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, TrueManSwipeSector,
    ::testing::Values(SwipeCase{"NoMovementGoesRight", 0, 0, Walk::Right},
                      SwipeCase{"Right", 80, -20, Walk::Right},
                      SwipeCase{"QuarterPiGoesUp", 60, 60, Walk::Up},
                      SwipeCase{"Up", -5, 40, Walk::Up},
                      SwipeCase{"ThreeQuarterPiGoesLeft", -60, 60, Walk::Left},
                      SwipeCase{"Left", -40, 30, Walk::Left},
                      SwipeCase{"FiveQuarterPiGoesDown", -60, -60, Walk::Down},
                      SwipeCase{"Down", 10, -40, Walk::Down},
                      SwipeCase{"SevenQuarterPiGoesRight", 60, -60, Walk::Right}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(TrueManSwipe, OneTouchWalksOnceAtItsFirstMoveTenUnitsOutOrElseAtItsRelease) {
    scriptCornerKnives();
    // Nine units out does not fire; ten does, and nothing after it in the same touch.
    stage.touchDown(0, kTouchStart.x, kTouchStart.y);
    stage.touchMove(0, kTouchStart.x, kTouchStart.y + 9);
    EXPECT_EQ(runner()->getActionByTag(GLSPrite::kMovementTag), nullptr);
    EXPECT_TRUE(layer()->isSwipeArmed());
    stage.touchMove(0, kTouchStart.x - 10, kTouchStart.y + 9);
    stage.touchMove(0, kTouchStart.x - 10, kTouchStart.y + 300);
    stage.touchUp(0, kTouchStart.x - 10, kTouchStart.y + 300);
    const engine::Vec2 centre(kW / 2, kH / 2);
    const engine::Vec2 left = edge(Walk::Left, centre);
    walkTo(centre, left);

    // A short move and a release: the release decides, however short.
    stage.touchDown(0, kTouchStart.x, kTouchStart.y);
    stage.touchMove(0, kTouchStart.x, kTouchStart.y + 3);
    stage.touchUp(0, kTouchStart.x + 1, kTouchStart.y + 4);
    // Up leaves the figure flipped as the walk left had it.
    EXPECT_TRUE(runner()->isFlippedX());
    walkTo(left, edge(Walk::Up, left));
    EXPECT_EQ(countEffects(stage, "gl_kick.mp3"), 2);
}

TEST_F(TrueManSwipe, ANewSwipeReplacesAWalkAndASwipeAtTheEdgeGoesNowhere) {
    scriptCornerKnives();
    stage.tap(kTouchStart.x, kTouchStart.y);
    stage.step(30);
    const engine::Vec2 midway = runner()->getPosition();
    ASSERT_GT(midway.x, kW / 2);
    swipe(kTouchStart, {0, -50});
    const engine::Vec2 bottom = edge(Walk::Down, midway);
    walkTo(midway, bottom);
    EXPECT_FLOAT_EQ(runner()->getPosition().x, midway.x);

    // Down again at the bottom: no way to go, but the walk-down animation starts again.
    swipe(kTouchStart, {0, -50});
    ASSERT_NE(runner()->getActionByTag(GLSPrite::kAnimationTag), nullptr);
    stage.step(5);
    EXPECT_EQ(runner()->getPosition(), bottom);
}
