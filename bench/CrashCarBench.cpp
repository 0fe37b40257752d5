// Frame cost of the crash car game at 1080 x 1920: the frame loop with the four runners lapping (the player
// on the inner lane, out of the enemies' way), and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include "GameFrameLoop.h"

#include "AnimManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kCrashCarPosition = 16;

void startCrashCar(testkit::Stage& stage) {
    stage.launch();
    AnimManager::getInstance()->load();
    // Even draws only: the enemies never leave the outer lane.
    engine::random::script(std::vector<long>(100000, 0L));
    GlobalData::getInstance()->m_curPosition = kCrashCarPosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kCrashCarPosition);
    stage.step(1);
    // The first touch starts the runners, the second takes the player to the inner lane.
    stage.tap(kWidth / 2.0f, kHeight / 4.0f);
    stage.tap(kWidth / 2.0f, kHeight / 4.0f);
    stage.step(4);
}

void BM_CrashCarFrame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startCrashCar(stage);
    runGameFrames(state, stage, false);
}

void BM_CrashCarFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startCrashCar(stage);
    runGameFrames(state, stage, true);
}

}  // namespace

BENCHMARK(BM_CrashCarFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrashCarFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
