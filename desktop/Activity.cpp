// The host's activity: start, input, lifecycle and the frame loop.
#include "Activity.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "TestSceneApplication.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/CommunitySdk.h"
#include "platform/JniHelper.h"
#include "platform/NativeEntries.h"

// Takes the game from start to exit: run() prepares the folders, the Java side, the application
// and the drawing surface in that order, then steps the director until a loop ends, and finally
// saves the last frame. Each stage uses what the one before it set up, and a stage that fails ends
// the run with exit code 1. The director singleton is the shared meeting point: openSurface()
// gives it the view and the renderer, the input handlers find the view through it, and both loops
// drive it. The destructor takes the pieces apart again, also after a start that stopped halfway.
Activity::Activity(HostOptions options) : m_options(std::move(options)) {}

Activity::~Activity() {
    // The director's renderer goes first, then this object's own reference, and the window last,
    // because the renderer was created from the window's native handle.
    auto* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    m_renderer.reset();
    if (m_window) engine::SimpleAudioEngine::getInstance()->setBackend(nullptr);  // closes the mixer
    m_window.reset();
    // Null when the folders could not be prepared. Otherwise an answer still under way is waited
    // for before the VM loses its Java side.
    if (m_java) {
        m_java->waitForAnswer();
        platform::JniHelper::getJavaVM()->setJavaSide(nullptr);
    }
}

// Returns 0 after a normal end, and 1 when a stage fails or the screenshot cannot be written.
int Activity::run() {
    engine::Application::setCurrentLanguage(m_options.language);
    if (!prepareFolders()) return 1;
    m_java = std::make_shared<platform::DesktopAndroidHelper>();
    platform::JniHelper::getJavaVM()->setJavaSide(m_java);
    // Needs the writable folder set by prepareFolders(). The file name is appended without a
    // separator, so the path has to end in one.
    platform::CommunitySdk::getInstance().setLeaderboardFile(engine::FileUtils::getInstance()->getWritablePath() +
                                                            kLeaderboardFile);

    if (!startApplication()) return 1;
    m_application->initGLContextAttrs();
    engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    engine::log("host: GL context RGBA %d/%d/%d/%d, depth %d, stencil %d", attrs.redBits, attrs.greenBits,
                attrs.blueBits, attrs.alphaBits, attrs.depthBits, attrs.stencilBits);
    // The view and renderer are in place before the application launches, so its launch code can
    // already use the director's view.
    if (!openSurface()) return 1;
    if (!m_application->applicationDidFinishLaunching()) {
        engine::log("host: the application did not finish launching");
        return 1;
    }
    // A window that fails to open has already ended the run, so no window here means headless.
    if (m_window) {
        runWindowed();
    } else {
        runHeadless();
    }
    engine::log("host: stopped after %u frames", engine::Director::getInstance()->getTotalFrames());
    return saveScreenshot() ? 0 : 1;
}

bool Activity::prepareFolders() {
    const char* resources = std::getenv("QV_RESOURCES");
    auto* files = engine::FileUtils::getInstance();
    // An unset or empty QV_RESOURCES falls back to the folder compiled in.
    files->setResourceRoot(resources && resources[0] != '\0' ? resources : QV_RESOURCE_DIR);
    files->addResourceRoot(QV_GENERATED_DIR);
    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(m_options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "quorvantic3: cannot make the writable folder %s: %s\n", m_options.dataDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    files->setWritablePath(m_options.dataDir);
    // Comes after setWritablePath(), since it looks for the edited file in that folder.
    letTheGameAskForAnEditedConfiguration();
    engine::log("host: resources in %s and %s, writable folder %s", files->getResourceRoot().c_str(),
                QV_GENERATED_DIR, files->getWritablePath().c_str());
    return true;
}

void Activity::letTheGameAskForAnEditedConfiguration() {
    // The game asks the back end for its configuration once a day. On the desktop the back end's answer is a
    // file the player can edit: an edit since the last answer forgets the day of the last check, so the game
    // asks again at this start.
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!platform::DesktopAndroidHelper::remoteConfigChangedSinceAnswer(folder)) return;
    auto* store = engine::UserDefault::getInstance();
    // No stored day means there is nothing to forget.
    if (store->getStringForKey(kConfigCheckDayKey).empty()) return;
    engine::log("host: %s changed since the back end last answered with it: the game asks for it again",
                platform::DesktopAndroidHelper::kRemoteConfigFile);
    store->deleteValueForKey(kConfigCheckDayKey);
    // A failed store is only logged, and the start goes on.
    if (!store->flush()) engine::log("host: cannot store that the configuration is to be asked for again");
}

bool Activity::startApplication() {
    // The one switch between the game and the host's own test scene: the game's start entry, once linked.
    if (platform::StartEntry start = platform::linkedStartEntry()) {
        // There is no Java activity object on the desktop; the entry does not use it.
        start(platform::JniHelper::getEnv(), nullptr);
    } else {
        m_testScene = std::make_unique<TestSceneApplication>();
    }
    // Whichever branch ran, the application is picked up through the same singleton, so the rest
    // of the host does not care which one it is.
    m_application = engine::Application::getInstance();
    if (!m_application) engine::log("host: the start entry made no application object");
    return m_application != nullptr;
}

