// Drawing nodes, clipping, parallax, progress timers, nine-slice sprites, batches, streaks, render textures
// and scroll views.
#include <filesystem>

#include "MediaFixture.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/MotionStreak.h"
#include "engine/ParallaxNode.h"
#include "engine/ProgressFromTo.h"
#include "engine/ProgressTimer.h"
#include "engine/ProgressTo.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;

namespace {

// Draws small scenes on a 64 x 64 stage with the software renderer and checks single pixels, whole
// golden frames or the nodes' own state. Design y runs upwards while readPixel counts rows from
// the top, so design y 19 is row 44 and design y 0 is row 63. Changes to a node reach the pixels
// only with the next drawn frame, which is why tests step the stage before reading. Pictures are
// written to the writable folder and loaded back as sprites. Animated nodes are stepped by frame
// counts, with 60 steps to a second.
const Color4B kWhite = Color4B::WHITE, kBlack = Color4B::BLACK, kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255),
              kBlue(0, 0, 255, 255);

class NodeKindsTest : public mediatest::MediaTest {
protected:
    void SetUp() override { startStage(64, 64); }
    void TearDown() override {
        // Tests reuse file names with other contents: bar.png is 40 x 40 in one and 10 x 40 in
        // another. A texture left in the cache could be served in place of the newly written file.
        TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
    // The rectangles are in picture pixels from the top-left, and later ones are drawn over
    // earlier ones. The drawing uses a renderer of its own, so m_renderer keeps its frame.
    Sprite* picture(const std::string& name, int w, int h, const std::vector<mediatest::ColourRect>& rects) {
        mediatest::writePicture(folder() + name, w, h, rects);
        return Sprite::create(folder() + name);
    }
    // A full-window white layer to clip.
    LayerColor* whiteLayer() { return LayerColor::create(kWhite, 64, 64); }
    Color4B at(int x, int y) const { return m_renderer->readPixel(x, y); }
};

DrawNode* rectStencil(const Vec2& from, const Vec2& to) {
    DrawNode* stencil = DrawNode::create();
    // The corners go round the rectangle in order; swapping two of them would make the outline
    // cross itself.
    Vec2 corners[4] = {from, Vec2(to.x, from.y), to, Vec2(from.x, to.y)};
    // Invisible fill and border: only the shape counts.
    stencil->drawPolygon(corners, 4, Color4F(1, 1, 1, 0), 2, Color4F(1, 1, 1, 0));
    return stencil;
}

}  // namespace

TEST_F(NodeKindsTest, RectangularStencilsClipExactlyInvertedOrNot) {
    ClippingNode* inside = ClippingNode::create(rectStencil(Vec2(8, 8), Vec2(24, 40)));
    inside->addChild(whiteLayer());
    m_scene->addChild(inside);
    m_stage->step(1);
    // Design y 8..40 is pixel rows 24..56; x 8..24.
    EXPECT_EQ(at(8, 24), kWhite);
    // Column 23 and row 55 are the last inside, column 24 and row 56 the first outside, so the
    // stencil's border of 2 does not widen the clip.
    EXPECT_EQ(at(23, 55), kWhite);
    EXPECT_EQ(at(7, 30), kBlack);
    EXPECT_EQ(at(24, 30), kBlack);
    EXPECT_EQ(at(10, 23), kBlack);
    EXPECT_EQ(at(10, 56), kBlack);

    inside->setInverted(true);
    m_stage->step(1);
    EXPECT_EQ(at(8, 24), kBlack);
    EXPECT_EQ(at(23, 55), kBlack);
    EXPECT_EQ(at(7, 30), kWhite);
    EXPECT_EQ(at(24, 30), kWhite);
    EXPECT_EQ(at(10, 23), kWhite);
    EXPECT_EQ(at(63, 0), kWhite);
    // A tolerance of 0 demands equality in every channel of every pixel.
    EXPECT_TRUE(pixelcheck::matchesGolden(*m_renderer, "inverted_clip", 0));

    // Without a stencil, an inverted node shows everything and a plain one nothing.
    inside->setStencil(nullptr);
    m_stage->step(1);
    EXPECT_EQ(at(10, 30), kWhite);
    inside->setInverted(false);
    m_stage->step(1);
    EXPECT_EQ(at(10, 30), kBlack);
}

