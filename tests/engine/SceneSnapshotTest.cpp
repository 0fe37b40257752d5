// One scene with every kind of node that shows, rendered headless into a PNG through a render texture.
#include "MediaFixture.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemLabel.h"
#include "engine/MotionStreak.h"
#include "engine/ParallaxNode.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;

namespace {

// Builds one 160 x 160 scene from many node kinds, most of them drawn from the same small tile,
// and compares the result with a golden image. The nodes are placed in rows from the top down so
// that each has its own area. The scene is then visited between the begin and end of a render
// texture, saved as a PNG and read back by fileMatchesGolden(). The fixture's SetUp() must have
// started the stage, since the streak needs real frame steps.
class SceneSnapshotTest : public mediatest::MediaTest {
protected:
    void SetUp() override { startStage(160, 160); }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
};

// Makes the stencil for the clipping node: the rectangle has zero alpha, so it gives a shape and
// no colour of its own.
DrawNode* box(const Vec2& from, const Vec2& to) {
    DrawNode* d = DrawNode::create();
    d->drawSolidRect(from, to, Color4F(0, 0, 0, 0));
    return d;
}

}  // namespace

TEST_F(SceneSnapshotTest, EveryNodeKindInOneScene) {
    // The white square sits in the middle of the blue tile (5 + 6 + 5 = 16), so stretching and
    // cutting can be seen in the picture.
    mediatest::writePicture(folder() + "tile.png", 16, 16,
                            {{Rect(0, 0, 16, 16), Color4B(40, 120, 220, 255)}, {Rect(5, 5, 6, 6), Color4B::WHITE}});
    const std::string tile = folder() + "tile.png";
    // At z order -1 the background is drawn before the nodes added at the default order.
    m_scene->addChild(LayerColor::create(Color4B(30, 30, 40, 255), 160, 160), -1);

    Sprite* sprite = Sprite::create(tile);
    sprite->setPosition(20, 140);
    sprite->setRotation(20);
    sprite->setScale(1.5f, 1.0f);
    sprite->setOpacity(180);
    m_scene->addChild(sprite);

    Scale9Sprite* nine = Scale9Sprite::create(tile);
    nine->setContentSize(Size(50, 20));
    nine->setPosition(70, 140);
    m_scene->addChild(nine);

    SpriteBatchNode* batch = SpriteBatchNode::create(tile, 2);
    for (int i = 0; i < 4; ++i) {
        Sprite* s = Sprite::createWithTexture(batch->getTexture());
        // The centres lie at 120, 130, 140 and 150; at half scale each tile is 8 wide, which
        // leaves gaps of 2.
        s->setPosition(static_cast<float>(120 + i * 10), 140);
        s->setScale(0.5f);
        s->setFlippedX(i % 2 == 1);
        batch->addChild(s);
    }
    m_scene->addChild(batch);

    Label* label = Label::createWithTTF("Score 42", "eurostileRegular.ttf", 14);
    label->setColor(Color3B(255, 220, 0));
    label->setPosition(40, 110);
    m_scene->addChild(label);
    Label* chinese = Label::createWithTTF("时间到", "Arial", 14);
    chinese->setPosition(120, 110);
    m_scene->addChild(chinese);

    auto* item = MenuItemImage::create(tile, tile);
    item->setPosition(20, 80);
    auto* text = MenuItemLabel::create(Label::createWithSystemFont("Go", "Arial", 12));
    text->setPosition(50, 80);
    m_scene->addChild(Menu::create(item, text));

    DrawNode* draw = DrawNode::create();
    draw->drawSegment(Vec2(70, 70), Vec2(100, 90), 2, Color4F(1, 0.3f, 0.3f, 1));
    draw->drawDot(Vec2(110, 80), 5, Color4F(0.3f, 1, 0.3f, 0.8f));
    draw->drawPolygon({Vec2(125, 70), Vec2(150, 70), Vec2(140, 92)}, Color4F(0.2f, 0.2f, 0.9f, 1), 1,
                      Color4F(1, 1, 1, 1));
    m_scene->addChild(draw);

    ClippingNode* clip = ClippingNode::create(box(Vec2(5, 5), Vec2(45, 45)));
    // Inverted, the clip keeps what lies outside the box. The sprite is 64 wide around 25 and so
    // reaches 57, while the box ends at 45: a band 12 wide remains at the right and top.
    clip->setInverted(true);
    Sprite* big = Sprite::create(tile);
    big->setScale(4);
    big->setPosition(25, 25);
    clip->addChild(big);
    m_scene->addChild(clip);

    ProgressTimer* timer = ProgressTimer::create(Sprite::create(tile));
    timer->setScale(2);
    timer->setPercentage(60);
    timer->setPosition(80, 30);
    m_scene->addChild(timer);

    ParallaxNode* parallax = ParallaxNode::create();
    Sprite* far = Sprite::create(tile);
    parallax->addChild(far, 0, Vec2(0.5f, 1), Vec2(120, 30));
    m_scene->addChild(parallax);
    // The child follows at half speed in x: 120 + 20 * 0.5 puts it at 130.
    parallax->setPosition(20, 0);

    MotionStreak* streak = MotionStreak::create(1, 1, 4, Color3B(255, 128, 255), tile);
    m_scene->addChild(streak);
    // The trail grows from the positions the streak has on successive frames, so each point of the
    // zigzag needs its own step.
    for (int i = 0; i <= 4; ++i) {
        streak->setPosition(static_cast<float>(110 + i * 10), static_cast<float>(50 + (i % 2) * 6));
        m_stage->step(1);
    }

    ScrollView* view = ScrollView::create(Size(30, 20));
    Sprite* inner = Sprite::create(tile);
    inner->setScale(3);
    // The tile at scale 3 is 48 wide, so centred on 24 it fills the 48 x 48 content exactly.
    inner->setPosition(24, 24);
    view->getContainer()->addChild(inner);
    view->setContentSize(Size(48, 48));
    view->setPosition(120, 5);
    // The 30 x 20 window then shows the content from 10 to 40 in x and from 5 to 25 in y.
    view->setContentOffset(Vec2(-10, -5));
    m_scene->addChild(view);

    RenderTexture* rt = RenderTexture::create(160, 160);
    rt->beginWithClear(0, 0, 0, 0);
    // The visit must fall between begin and end for the drawing to land in the texture.
    m_scene->visit();
    rt->end();
    ASSERT_TRUE(rt->saveToFile("snapshot.png"));
    // The tolerance is 24 per channel here instead of the default 8.
    EXPECT_TRUE(pixelcheck::fileMatchesGolden(rt->getLastSavedPath(), "every_node_kind", 24));
}
