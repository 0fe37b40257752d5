// Walks every screen and every position of the game through ready, play and game over with our own picture
// set, failing on any placeholder made, and compares one frame of each with its golden image.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GlobalData.h"
#include "PixelCheck.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/MissingPictures.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "scene/GameLayerBase.h"
#include "scene/GameOverLayer.h"
#include "scene/JumpCloud/JumpCloudGameLayer.h"
#include "scene/MainLayer.h"
#include "scene/NoCrash/NoCrashGameLayer.h"
#include "scene/Spin/SpinGameLayer.h"
#include "scene/PauseLayer.h"
#include "scene/ReadyGameLayer.h"
#include "scene/SelectHeroDialog.h"
#include "scene/SettingLayer.h"
#include "scene/ToPlayerLayer.h"

namespace {

constexpr int kPositions = 30;
// Goldens at half the design size keep the stored pictures small.
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

class PictureWalk : public ::testing::Test {
protected:
    explicit PictureWalk(bool chinese = false)
        : stage(testkit::Stage::Options{.width = kShotWidth, .height = kShotHeight, .chinese = chinese}) {}
    void TearDown() override { engine::Director::getInstance()->setRenderer(nullptr); }

    void toMenu() {
        stage.launch();
        for (int frame = 0; frame < 600 && !menu(); ++frame) stage.step();
        ASSERT_NE(menu(), nullptr);
        stage.runFor(1.0f);
    }
    MainLayer* menu() const { return stage.find<MainLayer>(); }
    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
    float height() const { return engine::Director::getInstance()->getVisibleSize().height; }

    // Draws one frame and compares it with tests/pictures/expected/<name>.png.
    void expectFrame(const std::string& name) {
        auto renderer = engine::Renderer::createSoftware(kShotWidth, kShotHeight);
        engine::Director::getInstance()->setRenderer(renderer);
        stage.step(1);
        engine::Director::getInstance()->setRenderer(nullptr);
        EXPECT_TRUE(pixelcheck::matchesGolden(*renderer, "pictures/expected/" + name, 24));
    }

    // Every missing picture is printed; the test fails on any.
    static void expectNoPlaceholders() {
        std::vector<std::string> missing;
        for (const std::string& name : engine::getMissingPictureNames()) {
            std::printf("missing picture: %s\n", name.c_str());
            missing.push_back(name);
        }
        std::string list;
        for (const std::string& name : missing) list += " " + name;
        EXPECT_TRUE(missing.empty()) << missing.size() << " placeholders made:" << list;
    }

