// Frame cost of the queue game at 1080 x 1920: the frame loop with the queue walking left along its row
// and round through the sides for ever, and the same frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include <vector>

#include "GlobalData.h"
#include "SceneManager.h"
#include "GameFrameLoop.h"
#include "Stage.h"
#include "engine/Random.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kQueuePosition = 12;

// A swipe to the left: seven figures on a row of twelve cells never catch their own tail.
void startWalkingQueue(testkit::Stage& stage) {
    stage.launch();
    // Every draw 0: the food sits in the top left corner, off the queue's row.
    engine::random::script(std::vector<long>(8, 0));
    GlobalData::getInstance()->m_curPosition = kQueuePosition;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, kQueuePosition);
    stage.step(1);
    stage.touchDown(0, kWidth / 2.0f, kHeight / 2.0f);
    stage.touchUp(0, kWidth / 2.0f - 100, kHeight / 2.0f);
}

void BM_QueueFrame(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startWalkingQueue(stage);
    runGameFrames(state, stage, false);
}

void BM_QueueFrameDrawn(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    startWalkingQueue(stage);
    runGameFrames(state, stage, true);
}

}  // namespace

BENCHMARK(BM_QueueFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueueFrameDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
