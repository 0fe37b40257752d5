// The test game on the real scene flow after the app's launch: from its guide through a pause, a trip to the
// background and a resume to the game-over switch, a pause during the end delay, and the back key on every
// kind of screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameInfoManager.h"
#include "GlobalData.h"
#include "KitTestGameLayer.h"
#include "KitTestPauseLayer.h"
#include "KitTestSupport.h"
#include "Notifications.h"
#include "SceneManager.h"
#include "engine/Application.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "scene/BaseLayer.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"

using kittest::effectPlays;
using kittest::LogCapture;
using kittest::NotificationCount;

namespace {

// Stands in for the screens around a game, telling which one is shown.
class ScreenStandIn : public BaseLayer {
public:
    ENGINE_CREATE_FUNC(ScreenStandIn)
    SceneType m_type = SCENE_LOADING;
};

SceneManager::LayerFactory standIn(SceneType type) {
    return [type]() -> engine::Layer* {
        ScreenStandIn* screen = ScreenStandIn::create();
        screen->m_type = type;
        return screen;
    };
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The quit requests the Java side received (its message 3).
int quitRequests(const testkit::Stage& stage) {
    int quits = 0;
    for (const platform::JavaCall& call : stage.javaCalls()) {
        if (call.method == "handlerMsg" && call.args == std::vector<std::string>{"3"}) ++quits;
    }
    return quits;
}

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager* flow = SceneManager::getInstance();
        flow->setGameLayer(GameInfoManager::getInstance()->getGameInfo(0).m_type,
                           [] { return KitTestGameLayer::create(); });
        for (SceneType type : {SCENE_LOADING, SCENE_MAIN, SCENE_GAME_OVER, SCENE_TO_PLAYER, SCENE_READY}) {
            flow->setSceneLayer(type, standIn(type));
        }
        GameLayerBase::setPauseLayerFactory([] { return KitTestPauseLayer::create(); });
        stage.launch();
        stage.step(1);
    }
    void TearDown() override { GameLayerBase::setPauseLayerFactory(nullptr); }

    // The stand-in screen on stage, or null while a game or nothing shows.
    ScreenStandIn* screen() const {
        engine::Scene* scene = stage.scene();
        return scene && scene->getChildrenCount() ? dynamic_cast<ScreenStandIn*>(scene->getChildren()[0]) : nullptr;
    }
    KitTestGameLayer* startGame() {
        SceneManager::getInstance()->gotoScene(SCENE_GAME, 0);
        stage.step(1);
        return KitTestGameLayer::shareKitTestGameLayer();
    }
    int pauseLayers() const {
        int found = 0;
        for (engine::Node* child : stage.scene()->getChildren()) {
            if (dynamic_cast<KitTestPauseLayer*>(child)) ++found;
        }
        return found;
    }

    testkit::Stage stage;
    const float pauseX = 1080 - 30 - 32;  // the pause button's centre (a 64 x 64 picture)
    const float pauseY = 1920 - 30 - 32;
};

}  // namespace

