// The scene flow: platform requests, design resolution, multi-touch, analytics, tune, opened flag, time
// scale and the new scene, per screen and per game position; screens that have no layer keep the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "GameInfoManager.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"

using Lines = std::vector<std::string>;

namespace {

// Stands in for a screen or a game: remembers which row built it and the time scale it was built at.
class TestLayer : public engine::Layer {
public:
    // Supplies the static create() that testRow calls to build the layer.
    ENGINE_CREATE_FUNC(TestLayer)
    int m_row = 0;
    // Starts at 0, which no test expects, so a layer that did not come from testRow cannot pass
    // the check for 1.0 by chance.
    float m_timeScaleAtBuild = 0;
};

// Returns a factory and builds nothing yet. The row is captured by value, so each factory keeps
// its own number after the call has ended.
SceneManager::LayerFactory testRow(int row) {
    return [row]() -> engine::Layer* {
        TestLayer* layer = TestLayer::create();
        layer->m_row = row;
        // Read while the layer is being built, which shows whether the scene manager had reset the
        // time scale before it called the factory and not merely by the end of the move.
        layer->m_timeScaleAtBuild = engine::Director::getInstance()->getScheduler()->getTimeScale();
        return layer;
    };
}

// Fetches the scheduler through the director, the same one the factory above reads, so a scale set
// here is the one the layer sees.
engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The one layer of the running scene, when it is a test layer.
TestLayer* shownLayer(const testkit::Stage& stage) {
    // Gives null when no scene is running, when the scene does not have exactly one child, or when
    // that child is another type. Callers assert on the result before they use it.
    engine::Scene* scene = stage.scene();
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<TestLayer*>(scene->getChildren()[0]);
}

// Each test gets a new stage and a new log capture, so registered layers, stored flags and
// recorded calls have to be set up inside the test that needs them.
class SceneFlow : public ::testing::Test {
protected:
    // A 1080 x 2160 window: design type 0 is 1080 x 2160, design type 1 is 960 x 1920.
    testkit::Stage stage{coretest::stageOptions(false, 1080, 2160)};
    // Declared after the stage, so it is built second and destroyed first: the previous log sink
    // is back in place before the stage goes away.
    coretest::LogCapture log;

    // The calls that reached the Java side since the last clearCalls(), as "method(arguments)".
    Lines platformCalls() const {
        // Joins the arguments with a comma and no blank, so a call of method m with a and b reads
        // "m(a,b)" and one without arguments "m()". The order of the calls is kept and is part of
        // what the tests compare.
        Lines out;
        for (const platform::JavaCall& call : stage.javaCalls()) {
            std::string text = call.method + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
            out.push_back(text + ")");
        }
        return out;
    }
    void clearCalls() {
        // Empties the log and the platform calls, so that the next checks see a single step.
        // Recorded audio calls are not dropped, which is why a test that needs them notes their
        // count first.
        log.clear();
        stage.javaSide().clear();
    }
    // The numbers hold only for the fixture's window of 1080 x 2160. Fixed width keeps 1080 and
    // gives a height of 2160; fixed height keeps 1920 and gives 1920 * 1080 / 2160 = 960. A test
    // that resizes the window has to compare with its own values.
    void expectDesign(DesignResolutionType type) const {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Size size = view->getDesignResolutionSize();
        EXPECT_FLOAT_EQ(size.width, type == DESIGN_FIXED_WIDTH ? 1080.0f : 960.0f);
        EXPECT_FLOAT_EQ(size.height, type == DESIGN_FIXED_WIDTH ? 2160.0f : 1920.0f);
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    }
};

}  // namespace

