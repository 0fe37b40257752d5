// The native start entry and the application object: launch settings, search paths, the first design
// resolution, and the notifications of the moves to the background and back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "main.h"

using Lines = std::vector<std::string>;

namespace {

// An empty layer of its own type, so that stage.find can tell it from other layers in the scene.
class LoadingStandIn : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(LoadingStandIn)
};

// Records the names of the lifecycle notifications in the order they are posted.
class LifecycleJournal {
public:
    // Each observer is registered with this object as its target, which is what lets the
    // destructor remove all four at once. The lambdas keep a plain pointer to the journal, so it
    // must outlive its registrations. They also keep the name pointers, which stay valid because
    // they point to string literals.
    LifecycleJournal() {
        for (const char* name : {"EVENT_PAUSE", "EVENT_ENTERBACKGROUND", "EVENT_RESUME", "EVENT_ENTERFOREGROUND"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                this, [this, name](engine::Ref*) { m_posted.emplace_back(name); }, name);
        }
    }
    // Without this the notification center would keep lambdas that point to a destroyed journal,
    // and the next notification would write through them.
    ~LifecycleJournal() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    // Hands over the names and leaves the list empty, so each call covers only what was posted
    // since the one before.
    Lines take() { return std::exchange(m_posted, {}); }

private:
    Lines m_posted;
};

// Asks the director on each call, so a test sees the view in use at that moment and not one kept
// from an earlier stage.
engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

}  // namespace

TEST(GameApplication, SearchPathsByLanguage) {
    for (bool chinese : {false, true}) {
        testkit::Stage stage(coretest::stageOptions(chinese));
        stage.launch();
        const std::string language = chinese ? "cn" : "en";
        // The comparison includes the order. The folders without a language come before their
        // language versions: a Chinese device gets "other" and "other/v3" first, then "other/cn"
        // and "other/v3/cn".
        const Lines expected = {"temp", "other", "other/v3", "other/" + language, "other/v3/" + language,
                                "main", "bg", "plist", "ui", "sound", "sound/global", "androidmusic"};
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected) << language;
    }
}

TEST(GameApplication, LaunchSettingsAndTheViewItFinds) {
    testkit::Stage stage;
    engine::GLView* stageView = view();
    // These values, the statistics display and the interval of 0.5 all differ from what is
    // expected below, so the checks pass only if the launch sets them itself.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{1, 1, 1, 1, 1, 1});
    engine::Director::getInstance()->setDisplayStats(true);
    engine::Director::getInstance()->setAnimationInterval(0.5);
    // Created before the launch so that it catches the launch's own lines. As the later local
    // object it is destroyed before the stage and puts the previous sink back first.
    coretest::LogCapture log;

    stage.launch();
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_FALSE(engine::Director::getInstance()->isDisplayStats());
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    // The launch has to keep using the view the stage already made. A second view would leave the
    // stage holding a different one.
    EXPECT_EQ(view(), stageView);
    EXPECT_EQ(log.linesStartingWith("D/main: ").size(), 1u);

    // One application per process: a second start keeps it.
    engine::Application* application = engine::Application::getInstance();
    ASSERT_NE(application, nullptr);
    // The entry is called again with null for both arguments. Comparing the pointers shows that
    // the first application object is still the registered one.
    cocos_android_app_init(nullptr, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), application);
}

// The launch fixes the width at 1080 and takes the height from the window: 720 x 1280 gives 1280 *
// 1080 / 720 = 1920. The loading screen fixes the height at 1920 and takes the width from the
// window: 1080 x 2160 gives 1080 * 1920 / 2160 = 960.
TEST(GameApplication, LaunchStretchesTheDesignToTheWindowUntilTheLoadingScreenSetsItsOwn) {
    struct Case {
        int w, h;
        float launchHeight;  // width 1080, exact fit
        float loadingWidth;  // height 1920, show all
    };
    const Case cases[] = {
        {1080, 2160, 2160, 960},
        {720, 1280, 1920, 1080},
        {1080, 2340, 2340, 1920.0f * 1080 / 2340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        testkit::Stage stage(coretest::stageOptions(false, c.w, c.h));
        // Without a factory the loading screen cannot be built, so the resolution set by the
        // launch stays in place long enough to be checked. Otherwise the loading screen's own
        // resolution would already have replaced it.
        SceneManager::getInstance()->setSceneLayer(SCENE_LOADING, nullptr);
        stage.launch();
        EXPECT_FLOAT_EQ(view()->getDesignResolutionSize().width, 1080);
        EXPECT_FLOAT_EQ(view()->getDesignResolutionSize().height, c.launchHeight);
        EXPECT_EQ(view()->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);

        SceneManager::getInstance()->setSceneLayer(SCENE_LOADING, []() -> engine::Layer* {
            return LoadingStandIn::create();
        });
        // Runs the launch code a second time, now with a loading layer available, so the
        // resolution goes on to the loading screen's values.
        engine::Application::getInstance()->applicationDidFinishLaunching();
        EXPECT_FLOAT_EQ(view()->getDesignResolutionSize().width, c.loadingWidth);
        EXPECT_FLOAT_EQ(view()->getDesignResolutionSize().height, 1920);
        EXPECT_EQ(view()->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
        // The new scene is looked for only after one frame has run. The design resolution above
        // has already changed without it.
        stage.step();
        EXPECT_NE(stage.find<LoadingStandIn>(), nullptr);
    }
}

TEST(GameApplication, EveryLifecycleMovePostsTwoNotificationsInOrder) {
    testkit::Stage stage;
    stage.launch();
    LifecycleJournal journal;
    engine::Application* application = engine::Application::getInstance();
    // Taken after the launch, so that audio calls made while starting are left out of the
    // comparison at the end.
    const std::size_t audioBefore = stage.audio().size();
    // The second trip shows that the moves can be repeated: each one again posts its own two
    // names, and take() has emptied the journal in between.
    for (int trip = 0; trip < 2; ++trip) {
        application->applicationDidEnterBackground();
        EXPECT_EQ(journal.take(), (Lines{"EVENT_PAUSE", "EVENT_ENTERBACKGROUND"}));
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        application->applicationWillEnterForeground();
        EXPECT_EQ(journal.take(), (Lines{"EVENT_RESUME", "EVENT_ENTERFOREGROUND"}));
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    }
    // Music is off on a fresh install, and the (silent) music is paused and resumed all the same.
    EXPECT_EQ(coretest::audioCalls(stage, audioBefore),
              (Lines{"pauseMusic", "resumeMusic", "pauseMusic", "resumeMusic"}));
    // The default of -1 comes back, so pausing and resuming has not written the music switch to
    // the store.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("UserDataKey0", -1), -1);
}
