// Frame cost of the software renderer at 1080 x 1920: 300 sprites (a third rotated, a third translucent)
// and a few labels, drawn headless the way the host draws without a window.
#include <benchmark/benchmark.h>

#include <string>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 300;

void BM_RenderSoftware300Sprites(benchmark::State& state) {
    testkit::Stage stage(testkit::Stage::Options{.width = kWidth, .height = kHeight, .chinese = false,
                                                 .writableFolder = {}});
    auto renderer = engine::Renderer::createSoftware(kWidth, kHeight);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    // Placeholders of the listed sizes and of the default 64 x 64 stand in for the game's pictures.
    const char* pictures[] = {"wa_ball.png", "db_ball01.png", "figure.png", "sh_love.png"};
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(pictures[i % 4]);
        sprite->setPosition(static_cast<float>((i * 97) % kWidth), static_cast<float>((i * 211) % kHeight));
        if (i % 3 == 0) sprite->setRotation(static_cast<float>(i % 360));
        if (i % 3 == 1) sprite->setOpacity(140);
        sprite->setScale(1.0f + static_cast<float>(i % 5) * 0.25f);
        scene->addChild(sprite);
    }
    for (int i = 0; i < 4; ++i) {
        engine::Label* label = engine::Label::createWithTTF("Score " + std::to_string(i * 1234), "eurostileRegular.ttf",
                                                            60);
        label->setPosition(540, static_cast<float>(1800 - i * 100));
        scene->addChild(label);
    }
    engine::Director::getInstance()->runWithScene(scene.get());
    stage.step(1);
    for (auto _ : state) {
        renderer->render(scene.get());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RenderSoftware300Sprites)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
