// The scrolling strips: wrapping tiles as their parent moves them, re-dressing and the self-moving layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayScreensTestSupport.h"
#include "engine/Sprite.h"
#include "scene/Global/ScrollBg.h"
#include "scene/Global/ScrollImage.h"

namespace {

using kittest::CountingTile;

// Checks that a pair of tiles keeps covering the window however far it scrolls: a tile that falls
// one tile size behind is put two sizes ahead. ScrollImage does not travel by itself, so the tests
// shift a holder node above it and step the stage, while ScrollBg moves its own pieces and is fed
// time through update. The resets count of a CountingTile tells a plain jump from one that also
// re-dressed the tile. A test has to call makeStrip before it reads first, second or tileSize,
// which are null or 0 until then.
class ScrollStrip : public kittest::RunningSceneTest {
protected:
    // Two window-wide counting tiles in a strip under a holder the test moves; the strip is started.
    ScrollImage* makeStrip(bool reset, ScrollImage::Direction direction = ScrollImage::DIRECTION_HORIZONTAL) {
        holder = engine::Node::create();
        scene()->addChild(holder);
        const engine::Size window = engine::Director::getInstance()->getVisibleSize();
        // The spacing has to be the window side that lies along the movement, 1080 across or 1920
        // up. The other side would make the tiles overlap or leave a hole.
        tileSize = direction == ScrollImage::DIRECTION_HORIZONTAL ? window.width : window.height;
        first = CountingTile::create();
        second = CountingTile::create();
        first->setContentSize(window);
        second->setContentSize(window);
        ScrollImage* strip = ScrollImage::create({first, second}, tileSize, reset, direction);
        holder->addChild(strip);
        strip->start();
        return strip;
    }
    // The holder carries the movement, and a tile's own position changes only when the strip wraps
    // it. With the holder at -1080 and the tile at 2160 in the strip, this gives 1080.
    float worldX(engine::Node* tile) const { return tile->getParent()->convertToWorldSpace(tile->getPosition()).x; }

    engine::Node* holder = nullptr;
    CountingTile* first = nullptr;
    CountingTile* second = nullptr;
    float tileSize = 0;
};

TEST_F(ScrollStrip, TilesAreLaidOutAlongTheDirectionWithAnchorAtTheCorner) {
    makeStrip(false);
    EXPECT_EQ(first->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(second->getPosition(), engine::Vec2(1080, 0));
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0, 0));

    auto* a = CountingTile::create();
    auto* b = CountingTile::create();
    // This strip gets no parent and is never started, so the layout must already be finished when
    // create returns.
    ScrollImage::create({a, b}, 500, false, ScrollImage::DIRECTION_VERTICAL);
    EXPECT_EQ(b->getPosition(), engine::Vec2(0, 500));
}

TEST_F(ScrollStrip, TilesMovedLeftJumpToTheRightEndAndNeverLeaveAGap) {
    makeStrip(true);
    stage.step(1);
    const float speed = 37;  // points a frame, not a divisor of the tile size
    int firstJumps = 0;
    int secondJumps = 0;
    float lastFirst = worldX(first);
    float lastSecond = worldX(second);
    for (int frame = 0; frame < 200; ++frame) {
        holder->setPositionX(holder->getPositionX() - speed);
        stage.step(1);
        const float a = worldX(first);
        const float b = worldX(second);
        // The holder goes left every frame, so an x that grew can only come from a wrap.
        if (a > lastFirst) ++firstJumps;
        if (b > lastSecond) ++secondJumps;
        lastFirst = a;
        lastSecond = b;
        // The two tiles always cover the window: one starts at or left of 0, the other right after it.
        const float left = std::min(a, b);
        const float right = std::max(a, b);
        ASSERT_LE(left, 0.0f) << "frame " << frame;
        ASSERT_FLOAT_EQ(right - left, tileSize) << "frame " << frame;
        // With the check against 0 this keeps left above -1080 and at most 0. After 30 moves, for
        // example, the first tile would be at -1110; it wraps to 1050 and the second, at -30,
        // becomes the left one.
        ASSERT_GT(left + tileSize, 0.0f) << "frame " << frame;
    }
    // 7400 points moved: the tiles took turns, each wrap reported to the tile.
    EXPECT_EQ(firstJumps + secondJumps, 6);
    // 7400 / 1080 is 6.85, so six wraps are complete, three for each tile. The check also lets the
    // counts differ by one.
    EXPECT_LE(std::abs(firstJumps - secondJumps), 1);
    EXPECT_EQ(first->resets, firstJumps);
    EXPECT_EQ(second->resets, secondJumps);
}

