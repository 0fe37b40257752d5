// Frame cost of every game position and of the start-up to the main menu, on the headless stage at
// 1080 x 1920 with the software renderer.
//
// Method: a game is started as the menu starts it, given one tap in the middle (which takes the guide away
// and starts the games that wait for a first touch) and left to run; it is restarted, outside the timing,
// whenever it leaves the game scene (the frames of the restart do not count); a second of frames runs
// before the timing starts. Each frame is timed on its own and the benchmarks report medians:
// - GameFrame/<p>: the logic of one frame (scheduler, actions, physics), in microseconds (logic_us).
// - GameFrameDrawn/<p>: the logic and the drawn frame (frame_ms), the bare clear + present of the same
//   size measured just before in the same run (clear_ms), and their ratio (x_clear).
// - both: allocations per frame (allocs), C++ ones and SDL's.
// - StartupToMainMenu: the cold start (measured once, before the games run): launch and the frames drawn
//   until the first main-menu frame; their number, launch plus the first frame, the whole time and the
//   slowest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "scene/JumpCloud/JumpCloudGameLayer.h"
#include "scene/NoCrash/NoCrashGameLayer.h"
#include "scene/Spin/SpinGameLayer.h"
#include "scene/StickHero/StickHeroGameLayer.h"

QV_COUNT_CPP_ALLOCATIONS()

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kGamePositions = 30;
constexpr int kWarmUpFrames = 60;
constexpr int kClearFrames = 60;
constexpr int kMaxStartupFrames = 60 * 20;
constexpr std::size_t kMaxTimedFrames = 1 << 16;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Launched by the cold start, before anything else runs.
testkit::Stage& stage() {
    static auto* s = new testkit::Stage(testkit::Stage::Options{.width = kWidth, .height = kHeight});
    return *s;
}

engine::Renderer& renderer() {
    static std::shared_ptr<engine::Renderer> r = engine::Renderer::createSoftware(kWidth, kHeight);
    return *r;
}

bool inGame() { return SceneManager::getInstance()->getSceneType() == SCENE_GAME; }

// True when a new game scene is running (a position without a layer keeps the screen it had). A game
// that the tap sends away (a button under it) is started again and left untouched.
bool startGame(int position, bool tap = true) {
    engine::Scene* before = stage().scene();
    GlobalData::getInstance()->m_curPosition = position;
    SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
    stage().step(1);
    if (stage().scene() == before || !inGame()) return false;
    if (!tap) return true;
    stage().tap(540, 700);
    stage().step(1);
    stage().step(1);
    return inGame() || startGame(position, false);
}

struct Position {
    std::string name;
    std::function<bool()> start;  // true when the game runs
};

// The layer of the fallback game type, which a position plays when its type has no layer of its own.
constexpr int kFallbackLayerType = 1;

// Starts `position` with `Layer` in place of the fallback game type's layer, then puts that layer back, so
// that the other positions keep playing their own.
template <class Layer>
bool startLayer(int position) {
    auto* scenes = SceneManager::getInstance();
    scenes->setGameLayer(kFallbackLayerType, [] { return static_cast<engine::Layer*>(Layer::create()); });
    const bool running = startGame(position);
    scenes->setGameLayer(kFallbackLayerType, [] { return static_cast<engine::Layer*>(StickHeroGameLayer::create()); });
    return running;
}

// Every game position; a layer reached another way joins with one line here.
std::vector<Position> positions() {
    std::vector<Position> list;
    for (int p = 0; p < kGamePositions; ++p) list.push_back({std::to_string(p), [p] { return startGame(p); }});
    list.push_back({"jumpcloud", [] { return startLayer<JumpCloudGameLayer>(28); }});
    list.push_back({"nocrash", [] { return startLayer<NoCrashGameLayer>(29); }});
    list.push_back({"spin", [] { return startLayer<SpinGameLayer>(26); }});
    return list;
}

double median(std::vector<double>& values) {
    if (values.empty()) return 0;
    auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

// One frame of the position, drawn or not; false when the game ended and was started again.
bool frame(const Position& position, bool drawn) {
    stage().step(1);
    if (drawn) renderer().render(stage().scene());
    if (inGame()) return true;
    position.start();
    return false;
}

double clearPresentMilliseconds() {
    std::vector<double> times;
    for (int i = 0; i < kClearFrames; ++i) {
        auto start = Clock::now();
        renderer().render(nullptr);
        times.push_back(millisecondsSince(start));
    }
    return median(times);
}

void GameFrames(benchmark::State& state, const Position& position, bool drawn) {
    if (!position.start()) {
        state.SkipWithError("no game layer at this position");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) frame(position, drawn);
    double clear = drawn ? clearPresentMilliseconds() : 0;
    std::vector<double> times;
    times.reserve(kMaxTimedFrames);
    long allocations = 0;
    for (auto _ : state) {
        long before = testkit::allocationCount();
        auto start = Clock::now();
        bool steady = frame(position, drawn);
        double ms = millisecondsSince(start);
        if (!steady || times.size() == kMaxTimedFrames) continue;
        times.push_back(ms);
        allocations += testkit::allocationCount() - before;
    }
    double frames = static_cast<double>(std::max<std::size_t>(1, times.size()));
    double typical = median(times);
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    if (drawn) {
        state.counters["frame_ms"] = typical;
        state.counters["clear_ms"] = clear;
        state.counters["x_clear"] = clear > 0 ? typical / clear : 0;
    } else {
        state.counters["logic_us"] = typical * 1000;
    }
}

void ClearPresent(benchmark::State& state) {
    for (auto _ : state) renderer().render(nullptr);
}

// The start of the process as the host makes it headless: launch, then frames drawn at 1080 x 1920 until
// the first main-menu frame. Measured once, first, while every cache is still cold.
struct ColdStart {
    int frames = 0;
    double launchAndFirstFrameMs = 0, totalMs = 0, worstFrameMs = 0;
};

ColdStart measureColdStart() {
    ColdStart cold;
    auto begin = Clock::now();
    stage().launch();
    do {
        auto start = Clock::now();
        stage().step(1);
        renderer().render(stage().scene());
        double ms = millisecondsSince(start);
        if (cold.frames == 0) cold.launchAndFirstFrameMs = millisecondsSince(begin);
        cold.worstFrameMs = std::max(cold.worstFrameMs, ms);
        ++cold.frames;
    } while (SceneManager::getInstance()->getSceneType() != SCENE_MAIN && cold.frames < kMaxStartupFrames);
    cold.totalMs = millisecondsSince(begin);
    return cold;
}

void StartupToMainMenu(benchmark::State& state, ColdStart cold) {
    for (auto _ : state) benchmark::DoNotOptimize(cold.frames);
    state.counters["frames"] = cold.frames;
    state.counters["launch_first_frame_ms"] = cold.launchAndFirstFrameMs;
    state.counters["total_ms"] = cold.totalMs;
    state.counters["worst_frame_ms"] = cold.worstFrameMs;
}

}  // namespace

int main(int argc, char** argv) {
    engine::startCountingSdlAllocations();
    renderer();
    const ColdStart cold = measureColdStart();
    static const std::vector<Position> list = positions();
    benchmark::RegisterBenchmark("ClearPresent", ClearPresent)->Unit(benchmark::kMillisecond);
    for (const Position& position : list) {
        // Only positions whose layer exists get a benchmark.
        if (!position.start()) continue;
        benchmark::RegisterBenchmark(("GameFrame/" + position.name).c_str(), GameFrames, position, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GameFrameDrawn/" + position.name).c_str(), GameFrames, position, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("StartupToMainMenu", StartupToMainMenu, cold)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
