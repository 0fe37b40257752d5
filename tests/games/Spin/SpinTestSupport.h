// Shared set-up of the spin tests: the game on a 1080 x 1920 window (W = 1080, H = 1920, the first circle's
// lowest point at 384, the camera line at 768) through the scene flow's factory seam, with the circles'
// uniform draws scripted, and ways to read the circles and the runner.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "scene/Spin/SPCircleGroup.h"
#include "scene/Spin/SPCircleSprite.h"
#include "scene/Spin/SPRunner.h"
#include "scene/Spin/SpinGameLayer.h"

namespace spintest {

// The game has no row: any row the scene flow plays with the layer of type 1 under the fixed-width design.
inline constexpr int kPosition = 26;
inline constexpr int kLayerType = 1;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kFirstBottom = kH / 5;
inline constexpr float kCameraLine = 0.4f * kH;
// The runner's centre runs this far outside a rim, and a circle catches it within this reach.
inline constexpr float kOffset = 60;
inline constexpr float kPi = std::numbers::pi_v<float>;

// The lrand48() value behind a uniform number of u.
inline long uniformDraw(double u) { return static_cast<long>(u * 2147483648.0); }

struct CircleDraw {
    double decoration = 0;
    double gap = 0.5;     // 100 + 500 u clear of the circle below (not drawn for the first)
    double radius = 0;    // 200 + 200 u
    double x = 0.5;       // between the margins radius + 120
};

// The uniform draws of the ten circles in the order the group takes them.
inline std::vector<long> draws(const std::vector<CircleDraw>& circles) {
    std::vector<long> all;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        all.push_back(uniformDraw(circles[i].decoration));
        if (i > 0) all.push_back(uniformDraw(circles[i].gap));
        all.push_back(uniformDraw(circles[i].radius));
        all.push_back(uniformDraw(circles[i].x));
    }
    return all;
}

// Ten circles of radius 200 in the middle, 350 clear of each other, and the same for the placements after
// them.
inline std::vector<long> plainCircles() {
    std::vector<long> all = draws(std::vector<CircleDraw>(10));
    for (int i = 0; i < 100; ++i) all.insert(all.end(), {uniformDraw(0.5), uniformDraw(0), uniformDraw(0.5)});
    return all;
}

class SpinGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game with these draws for its circles, on stage after one frame.
    void start(const std::vector<long>& circleDraws = plainCircles()) {
        gametest::openGame<SpinGameLayer>(stage, kPosition, kLayerType, circleDraws);
    }

    static SpinGameLayer* layer() { return SpinGameLayer::shareSpinGameLayer(); }
    static SPRunner* runner() { return layer()->getRunner(); }
    static SPCircleGroup* group() { return layer()->getCircleGroup(); }
    static SPCircleSprite* circle(int i) { return group()->getCircle(i); }
    static float baseY() { return layer()->getGameBase()->getPositionY(); }
    // The runner's angle about a circle's centre.
    static float angleOn(const SPCircleSprite* c) {
        const engine::Vec2 away = runner()->getWorldPosition() - c->getWorldPosition();
        return std::atan2(away.y, away.x);
    }
    void tap() { stage.tap(kW / 2, kH / 2); }

    // Steps until the runner's angle on its circle has come round to `angle` (within one frame's turn).
    void runTo(float angle) {
        for (int frame = 0; frame < 600; ++frame) {
            float delta = std::remainder(angleOn(layer()->getCurCircle()) - angle, 2 * kPi);
            if (std::fabs(delta) < 0.02f) return;
            stage.step(1);
        }
        FAIL() << "the runner never came to " << angle;
    }
};

}  // namespace spintest
