// A monkey over all thirty positions: each game is opened and played by random taps, drags, second
// fingers, back keys and trips to the background, for a bounded number of frames. The sanitizers of the ci
// build watch it; the test itself asks only that there is always a running scene and the frames go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "GameInfoManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "scene/GameLayerBase.h"

namespace {

constexpr float kW = 1080;
constexpr float kH = 1920;
// Half a minute of play at 60 frames a second.
constexpr int kFrames = 1800;
constexpr int kFramesPerGame = 450;

class Monkey : public ::testing::TestWithParam<int> {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};
};

TEST_P(Monkey, RandomInputNeverBreaksTheGame) {
    const int position = GetParam();
    std::mt19937 random(static_cast<unsigned>(1000 + position));
    engine::random::seed(position + 1);
    stage.launch();
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
    stage.step(1);
    ASSERT_NE(stage.find<GameLayerBase>(), nullptr);

    std::uniform_real_distribution<float> x(0, kW), y(0, kH), chance(0, 1);
    bool dragging = false;
    bool secondFinger = false;
    float dragX = 0, dragY = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Random taps seldom find the small buttons of a pause or game-over screen: the game opens afresh
        // now and then, so most frames are play.
        if (frame % kFramesPerGame == kFramesPerGame - 1) {
            SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
        }
        const float roll = chance(random);
        if (dragging) {
            dragX = std::clamp(dragX + (chance(random) - 0.5f) * 200, 0.0f, kW);
            dragY = std::clamp(dragY + (chance(random) - 0.5f) * 200, 0.0f, kH);
            stage.touchMove(0, dragX, dragY);
            if (roll < 0.15f) {
                stage.touchUp(0, dragX, dragY);
                dragging = false;
            }
        } else if (roll < 0.08f) {
            stage.tap(x(random), y(random));
        } else if (roll < 0.12f) {
            dragX = x(random);
            dragY = y(random);
            stage.touchDown(0, dragX, dragY);
            dragging = true;
        }
        if (roll > 0.97f) {
            const float fx = x(random), fy = y(random);
            if (secondFinger) {
                stage.touchUp(1, fx, fy);
            } else {
                stage.touchDown(1, fx, fy);
            }
            secondFinger = !secondFinger;
        } else if (roll > 0.967f) {
            stage.back();
        } else if (roll > 0.965f) {
            engine::Application* app = engine::Application::getInstance();
            app->applicationDidEnterBackground();
            stage.step(5);
            app->applicationWillEnterForeground();
        }
        stage.step(1);
        ASSERT_NE(stage.scene(), nullptr) << "frame " << frame;
    }
    if (dragging) stage.touchUp(0, dragX, dragY);
    if (secondFinger) stage.touchUp(1, 0, 0);
    stage.step(60);
    EXPECT_NE(stage.scene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllPositions, Monkey, ::testing::Range(0, GameInfoManager::kGameCount));

}  // namespace
