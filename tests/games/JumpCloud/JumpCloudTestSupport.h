// Shared set-up of the jump cloud tests: the game at its row (position 28) on a 1080 x 1920 window (W = 1080,
// H = 1920, ground g = 420, figure standing at 460) through the scene flow's factory seam, with the clouds'
// draws scripted, and ways to freeze, place and watch the clouds and the figure.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "scene/JumpCloud/JCCloud.h"
#include "scene/JumpCloud/JCJumper.h"
#include "scene/JumpCloud/JCPowerNode.h"
#include "scene/JumpCloud/JCSky.h"
#include "scene/JumpCloud/JumpCloudGameLayer.h"
#include "scene/ScoreNode.h"

namespace jumpcloudtest {

// The row named "Jump Cloud" (type 5), which the scene flow plays with the layer of type 1.
inline constexpr int kPosition = 28;
inline constexpr int kLayerType = 1;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kGround = (kH - kW) / 2;
inline constexpr float kStand = kGround + 40;
// The jump: 350 of reach from the ground, 450 of rise; the figure is 80 tall.
inline constexpr float kReach = 350;
inline constexpr float kPeak = 450;
inline constexpr float kFigure = 80;
inline constexpr int kClouds = 8;
// Where a jump of reach r comes down through a height 300 above its start: 0.7887 r along, after 0.7887 s.
inline constexpr float kClimbShare = 0.78867513f;

struct CloudDraw {
    int x = 540;       // 100 to W - 101
    int speed = 200;   // 200 to 299
    int width = 150;   // 150 to 199
    bool left = false; // the glide starts leftwards
};

// The four draws of one placed cloud, in the order the sky takes them.
inline std::vector<long> draws(const CloudDraw& cloud) {
    return {cloud.x - 100, cloud.speed - 200, cloud.width - 150, cloud.left ? 1 : 0};
}

// Clouds at x = 540, 150 wide, speeds 200 and 299 by turns (so no redraw), starting rightwards, for as many
// placements as `count`.
inline std::vector<long> plainClouds(int count) {
    std::vector<long> all;
    for (int i = 0; i < count; ++i) {
        const auto one = draws(CloudDraw{.speed = i % 2 == 0 ? 200 : 299});
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

class JumpCloudGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game with these draws for its clouds, on stage after one frame.
    void start(const std::vector<long>& cloudDraws = plainClouds(40)) {
        gametest::openGame<JumpCloudGameLayer>(stage, kPosition, kLayerType, cloudDraws);
    }

    static JumpCloudGameLayer* layer() { return JumpCloudGameLayer::shareJumpCloudGameLayer(); }
    static JCSky* sky() { return layer()->getSky(); }
    static JCJumper* jumper() { return layer()->getJumper(); }
    static JCCloud* cloud(int i) { return sky()->getCloud(i); }
    static int score() { return layer()->getScoreNode()->getCurrentScore(); }
    static float worldX(const JCCloud* c) { return c->getParent()->convertToWorldSpace(c->getPosition()).x; }

    // Stops the cloud's glide and puts it at world x, its velocity kept for the reach.
    static void freeze(JCCloud* c, float x) {
        c->stopActionByTag(JCCloud::kGlideTag);
        c->setPositionX(x);
    }
    // Touches the right or the left half.
    void jump(bool right) { stage.tap(right ? kW * 3 / 4 : kW / 4, kH / 2); }

    // From the ground at x = 540: cloud 0 frozen under the landing point of a right jump; the figure lands,
    // scores and the scroll ends. Afterwards the figure stands on cloud 0 at 460.
    void climbToFirstCloud() {
        freeze(cloud(0), kW / 2 + kClimbShare * kReach);
        jump(true);
        stage.runFor(1.5f);
        ASSERT_EQ(score(), 1);
        ASSERT_EQ(sky()->getCurCloudIndex(), 0);
        ASSERT_TRUE(layer()->getPowerNode()->getCanTouch());
    }

    // From cloud 0, frozen near the wall on that side and carrying the figure towards it at 299, a jump
    // that leaves the window at the side: steps until the figure is out and falls; the frames taken.
    int leaveAtTheSide(bool right) {
        climbToFirstCloud();
        cloud(0)->setVelocity(right ? 299 : -299);
        freeze(cloud(0), right ? 980 : 100);
        stage.step(1);
        jump(right);
        int frames = 0;
        for (; frames < 120 && gametest::effectCount(stage, "gl_hit") == 0; ++frames) {
            m_boxBefore = jumper()->getWorldBoundBox();
            stage.step(1);
        }
        return frames;
    }
    // The figure's hit box the frame before the last one stepped by leaveAtTheSide.
    engine::Rect m_boxBefore;
};

}  // namespace jumpcloudtest