// Visits the screens one after another in the same stage, so each round also checks that the type
// of the round before has become the previous type.
TEST_F(SceneFlow, EveryScreenButAGame) {
    struct Case {
        SceneType type;
        Lines calls;
    };
    const Case cases[] = {
        {SCENE_LOADING, {"handlerMsg(4)", "setMultTouchEnabled(0)"}},
        // The first main menu of the day also asks for the remote configuration.
        {SCENE_MAIN, {"checkGameInfo()", "handlerMsg(4)", "setMultTouchEnabled(0)"}},
        {SCENE_GAME_OVER, {"handlerMsg(4)", "setMultTouchEnabled(0)"}},
        {SCENE_TO_PLAYER, {"handlerMsg(4)", "setMultTouchEnabled(0)"}},
        {SCENE_READY, {"handlerMsg(4)", "setMultTouchEnabled(0)"}},
    };
    SceneManager* flow = SceneManager::getInstance();
    // The starting value is read from the manager, so the first round does not depend on which
    // type it begins with.
    SceneType previous = flow->getSceneType();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Adding 100 gives each screen a number of its own, so a layer built by the wrong factory
        // shows up in the m_row check below.
        flow->setSceneLayer(c.type, testRow(100 + c.type));
        clearCalls();
        // A scale left over from a game is imitated here. The layer must still see 1.0 while it is
        // built, so gotoScene has to reset the scale before it calls the factory.
        scheduler()->setTimeScale(3.0f);
        flow->gotoScene(c.type, 0);
        EXPECT_EQ(platformCalls(), c.calls);
        expectDesign(DESIGN_FIXED_HEIGHT);
        EXPECT_EQ(flow->getSceneType(), c.type);
        EXPECT_EQ(flow->getPreSceneType(), previous);
        previous = c.type;

        // The calls, the resolution and the scene type are checked straight after gotoScene, but
        // the new layer is looked for only once a frame has run.
        stage.step();
        TestLayer* layer = shownLayer(stage);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->m_row, 100 + c.type);
        EXPECT_EQ(layer->m_timeScaleAtBuild, 1.0f);
        EXPECT_EQ(layer->getLocalZOrder(), 0);
    }
    // The music switch keeps its fresh-install value, off, throughout this test, so no tune may
    // reach the audio engine.
    EXPECT_TRUE(coretest::audioCalls(stage).empty());
}