TEST_F(GameRun, FromTheGuideThroughAPauseToTheGameOverScreen) {
    NotificationCount posts({kEventPause, kEventResume, kEventRemoveGuide});
    KitTestGameLayer* game = startGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getParent(), stage.scene());
    EXPECT_TRUE(GuideNode::s_showing);
    EXPECT_FALSE(game->isPlaying());
    stage.step(59);
    EXPECT_GT(scheduler()->getTimeScale(), 1.0f);  // the speed-up runs from the start
    EXPECT_EQ(game->getNewScoreNode()->getCurrentScore(), 0);

    stage.tap(540, 1200);
    EXPECT_EQ(posts.count(kEventRemoveGuide), 1);
    EXPECT_EQ(game->getGuideNode(), nullptr);
    EXPECT_TRUE(game->isPlaying());
    stage.runFor(1.5f);
    const int counted = game->getNewScoreNode()->getCurrentScore();
    EXPECT_GE(counted, 3);
    stage.tap(540, 1200);
    EXPECT_EQ(game->getNewScoreNode()->getCurrentScore(), counted + 1);
    EXPECT_EQ(effectPlays(stage, "gl_score.mp3"), 1);

    const int buttonSounds = effectPlays(stage, "button.mp3");
    stage.tap(pauseX, pauseY);
    EXPECT_EQ(posts.count(kEventPause), 1);
    EXPECT_EQ(effectPlays(stage, "button.mp3"), buttonSounds + 1);
    EXPECT_FALSE(game->isRunning());
    EXPECT_EQ(pauseLayers(), 1);
    const float scale = scheduler()->getTimeScale();
    const int paused = game->getNewScoreNode()->getCurrentScore();
    stage.runFor(2);
    // Half a minute in the background while the pause screen is up.
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    app->applicationDidEnterBackground();
    EXPECT_EQ(posts.count(kEventPause), 2);
    stage.runFor(30);
    app->applicationWillEnterForeground();
    EXPECT_EQ(posts.count(kEventResume), 1);
    stage.back();  // nothing: the game's key listener left with it and the dialog has none
    stage.tap(540, 1500);
    EXPECT_EQ(pauseLayers(), 1);
    EXPECT_EQ(game->getNewScoreNode()->getCurrentScore(), paused);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), scale);

    stage.tap(540, 960);  // resume
    EXPECT_EQ(posts.count(kEventResume), 2);
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(pauseLayers(), 0);
    stage.runFor(1);
    EXPECT_GT(game->getNewScoreNode()->getCurrentScore(), paused);

    game->fail();
    const int result = game->getNewScoreNode()->getCurrentScore();
    stage.runFor(0.25f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    int frames = 0;
    while (!screen() && frames < 120) {
        stage.step(1);
        ++frames;
    }
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->m_type, SCENE_GAME_OVER);
    EXPECT_LE(frames, 16);  // what is left of 0.5 s of game time, and the frame of the scene change
    EXPECT_EQ(GlobalData::getInstance()->m_lastScore, result);
    // Played: 1.5 s before the pause and 1 s after it; the pause and the background are left out.
    EXPECT_EQ(GlobalData::getInstance()->m_lastTime, "00:02:50");
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(KitTestGameLayer::shareKitTestGameLayer(), nullptr);  // released with its scene
}

TEST_F(GameRun, PausingDuringTheEndDelayHoldsTheSwitchBack) {
    KitTestGameLayer* game = startGame();
    stage.tap(540, 1200);
    stage.runFor(1);
    game->fail();
    stage.step(10);
    GameLayerBase::pauseGame();
    stage.runFor(3);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(KitTestGameLayer::shareKitTestGameLayer(), game);
    KitTestPauseLayer::resumeGame();
    stage.runFor(0.5f);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->m_type, SCENE_GAME_OVER);
}

TEST_F(GameRun, BackKeyActsByTheScreenOnRelease) {
    struct Case {
        SceneType from;
        SceneType to;  // the screen shown after the key; the same for "stays"
        bool quits;
    };
    const Case cases[] = {
        {SCENE_MAIN, SCENE_MAIN, true},          {SCENE_GAME_OVER, SCENE_MAIN, false},
        {SCENE_LOADING, SCENE_MAIN, false},      {SCENE_READY, SCENE_MAIN, false},
        {SCENE_TO_PLAYER, SCENE_MAIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        LogCapture log;
        SceneManager::getInstance()->gotoScene(c.from, 0);
        stage.step(1);
        ASSERT_EQ(screen()->m_type, c.from);
        engine::EventDispatcher* keys = engine::Director::getInstance()->getEventDispatcher();
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);  // a press alone does nothing
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_MENU, false);  // nor does another key
        stage.step(1);
        EXPECT_EQ(screen()->m_type, c.from);
        EXPECT_TRUE(log.linesStartingWith("onKeyReleased").empty());

        const int quits = quitRequests(stage);
        stage.back();
        stage.step(1);
        EXPECT_EQ(log.linesStartingWith("onKeyReleased").size(), 1u);
        EXPECT_EQ(screen()->m_type, c.to);
        EXPECT_EQ(quitRequests(stage) - quits, c.quits ? 1 : 0);
    }

    // During a game the key pauses it, once.
    KitTestGameLayer* game = startGame();
    stage.back();
    EXPECT_FALSE(game->isRunning());
    EXPECT_EQ(pauseLayers(), 1);
    stage.back();
    EXPECT_EQ(pauseLayers(), 1);
}