// Fails only when a window was wanted and could not be opened. Having no renderer is accepted: the
// game then runs without drawing.
bool Activity::openSurface() {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createWithFrameSize("My Game", static_cast<float>(m_options.width),
                                                               static_cast<float>(m_options.height));
    director->setOpenGLView(view);
    if (!m_options.headless) {
        m_window = engine::Window::open(kWindowTitle, m_options.width, m_options.height);
        if (!m_window) {
            std::fprintf(stderr, "quorvantic3: cannot open a window (try --headless)\n");
            return false;
        }
        // The view began with the requested size. The window's size in pixels can differ from it,
        // as on a high-density display, and the view has to match what is really drawn.
        view->setFrameSize(static_cast<float>(m_window->pixelWidth()), static_cast<float>(m_window->pixelHeight()));
        m_renderer = engine::Renderer::createForWindow(m_window->nativeHandle());
        forwardInput();
        // In a window the game is heard; a headless run keeps recording what it would play.
        engine::SimpleAudioEngine::getInstance()->setBackend(engine::createMixerAudioBackend());
    } else {
        m_renderer = engine::Renderer::createSoftware(m_options.width, m_options.height);
    }
    if (m_renderer) {
        director->setRenderer(m_renderer);
    } else {
        engine::log("host: no renderer, nothing is drawn");
    }
    return true;
}

// Needs an open window. Several handlers capture this object, so the window must not call them
// after the activity is gone.
void Activity::forwardInput() {
    engine::Window::Handlers handlers;
    handlers.touch = [](engine::TouchPhase phase, int id, float x, float y) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // The view takes lists of touches but the window reports one at a time, so each list holds
        // a single entry and two fingers arrive as two calls.
        std::vector<int> ids{id};
        std::vector<float> xs{x}, ys{y};
        switch (phase) {
            case engine::TouchPhase::Began: view->handleTouchesBegin(ids, xs, ys); break;
            case engine::TouchPhase::Moved: view->handleTouchesMove(ids, xs, ys); break;
            case engine::TouchPhase::Ended: view->handleTouchesEnd(ids, xs, ys); break;
            case engine::TouchPhase::Cancelled: view->handleTouchesCancel(ids, xs, ys); break;
        }
    };
    handlers.back = [] {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Press and release are sent together, so a listener waiting for either one reacts.
        dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    };
    handlers.background = [this] { m_application->applicationDidEnterBackground(); };
    handlers.foreground = [this] { m_application->applicationWillEnterForeground(); };
    handlers.resize = [](int width, int height) {
        engine::Director::getInstance()->getOpenGLView()->setFrameSize(static_cast<float>(width),
                                                                       static_cast<float>(height));
    };
    // Only sets a flag; the loop sees it at its next check, after the current pass has finished.
    handlers.quit = [this] { m_quit = true; };
    m_window->setHandlers(std::move(handlers));
}

void Activity::runWindowed() {
    using Clock = std::chrono::steady_clock;
    auto* director = engine::Director::getInstance();
    int frames = 0;
    Clock::time_point last = Clock::now();
    // A frame limit of 0 means no limit here.
    while (!m_quit && !director->isEnded() && (m_options.frames == 0 || frames < m_options.frames)) {
        // While the frame loop is stopped (the background) the events are still read, at a calmer pace.
        if (!director->isAnimating()) {
            m_window->pumpEvents(kBackgroundWaitMs);
            // Restarting the clock keeps the time spent in the background out of the next frame's
            // step. The pass skips the frame count too, so waiting does not use up --frames.
            last = Clock::now();
            continue;
        }
        m_window->pumpEvents();
        Clock::time_point now = Clock::now();
        // A stall of 2 s advances the game by 0.1 s only, so nothing leaps ahead after it.
        float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxFrameTime);
        last = now;
        director->mainLoop(dt);
        ++frames;
        auto interval = std::chrono::duration<double>(director->getAnimationInterval());
        // The wait is measured from the start of the frame, so the work is part of the interval:
        // with 1/60 s and 5 ms of work it sleeps about 11.7 ms. A frame that overran does not
        // sleep.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(interval));
    }
}

// Every frame advances the same 1/60 s whatever the real time, so 600 frames are 10 s of game
// time. Unlike in the window, a limit of 0 would run nothing; HostOptions::parse() fills in a
// count for headless runs.
void Activity::runHeadless() {
    auto* director = engine::Director::getInstance();
    constexpr float kStep = 1.0f / 60.0f;
    for (int frame = 0; frame < m_options.frames && !director->isEnded(); ++frame) director->mainLoop(kStep);
}

bool Activity::saveScreenshot() {
    // No screenshot asked for counts as success, as does a run without a renderer below; only a
    // failed write changes the exit code.
    if (m_options.screenshot.empty()) return true;
    if (!m_renderer) {
        engine::log("host: screenshot unavailable, nothing is drawn without a renderer");
        return true;
    }
    if (!m_renderer->saveFrame(m_options.screenshot, /*opaque=*/true)) {
        std::fprintf(stderr, "quorvantic3: cannot save the screenshot to %s\n", m_options.screenshot.c_str());
        return false;
    }
    engine::log("host: screenshot saved to %s", m_options.screenshot.c_str());
    return true;
}
