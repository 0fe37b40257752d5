// Shared set-up of the jump ball tests: the game at menu position 17 on a 1080 x 1920 window (W = 1080,
// H = 1920, ground level 420, the figure standing at 480), the clouds' random draws scripted.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/JumpBall/JBBallGroup.h"
#include "scene/JumpBall/JBBallSprite.h"
#include "scene/JumpBall/JBJumpSprite.h"
#include "scene/JumpBall/JBScoreNode.h"
#include "scene/JumpBall/JumpBallGameLayer.h"

namespace jumpballtest {

inline constexpr int kPosition = 17;
inline constexpr int kGameType = 15;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kGround = 420;
inline constexpr float kStanding = 480;

// The draw that makes the engine's uniform number u.
inline long drawFor(double u) { return std::lround(u * 2147483648.0); }

// One cloud's draws in the order it makes them: its picture, its x, its first slide (odd: to the right).
struct Cloud {
    double u = 0.5;
    bool right = true;
};

inline std::vector<long> cloudDraws(const std::vector<Cloud>& clouds) {
    std::vector<long> draws;
    for (const Cloud& c : clouds) {
        draws.push_back(0);
        draws.push_back(drawFor(c.u));
        draws.push_back(c.right ? 1 : 0);
    }
    return draws;
}

inline std::vector<Cloud> sameClouds(int count, Cloud c) { return std::vector<Cloud>(static_cast<std::size_t>(count), c); }

// The effects played, by name without the file extension.
inline std::vector<std::string> effects(const testkit::Stage& stage) {
    std::vector<std::string> files;
    for (const auto& call : stage.audio()) {
        if (call.op == "playEffect") files.push_back(call.file.substr(0, call.file.rfind('.')));
    }
    return files;
}

inline int countEffects(const testkit::Stage& stage, const std::string& file) {
    int n = 0;
    for (const std::string& f : effects(stage)) n += f == file;
    return n;
}

class JumpBallGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at position 17, its clouds built with these draws (the scene flow's own draws come first, so
    // the script is set as the layer is built), on stage after one frame.
    void start(const std::vector<long>& draws) {
        gametest::openGame<JumpBallGameLayer>(stage, kPosition, kGameType, draws);
    }
    // Fifty clouds and as many recycles, all alike.
    void start(Cloud c = {}) { start(cloudDraws(sameClouds(200, c))); }

    static JumpBallGameLayer* layer() { return JumpBallGameLayer::shareJumpBallGameLayer(); }
    static JBJumpSprite* figure() { return layer()->getJumpSprite(); }
    static JBBallGroup* group() { return layer()->getBallGroup(); }
    static JBBallSprite* cloud(int i) {
        return static_cast<JBBallSprite*>(group()->getContainer()->getChildren().at(static_cast<std::size_t>(i)));
    }
    static int score() { return layer()->getScoreNode()->getCurrentScore(); }
    static float cloudWidth(const JBBallSprite* c) { return c->getContentSize().width * c->getScaleX(); }

    // Steps one frame at a time until the condition holds; the frames taken, or -1 after `limit`.
    int stepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            stage.step(1);
            if (done()) return frame;
        }
        return -1;
    }
};

}  // namespace jumpballtest
