// Shared set-up of the walk and run tests: the game started at menu position 24 on a 1080 x 1920 window
// (W = 1080, H = 1920, ground line at 672) with its random draws scripted, and ways to pose a ball.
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
#include "scene/Global/GLLandscapeView.h"
#include "scene/ScoreNode.h"
#include "scene/WalkAndRun/WABallGroup.h"
#include "scene/WalkAndRun/WABallSprite.h"
#include "scene/WalkAndRun/WARoleSprite.h"
#include "scene/WalkAndRun/WalkAndRunGameLayer.h"

namespace walktest {

inline constexpr int kPosition = 24;
inline constexpr int kGameType = 24;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kGround = kH * 0.35f;

// The lrand48() value that makes the engine's uniform number u.
inline long draw(double u) { return static_cast<long>(std::lround(u * 2147483648.0)); }

// How many draws the landscape behind the game takes as it is built (its stars and clouds are shuffled
// and picked at random, a fixed number of times); the balls draw after it.
inline std::size_t landscapeDraws() {
    engine::random::script(std::vector<long>(400, 0));
    const std::size_t before = engine::random::drawCount();
    GLLandscapeView* view = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, false);
    view->addStarView();
    view->addCloudView();
    view->addBottomView(kGround);
    const std::size_t taken = engine::random::drawCount() - before;
    engine::random::clearScript();
    return taken;
}

// Zeros for the landscape's draws, then the lrand48() values that make the given uniform numbers.
inline std::vector<long> draws(const std::vector<double>& us) {
    std::vector<long> out(landscapeDraws(), 0);
    for (double u : us) out.push_back(draw(u));
    return out;
}

// The effect files played from call `from` on, in order.
inline std::vector<std::string> effectsFrom(const testkit::Stage& stage, std::size_t from) {
    std::vector<std::string> out;
    const auto& calls = stage.audio();
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].op == "playEffect") out.push_back(calls[i].file);
    }
    return out;
}

inline int count(const std::vector<std::string>& files, const std::string& file) {
    int n = 0;
    for (const auto& f : files) n += f == file;
    return n;
}

class WalkAndRunGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override {
        stage.launch();
        WalkAndRunGameLayer::s_stepToggle = false;
    }

    // The game at position 24 on stage after one frame; the balls' draws (set-up and later placements, in
    // order) are scripted as the layer is built, after the scene flow's own draws and the landscape's. The
    // rest of the script is zeros.
    void start(std::vector<double> us = {}) {
        us.resize(us.size() + 40, 0.0);
        gametest::openGame<WalkAndRunGameLayer>(stage, kPosition, kGameType, draws(us));
        ASSERT_NE(layer(), nullptr);
    }

    WalkAndRunGameLayer* layer() const { return WalkAndRunGameLayer::shareWalkAndRunGameLayer(); }
    WABallGroup* group() const { return layer()->getBallGroup(); }
    WABallSprite* ball(int i) const { return static_cast<WABallSprite*>(group()->getChildren().at(i)); }
    int score() const { return layer()->getNewScoreNode()->getCurrentScore(); }
    // The figure's back edge, where a ball's right side scores.
    float back() const { return 200 - layer()->getRoleSprite()->getFactSize(false).width / 2; }

    // Holds ball i still at world (x, ground + lift), its last checked position set to the same x.
    void pose(int i, float x, float lift) {
        WABallSprite* b = ball(i);
        b->stopAllActions();
        b->setPosition(engine::Vec2(x - group()->getPositionX(), kGround + lift));
        b->setPreWorldPosx(x);
    }
};

}  // namespace walktest
