// Frame cost of the one jump game at 1080 x 1920: both lanes sliding, recycling and scoring their boxes,
// and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "GameFrameLoop.h"

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "scene/OneJump/OJGameBase.h"
#include "scene/OneJump/OJRunner.h"
#include "scene/OneJump/OneJumpGameLayer.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kOneJumpPosition = 18;
constexpr float kStripY = 100;
// Lifted this far, the figures are out of the boxes' reach, so the game never ends.
constexpr float kOutOfReach = 2000;

void startOneJump(testkit::Stage& stage) {
    stage.launch();
    engine::random::seed(1);
    GlobalData::getInstance()->m_curPosition = kOneJumpPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kOneJumpPosition);
    stage.step(1);
    if (OneJumpGameLayer* game = OneJumpGameLayer::shareOneJumpGameLayer()) {
        for (OJGameBase* lane : {game->getUpperGame(), game->getLowerGame()}) {
            OJRunner* runner = lane->getRunner();
            runner->setPosition(runner->getPosition() + engine::Vec2(0, kOutOfReach));
        }
    }
    stage.tap(kWidth / 2.0f, kStripY);
    stage.runFor(3);
}

void BM_OneJumpFrame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startOneJump(stage);
    runGameFrames(state, stage, false);
}

void BM_OneJumpFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startOneJump(stage);
    runGameFrames(state, stage, true);
}

}  // namespace

BENCHMARK(BM_OneJumpFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneJumpFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
