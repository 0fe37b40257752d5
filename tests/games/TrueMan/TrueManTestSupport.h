// Shared set-up of the knife-dodging tests: the game at menu position 11 on a 1080 x 1920 window (W = 1080,
// H = 1920), the random draws of each knife scripted as (side, multiplier) pairs with the clock's low 32 bits
// pinned at the first touch, and helpers to read the knives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/TrueMan/TMBmobSprite.h"
#include "scene/TrueMan/TMBmobSpriteManager.h"
#include "scene/TrueMan/TMRunner.h"
#include "scene/TrueMan/TrueManGameLayer.h"

namespace truemantest {

using gametest::countEffects;

inline constexpr int kPosition = 11;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kMargin = 50 * kW / 320;
inline const float kDiagonal = std::hypot(kW, kH - 2 * kMargin);
inline const float kSpeed = kDiagonal / 5;
// The knife picture is shown 80 wide, its height in the picture's proportion.
inline constexpr float kKnifeHalfWidth = 40;

struct KnifeDraw {
    long side;
    long multiplier;
};

// The two draws of each knife, in order: the side, then the C-library number that the clock multiplies.
inline std::vector<long> knifeDraws(const std::vector<KnifeDraw>& knives) {
    std::vector<long> draws;
    for (const KnifeDraw& knife : knives) {
        draws.push_back(knife.side);
        draws.push_back(knife.multiplier);
    }
    return draws;
}

class TrueManGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override {
        stage.launch();
        // The hero's frames and animations, as the loading screen builds them.
        AnimManager::getInstance()->load();
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step(1);
    }

    TrueManGameLayer* layer() const { return TrueManGameLayer::shareTrueManGameLayer(); }
    TMRunner* runner() const { return layer()->getRunner(); }

    // The clock's low 32 bits become 1, so a knife's random coordinate is its multiplier itself until the
    // clock moves on; then the knives' draws are scripted.
    void pinClockAndScript(const std::vector<long>& draws) {
        constexpr int64_t kWrap = int64_t{1} << 32;
        const int64_t now = stage.clock().nowMillis();
        stage.clock().setMillis((now / kWrap + 1) * kWrap + 1);
        engine::random::script(draws);
    }
    // Every draw 0: each knife starts at the lower left corner of the band, just outside the left edge, and
    // crosses to just outside the right edge at the upper right corner.
    void scriptCornerKnives() { pinClockAndScript(std::vector<long>(2000, 0)); }

    std::vector<TMBmobSprite*> knives() const {
        std::vector<TMBmobSprite*> list;
        for (engine::Node* child : layer()->getKnifeBatch()->getChildren()) {
            if (auto* knife = dynamic_cast<TMBmobSprite*>(child)) list.push_back(knife);
        }
        return list;
    }
    int liveKnives() const {
        int n = 0;
        for (TMBmobSprite* knife : knives()) n += knife->getStatus() == CatchObject::kLive;
        return n;
    }
    static std::size_t poolSize() {
        return TMBmobSpriteManager::getInstance()->getCatchObjects(TMBmobSpriteManager::kKnifeType).size();
    }
    // Steps until a knife has hit (the game stopped); the frames taken, or -1 after `limit`.
    int stepToHit(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            stage.step(1);
            if (layer()->isStopped()) return frame;
        }
        return -1;
    }
};

}  // namespace truemantest
