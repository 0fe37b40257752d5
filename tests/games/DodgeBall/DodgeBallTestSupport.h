// Shared set-up of the dodge ball tests: the game at menu position 9 on a 1080 x 1920 window (W = 1080,
// H = 1920, the arena from y = 420 to 1500), the balls' draws scripted, and small readers of the scene.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/DodgeBall/DBBall.h"
#include "scene/DodgeBall/DBRunner.h"
#include "scene/DodgeBall/DodgeBallGameLayer.h"
#include "scene/GuideNode.h"
#include "scene/TimeLabel.h"

namespace dodgetest {

using gametest::countEffects;
using gametest::effectsSince;

inline constexpr int kPosition = 9;
inline constexpr int kGameType = 4;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kFloor = (kH - kW) / 2;
inline constexpr float kCeiling = kH - kFloor;

// One ball's two draws: the uniform number behind its hop size k = 0.5 + 0.5 u, then the side (odd: it
// comes from the left and travels right). u is a multiple of 1/4 so that k comes out exact.
struct BallDraw {
    float u = 0;
    bool fromLeft = true;
};

inline std::vector<long> ballDraws(const std::vector<BallDraw>& balls) {
    std::vector<long> draws;
    for (const BallDraw& ball : balls) {
        draws.push_back(std::lround(ball.u * 2147483648.0));
        draws.push_back(ball.fromLeft ? 1L : 0L);
    }
    return draws;
}

// `n` balls of the same kind.
inline std::vector<long> sameBalls(int n, BallDraw ball) { return ballDraws(std::vector<BallDraw>(n, ball)); }

inline int countJavaCalls(const testkit::Stage& stage, const std::string& method) {
    int n = 0;
    for (const auto& call : stage.javaCalls()) n += call.method == method;
    return n;
}

class DodgeBallGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at position 9, on stage after one frame. The scene flow draws for itself first (its tune,
    // and a banner once a run), so the balls' draws are scripted as the layer is built.
    void start(const std::vector<long>& draws) {
        gametest::openGame<DodgeBallGameLayer>(stage, kPosition, kGameType, draws);
        ASSERT_NE(layer(), nullptr);
    }

    DodgeBallGameLayer* layer() const { return DodgeBallGameLayer::shareDodgeBallGameLayer(); }
    DBRunner* runner() const { return layer()->getRunner(); }
    engine::Node* balls() const { return layer()->getBallContainer(); }
    int ballCount() const { return static_cast<int>(balls()->getChildrenCount()); }
    DBBall* ball(int i) const { return dynamic_cast<DBBall*>(balls()->getChildren().at(static_cast<std::size_t>(i))); }
    // Half the width of the figure's hit box: where it stops at a wall.
    float halfBox() const { return runner()->getFactSize(true).width / 2; }

    // No more balls: the figure's runs alone.
    void clearTheArena() {
        layer()->unschedule(&DodgeBallGameLayer::generateBall);
        balls()->removeAllChildren();
    }

    // Steps until the game is over; the frames taken, or -1 after `limit` frames.
    int stepUntilOver(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            stage.step(1);
            if (layer()->isGameover()) return frame;
        }
        return -1;
    }
};

}  // namespace dodgetest
