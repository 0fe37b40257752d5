// The host's own test scene.
#include "TestSceneApplication.h"

#include <array>
#include <memory>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Builds a small scene that exercises drawing, scheduling, touch and the back key without a game.
// Launching fixes the design resolution, adds three squares moved by scheduled callbacks, and
// binds the input listeners to the background layer before the scene is run. Touches move a
// marker, and releasing the back key ends the director, which also ends the host's loop. The
// background and foreground calls stop and restart the director's animation.
constexpr float kDesignWidth = 1080.0f;
constexpr float kSquareSide = 140.0f;
constexpr float kMarkerSide = 90.0f;

void bounce(engine::Node* square, engine::Vec2 velocity) {
    // The callback outlives this function and must remember changes of direction between ticks, so
    // the velocity lives in shared storage that the callback keeps alive.
    auto state = std::make_shared<engine::Vec2>(velocity);
    square->schedule(
        [square, state](float dt) {
            // Read at every tick, so the edges follow a change of the visible area.
            engine::Size area = engine::Director::getInstance()->getVisibleSize();
            engine::Vec2 p = square->getPosition() + *state * dt;
            // The position is taken as the square's lower left corner, hence the side length added
            // for the right and top edges.
            if (p.x < 0 || p.x + kSquareSide > area.width) state->x = -state->x;
            if (p.y < 0 || p.y + kSquareSide > area.height) state->y = -state->y;
            square->setPosition(p);
            square->setRotation(square->getRotation() + 40.0f * dt);
        },
        "bounce");
}

}  // namespace

// The host calls this before it creates the view, and reads the attributes back for its log.
void TestSceneApplication::initGLContextAttrs() {
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool TestSceneApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // The host has normally set a view by now; this makes one when there is none.
    if (!view) {
        view = engine::GLView::create("My Game");
        director->setOpenGLView(view);
    }
    engine::Size frame = view->getFrameSize();
    // The width is fixed and the height follows the frame's shape: 540 x 960 gives 1080 * 960 /
    // 540 = 1920. Both axes therefore get the same scale, and the exact fit does not distort.
    view->setDesignResolutionSize(kDesignWidth, kDesignWidth * frame.height / frame.width,
                                  engine::ResolutionPolicy::EXACT_FIT);
    // Must come after the design resolution is set, because the squares are placed in design
    // units.
    engine::Size size = director->getVisibleSize();

    auto* scene = engine::Scene::create();
    auto* background = engine::LayerColor::create(engine::Color4B(28, 40, 72, 255));
    scene->addChild(background);

    const std::array<engine::Color4B, 3> colours{engine::Color4B(235, 90, 70, 255), engine::Color4B(250, 200, 60, 255),
                                                 engine::Color4B(80, 200, 140, 255)};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        auto* square = engine::LayerColor::create(colours[i], kSquareSide, kSquareSide);
        // Counts from 1 so that the squares differ in place and speed. On a 1080 x 1920 area the
        // first starts at (216, 480) with velocity (270, 190), the third at (648, 1440) with (450,
        // 50).
        float k = static_cast<float>(i + 1);
        square->setPosition(size.width * 0.2f * k, size.height * 0.25f * k);
        background->addChild(square);
        bounce(square, engine::Vec2(180.0f + 90.0f * k, 260.0f - 70.0f * k));
    }

    auto* marker = engine::LayerColor::create(engine::Color4B(255, 255, 255, 220), kMarkerSide, kMarkerSide);
    marker->setVisible(false);
    background->addChild(marker, 1);
    // Centres the marker on the touch by moving its corner back half a side: a touch at (500, 900)
    // puts the corner at (455, 855).
    auto place = [marker](const engine::Vec2& at) {
        marker->setPosition(at.x - kMarkerSide / 2, at.y - kMarkerSide / 2);
    };

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [marker, place](engine::Touch* touch, engine::Event*) {
        engine::Vec2 at = touch->getLocation();
        engine::log("test scene: touch %d began at (%.0f, %.0f)", touch->getId(), at.x, at.y);
        place(at);
        marker->setVisible(true);
        // Returning true claims the touch; without it the moved and ended callbacks would not be
        // called for this finger. All fingers share the one marker, so lifting any of them hides
        // it.
        return true;
    };
    touches->onTouchMoved = [place](engine::Touch* touch, engine::Event*) { place(touch->getLocation()); };
    touches->onTouchEnded = [marker](engine::Touch* touch, engine::Event*) {
        engine::Vec2 at = touch->getLocation();
        engine::log("test scene: touch %d ended at (%.0f, %.0f)", touch->getId(), at.x, at.y);
        marker->setVisible(false);
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, background);

    auto* keys = engine::EventListenerKeyboard::create();
    // Reacts to the release, the second of the two key events the host sends for one back press.
    keys->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        engine::log("test scene: back key, leaving");
        engine::Director::getInstance()->end();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, background);

    director->runWithScene(scene);
    engine::log("test scene: running at %.0fx%.0f design units (no game start entry is linked)", size.width,
                size.height);
    return true;
}

void TestSceneApplication::applicationDidEnterBackground() {
    engine::log("test scene: to the background");
    // The host's windowed loop sees that the director is not animating and just polls for events
    // until the foreground call below starts it again.
    engine::Director::getInstance()->stopAnimation();
}

void TestSceneApplication::applicationWillEnterForeground() {
    engine::log("test scene: back to the foreground");
    engine::Director::getInstance()->startAnimation();
}
