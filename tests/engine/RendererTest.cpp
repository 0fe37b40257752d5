// The renderer: transforms, z order, opacity and colour, translucent quads without seams, the view mapping.
#include <map>

#include "MediaFixture.h"
#include "engine/GLView.h"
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
