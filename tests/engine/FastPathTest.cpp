// The software screen's fast paths (direct compositing, scaled copies kept between frames, culling,
// copying opaque pictures) draw the same pixels as SDL's general paths: each scene is drawn both ways
// and compared.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MediaFixture.h"
#include "engine/DrawNode.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// Builds small scenes on a square stage, renders each twice with the fast paths on and once with
// them off, and reads every pixel back. A table of cases drives it: a build function fills the
// scene, draw captures one frame with its counters, and worstDifference reduces two frames to one
// number, 0 meaning within tolerance. The counters matter as much as the pixels, since a scene
// that quietly fell back to the general path would match without testing anything. The cases share
// one fixture, so the loop clears the scene before each.
constexpr int kSide = 96;

struct Frame {
    // Row by row, so pixel (x, y) is at y * kSide + x.
    std::vector<Color4B> pixels;
    // A copy, so it stays with this frame when the next one is drawn.
    Renderer::FastPathCounts counts;
};

class FastPathTest : public mediatest::MediaTest {
public:
    // The helpers are public because the build lambdas are not members and reach the scene only
    // through the fixture passed to them.
    Sprite* sprite(const char* name, float x, float y) {
        Sprite* s = Sprite::create(folder() + name);
        s->setPosition(x, y);
        m_scene->addChild(s);
        return s;
    }
    void add(Node* node) { m_scene->addChild(node); }
    std::string dir() const { return folder(); }

protected:
    void SetUp() override {
        startStage(kSide, kSide);
        // Four quarters of differing colour and alpha, so that filtering and blending both show.
        mediatest::writePicture(folder() + "quarters.png", 24, 16,
                                {{Rect(0, 0, 12, 8), Color4B(255, 0, 0, 255)},
                                 {Rect(12, 0, 12, 8), Color4B(0, 255, 0, 128)},
                                 {Rect(0, 8, 12, 8), Color4B(0, 0, 255, 255)},
                                 {Rect(12, 8, 12, 8), Color4B(255, 255, 255, 200)}});
        // Every pixel has alpha 255, as the copying path needs. The inner square is the same
        // rectangle that the nine-slice case uses as its centre, so border and centre differ in
        // colour.
        mediatest::writePicture(folder() + "opaque.png", 32, 32,
                                {{Rect(0, 0, 32, 32), Color4B(40, 80, 120, 255)},
                                 {Rect(8, 8, 16, 16), Color4B(200, 160, 20, 255)}});
    }
    void TearDown() override {
        // The cache is a singleton, so its textures are dropped here, before the base class takes
        // down what it set up.
        TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
    Frame draw(bool fast) {
        m_renderer->setFastPathsEnabled(fast);
        m_stage->step(1);
        // The counters are taken straight after the step, so they belong to the frame whose pixels
        // are read next.
        Frame frame{{}, m_renderer->fastPathCounts()};
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) frame.pixels.push_back(m_renderer->readPixel(x, y));
        }
        // Fast paths are left on whichever way this frame was drawn, so a general frame does not
        // affect later ones.
        m_renderer->setFastPathsEnabled(true);
        return frame;
    }
};

struct Case {
    const char* name;
    std::function<void(FastPathTest&)> build;
    // Both flags are checked in both directions: false means that the counter must be 0, not that
    // it is ignored.
    bool composited;  // some quad goes through the direct path
    bool culled;      // some quad is skipped as off-screen
    // Sampled at the same pixel centres as SDL (unscaled, or nearest-neighbour at whole pixels), so every
    // pixel must match; otherwise SDL's stretchers sample up to a pixel apart, and a pixel must lie
    // within the range of its neighbourhood in the other frame.
    bool samePhase;
};