// Plays through all thirty positions in one stage and checks for each the platform calls in order,
// the resolution, the tune, the opened flag and the layer that appears.
TEST_F(SceneFlow, EveryGamePosition) {
    struct Case {
        int position;
        int gameType;
        // Differs from gameType only for positions 28 and 29: their types 5 and 9 are played by
        // the layer of type 1. The analytics event still carries the game's own type, so both
        // numbers are needed.
        int layerRow;  // the game type whose layer plays it
        DesignResolutionType design;
        bool multiTouch;
    };
    const Case cases[] = {
        {0, 26, 26, DESIGN_FIXED_WIDTH, false},   {1, 25, 25, DESIGN_FIXED_HEIGHT, false},
        {2, 29, 29, DESIGN_FIXED_WIDTH, false},   {3, 16, 16, DESIGN_FIXED_WIDTH, false},
        {4, 27, 27, DESIGN_FIXED_WIDTH, false},   {5, 30, 30, DESIGN_FIXED_WIDTH, true},
        {6, 6, 6, DESIGN_FIXED_HEIGHT, false},    {7, 19, 19, DESIGN_FIXED_WIDTH, false},
        {8, 8, 8, DESIGN_FIXED_WIDTH, false},     {9, 4, 4, DESIGN_FIXED_WIDTH, true},
        {10, 7, 7, DESIGN_FIXED_HEIGHT, true},    {11, 12, 12, DESIGN_FIXED_WIDTH, false},
        {12, 3, 3, DESIGN_FIXED_WIDTH, false},    {13, 14, 14, DESIGN_FIXED_HEIGHT, true},
        {14, 13, 13, DESIGN_FIXED_WIDTH, false},  {15, 22, 22, DESIGN_FIXED_WIDTH, false},
        {16, 11, 11, DESIGN_FIXED_WIDTH, false},  {17, 15, 15, DESIGN_FIXED_HEIGHT, false},
        {18, 2, 2, DESIGN_FIXED_WIDTH, true},     {19, 17, 17, DESIGN_FIXED_WIDTH, false},
        {20, 23, 23, DESIGN_FIXED_HEIGHT, false}, {21, 10, 10, DESIGN_FIXED_WIDTH, false},
        {22, 18, 18, DESIGN_FIXED_WIDTH, false},  {23, 21, 21, DESIGN_FIXED_HEIGHT, false},
        {24, 24, 24, DESIGN_FIXED_WIDTH, false},  {25, 28, 28, DESIGN_FIXED_WIDTH, false},
        {26, 1, 1, DESIGN_FIXED_WIDTH, false},    {27, 20, 20, DESIGN_FIXED_WIDTH, false},
        {28, 5, 1, DESIGN_FIXED_WIDTH, false},    {29, 9, 1, DESIGN_FIXED_WIDTH, true},
    };
    // Music on, so that the chosen tune reaches the audio engine.
    engine::UserDefault::getInstance()->setIntegerForKey("UserDataKey0", 1);
    SceneManager* flow = SceneManager::getInstance();
    // Types 5 and 9 are left without a test factory, since their positions are expected to show
    // the layer registered for type 1.
    for (int type = 1; type <= 30; ++type) {
        if (type != 5 && type != 9) flow->setGameLayer(type, testRow(type));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        // The flag is stored under the game's key and not its position or type: position 0 uses
        // "MrJump_SIGN".
        const std::string openedKey = GameInfoManager::getInstance()->getGameInfo(c.position).m_key + "_SIGN";
        clearCalls();
        // The recorded audio calls pile up over the rounds, so the count marks where this round's
        // calls begin.
        const std::size_t audioBefore = stage.audio().size();
        scheduler()->setTimeScale(2.5f);
        // A different number per position makes the expected tune change as well: position 0 draws
        // 1000, and 1000 % 4 + 1 = 1 gives bgm_1, while position 3 draws 1003 and gets bgm_4.
        const long draw = 1000 + c.position;
        // Sets the next random number in advance, so it must come before gotoScene, which draws it
        // to choose the tune.
        engine::random::script({draw});

        flow->gotoScene(SCENE_GAME, c.position);
        // The banner of network 0 on an English device.
        EXPECT_EQ(platformCalls(), (Lines{"handlerMsg(100)", "event(" + std::to_string(c.gameType) + ")",
                                          "event(401)",
                                          std::string("setMultTouchEnabled(") + (c.multiTouch ? "1)" : "0)")}));
        expectDesign(c.design);
        // Only the calls made since the count was taken are compared, and there must be exactly
        // one: the new tune starts without a separate stop of the one before.
        EXPECT_EQ(coretest::audioCalls(stage, audioBefore),
                  Lines{"playMusic bgm_" + std::to_string(draw % 4 + 1) + ".ogg loop"});
        // The default of -1 would come back if the flag had not been written, so 1 can only come
        // from this visit.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(openedKey.c_str(), -1), 1);
        EXPECT_EQ(flow->getSceneType(), SCENE_GAME);

        stage.step();
        TestLayer* layer = shownLayer(stage);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->m_row, c.layerRow);
        EXPECT_EQ(layer->m_timeScaleAtBuild, 1.0f);
    }
}

TEST_F(SceneFlow, OpenedFlagIsWrittenOnlyTheFirstTime) {
    SceneManager* flow = SceneManager::getInstance();
    flow->setGameLayer(26, testRow(26));
    auto* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("MrJump_SIGN", -1), -1);
    // The flag is in the store as soon as gotoScene returns; no frame has to run first.
    flow->gotoScene(SCENE_GAME, 0);
    EXPECT_EQ(store->getIntegerForKey("MrJump_SIGN", -1), 1);
    // Any non-zero value means opened; a write would have put 1 back.
    store->setIntegerForKey("MrJump_SIGN", 7);
    flow->gotoScene(SCENE_GAME, 0);
    EXPECT_EQ(store->getIntegerForKey("MrJump_SIGN", -1), 7);
}