TEST_F(NodeKindsTest, ShapedStencilsMaskThroughLayers) {
    DrawNode* disc = DrawNode::create();
    // The dot has alpha 0 and still masks, because no alpha threshold has been set yet.
    disc->drawDot(Vec2(32, 32), 16, Color4F(0, 0, 0, 0));
    ClippingNode* clip = ClippingNode::create(disc);
    clip->addChild(whiteLayer());
    m_scene->addChild(clip);
    m_stage->step(1);
    EXPECT_EQ(at(32, 32), kWhite);
    EXPECT_EQ(at(2, 2), kBlack);
    // The pixel's centre is 13.5 from the disc's centre on each axis, about 19 in a straight line,
    // which is beyond the radius of 16.
    EXPECT_EQ(at(18, 18), kBlack);  // inside the square, outside the disc
    clip->setInverted(true);
    m_stage->step(1);
    EXPECT_EQ(at(32, 32), kBlack);
    EXPECT_EQ(at(18, 18), kWhite);

    // A textured stencil with an alpha threshold: only its opaque half counts.
    Sprite* half = picture("half.png", 64, 64, {{Rect(0, 0, 32, 64), kRed}});
    // With its corner at the origin the 64 x 64 picture covers the whole stage, so picture columns
    // and stage columns agree.
    half->setAnchorPoint(Vec2::ZERO);
    clip->setStencil(half);
    clip->setInverted(false);
    // The left 32 columns have alpha 1 and pass the threshold; the rest were never drawn, have
    // alpha 0 and fail it.
    clip->setAlphaThreshold(0.5f);
    m_stage->step(1);
    EXPECT_EQ(at(10, 32), kWhite);
    EXPECT_EQ(at(50, 32), kBlack);
}

TEST_F(NodeKindsTest, RadialProgressAtAQuarterFillsTheTopRightQuarter) {
    Sprite* square = picture("bar.png", 40, 40, {{Rect(0, 0, 40, 40), kGreen}});
    ProgressTimer* timer = ProgressTimer::create(square);
    timer->setType(ProgressTimer::Type::RADIAL);
    // The sweep starts at the top and runs clockwise, so a quarter of it covers the upper right of
    // the picture, which spans 12..52 both ways.
    timer->setPercentage(25);
    timer->setPosition(32, 32);
    m_scene->addChild(timer);
    m_stage->step(1);
    EXPECT_EQ(at(40, 20), kGreen);  // upper right
    EXPECT_EQ(at(22, 20), kBlack);  // upper left
    EXPECT_EQ(at(40, 44), kBlack);  // lower right
    EXPECT_TRUE(pixelcheck::matchesGolden(*m_renderer, "radial_progress_25", 0));
    // The same 25 percent now runs the other way from the top and fills the upper left.
    timer->setReverseDirection(true);
    m_stage->step(1);
    EXPECT_EQ(at(22, 20), kGreen);
    EXPECT_EQ(at(40, 20), kBlack);
    // Values above 100 are clamped when they are set.
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(NodeKindsTest, VerticalBarFillsFromTheBottomAndProgressActionsMoveIt) {
    Sprite* bar = picture("bar.png", 10, 40, {{Rect(0, 0, 10, 40), kBlue}});
    ProgressTimer* timer = ProgressTimer::create(bar);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0));
    // A change rate of (0, 1) lets only the height follow the percentage, and the midpoint at 0
    // makes it grow from the bottom. At 50 percent of 40 units the fill covers design y 0..20,
    // rows 44..63.
    timer->setBarChangeRate(Vec2(0, 1));
    timer->setAnchorPoint(Vec2::ZERO);
    timer->setPosition(0, 0);
    timer->setPercentage(50);
    m_scene->addChild(timer);
    m_stage->step(1);
    EXPECT_EQ(at(5, 62), kBlue);   // bottom
    EXPECT_EQ(at(5, 45), kBlue);   // design y 19
    EXPECT_EQ(at(5, 43), kBlack);  // design y 21

    // The action begins at its own start value of 0, not at the 50 the timer shows, so half a
    // second brings it to 50 again.
    timer->runAction(ProgressFromTo::create(1.0f, 0, 100));
    m_stage->step(30);
    EXPECT_NEAR(timer->getPercentage(), 50, 0.5);
    m_stage->step(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    // This action starts from the current value: halfway from 100 to 20 is 60.
    timer->runAction(ProgressTo::create(0.5f, 20));
    m_stage->step(15);
    EXPECT_NEAR(timer->getPercentage(), 60, 0.5);
    m_stage->step(15);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
}

