// The application object.
#include "GameApplication.h"

#include <string>
#include <vector>

#include "DeviceLanguage.h"
#include "Notifications.h"
#include "SceneManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "helper/GameController.h"

namespace {

// Brings the game up and carries it through moves to the background and back. Launching goes from
// the view to the director's settings, the search paths and the design resolution, and only then
// to the first scene, so that scene starts with all of these in place. The two background
// callbacks mirror each other: each switches the frame loop and the music, then tells the rest of
// the game through the notification center.
constexpr const char* kViewName = "My Game";
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr float kLaunchDesignWidth = 1080.0f;

// The language decides two of the entries: Chinese adds "other/cn" and "other/v3/cn", any other
// language "other/en" and "other/v3/en".
std::vector<std::string> searchPaths(bool chinese) {
    const std::string language = chinese ? "cn" : "en";
    return {
        "temp", "other", "other/v3", "other/" + language, "other/v3/" + language,
        "main", "bg", "plist", "ui", "sound", "sound/global", "androidmusic",
    };
}

}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // A view that already exists is kept; one is created only when the director has none.
    if (!view) {
        view = engine::GLView::create(kViewName);
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    director->setProjection(engine::Director::Projection::_2D);
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths(isChineseLanguage()));

    // Stretched to the window for now; the first scene change sets the screen's own design resolution.
    const engine::Size& frame = view->getFrameSize();
    // The width is a divisor below, so a window without a size must not get there. With a frame of
    // 720 by 1280 the design height becomes 1080 * 1280 / 720 = 1920, which keeps the window's
    // proportions.
    if (frame.width > 0 && frame.height > 0) {
        view->setDesignResolutionSize(kLaunchDesignWidth, kLaunchDesignWidth * frame.height / frame.width,
                                      engine::ResolutionPolicy::EXACT_FIT);
    } else {
        engine::log("GameApplication: the window has no size yet, design resolution left as it is");
    }

    SceneManager::getInstance()->gotoScene(SCENE_LOADING, 0);
    // The returned pointer is not used; the call is made for what getInstance() itself does.
    GameController::getInstance();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Whatever the music switch says: a silent tune is paused as well.
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    auto* notifications = engine::NotificationCenter::getInstance();
    // Pause goes out before the background event, and on the way back resume goes out before the
    // foreground event; listeners to both see them in that order.
    notifications->postNotification(kEventPause);
    notifications->postNotification(kEventEnterBackground);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    auto* notifications = engine::NotificationCenter::getInstance();
    notifications->postNotification(kEventResume);
    notifications->postNotification(kEventEnterForeground);
}

// The attributes are handed over through a static call, so no view has to exist yet.
void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}
