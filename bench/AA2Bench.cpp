// Frame cost of the rotating-circle game at 1080 x 1920: the frame loop with the ring turning and the
// collision test running against every hoop, and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "GameFrameLoop.h"

#include "AnimManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "scene/AA2/AA2CircleNode.h"
#include "scene/AA2/AA2GameLayer.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kAA2Position = 1;
// Past the queue's walk-in.
constexpr int kWalkInFrames = 70;

void startAA2(testkit::Stage& stage) {
    stage.launch();
    AnimManager::getInstance()->load();
    GlobalData::getInstance()->m_curPosition = kAA2Position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kAA2Position);
    stage.step(kWalkInFrames);
    // The test a throw runs, kept on while the front figure waits far below the hoops.
    AA2GameLayer::shareAA2GameLayer()->getCircleNode()->startCheckCollision();
}

void BM_AA2Frame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startAA2(stage);
    runGameFrames(state, stage, false);
}

void BM_AA2FrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startAA2(stage);
    runGameFrames(state, stage, true);
}

}  // namespace

BENCHMARK(BM_AA2Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AA2FrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
