// Shared set-up of the hoops tests: the game at menu position 19 on a 1080 x 1920 window (W = 1080,
// H = 1920, ground line G = 672, standing point (150, 732)) with the hoops' random draws scripted.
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
#include "scene/Circle/CIJumpSprite.h"
#include "scene/Circle/CIPowerNode.h"
#include "scene/Circle/CIRopeCircleNode.h"
#include "scene/Circle/CircleGameLayer.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/ScoreNode.h"

namespace circletest {

inline constexpr int kPosition = 19;
inline constexpr int kGameType = 17;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kG = 0.35f * kH;
inline constexpr float kStandX = 150;
inline constexpr float kStandY = kG + 60;
inline constexpr long kSeed = 20261227;

// The lrand48() value whose uniform number is r.
inline long uniformDraw(double r) {
    const auto value = static_cast<long>(std::llround(r * 2147483648.0));
    return value > 2147483647L ? 2147483647L : value;
}

// The draws of one hoop that takes the first index and size drawn: the track's r, the index draw (point
// 10 + n), the size's r.
inline std::vector<long> hoopDraws(double powerR, long index, double sizeR) {
    return {uniformDraw(powerR), index, uniformDraw(sizeR)};
}

inline std::vector<long> concat(std::vector<std::vector<long>> parts) {
    std::vector<long> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The offset from the standing point of track point i of power p, computed as the game describes it.
inline engine::Vec2 trackPoint(double p, int i, double windowHeight = kH) {
    const double b = 2 * (kW - 150) * p;
    const double c = (0.65 * windowHeight - 335) * p;
    const double x = (i + 1) * b / 50;
    return {static_cast<float>(x), static_cast<float>(c - 4 * c * (x - b / 2) * (x - b / 2) / (b * b))};
}

inline int countEffects(const testkit::Stage& stage, const std::string& file) {
    int n = 0;
    for (const auto& call : stage.audio()) n += call.op == "playEffect" && call.file == file + ".mp3";
    return n;
}

inline std::vector<std::string> effects(const testkit::Stage& stage) {
    std::vector<std::string> files;
    for (const auto& call : stage.audio()) {
        if (call.op == "playEffect") files.push_back(call.file.substr(0, call.file.rfind('.')));
    }
    return files;
}

// The draws the layer's landscape (stars and clouds) takes before the first hoop, counted on a spare one.
inline std::size_t landscapeDrawCount() {
    const std::size_t before = engine::random::drawCount();
    GLLandscapeView* spare = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, false);
    spare->addStarView();
    spare->addCloudView();
    return engine::random::drawCount() - before;
}

// The power whose track passes through the offset (dx, dy) from its start.
inline double powerThrough(double dx, double dy) {
    const double b = 2 * (kW - 150);
    const double c = 0.65 * kH - 335;
    return dx / (b * (1 - dy * b / (4 * c * dx)));
}

// The height of the track of power p at dx from its start.
inline double trackHeightAt(double p, double dx) {
    const double b = 2 * (kW - 150) * p;
    const double c = (0.65 * kH - 335) * p;
    return 4 * c * (dx / b) * (1 - dx / b);
}

// A power whose track reaches dx but passes far above or below dy there.
inline double powerMissing(double dx, double dy) {
    for (double p = 1.0; p > 0.25; p -= 0.05) {
        if (2 * (kW - 150) * p > dx + 100 && std::fabs(trackHeightAt(p, dx) - dy) > 200) return p;
    }
    return 1.0;
}

// Frames of a hold that charge the ring to about power p (the ring's ease-out of rate 2 gives p = sqrt(t / 1.5)).
inline int holdFrames(double p) { return static_cast<int>(std::lround(1.5 * p * p * 60)); }

class CircleGame : public ::testing::Test {
protected:
    testkit::Stage stage;

    explicit CircleGame(testkit::Stage::Options options = {}) : stage(options) {}

    void SetUp() override { stage.launch(); }

    // The game built with these draws scripted for its hoops (the scene flow draws for itself first).
    void start(const std::vector<long>& draws) {
        std::vector<long> all(landscapeDrawCount(), 0);
        all.insert(all.end(), draws.begin(), draws.end());
        // The sky's strips draw every frame, so later hoops come from the seeded generator.
        gametest::openGame<CircleGameLayer>(stage, kPosition, kGameType, all, [] { engine::random::seed(kSeed); });
    }

    CircleGameLayer* layer() const { return CircleGameLayer::shareCircleGameLayer(); }
    CIJumpSprite* figure() const { return layer()->getJumpSprite(); }
    CIPowerNode* power() const { return CIPowerNode::shareCIPowerNode(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }
    CIRopeCircleNode* currentHoop() const {
        return static_cast<CIRopeCircleNode*>(layer()->getRopeCicleParent01()->getChildren().back());
    }
    engine::Vec2 worldOf(const engine::Node* node) const { return node->convertToWorldSpace(engine::Vec2(0, 0)); }
    // The current hoop's crossing line point, relative to the standing figure.
    engine::Vec2 crossingOffset() const {
        const engine::Vec2 hoop = worldOf(currentHoop());
        const engine::Vec2 from = figure()->getWorldPosition();
        return {hoop.x - figure()->getFactSize(true).width / 2 - from.x, hoop.y - from.y};
    }

    // Holds for `frames` frames, releases, then steps until the figure stands again or the game ends.
    void holdAndJump(int frames, int after = 200) {
        stage.touchDown(0, kW / 2, kH / 2);
        stage.step(frames);
        stage.touchUp(0, kW / 2, kH / 2);
        for (int i = 0; i < after && !power()->getCanTouch() && !layer()->isGameEnded(); ++i) stage.step(1);
    }
};

}  // namespace circletest
