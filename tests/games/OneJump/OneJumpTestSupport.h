// Shared set-up of the one jump tests: the game at menu position 18 on a 1080 x 1920 window (W = 1080,
// H = 1920; lanes 825 high, the lower from y = 270, the upper from y = 1095), its draws scripted, touches
// sent several to an event, and a player that jumps when a box comes near.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Random.h"
#include "scene/GuideNode.h"
#include "scene/OneJump/OJGameBase.h"
#include "scene/OneJump/OJRunner.h"
#include "scene/OneJump/OJStickNode.h"
#include "scene/OneJump/OJStickNodeLine.h"
#include "scene/OneJump/OneJumpGameLayer.h"
#include "scene/ScoreNode.h"

namespace onejumptest {

using gametest::countEffects;
using gametest::effectsSince;

inline constexpr int kPosition = 18;
inline constexpr int kGameType = 2;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kLaneHeight = (kH - 270) / 2;
inline constexpr float kLowerY = 270;
inline constexpr float kUpperY = 270 + kLaneHeight;
inline constexpr float kStripY = 100;
// Per frame at 600 a second.
inline constexpr float kSlidePerFrame = 10;

struct Box {
    int width = 80;
    int height = 100;
    // The gap to the box before it; the first box of a lane has none.
    int spacing = 540;
};

// The draws behind a lane's three boxes: width and height each, and the spacing after the first.
inline void appendLane(std::vector<long>& draws, const std::vector<Box>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        draws.push_back(boxes[i].width - 80);
        draws.push_back(boxes[i].height - 100);
        if (i > 0) draws.push_back(boxes[i].spacing - 540);
    }
}

// The set-up's draws: stick types 1 and 2, lane colours 0 and 1, then the boxes of the upper and the lower lane.
inline std::vector<long> setUpDraws(const std::vector<Box>& upper, const std::vector<Box>& lower) {
    std::vector<long> draws{0, 1, 0, 1};
    appendLane(draws, upper);
    appendLane(draws, lower);
    return draws;
}

inline std::vector<Box> sameBoxes(Box box) { return {box, box, box}; }

// One touches-began event carrying every point, then one ended event for them.
inline void tapAll(const std::vector<engine::Vec2>& points) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2 px = view->designToPixel(points[i]);
        ids.push_back(static_cast<int>(i) + 1);
        xs.push_back(px.x);
        ys.push_back(px.y);
    }
    view->handleTouchesBegin(ids, xs, ys);
    view->handleTouchesEnd(ids, xs, ys);
}

inline OJStickNode* boxOf(OJGameBase* lane, int i) {
    return dynamic_cast<OJStickNode*>(lane->getLine()->getMover()->getChildren().at(static_cast<std::size_t>(i)));
}

// The gap from the figure's front to the nearest box still ahead of it, or a large number.
inline float gapAhead(OJGameBase* lane) {
    const float front = lane->getRunner()->getWorldBoundBox().getMaxX();
    float gap = 1e9f;
    for (engine::Node* child : lane->getLine()->getMover()->getChildren()) {
        const float left = dynamic_cast<OJStickNode*>(child)->getBoxRect().getMinX();
        if (left > front && left - front < gap) gap = left - front;
    }
    return gap;
}

// Jumps at a gap of 90 to 100, which clears every box size at 600 a second.
inline constexpr float kJumpGap = 100;

class OneJumpGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at position 18, on stage after one frame. The scene flow draws for itself first, so the
    // game's draws are scripted as the layer is built.
    void start(const std::vector<long>& draws) {
        gametest::openGame<OneJumpGameLayer>(stage, kPosition, kGameType, draws);
        ASSERT_NE(layer(), nullptr);
    }

    OneJumpGameLayer* layer() const { return OneJumpGameLayer::shareOneJumpGameLayer(); }
    OJGameBase* upper() const { return layer()->getUpperGame(); }
    OJGameBase* lower() const { return layer()->getLowerGame(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }

    // One frame of a player who taps a lane, both in one event when need be, as a box comes near.
    void playFrame() {
        std::vector<engine::Vec2> points;
        if (gapAhead(upper()) <= kJumpGap && !upper()->getRunner()->isJumping()) points.emplace_back(kW / 2, kUpperY + 400);
        if (gapAhead(lower()) <= kJumpGap && !lower()->getRunner()->isJumping()) points.emplace_back(kW / 2, kLowerY + 400);
        if (!points.empty()) tapAll(points);
        stage.step(1);
    }
};

}  // namespace onejumptest