// Covers two ways of not getting a layer, which leave different traces. With no factory the move
// ends before any request goes out; with a factory that returns null the requests have already
// been made. In both cases the scene type stays SCENE_MAIN.
TEST_F(SceneFlow, ScreenWithoutALayerKeepsTheCurrentScreen) {
    SceneManager* flow = SceneManager::getInstance();
    flow->setSceneLayer(SCENE_MAIN, testRow(1));
    flow->gotoScene(SCENE_MAIN, 0);
    stage.step();
    // Kept for the end of the test, where the same pointer shows that the menu was left standing
    // and not built again.
    TestLayer* menu = shownLayer(stage);
    ASSERT_NE(menu, nullptr);

    // No row at all: nothing happens. The game-over screen and the game at position 0 have their layers in
    // the tables; take them out here.
    flow->setSceneLayer(SCENE_GAME_OVER, {});
    // The game's layer is registered by type, so the type of position 0, which is 26, is looked up
    // first.
    flow->setGameLayer(GameInfoManager::getInstance()->getGameInfo(0).m_type, {});
    for (SceneType type : {SCENE_NONE_3, SCENE_NONE_4, SCENE_NONE_6, SCENE_GAME_OVER, SCENE_GAME}) {
        // Cleared in each round, so the log line checked below must come from this type and not
        // from one tried earlier.
        clearCalls();
        flow->gotoScene(type, 0);
        EXPECT_EQ(platformCalls(), Lines{}) << type;
        EXPECT_EQ(flow->getSceneType(), SCENE_MAIN);
        EXPECT_TRUE(log.contains("the screen stays"));
    }
    // A layer that fails to build: the flow has run, but the menu stays and stays the current type.
    flow->setSceneLayer(SCENE_READY, []() -> engine::Layer* { return nullptr; });
    clearCalls();
    flow->gotoScene(SCENE_READY, 0);
    EXPECT_EQ(platformCalls(), (Lines{"handlerMsg(4)", "setMultTouchEnabled(0)"}));
    EXPECT_EQ(flow->getSceneType(), SCENE_MAIN);
    // Gives a wrongly started scene change the chance to take effect. Without this frame the menu
    // would still be there even if a new scene were waiting.
    stage.step();
    EXPECT_EQ(shownLayer(stage), menu);
}

// One side is fixed and the other follows the window. For 1080 x 2340, fixed width gives 1080 x
// 2340, and fixed height gives 1920 * 1080 / 2340, about 886.2, by 1920. At 720 x 1280 both types
// give 1080 x 1920.
TEST_F(SceneFlow, DesignResolutionKeepsTheWindowRatio) {
    struct Case {
        float w, h;
        float width0, height0, width1, height1;
    };
    const Case cases[] = {
        {720, 1280, 1080, 1920, 1080, 1920},
        {1080, 2340, 1080, 2340, 1920.0f * 1080 / 2340, 1920},
        {1080, 2160, 1080, 2160, 960, 1920},
    };
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    for (const Case& c : cases) {
        // The view is resized in place, so each case starts with the resolution the one before has
        // left, and each call has to work from the current window size.
        view->setFrameSize(c.w, c.h);
        SceneManager::getInstance()->changeDesignResolution(DESIGN_FIXED_WIDTH, 3);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.width0);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.height0);
        SceneManager::getInstance()->changeDesignResolution(DESIGN_FIXED_HEIGHT, 3);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.width1);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.height1);
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    }
    // Checks the expected value itself: the formula gives about 886.15, which lies within 0.05 of
    // the rounded 886.2.
    EXPECT_NEAR(1920.0f * 1080 / 2340, 886.2f, 0.05f);
}

// Uses the layer's running state as the sign of a pause: it must be false after pauseGame and true
// again after resumeGame.
TEST_F(SceneFlow, PauseAndResumeTakeTheScreenOutOfTheFrameLoop) {
    SceneManager* flow = SceneManager::getInstance();
    flow->resumeGame();  // not paused: nothing
    flow->setSceneLayer(SCENE_MAIN, testRow(1));
    flow->gotoScene(SCENE_MAIN, 0);
    stage.step();
    TestLayer* layer = shownLayer(stage);
    ASSERT_NE(layer, nullptr);
    // Asserted before the pause, since a layer that had never run would make the next check pass
    // for the wrong reason.
    ASSERT_TRUE(layer->isRunning());
    flow->pauseGame();
    EXPECT_FALSE(layer->isRunning());
    flow->resumeGame();
    EXPECT_TRUE(layer->isRunning());
    // A second resume with no pause before it must leave the running screen as it is.
    flow->resumeGame();
    EXPECT_TRUE(layer->isRunning());
}
