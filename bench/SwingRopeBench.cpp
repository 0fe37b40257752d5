// Frame cost of the swing rope game at 1080 x 1920: the frame loop with the first rope swinging and the
// figure hanging on, and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        stage.step(1);
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SwingRopeFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startSwingRope(stage);
    auto renderer = engine::Renderer::createSoftware(kWidth, kHeight);
    for (auto _ : state) {
        stage.step(1);
        renderer->render(stage.scene());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_SwingRopeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwingRopeFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