TEST_F(NodeKindsTest, ParallaxChildrenFollowTheirRatioOfThePosition) {
    ParallaxNode* parallax = ParallaxNode::create();
    Node* far = Node::create();
    Node* near = Node::create();
    parallax->addChild(far, 0, Vec2(0.4f, 1), Vec2::ZERO);
    // A ratio of 0 in y means the child ignores vertical movement and stays at its offset of 5. In
    // x it gets 100 - 200 + 10 = -90, while the far child gets 100 - 200 * 0.4 = 20.
    parallax->addChild(near, 2, Vec2(1, 0), Vec2(10, 5));
    Node* holder = Node::create();
    holder->setPosition(100, 0);
    holder->addChild(parallax);
    m_scene->addChild(holder);
    parallax->setPosition(-200, 30);
    // No frame is stepped in between, so the ratios must already hold when a position is asked
    // for.
    Vec2 farWorld = far->convertToWorldSpace(Vec2::ZERO);
    Vec2 nearWorld = near->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(farWorld.x, 100 - 80, 1e-3);
    EXPECT_NEAR(farWorld.y, 30, 1e-3);
    EXPECT_NEAR(nearWorld.x, 100 - 200 + 10, 1e-3);
    EXPECT_NEAR(nearWorld.y, 5, 1e-3);
    Node* refused = Node::create();
    mediatest::LogCapture log;
    // A child added without a ratio is refused: it stays without a parent, and one log line
    // mentions the ratio.
    parallax->addChild(refused);
    EXPECT_EQ(refused->getParent(), nullptr);
    EXPECT_EQ(log.count("ratio"), 1);
}

TEST_F(NodeKindsTest, NineSliceKeepsItsCornersAndBatchesTakeAnyNumberOfChildren) {
    // 12 x 12: red 4-pixel frame around a green centre.
    Scale9Sprite* box = nullptr;
    {
        mediatest::writePicture(folder() + "nine.png", 12, 12,
                                {{Rect(0, 0, 12, 12), kRed}, {Rect(4, 4, 4, 4), kGreen}});
        box = Scale9Sprite::create(folder() + "nine.png");
    }
    EXPECT_EQ(box->getContentSize(), Size(12, 12));
    // Stretched as a plain picture, the frame would become 16 units wide and x 13 would be red.
    // Sliced, the centre spans x 12..52 and rows 36..52.
    box->setContentSize(Size(48, 24));
    box->setAnchorPoint(Vec2::ZERO);
    box->setPosition(8, 8);
    m_scene->addChild(box);
    m_stage->step(1);
    // The node spans x 8..56 and pixel rows 32..56; the frame stays 4 wide.
    EXPECT_EQ(at(9, 40), kRed);
    EXPECT_EQ(at(13, 40), kGreen);
    EXPECT_EQ(at(50, 40), kGreen);
    EXPECT_EQ(at(54, 40), kRed);
    EXPECT_EQ(at(30, 33), kRed);
    EXPECT_EQ(at(30, 37), kGreen);

    SpriteBatchNode* batch = SpriteBatchNode::create("gl_smallline.png", 29);
    // The 62 children exceed the capacity of 29, which is no limit: all are kept and the reported
    // capacity does not change. They share the batch's own texture.
    for (int i = 0; i < 62; ++i) batch->addChild(Sprite::createWithTexture(batch->getTexture()));
    EXPECT_EQ(batch->getChildrenCount(), 62u);
    EXPECT_EQ(batch->getCapacity(), 29u);
}