TEST_F(ScrollStrip, ATileExactlyOneSizeBehindWrapsOnceAndOneExactlyOneSizeAheadStays) {
    makeStrip(true);
    // The limit itself counts as passed: -1080 + 2 * 1080 = 1080.
    holder->setPosition(-1080, 0);  // first tile exactly at -T, second at 0
    stage.step(1);
    EXPECT_FLOAT_EQ(worldX(first), 1080);
    EXPECT_EQ(first->resets, 1);
    EXPECT_FLOAT_EQ(worldX(second), 0);
    EXPECT_EQ(second->resets, 0);

    // The wrapped tile now lies exactly one tile size out: it stays there, frame after frame.
    stage.step(10);
    // If a tile at +1080 were wrapped back as well, it would swing between both ends and resets
    // would climb with the frames.
    EXPECT_FLOAT_EQ(worldX(first), 1080);
    EXPECT_EQ(first->resets, 1);

    // So does a strip at rest, whose second tile starts exactly one tile size out.
    auto* a = CountingTile::create();
    auto* b = CountingTile::create();
    ScrollImage* strip = ScrollImage::create({a, b}, 1080, true, ScrollImage::DIRECTION_HORIZONTAL);
    scene()->addChild(strip);
    strip->start();
    stage.step(10);
    EXPECT_FLOAT_EQ(b->getPositionX(), 1080);
    EXPECT_EQ(b->resets, 0);
    EXPECT_EQ(a->resets, 0);
}

TEST_F(ScrollStrip, WithoutTheResetFlagWrappedTilesKeepTheirLooks) {
    makeStrip(false);
    // One point past the limit: -1081 + 2160 = 1079. The jump still happens, and only the
    // re-dressing depends on the flag.
    holder->setPosition(-1081, 0);
    stage.step(1);
    EXPECT_FLOAT_EQ(worldX(first), 1079);
    EXPECT_EQ(first->resets, 0);
}

TEST_F(ScrollStrip, NothingWrapsBeforeStart) {
    holder = engine::Node::create();
    scene()->addChild(holder);
    auto* a = CountingTile::create();
    auto* b = CountingTile::create();
    holder->addChild(ScrollImage::create({a, b}, 1080, true, ScrollImage::DIRECTION_HORIZONTAL));
    // This is well past the limit of -1080, so a started strip would have moved the first tile.
    // Its local x is read because the holder's shift does not show in it.
    holder->setPosition(-2000, 0);
    stage.step(3);
    EXPECT_FLOAT_EQ(a->getPositionX(), 0);
    EXPECT_EQ(a->resets, 0);
}

TEST_F(ScrollStrip, VerticalStripsWrapAlongY) {
    makeStrip(true, ScrollImage::DIRECTION_VERTICAL);
    // The vertical tile size is 1920, so the first tile goes to -1921 + 3840 = 1919.
    holder->setPosition(0, -1921);
    stage.step(1);
    EXPECT_FLOAT_EQ(first->getParent()->convertToWorldSpace(first->getPosition()).y, 1919);
    EXPECT_EQ(first->resets, 1);
}

TEST_F(ScrollStrip, APictureStripIsMadeOfSpritesEdgeToEdge) {
    // No tile size is passed here: it comes from the picture, which is 1080 wide, and puts the
    // third sprite at 2 * 1080.
    ScrollImage* strip = ScrollImage::create("game_bg.png", 3, ScrollImage::DIRECTION_HORIZONTAL);
    ASSERT_EQ(strip->getChildrenCount(), 3u);
    EXPECT_FLOAT_EQ(strip->getTileSize(), 1080);
    EXPECT_FLOAT_EQ(strip->getChildren()[2]->getPositionX(), 2160);
    EXPECT_FALSE(strip->getResetFlag());
}

TEST_F(ScrollStrip, ScrollBgClipsItsLastFrameToTheDurationAndStops) {
    // These locals hide the fixture's first and second, which stay null because makeStrip is not
    // called.
    auto* first = CountingTile::create();
    auto* second = CountingTile::create();
    first->setContentSize(engine::Size(1080, 100));
    second->setContentSize(engine::Size(1080, 100));
    ScrollBg* layer = ScrollBg::createWithNodes(first, second, 100, true);
    scene()->addChild(layer);
    EXPECT_FLOAT_EQ(second->getPositionX(), 1080);
    layer->startScrollWithDuration(2.0f);
    // Calling update by hand gives exact times. At 100 points a second, 0.5 s moves the pieces by
    // 50.
    layer->update(0.5f);
    EXPECT_FLOAT_EQ(first->getPositionX(), -50);
    layer->update(1.7f);
    EXPECT_FLOAT_EQ(first->getPositionX(), -200);  // 0.5 s + 1.5 s of movement
    EXPECT_FLOAT_EQ(second->getPositionX(), 880);
    const float before = first->getPositionX();
    stage.step(10);
    EXPECT_FLOAT_EQ(first->getPositionX(), before);
}

TEST_F(ScrollStrip, ScrollBgWrapsAPieceByTwoWindowsAndReDressesIt) {
    auto* first = CountingTile::create();
    auto* second = CountingTile::create();
    first->setContentSize(engine::Size(1080, 100));
    second->setContentSize(engine::Size(1080, 100));
    ScrollBg* layer = ScrollBg::createWithNodes(first, second, 1000, true);
    scene()->addChild(layer);
    layer->startScrollWithDuration(10.0f);
    // 1000 * 1.1 moves both pieces by 1100. The second is then at -20, short of the limit, so it
    // is neither moved ahead nor re-dressed.
    layer->update(1.1f);  // the first piece passes -1080
    EXPECT_FLOAT_EQ(first->getPositionX(), -1100 + 2160);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 0);

    ScrollBg* pictures = ScrollBg::createWithFileName("game_bg.png", 10);
    ASSERT_EQ(pictures->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(pictures->getChildren()[1]->getPositionX(), 1080);
}

}  // namespace
