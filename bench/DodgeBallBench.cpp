// Frame cost of the dodge ball game at 1080 x 1920: the frame loop with the arena full of hopping balls and
// the figure dodging in the middle, and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "GameFrameLoop.h"

#include <vector>

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kDodgeBallPosition = 9;
// Every draw 1: each ball comes from the left in the smallest hops, which clear a figure in the middle, so
// the game never ends however long the benchmark runs.
constexpr std::size_t kScriptedDraws = 2'000'000;

void startDodgeBall(testkit::Stage& stage) {
    stage.launch();
    engine::random::script(std::vector<long>(kScriptedDraws, 1L));
    GlobalData::getInstance()->m_curPosition = kDodgeBallPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kDodgeBallPosition);
    stage.step(1);
    stage.tap(kWidth * 0.75f, kHeight / 2.0f);
    // Until the arena holds its usual seven or eight balls.
    stage.runFor(5);
}

void BM_DodgeBallFrame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startDodgeBall(stage);
    runGameFrames(state, stage, false);
}

void BM_DodgeBallFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startDodgeBall(stage);
    runGameFrames(state, stage, true);
}

}  // namespace

BENCHMARK(BM_DodgeBallFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DodgeBallFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
