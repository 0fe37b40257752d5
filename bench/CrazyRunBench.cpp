// Frame cost of the zig-zag road game at 1080 x 1920: the frame loop while the figure walks up the road
// (the road's segments with their bodies, the contact step, the recycling), and the same frame drawn by
// the software renderer. A game that has ended is started again outside the timing.
#include <benchmark/benchmark.h>

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Renderer.h"
#include "scene/CrazyRun/CrazyRunGameLayer.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kCrazyRunPosition = 4;

void startCrazyRun(testkit::Stage& stage) {
    GlobalData::getInstance()->m_curPosition = kCrazyRunPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kCrazyRunPosition);
    // On stage and past the start.
    stage.step(8);
}

bool walking() {
    const CrazyRunGameLayer* layer = CrazyRunGameLayer::shareCrazyRunGameLayer();
    return layer && layer->isRunning() && !layer->isGameEnded();
}

void BM_CrazyRunFrame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    stage.launch();
    startCrazyRun(stage);
    for (auto _ : state) {
        if (!walking()) {
            state.PauseTiming();
            startCrazyRun(stage);
            state.ResumeTiming();
        }
        stage.step(1);
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CrazyRunFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    stage.launch();
    startCrazyRun(stage);
    auto renderer = engine::Renderer::createSoftware(kWidth, kHeight);
    for (auto _ : state) {
        if (!walking()) {
            state.PauseTiming();
            startCrazyRun(stage);
            state.ResumeTiming();
        }
        stage.step(1);
        renderer->render(stage.scene());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_CrazyRunFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrazyRunFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
