// The headless stage.
#include "Stage.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/MissingPictures.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "FirstUse.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "main.h"
#include "platform/CommunitySdk.h"
#include "platform/JniHelper.h"
#include "platform/ShareKit.h"
#include "scene/AA2/AA2Manager.h"
#include "scene/GameLayerBase.h"
#include "scene/GuideNode.h"
#include "scene/TrueMan/TMBmobSprite.h"
#include "scene/TrueMan/TMBmobSpriteManager.h"

namespace testkit {

namespace {

// rand() in a process that never seeded it; lrand48() starts from an all-zero state.
constexpr unsigned kFreshRandSeed = 1;

// What one test leaves in the process-wide state must not reach the next one: random draws come as in a
// fresh process, and the run state, the screens and the kit's switches are those of a fresh start.
void resetProcessState() {
    firstuse::restartAll();
    engine::random::clearScript();
    unsigned short freshLrand48[3] = {0, 0, 0};
    ::seed48(freshLrand48);
    ::srand(kFreshRandSeed);
    auto* director = engine::Director::getInstance();
    director->getScheduler()->setTimeScale(1.0f);
    director->startAnimation();
    director->resume();
    SceneManager::getInstance()->restoreStartState();
    GlobalData& data = *GlobalData::getInstance();
    data.m_curPosition = 0;
    data.m_lastScore = 0;
    data.m_lastTime.clear();
    data.m_readyTyped.fill(false);
    GuideNode::s_showing = false;
    AA2Manager::getInstance()->restoreStartState();
    TMBmobSpriteManager::getInstance()->restoreStartState();
    GameLayerBase::setPauseLayerFactory(GameLayerBase::defaultPauseLayerFactory());
    // Pictures are loaded and missing ones counted afresh, along this stage's own search paths.
    engine::AnimationCache::getInstance()->removeAllAnimations();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::forgetMissingPictures();
}

}  // namespace

Stage::Stage(Options options)
    : m_options(std::move(options)),
      m_clock(std::make_shared<engine::ManualClock>()),
      m_audio(std::make_shared<engine::RecordingAudioBackend>()) {
    // A screen run without a stage goes with its exit and cleanup before anything starts, and so do the
    // objects an earlier test made and never put on a screen.
    auto* director = engine::Director::getInstance();
    director->endScenes();
    engine::AutoreleasePool::getInstance().clear();
    director->getEventDispatcher()->removeAllEventListeners();
    director->getEventDispatcher()->forgetAllTouches();
    engine::NotificationCenter::getInstance()->clear();
    resetProcessState();
    engine::Clock::set(m_clock);
    engine::Application::setCurrentLanguage(m_options.chinese ? engine::LanguageType::CHINESE
                                                              : engine::LanguageType::ENGLISH);
    if (m_options.writableFolder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-stage-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) {
            m_folder = made;
            m_ownsFolder = true;
        }
    } else {
        m_folder = m_options.writableFolder;
    }
    platform::JniHelper::getJavaVM()->setJavaSide(m_java);
    platform::CommunitySdk::getInstance().reset();
    platform::ShareKit::getInstance().reset();

    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(QV_RESOURCE_DIR);
    files->addResourceRoot(QV_GENERATED_DIR);
    files->setSearchPaths({});  // the game's own are set at its launch
    files->setWritablePath(m_folder);
    engine::SimpleAudioEngine::getInstance()->setBackend(m_audio);

    // A fresh view: no finger an earlier test left down, multi-touch as at the start.
    engine::GLView* view = engine::GLView::createWithFrameSize("My Game", static_cast<float>(m_options.width),
                                                               static_cast<float>(m_options.height));
    director->setOpenGLView(view);
    view->setFrameSize(static_cast<float>(m_options.width), static_cast<float>(m_options.height));
    view->setDesignResolutionSize(static_cast<float>(m_options.width), static_cast<float>(m_options.height),
                                  engine::ResolutionPolicy::EXACT_FIT);
}

Stage::~Stage() {
    // The stage's screen leaves with it (its exit and cleanup run now), and no finger stays down.
    engine::Director::getInstance()->endScenes();
    const std::set<int> down = m_fingersDown;
    for (int id : down) touchUp(id, 0, 0);
    if (m_ownsFolder) {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
}

void Stage::launch() {
    // Must come first: without an application instance, launch returns before the other steps.
    cocos_android_app_init(nullptr, nullptr);
    engine::Application* application = engine::Application::getInstance();
    if (!application) return;
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
}

void Stage::step(int n) {
    auto* director = engine::Director::getInstance();
    for (int i = 0; i < n; ++i) {
        // The clock takes whole milliseconds, but a frame lasts 16.67. The first frame advances 16
        // and carries 0.67; the second reaches 17.33 and advances 17. Without the carry, 60 frames
        // would add up to only 960 ms.
        m_millisCarry += 1000.0 / 60.0;
        auto whole = static_cast<int64_t>(m_millisCarry);
        m_millisCarry -= static_cast<double>(whole);
        // Advanced before the main loop, so code running in the frame already sees the new time.
        m_clock->advanceMillis(whole);
        director->mainLoop(kFrame);
    }
}

// Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain
// truncation would run 19.
void Stage::runFor(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

void Stage::sendTouch(int phase, int id, float x, float y) {
    if (phase == 0) m_fingersDown.insert(id);
    if (phase == 2) m_fingersDown.erase(id);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    engine::Vec2 px = view->designToPixel(engine::Vec2(x, y));
    std::vector<int> ids{id};
    std::vector<float> xs{px.x}, ys{px.y};
    switch (phase) {
        case 0: view->handleTouchesBegin(ids, xs, ys); break;
        case 1: view->handleTouchesMove(ids, xs, ys); break;
        default: view->handleTouchesEnd(ids, xs, ys); break;
    }
}

void Stage::touchDown(int id, float x, float y) { sendTouch(0, id, x, y); }
void Stage::touchMove(int id, float x, float y) { sendTouch(1, id, x, y); }
void Stage::touchUp(int id, float x, float y) { sendTouch(2, id, x, y); }

// No frame runs between press and release; a test that needs one calls touchDown, step and touchUp
// itself.
void Stage::tap(float x, float y) {
    touchDown(0, x, y);
    touchUp(0, x, y);
}

void Stage::back() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
}

engine::Scene* Stage::scene() const { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace testkit
