// The renderer: transforms, z order, opacity and colour, translucent quads without seams, the view mapping.
#include <map>

#include "MediaFixture.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

class RendererTest : public mediatest::MediaTest {
protected:
    void SetUp() override { startStage(64, 64); }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
    Sprite* whiteSquare(int side) {
        mediatest::writePicture(folder() + "white.png", side, side,
                                {{Rect(0, 0, static_cast<float>(side), static_cast<float>(side)), Color4B::WHITE}});
        return Sprite::create(folder() + "white.png");
    }
};

}  // namespace

TEST_F(RendererTest, RotatedTranslucentSpriteHasNoSeamAndMatchesItsPicture) {
    Sprite* sprite = whiteSquare(32);
    sprite->setPosition(32, 32);
    sprite->setRotation(30);
    sprite->setOpacity(128);
    sprite->setColor(Color3B(255, 128, 0));
    m_scene->addChild(sprite);
    m_stage->step(1);
    // Inside the square every pixel is blended once: a shared edge drawn twice would show brighter.
    std::map<int, int> reds;
    for (int y = 20; y < 44; ++y) {
        for (int x = 20; x < 44; ++x) {
            if (Vec2(static_cast<float>(x) + 0.5f - 32, static_cast<float>(y) + 0.5f - 32).length() < 14) {
                ++reds[m_renderer->readPixel(x, y).r];
            }
        }
    }
    ASSERT_EQ(reds.size(), 1u) << "values: " << reds.size();
    EXPECT_NEAR(reds.begin()->first, 128, 2);
    EXPECT_TRUE(pixelcheck::matchesGolden(*m_renderer, "rotated_translucent_sprite"));
}

TEST_F(RendererTest, ChildrenBelowZeroFirstInvisibleSubtreesSkippedOpacityCascades) {
    auto* parent = LayerColor::create(Color4B(0, 0, 255, 255), 32, 32);
    auto* under = LayerColor::create(Color4B(255, 0, 0, 255), 64, 64);
    auto* over = LayerColor::create(Color4B(0, 255, 0, 255), 16, 16);
    parent->addChild(under, -1);
    parent->addChild(over, 1);
    m_scene->addChild(parent);
    m_stage->step(1);
    EXPECT_EQ(m_renderer->readPixel(40, 10), Color4B(255, 0, 0, 255));  // only the child below
    EXPECT_EQ(m_renderer->readPixel(20, 40), Color4B(0, 0, 255, 255));  // the parent over it
    EXPECT_EQ(m_renderer->readPixel(5, 60), Color4B(0, 255, 0, 255));   // the child above both
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);
    m_stage->step(1);
    EXPECT_EQ(m_renderer->readPixel(5, 60), Color4B(0, 0, 0, 255));
    parent->setOpacity(255);
    over->setVisible(false);
    m_stage->step(1);
    EXPECT_EQ(m_renderer->readPixel(5, 60), Color4B(0, 0, 255, 255));
}

TEST(RendererView, DesignSpaceFollowsTheViewPortAndScaleToTheTargetSize) {
    testkit::Stage stage(testkit::Stage::Options{.width = 100, .height = 200, .chinese = false, .writableFolder = {}});
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(50, 50, ResolutionPolicy::SHOW_ALL);
    // The design square fills 100 x 100 window pixels in the middle; the target has half the pixels.
    auto renderer = Renderer::createSoftware(50, 100);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B::WHITE, 500, 500));  // larger than the design: cut at the view port
    auto* marker = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    marker->setPosition(40, 40);  // the design's top-right corner
    scene->addChild(marker);
    renderer->render(scene.get());
    EXPECT_EQ(renderer->readPixel(25, 10), Color4B::BLACK);
    EXPECT_EQ(renderer->readPixel(25, 30), Color4B::WHITE);
    EXPECT_EQ(renderer->readPixel(25, 80), Color4B::BLACK);
    EXPECT_EQ(renderer->readPixel(47, 27), Color4B(255, 0, 0, 255));
    EXPECT_EQ(renderer->readPixel(47, 37), Color4B::WHITE);
    EXPECT_EQ(renderer->readPixel(37, 30), Color4B::WHITE);
    EXPECT_EQ(renderer->width(), 50);
    EXPECT_EQ(renderer->height(), 100);
}