    testkit::Stage stage;
};

TEST_F(PictureWalk, MenuHeroDialogSettingsAndLetter) {
    toMenu();
    expectFrame("main_menu");
    stage.tap(width() / 2 + 125, 320);  // the heroes
    stage.runFor(1.0f);
    EXPECT_NE(stage.find<SelectHeroDialog>(), nullptr);
    expectFrame("hero_dialog");
    // Closed by the panel's top right corner.
    stage.tap(width() / 2 + GLStoreDialog::kPanelWidth / 2, height() / 2 + GLStoreDialog::kPanelHeight / 2);
    stage.runFor(0.5f);
    stage.tap(width() / 2 + 375, 320);  // the settings
    stage.runFor(1.0f);
    EXPECT_NE(stage.find<SettingLayer>(), nullptr);
    expectFrame("settings");
    stage.tap(width() - 100, height() - 100);  // closed by a touch outside
    stage.runFor(0.5f);
    SceneManager::getInstance()->gotoScene(SCENE_TO_PLAYER, 0);
    stage.runFor(3.0f);
    EXPECT_NE(stage.find<ToPlayerLayer>(), nullptr);
    expectFrame("letter");
    expectNoPlaceholders();
}

class ChinesePictureWalk : public PictureWalk {
protected:
    ChinesePictureWalk() : PictureWalk(true) {}
};

TEST_F(ChinesePictureWalk, MenuAndHeroDialog) {
    toMenu();
    expectFrame("main_menu_cn");
    stage.tap(width() / 2 + 125, 320);
    stage.runFor(1.0f);
    EXPECT_NE(stage.find<SelectHeroDialog>(), nullptr);
    expectNoPlaceholders();
}

class PositionWalk : public PictureWalk, public ::testing::WithParamInterface<int> {};

// Ready (typed out, its play button pressed), play with a pause between, and game over.
TEST_P(PositionWalk, ReadyPlayAndGameOver) {
    const int position = GetParam();
    toMenu();
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_READY, 0);
    stage.runFor(15.0f);
    ASSERT_NE(stage.find<ReadyGameLayer>(), nullptr);
    // The screens around the games look alike for every position: one frame of each for the first.
    if (position == 0) expectFrame("ready");
    stage.tap(width() / 2 + 200, 500 * height() / 1920);  // play
    stage.runFor(1.0f);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    expectFrame("play_" + std::to_string(position));
    GameLayerBase::pauseGame();
    stage.runFor(0.5f);
    EXPECT_NE(stage.find<PauseLayer>(), nullptr);
    if (position == 0) expectFrame("pause");
    stage.tap(width() / 2 + 140, height() / 2 - 86);  // resume
    stage.runFor(0.5f);
    for (int i = 0; i < 6; ++i) {
        stage.tap(width() * (i % 2 ? 0.3f : 0.7f), height() * 0.4f);
        stage.runFor(0.4f);
    }
    GlobalData::getInstance()->m_lastScore = 3;
    GlobalData::getInstance()->m_lastTime = "12.34";
    if (SceneManager::getInstance()->getSceneType() != SCENE_GAME_OVER) {
        SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
    }
    stage.runFor(2.0f);
    EXPECT_NE(stage.find<GameOverLayer>(), nullptr);
    if (position == 0) expectFrame("game_over");
    expectNoPlaceholders();
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, PositionWalk, ::testing::Range(0, kPositions));

// The layers no game type selects, started through the scene flow's factory seam at positions whose game type
// falls back to the stick game's layer: one play frame each, taps, and the game over.
struct UnselectedLayer {
    const char* name;
    int position;
    SceneManager::LayerFactory factory;
};

class UnselectedLayerWalk : public PictureWalk, public ::testing::WithParamInterface<int> {};

TEST_P(UnselectedLayerWalk, PlayAndGameOver) {
    constexpr int kFallbackLayerType = 1;
    const UnselectedLayer layers[] = {
        {"jumpcloud", 28, [] { return static_cast<engine::Layer*>(JumpCloudGameLayer::create()); }},
        {"nocrash", 29, [] { return static_cast<engine::Layer*>(NoCrashGameLayer::create()); }},
        {"spin", 26, [] { return static_cast<engine::Layer*>(SpinGameLayer::create()); }},
    };
    const UnselectedLayer& layer = layers[GetParam()];
    toMenu();
    SceneManager::getInstance()->setGameLayer(kFallbackLayerType, layer.factory);
    GlobalData::getInstance()->m_curPosition = layer.position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, layer.position);
    stage.runFor(1.0f);
    ASSERT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    expectFrame(std::string("play_") + layer.name);
    for (int i = 0; i < 6; ++i) {
        stage.tap(width() * (i % 2 ? 0.3f : 0.7f), height() * 0.4f);
        stage.runFor(0.4f);
    }
    if (SceneManager::getInstance()->getSceneType() != SCENE_GAME_OVER) {
        SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
    }
    stage.runFor(2.0f);
    EXPECT_NE(stage.find<GameOverLayer>(), nullptr);
    expectNoPlaceholders();
}

INSTANTIATE_TEST_SUITE_P(ThreeLayers, UnselectedLayerWalk, ::testing::Range(0, 3));

}  // namespace
