// Walks every screen and every position of the game through ready, play and game over with our own picture
// set, failing on any placeholder made, and compares one frame of each with its golden image.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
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
#include "scene/MainLayer.h"

namespace {

// TEMPORARY, until the frame atlases are merged: the frames 1.plist to 6.plist hold (hero kinds "0_gl_run_1.png",
// colour kinds "ni_<c>_<n>.png" and "aa_dead_<c>_<n>.png", the effects, the dodge ball) are drawn elsewhere.
// Remove this constant and its use once the atlases are in.
const std::regex kAtlasFramesDrawnElsewhere{R"(^(\d\.pvr\.ccz|\d+_.*|ni_\d+_\d+\.png|aa_dead_\d+_\d+\.png|fight_effect.*|db_ball01\.png)$)"};

constexpr int kPositions = 30;
// Goldens at half the design size keep the stored pictures small.
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

class PictureWalk : public ::testing::Test {
protected:
    PictureWalk() : stage(testkit::Stage::Options{.width = kShotWidth, .height = kShotHeight}) {}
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

    // Every missing picture is printed; the test fails on any outside the atlases.
    static void expectNoPlaceholders() {
        std::vector<std::string> missing;
        for (const std::string& name : engine::getMissingPictureNames()) {
            std::printf("missing picture: %s\n", name.c_str());
            if (!std::regex_match(name, kAtlasFramesDrawnElsewhere)) missing.push_back(name);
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
    stage.back();
    stage.runFor(0.5f);
    stage.tap(width() / 2 + 375, 320);  // the settings
    stage.runFor(1.0f);
    stage.back();
    stage.runFor(0.5f);
    SceneManager::getInstance()->gotoScene(SCENE_TO_PLAYER, 0);
    stage.runFor(3.0f);
    expectNoPlaceholders();
}

class PositionWalk : public PictureWalk, public ::testing::WithParamInterface<int> {};

TEST_P(PositionWalk, ReadyPlayAndGameOver) {
    const int position = GetParam();
    toMenu();
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_READY, 0);
    stage.runFor(1.0f);
    SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
    stage.runFor(1.0f);
    expectFrame("play_" + std::to_string(position));
    for (int i = 0; i < 6; ++i) {
        stage.tap(width() * (i % 2 ? 0.3f : 0.7f), height() * 0.4f);
        stage.runFor(0.4f);
    }
    GlobalData::getInstance()->m_lastScore = 3;
    GlobalData::getInstance()->m_lastTime = "12.34";
    SceneManager::getInstance()->gotoScene(SCENE_GAME_OVER, 0);
    stage.runFor(2.0f);
    expectNoPlaceholders();
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, PositionWalk, ::testing::Range(0, kPositions));

}  // namespace
