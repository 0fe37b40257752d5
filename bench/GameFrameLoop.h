// The measured loop of a game's frame benchmark: one frame a lap on a started stage, drawn by the
// software renderer or not, reported with a frames-per-second counter.
#pragma once

#include <benchmark/benchmark.h>

#include "Stage.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

inline void runGameFrames(benchmark::State& state, testkit::Stage& stage, bool drawn) {
    auto renderer = drawn ? engine::Renderer::createSoftware(stage.options().width, stage.options().height) : nullptr;
    for (auto _ : state) {
        stage.step(1);
        if (renderer) renderer->render(stage.scene());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
