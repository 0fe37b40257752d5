// Frame cost of every game scene and of the start-up to the main menu, on the headless test stage.
//
// Method: one iteration is one director frame of a game left to run after a single first tap (restarted, outside the timing,
// whenever it reaches its game-over screen), without drawing; "GameFrame/<position>" exists for every menu
// position whose game layer is built. Read them as ratios against each other and against EmptyFrame in
// ActionsBench, not as milliseconds. StartupToMainMenu counts the frames and the time from the loading
// screen's start to the first frame of the main menu.
#include <benchmark/benchmark.h>

#include <string>

#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Scene.h"

namespace {

constexpr int kPositions = 30;
constexpr int kMaxStartupFrames = 60 * 20;

testkit::Stage& stage() {
    static testkit::Stage* s = [] {
        auto* created = new testkit::Stage(testkit::Stage::Options{.width = 1080, .height = 1920});
        created->launch();
        created->step(1);
        return created;
    }();
    return *s;
}

// True when a new game scene is running (a position without a layer keeps the screen it had).
bool startGame(int position) {
    engine::Scene* before = stage().scene();
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
    stage().step(1);
    if (stage().scene() == before || SceneManager::getInstance()->getSceneType() != SCENE_GAME) return false;
    // One tap in the middle takes the guide away and starts the games that wait for a first touch.
    stage().tap(540, 700);
    stage().step(1);
    return true;
}

void GameFrame(benchmark::State& state, int position) {
    if (!startGame(position)) {
        state.SkipWithError("no game layer at this position");
        return;
    }
    for (auto _ : state) {
        stage().step(1);
        if (SceneManager::getInstance()->getSceneType() != SCENE_GAME) {
            state.PauseTiming();
            startGame(position);
            state.ResumeTiming();
        }
    }
}

void StartupToMainMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        SceneManager::getInstance()->gotoScene(SCENE_LOADING, 0);
        frames = 0;
        do {
            stage().step(1);
            ++frames;
        } while (SceneManager::getInstance()->getSceneType() != SCENE_MAIN && frames < kMaxStartupFrames);
    }
    state.counters["frames"] = frames;
}

}  // namespace

int main(int argc, char** argv) {
    stage();
    for (int position = 0; position < kPositions; ++position) {
        // Only positions whose layer exists get a benchmark.
        if (!startGame(position)) continue;
        std::string name = "GameFrame/" + std::to_string(position);
        benchmark::RegisterBenchmark(name.c_str(), GameFrame, position)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("StartupToMainMenu", StartupToMainMenu)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