// How far (beyond 8 per channel, SDL's rounding) the fast frame strays from the general one.
int worstDifference(const Frame& fast, const Frame& general, bool samePhase) {
    constexpr int kRounding = 8;
    int worst = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Color4B& f = fast.pixels[static_cast<std::size_t>(y * kSide + x)];
            // The bounds start inside out, so the first neighbour visited sets both.
            Color4B lo(255, 255, 255, 255), hi(0, 0, 0, 0);
            // A reach of 1 gives a window of 3 by 3 pixels, clipped at the edges: a corner pixel
            // compares with 4 pixels, itself included.
            int reach = samePhase ? 0 : 1;
            for (int ny = std::max(0, y - reach); ny <= std::min(kSide - 1, y + reach); ++ny) {
                for (int nx = std::max(0, x - reach); nx <= std::min(kSide - 1, x + reach); ++nx) {
                    const Color4B& g = general.pixels[static_cast<std::size_t>(ny * kSide + nx)];
                    lo = Color4B(std::min(lo.r, g.r), std::min(lo.g, g.g), std::min(lo.b, g.b), std::min(lo.a, g.a));
                    hi = Color4B(std::max(hi.r, g.r), std::max(hi.g, g.g), std::max(hi.b, g.b), std::max(hi.a, g.a));
                }
            }
            // The distance outside the range, 0 within it. With a range of 40 to 60, 70 strays by
            // 10, 35 by 5 and 50 by 0.
            auto stray = [](int v, int l, int h) { return std::max({0, l - v, v - h}); };
            worst = std::max({worst, stray(f.r, lo.r, hi.r), stray(f.g, lo.g, hi.g), stray(f.b, lo.b, hi.b),
                              stray(f.a, lo.a, hi.a)});
        }
    }
    // A worst stray of 8 gives 0 and one of 11 gives 3, so callers can simply expect 0.
    return std::max(0, worst - kRounding);
}

}  // namespace