TEST_F(NodeKindsTest, DrawNodeShapes) {
    DrawNode* draw = DrawNode::create();
    draw->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 0, 0, 1));
    // The 3 is a radius: row 27 lies at least 4 units above the line at y 32 and stays black.
    draw->drawSegment(Vec2(20, 32), Vec2(44, 32), 3, Color4F(0, 1, 0, 1));
    draw->drawDot(Vec2(54, 54), 4, Color4F(0, 0, 1, 1));
    draw->drawCardinalSpline({Vec2(0, 40), Vec2(10, 50), Vec2(20, 40)}, 0, 20, Color4F(1, 1, 1, 1));
    m_scene->addChild(draw);
    m_stage->step(1);
    EXPECT_EQ(at(5, 58), kRed);
    EXPECT_EQ(at(32, 31), kGreen);
    EXPECT_EQ(at(18, 31), kGreen);  // the round end reaches past the end point
    EXPECT_EQ(at(32, 27), kBlack);
    EXPECT_EQ(at(54, 9), kBlue);
    Rect single;
    // A node holding several shapes has no single rectangle to report.
    EXPECT_FALSE(draw->getSingleRect(single));
    draw->clear();
    draw->drawSolidRect(Vec2(1, 2), Vec2(5, 9), Color4F(1, 1, 1, 1));
    ASSERT_TRUE(draw->getSingleRect(single));
    // The result is an origin and a size, not two corners: (1, 2) to (5, 9) becomes 4 x 7.
    EXPECT_EQ(single, Rect(1, 2, 4, 7));
    m_stage->step(1);
    EXPECT_EQ(at(32, 31), kBlack);
}

TEST_F(NodeKindsTest, MotionStreakAddsPointsAsItMovesAndFades) {
    MotionStreak* streak = MotionStreak::create(0.5f, 5, 8, Color3B::WHITE, "streak.png");
    m_scene->addChild(streak);
    m_stage->step(1);
    EXPECT_EQ(streak->getPointCount(), 1u);
    // A move of 3 is below the minimum segment of 5, so no point is added.
    streak->setPosition(3, 0);
    m_stage->step(1);
    EXPECT_EQ(streak->getPointCount(), 1u);  // less than the minimum segment
    streak->setPosition(40, 40);
    m_stage->step(1);
    EXPECT_EQ(streak->getPointCount(), 2u);
    // 40 frames last about 0.67 seconds, longer than the fade time of 0.5, so the older point has
    // expired.
    m_stage->step(40);
    EXPECT_EQ(streak->getPointCount(), 1u);
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_F(NodeKindsTest, RenderTextureSavesPngWithAlphaAndJpegWithout) {
    RenderTexture* rt = RenderTexture::create(16, 8);
    Sprite* sprite = picture("rt.png", 8, 8, {{Rect(0, 0, 8, 8), kRed}});
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setOpacity(128);
    // The sprite has no parent; visiting it between begin and end draws it into the texture. It
    // fills the left 8 of 16 columns and leaves the rest clear.
    rt->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    rt->end();
    // The texture keeps the straight colour beside its alpha: red stays 255 and is not scaled down
    // to 128. The tolerance of 1 allows for rounding.
    EXPECT_PRED3(pixelcheck::near, rt->getTexture()->getPixel(2, 2), Color4B(255, 0, 0, 128), 1);
    EXPECT_EQ(rt->getTexture()->getPixel(12, 2), Color4B(0, 0, 0, 0));
    ASSERT_TRUE(rt->saveToFile("shot.png", RenderTexture::Format::PNG));
    ASSERT_TRUE(rt->saveToFile("capture.jpg", RenderTexture::Format::JPEG));
    EXPECT_EQ(rt->getLastSavedPath(), folder() + "capture.jpg");
    Texture2D* png = TextureCache::getInstance()->addImage(folder() + "shot.png");
    EXPECT_PRED3(pixelcheck::near, png->getPixel(2, 2), Color4B(255, 0, 0, 128), 1);
    Texture2D* jpeg = TextureCache::getInstance()->addImage(folder() + "capture.jpg");
    EXPECT_FALSE(jpeg->isPlaceholder());
    // JPEG stores no alpha, so even the half that was never drawn comes back opaque.
    EXPECT_EQ(jpeg->getPixel(12, 2).a, 255);
    // A name that leads out of the writable folder makes the save return false, and no file
    // appears there.
    EXPECT_FALSE(rt->saveToFile("../outside.png"));
    EXPECT_FALSE(std::filesystem::exists(folder() + "../outside.png"));
    // Outside begin and end, visiting draws nothing anywhere.
    sprite->visit();
}

// A screenshot and a share capture are the pixels the player sees: fully opaque, translucent layers laid over
// the black of the screen, not their straight colours.
TEST_F(NodeKindsTest, ScreenshotAndJpegCaptureHoldTheScreensPixels) {
    // At alpha 160 the laid-over colour differs clearly from the straight one: red 218 becomes
    // about 137 over black.
    LayerColor* ground = LayerColor::create(Color4B(218, 208, 113, 160), 64, 32);
    m_scene->addChild(ground);
    Sprite* sprite = picture("half.png", 16, 16, {{Rect(0, 0, 16, 16), kBlue}});
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2(8, 40));
    sprite->setOpacity(100);
    m_scene->addChild(sprite);
    m_stage->step(1);

    ASSERT_TRUE(m_renderer->saveFrame(folder() + "screen.png", /*opaque=*/true));
    Texture2D* shot = TextureCache::getInstance()->addImage(folder() + "screen.png");
    for (int y = 0; y < 64; y += 3) {
        for (int x = 0; x < 64; x += 3) {
            Color4B seen = m_renderer->readPixel(x, y);
            seen.a = 255;
            // PNG loses nothing, so the colours must agree exactly; only the alpha is set to 255
            // beforehand, as the file was saved opaque.
            ASSERT_EQ(shot->getPixel(x, y), seen) << x << ", " << y;
        }
    }

    RenderTexture* rt = RenderTexture::create(64, 64);
    // The texture starts out transparent, unlike the screen, so the translucent layers keep an
    // alpha below 255 until the JPEG is saved.
    rt->beginWithClear(0, 0, 0, 0);
    m_scene->visit();
    rt->end();
    ASSERT_TRUE(rt->saveToFile("share.jpg", RenderTexture::Format::JPEG));
    Texture2D* share = TextureCache::getInstance()->addImage(folder() + "share.jpg");
    // Inside flat areas, so that the JPEG's own loss stays small.
    for (Vec2 at : {Vec2(32, 50), Vec2(4, 60), Vec2(12, 20), Vec2(50, 10)}) {
        // The first two points lie in the ground layer, the third in the sprite and the last on
        // the bare background.
        Color4B seen = m_renderer->readPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        seen.a = 255;
        EXPECT_PRED3(pixelcheck::near, share->getPixel(static_cast<int>(at.x), static_cast<int>(at.y)), seen, 6)
            << at.x << ", " << at.y;
    }
}

