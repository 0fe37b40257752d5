// Frame cost of the swing rope game at 1080 x 1920: the frame loop with the first rope swinging and the
// figure hanging on, and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "GameFrameLoop.h"

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSwingRopePosition = 8;

void startSwingRope(testkit::Stage& stage) {
    stage.launch();
    GlobalData::getInstance()->m_curPosition = kSwingRopePosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kSwingRopePosition);
    stage.step(1);
}

void BM_SwingRopeFrame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startSwingRope(stage);
    runGameFrames(state, stage, false);
}

void BM_SwingRopeFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startSwingRope(stage);
    runGameFrames(state, stage, true);
}

}  // namespace

BENCHMARK(BM_SwingRopeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwingRopeFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