TEST_F(FastPathTest, EveryFastPathDrawsWhatTheGeneralPathDraws) {
    const Case cases[] = {
        {"an opaque picture larger than the screen is copied",
         [](FastPathTest& t) { t.sprite("opaque.png", 40, 50)->setScale(4); }, true, false, true},
        {"translucent pictures scaled unevenly, at full and part opacity",
         [](FastPathTest& t) {
             // 24 by 16 becomes 40.8 by 20.8, so the edges cannot all fall on whole pixels.
             t.sprite("quarters.png", 30, 30)->setScale(1.7f, 1.3f);
             Sprite* faded = t.sprite("quarters.png", 50, 60);
             faded->setScale(2);
             faded->setOpacity(100);
         },
         true, false, false},
        {"pictures mirrored either way",
         [](FastPathTest& t) {
             Sprite* x = t.sprite("quarters.png", 60, 30);
             x->setFlippedX(true);
             x->setScale(2);
             Sprite* y = t.sprite("quarters.png", 30, 70);
             y->setFlippedY(true);
             y->setOpacity(180);
         },
         true, false, false},
        {"mirrored nine-slices partly and wholly off the screen",
         [](FastPathTest& t) {
             // The last two places are wholly outside whatever the anchor: 400 less the width of
             // 70 is still beyond 96, and -200 plus 70 is still below 0. They supply the culled
             // quads, the first two the composited ones.
             for (Vec2 at : {Vec2(10, 70), Vec2(60, 20), Vec2(400, 300), Vec2(-200, 50)}) {
                 Scale9Sprite* nine = Scale9Sprite::create(t.dir() + "quarters.png", Rect(4, 4, 16, 8));
                 nine->setContentSize(Size(70, 40));
                 nine->setFlippedX(true);
                 nine->setPosition(at);
                 t.add(nine);
             }
         },
         true, true, false},
        {"nine-slices scaled down at fractional places and sizes meet without seams",
         [](FastPathTest& t) {
             for (Vec2 at : {Vec2(20.3f, 30.6f), Vec2(61.7f, 70.2f)}) {
                 Scale9Sprite* nine = Scale9Sprite::create(t.dir() + "opaque.png", Rect(8, 8, 16, 16));
                 // Halved, this is 43.65 by 29.75 with borders of 4 pixels, so slice edges fall
                 // between pixels, where a gap or a double blend would show.
                 nine->setContentSize(Size(87.3f, 59.5f));
                 nine->setScale(0.5f);
                 nine->setPosition(at);
                 t.add(nine);
             }
         },
         true, false, false},
        {"a part of a picture, as an atlas frame shows it",
         [](FastPathTest& t) {
             Sprite* part = t.sprite("quarters.png", 48, 48);
             // One quarter of the picture, drawn 36 by 24. Samples taken past its edge would bring
             // in the colours of the neighbouring quarters.
             part->setTextureRect(Rect(12, 0, 12, 8));
             part->setScale(3);
         },
         true, false, false},
        {"an aliased picture scaled up",
         [](FastPathTest& t) {
             Sprite* s = t.sprite("quarters.png", 48, 48);
             // The setting belongs to the texture, not the sprite, and the cache is emptied only
             // in TearDown. A later case that loads the same file can therefore meet
             // nearest-neighbour sampling, so the order of the table matters.
             s->getTexture()->setAliasTexParameters();
             // 24 by 16 becomes 60 by 40, whole pixels, which is why this case can ask for an
             // exact phase although it is scaled.
             s->setScale(2.5f);
         },
         true, false, true},
        {"tinted pictures, at full and part opacity",
         [](FastPathTest& t) {
             t.sprite("quarters.png", 30, 30)->setColor(Color3B(255, 128, 0));
             Sprite* faded = t.sprite("opaque.png", 60, 60);
             faded->setColor(Color3B(90, 200, 255));
             faded->setOpacity(150);
         },
         true, false, true},
        {"shapes of one colour each, opaque and translucent, overlapping and partly off the screen",
         [](FastPathTest& t) {
             DrawNode* shapes = DrawNode::create();
             shapes->drawDot(Vec2(20, 20), 10.3f, Color4F(0, 1, 1, 0.5f));
             shapes->drawSolidRect(Vec2(30.5f, 10), Vec2(70, 33.7f), Color4F(1, 0, 0, 1));
             // The outline is concave: it turns one way at (60, 60) and the other at (90, 55). Its
             // translucent border also lies over a translucent fill.
             Vec2 star[] = {Vec2(50, 90), Vec2(60, 60), Vec2(90, 55), Vec2(62, 45), Vec2(75, 10)};
             shapes->drawPolygon(star, 5, Color4F(0.2f, 0.4f, 1, 0.7f), 3, Color4F(1, 1, 0, 0.6f));
             shapes->drawSegment(Vec2(-20, 60), Vec2(40, 95), 4, Color4F(1, 1, 1, 0.8f));
             t.add(shapes);
         },
         true, false, true},
        {"turned pictures, scaled, faded and tinted, and an off-screen one culled",
         [](FastPathTest& t) {
             Sprite* turned = t.sprite("quarters.png", 40, 40);
             turned->setRotation(30);
             turned->setScale(2.2f);
             Sprite* faded = t.sprite("opaque.png", 70, 65);
             faded->setRotation(-75);
             faded->setOpacity(160);
             t.sprite("quarters.png", 20, 75)->setRotation(200);
             Sprite* tinted = t.sprite("quarters.png", 75, 20);
             tinted->setRotation(45);
             tinted->setColor(Color3B(100, 255, 180));
             // The picture's diagonal is under 29, so at x = -100 no rotation can bring it onto
             // the screen.
             t.sprite("quarters.png", -100, 40)->setRotation(10);
         },
         true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_scene->removeAllChildren();
        c.build(*this);
        // The order matters: this frame starts without scaled copies of the new scene, the second
        // can reuse them, and the general frame comes last as the reference for both.
        Frame fast = draw(true);
        Frame again = draw(true);  // from the scaled copies the first frame left
        Frame general = draw(false);
        EXPECT_EQ(worstDifference(again, general, c.samePhase), 0);
        EXPECT_EQ(fast.counts.direct > 0, c.composited);
        EXPECT_EQ(fast.counts.culled > 0, c.culled);
        // Shows that the switch really turns the fast paths off; otherwise the reference would be
        // drawn by the code under test.
        EXPECT_EQ(general.counts.direct + general.counts.culled, 0);
        int drawn = 0;
        // Counts pixels that differ from the opaque black background, because two blank frames
        // would also match.
        for (const Color4B& p : general.pixels) drawn += p != Color4B(0, 0, 0, 255) ? 1 : 0;
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(worstDifference(fast, general, c.samePhase), 0);
    }
}
