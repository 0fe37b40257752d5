// The parallax landscape.
#include "scene/Global/GLLandscapeView.h"

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "scene/Global/GLBottom.h"
#include "scene/Global/GLCloudView.h"
#include "scene/Global/GLScrollView.h"
#include "scene/Global/GLStarView.h"
#include "scene/Global/JFBottom.h"
#include "scene/Global/UncheckedCreate.h"

namespace {

// Stacks scrolling strips of two tiles each under a single parallax node, which is the only thing
// that the endless move shifts. A strip gets a depth for drawing order and a ratio that says how
// much of the node's move it follows, so far layers drift slowly and near ones keep pace. init
// must run first, because every later call works on the parallax node it creates. Layers appear
// only when their add method is called, and they may be added before or after the move starts.
constexpr float kMinVelocity = 0.000001f;
constexpr float kSunAboveTop = 300.0f;
constexpr float kSunXShare = 0.4f;

// Depths (drawing order) and shares of the parallax node's move, by layer.
constexpr int kSunDepth = 0;
constexpr int kStarDepth = 1;
constexpr int kCloudDepth = 2;
constexpr int kMountainDepth = 3;
constexpr int kTreeDepth = 4;
constexpr int kFlowerDepth = 5;
constexpr int kBottomDepth = 6;
const engine::Vec2 kSunRatio(0.0f, 0.0f);
// The share applies per axis: at 100 points a second to the left the sky layers shift 20, while a
// vertical move carries them in full.
const engine::Vec2 kSkyRatio(0.2f, 1.0f);
const engine::Vec2 kMountainRatio(0.4f, 1.0f);
const engine::Vec2 kTreeRatio(0.6f, 1.0f);
const engine::Vec2 kFlowerRatio(0.8f, 1.0f);
const engine::Vec2 kBottomRatio(1.0f, 1.0f);

// Pictures per tile and the places they are spread over.
constexpr int kMountainCount = 1;
constexpr int kMountainSlots = 2;
constexpr int kTreeCount = 1;
constexpr int kTreeSlots = 2;
constexpr int kFlowerCount = 2;
constexpr int kFlowerSlots = 5;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The first tile's length along the strip.
float tileLength(engine::Node* tile, ScrollImage::Direction direction) {
    const engine::Size size = tile->getContentSize();
    return direction == ScrollImage::DIRECTION_HORIZONTAL ? size.width : size.height;
}

}  // namespace

GLLandscapeView* GLLandscapeView::create(float velocity, ScrollImage::Direction direction, bool /*sun*/) {
    return createUnchecked<GLLandscapeView>(velocity, direction, false);
}

// The direction is kept because the star and cloud strips, added later, are laid out along it.
bool GLLandscapeView::init(float velocity, ScrollImage::Direction direction, bool sun) {
    m_sun = sun;
    m_direction = direction;
    m_parallax = engine::ParallaxNode::create();
    Node::addChild(m_parallax);
    if (sun) {
        engine::Sprite* sunSprite = engine::Sprite::createWithSpriteFrameName("gl_sun.png");
        const engine::Size window = windowSize();
        // In a 1080 by 1920 window the sun's centre stands at x 432, and its upper edge lies 300
        // points below the top.
        const engine::Vec2 place(kSunXShare * window.width,
                                 window.height - sunSprite->getContentSize().height / 2 - kSunAboveTop);
        m_parallax->addChild(sunSprite, kSunDepth, kSunRatio, place);
    }
    // Zero or a negative velocity leaves the landscape still until runWithVelocity is called.
    if (velocity > kMinVelocity) runWithVelocity(velocity);
    return true;
}

void GLLandscapeView::runWithVelocity(float v) {
    // The move is relative, so an earlier one left running would act on the same node together
    // with the new one.
    m_parallax->stopActionByTag(kMoveTag);
    const engine::Vec2 step = m_direction == ScrollImage::DIRECTION_HORIZONTAL ? engine::Vec2(-v, 0) : engine::Vec2(0, -v);
    // One step lasts a second and is repeated without end, which makes v a speed in points per
    // second.
    engine::Action* move = engine::RepeatForever::create(engine::MoveBy::create(1.0f, step));
    move->setTag(kMoveTag);
    m_parallax->runAction(move);
}

