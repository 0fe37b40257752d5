// The view's design policies: scale, visible size and origin, and the pixel to design conversion.
#include <gtest/gtest.h>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/GLView.h"

using namespace engine;

namespace {

// Checks how a design size is fitted to a frame by running one table of rows through a single
// view, then testing borders and a later frame resize on their own. Each row sets the frame, then
// the design and policy, and reads the results back from both the view and the director. Frame
// sizes are pixels with y running down; design and visible values are design units with y running
// up.
struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    Size frame;
    Size design;
    Size expectedDesign;  // FIXED_WIDTH and FIXED_HEIGHT widen the design to the frame's shape
    Size expectedVisible;
    Vec2 expectedOrigin;
    float expectedScaleX;
    float expectedScaleY;
};

}  // namespace

TEST(GLView, DesignPoliciesTable) {
    // The scale comes from the frame to design ratios: 2340 / 1920 = 1.21875 for height against
    // 1080 / 1080 = 1 for width. NO_BORDER takes the larger, so the visible width shrinks to 1080
    // / 1.21875, about 886, and the cut-off rest is split evenly as the origin. FIXED_HEIGHT
    // scales by 2340 / 1280 = 1.828125, and 1080 / 1.828125 = 590.77 rounds up to 591.
    const PolicyCase cases[] = {
        {"exact fit, same shape", ResolutionPolicy::EXACT_FIT, {540, 960}, {1080, 1920}, {1080, 1920}, {1080, 1920},
         {0, 0}, 0.5f, 0.5f},
        {"exact fit, taller frame", ResolutionPolicy::EXACT_FIT, {1080, 2340}, {1080, 1920}, {1080, 1920},
         {1080, 1920}, {0, 0}, 1.0f, 1.21875f},
        {"show all, taller frame", ResolutionPolicy::SHOW_ALL, {1080, 2340}, {1080, 1920}, {1080, 1920},
         {1080, 1920}, {0, 0}, 1.0f, 1.0f},
        {"no border, taller frame", ResolutionPolicy::NO_BORDER, {1080, 2340}, {1080, 1920}, {1080, 1920},
         {1080.0f / 1.21875f, 1920}, {(1080.0f - 1080.0f / 1.21875f) / 2, 0}, 1.21875f, 1.21875f},
        {"no border, wider frame", ResolutionPolicy::NO_BORDER, {1080, 1440}, {1080, 1920}, {1080, 1920},
         {1080, 1440}, {0, 240}, 1.0f, 1.0f},
        {"fixed width, taller frame", ResolutionPolicy::FIXED_WIDTH, {1080, 2340}, {1080, 1920}, {1080, 2340},
         {1080, 2340}, {0, 0}, 1.0f, 1.0f},
        {"fixed width, half size", ResolutionPolicy::FIXED_WIDTH, {540, 1170}, {1080, 1920}, {1080, 2340},
         {1080, 2340}, {0, 0}, 0.5f, 0.5f},
        {"fixed height, taller frame", ResolutionPolicy::FIXED_HEIGHT, {1080, 2340}, {720, 1280}, {591, 1280},
         {591, 1280}, {0, 0}, 1.828125f, 1.828125f},
    };
    testkit::Stage stage;
    GLView* view = Director::getInstance()->getOpenGLView();
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's policy is still in force here, so the design call that follows has to
        // replace all of its results.
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.expectedDesign.width);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.expectedDesign.height);
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, c.expectedVisible.width, 1e-3);
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().height, c.expectedVisible.height, 1e-3);
        EXPECT_NEAR(Director::getInstance()->getVisibleOrigin().x, c.expectedOrigin.x, 1e-3);
        EXPECT_NEAR(Director::getInstance()->getVisibleOrigin().y, c.expectedOrigin.y, 1e-3);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.expectedScaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.expectedScaleY);

        // The visible area's corners are the frame's corners (top left in pixels is y = 0).
        Vec2 origin = view->getVisibleOrigin();
        Size visible = view->getVisibleSize();
        // SHOW_ALL is left out because the frame's corners lie in its borders, not on the visible
        // area's corners.
        if (c.policy != ResolutionPolicy::SHOW_ALL) {
            Vec2 bottomLeft = view->pixelToDesign(0, c.frame.height);
            Vec2 topRight = view->pixelToDesign(c.frame.width, 0);
            EXPECT_NEAR(bottomLeft.x, origin.x, 0.5);  // the fixed policies round the design up
            EXPECT_NEAR(bottomLeft.y, origin.y, 0.5);
            // In the 591 wide row the frame's right edge converts to about 590.77, which is why
            // half a unit is allowed.
            EXPECT_NEAR(topRight.x, origin.x + visible.width, 0.5);
            EXPECT_NEAR(topRight.y, origin.y + visible.height, 0.5);
        }
        Vec2 back = view->pixelToDesign(view->designToPixel(Vec2(123, 456)).x, view->designToPixel(Vec2(123, 456)).y);
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
}

TEST(GLView, ShowAllLeavesBordersOutsideTheDesign) {
    testkit::Stage stage;
    GLView* view = Director::getInstance()->getOpenGLView();
    view->setFrameSize(1080, 2340);
    view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::SHOW_ALL);
    // The scale is 1, so 2340 - 1920 = 420 pixels remain and each border gets 210.
    EXPECT_FLOAT_EQ(view->getViewPortRect().origin.y, 210);
    Vec2 topLeftOfDesign = view->pixelToDesign(0, 210);
    EXPECT_FLOAT_EQ(topLeftOfDesign.x, 0);
    EXPECT_FLOAT_EQ(topLeftOfDesign.y, 1920);
    EXPECT_LT(view->pixelToDesign(0, 2340).y, 0);  // in the lower border
}

TEST(GLView, ResizingTheFrameKeepsTheFixedSide) {
    testkit::Stage stage;
    GLView* view = Director::getInstance()->getOpenGLView();
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::FIXED_WIDTH);
    // The design is not set again: the width stays 1080, the scale becomes 540 / 1080 = 0.5 and
    // the height must follow as 1200 / 0.5 = 2400.
    view->setFrameSize(540, 1200);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 1080);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 2400);
    EXPECT_FLOAT_EQ(Director::getInstance()->getWinSize().height, 2400);
}