namespace {

// Counts the calls, so a test can check how often the view reported a change as well as where it
// ended up.
struct ScrollCounter : ScrollViewDelegate {
    int scrolls = 0;
    int zooms = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
};

}  // namespace

TEST_F(NodeKindsTest, ScrollViewDragsBouncesAndAnimatesItsOffset) {
    ScrollCounter counter;
    ScrollView* view = ScrollView::create(Size(40, 40));
    view->setContentSize(Size(120, 40));
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setDelegate(&counter);
    m_scene->addChild(view);
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(120, 40));
    // The lowest offset is the view's width less the content's: 40 - 120 = -80.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-80, 0));

    m_stage->touchDown(0, 20, 20);
    // The finger moves by (-10, 5), but a horizontal view drops the vertical part.
    m_stage->touchMove(0, 10, 25);
    EXPECT_EQ(view->getContentOffset(), Vec2(-10, 0));
    EXPECT_TRUE(view->isDragging());
    m_stage->touchMove(0, 30, 25);
    EXPECT_EQ(view->getContentOffset(), Vec2(10, 0));  // past the edge while dragged
    m_stage->touchUp(0, 30, 25);
    EXPECT_FALSE(view->isDragging());
    m_stage->step(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));  // bounced back

    // The drag and the bounce have already been counted, so only the difference from here belongs
    // to the animation.
    int before = counter.scrolls;
    view->setContentOffsetInDuration(Vec2(-60, 0), 0.5f);
    m_stage->step(15);
    EXPECT_NEAR(view->getContentOffset().x, -30, 1.5);
    // The animation takes 30 frames at 2 units each; 15 + 16 steps go one past its end.
    m_stage->step(16);
    EXPECT_EQ(view->getContentOffset(), Vec2(-60, 0));
    EXPECT_GE(counter.scrolls - before, 30);
    view->setContentOffsetInDuration(Vec2(-60, 0), 0);  // no move, no time: at once
    // The delegate hears of the zoom once, even though the scale is set to 1.
    view->setZoomScale(1);
    EXPECT_EQ(counter.zooms, 1);

    // With touch off, a drag by a new finger must leave the offset where the animation put it.
    view->setTouchEnabled(false);
    m_stage->touchDown(1, 20, 20);
    m_stage->touchMove(1, 0, 20);
    m_stage->touchUp(1, 0, 20);
    EXPECT_EQ(view->getContentOffset(), Vec2(-60, 0));
}
