// Shared set-up of the swing rope tests: the game started at menu position 8 on a 1080 x 1920 window
// (W = 1080, H = 1920) with every random draw scripted, and ways to reach a known swing phase.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/ScoreNode.h"
#include "scene/SwingRope/SRJumper.h"
#include "scene/SwingRope/SRRopeLine.h"
#include "scene/SwingRope/SRSwingRope.h"
#include "scene/SwingRope/SwingRopeGameLayer.h"

namespace swingtest {

using gametest::countEffects;

inline constexpr int kPosition = 8;
inline constexpr int kGameType = 8;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kRadius = 0.98f * kW / 4;
inline constexpr float kAmplitudeDegrees = 0.33f * 180;
inline constexpr float kPivotY = kH - (kH - kW) / 2;

inline float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// The two draws of one rope's start offset: the magnitude (uniform x 80 degrees), then the sign (odd: left).
inline std::vector<long> offsetDraws(float degrees) {
    constexpr double kScale = 2147483648.0;
    auto magnitude = static_cast<long>(std::lround(std::fabs(degrees) / 80.0 * kScale));
    if (magnitude > 2147483647L) magnitude = 2147483647L;
    return {magnitude, degrees < 0 ? 1L : 0L};
}

// Draws for the four ropes at set-up, then for the ropes recycled later, in that order.
inline std::vector<long> ropeDraws(const std::vector<float>& offsets) {
    std::vector<long> draws;
    for (float degrees : offsets) {
        const std::vector<long> pair = offsetDraws(degrees);
        draws.insert(draws.end(), pair.begin(), pair.end());
    }
    return draws;
}

// The free end of the rope at rest with that offset, relative to the pivot.
inline engine::Vec2 restingEnd(float degrees) {
    return {kRadius * std::sin(radians(degrees)), -kRadius * std::cos(radians(degrees))};
}

inline engine::Vec2 freeEndInWorld(const SRSwingRope* rope) {
    return rope->convertToWorldSpace(rope->getRopeSprite()->getPosition());
}

// How far the current rope's free end is out from the vertical, in degrees (positive to the right).
inline float ropeAngle(const SRSwingRope* rope) { return -rope->getRopeSprite()->getRotation(); }

class SwingRopeGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at position 8 with the four set-up offsets and the offsets of later recycled ropes, built
    // but not yet on stage. The scene flow draws for itself first (its tune, and a banner once a run), so
    // the ropes' draws are scripted as the layer is built.
    void build(const std::vector<float>& offsets) {
        const std::vector<long> draws = ropeDraws(offsets);
        SceneManager::getInstance()->setGameLayer(kGameType, [draws]() -> engine::Layer* {
            engine::random::script(draws);
            return SwingRopeGameLayer::create();
        });
        GlobalData::getInstance()->m_curPosition = kPosition;
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
    }
    // The same, on stage after one frame.
    void start(const std::vector<float>& offsets) {
        build(offsets);
        stage.step(1);
    }

    SwingRopeGameLayer* layer() const { return SwingRopeGameLayer::shareSwingRopeGameLayer(); }
    SRRopeLine* ropes() const { return layer()->getRopeLine(); }
    SRJumper* jumper() const { return layer()->getJumper(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }

    // Steps until the current rope has swung at least `degrees` out while moving the given way; at most
    // `limit` frames.
    void stepToSwing(float degrees, bool right, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            const SRSwingRope* rope = ropes()->getCurSwingRope();
            const float angle = ropeAngle(rope);
            if (rope->getGoRight() == right && (right ? angle >= degrees : angle <= degrees)) return;
            stage.step(1);
        }
        FAIL() << "the rope never reached " << degrees << " degrees";
    }

    // Taps, then steps until the figure catches a rope, the game ends, or 90 frames pass; the frames taken.
    int tapAndFly() {
        const int before = score();
        stage.tap(kW / 2, kH / 2);
        for (int frame = 1; frame <= 90; ++frame) {
            stage.step(1);
            if (score() != before || layer()->isGameEnded()) return frame;
        }
        return -1;
    }
};

}  // namespace swingtest
