// Frame cost of the knife-dodging game at 1080 x 1920: the frame loop with two full waves of knives in
// flight and the hit test against each, and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "GameFrameLoop.h"

#include <vector>

#include "AnimManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kTrueManPosition = 11;
// Enough for every knife of the run: each takes two draws.
constexpr std::size_t kScriptedDraws = 1'000'000;
// From the eleventh wave on, every wave holds twenty knives.
constexpr float kSecondsToFullWaves = 31;

// Every draw 0 sends every knife along the band's diagonal from the lower left corner; a tap sends the
// figure to the right edge, out of their way, so the game runs on.
void startTrueMan(testkit::Stage& stage) {
    stage.launch();
    AnimManager::getInstance()->load();
    GlobalData::getInstance()->m_curPosition = kTrueManPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kTrueManPosition);
    stage.step(1);
    engine::random::script(std::vector<long>(kScriptedDraws, 0));
    stage.tap(kWidth / 2.0f, kHeight / 2.0f);
    stage.runFor(kSecondsToFullWaves);
}

void BM_TrueManFrame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startTrueMan(stage);
    runGameFrames(state, stage, false);
}

void BM_TrueManFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startTrueMan(stage);
    runGameFrames(state, stage, true);
}

}  // namespace

BENCHMARK(BM_TrueManFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrueManFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