// Joins two tiles into one strip, hangs it in the parallax node at offset zero and only then
// starts it. The tile size is the length of one tile along the strip's direction.
void GLLandscapeView::addStrip(engine::Node* first, engine::Node* second, float tileSize, bool reset,
                               ScrollImage::Direction direction, int depth, const engine::Vec2& ratio) {
    ScrollImage* strip = ScrollImage::create({first, second}, tileSize, reset, direction);
    m_parallax->addChild(strip, depth, ratio, engine::Vec2(0, 0));
    strip->start();
}

void GLLandscapeView::addStarView() {
    GLStarView* first = GLStarView::create();
    GLStarView* second = GLStarView::create();
    // Stars and clouds follow the view's own direction, so a vertical landscape takes the tile's
    // height here; the other layers are laid out horizontally whatever the view's direction.
    addStrip(first, second, tileLength(first, m_direction), true, m_direction, kStarDepth, kSkyRatio);
}

void GLLandscapeView::addCloudView() {
    GLCloudView* first = GLCloudView::create(m_sun);
    GLCloudView* second = GLCloudView::create(m_sun);
    addStrip(first, second, tileLength(first, m_direction), true, m_direction, kCloudDepth, kSkyRatio);
}

void GLLandscapeView::addMountainView(float y) {
    // A mountain tile spans two windows, 2160 points in a window 1080 wide, with one mountain in
    // one of two slots, so mountains come more sparsely than trees.
    const float width = 2 * windowSize().width;
    GLScrollView* first = GLScrollView::create("gl_mountain.png", kMountainCount, kMountainSlots, y, width);
    GLScrollView* second = GLScrollView::create("gl_mountain.png", kMountainCount, kMountainSlots, y, width);
    addStrip(first, second, tileLength(first, ScrollImage::DIRECTION_HORIZONTAL), true,
             ScrollImage::DIRECTION_HORIZONTAL, kMountainDepth, kMountainRatio);
}

void GLLandscapeView::addTreeView(float y) {
    const float width = windowSize().width;
    GLScrollView* first = GLScrollView::create("gl_tree.png", kTreeCount, kTreeSlots, y, width);
    GLScrollView* second = GLScrollView::create("gl_tree.png", kTreeCount, kTreeSlots, y, width);
    addStrip(first, second, width, true, ScrollImage::DIRECTION_HORIZONTAL, kTreeDepth, kTreeRatio);
}

void GLLandscapeView::addFlowerView(float y) {
    const float width = windowSize().width;
    const std::vector<std::string> pictures{"gl_glass.png", "gl_flower.png"};
    // Each tile spreads two pictures over five slots, drawing on both picture names.
    GLScrollView* first = GLScrollView::create(pictures, kFlowerCount, kFlowerSlots, y, width);
    GLScrollView* second = GLScrollView::create(pictures, kFlowerCount, kFlowerSlots, y, width);
    addStrip(first, second, width, true, ScrollImage::DIRECTION_HORIZONTAL, kFlowerDepth, kFlowerRatio);
}

void GLLandscapeView::addBottomView(float y) {
    GLBottom* first = GLBottom::create(y);
    GLBottom* second = GLBottom::create(y);
    // The tile length is given as the window width and not read from the tile, unlike for stars,
    // clouds and mountains.
    addStrip(first, second, windowSize().width, true, ScrollImage::DIRECTION_HORIZONTAL, kBottomDepth, kBottomRatio);
}

// Uses the same depth and ratio as the bottom view, but passes false for reset, which the other
// strips pass as true.
void GLLandscapeView::addLightView(float h) {
    JFBottom* first = JFBottom::create(h);
    JFBottom* second = JFBottom::create(h);
    addStrip(first, second, windowSize().width, false, ScrollImage::DIRECTION_HORIZONTAL, kBottomDepth,
             kBottomRatio);
}

// All three layers get the same y. The depths decide what covers what, not the order of these
// calls: flowers (5) are drawn over trees (4), and trees over mountains (3).
void GLLandscapeView::addGroundView(float y) {
    addMountainView(y);
    addFlowerView(y);
    addTreeView(y);
}

// An action given the tag kMoveTag would be taken for the endless move and stopped by the next
// runWithVelocity.
engine::Action* GLLandscapeView::runAction(engine::Action* action) { return m_parallax->runAction(action); }

// This ends the endless move too; runWithVelocity has to be called again to resume scrolling.
void GLLandscapeView::stopAllActions() { m_parallax->stopAllActions(); }
