// Shared set-up of the boxing tests: the game at menu position 27 on a 1080 x 1920 window (W = 1080,
// H = 1920), with the stack's random draws scripted as the layer is built, and ways to read the stack.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/Boxing/BOBoxGroup.h"
#include "scene/Boxing/BOBoxSprite.h"
#include "scene/Boxing/BOBoxerSprite.h"
#include "scene/Boxing/BOTimeProgress.h"
#include "scene/Boxing/BoxingGameLayer.h"
#include "scene/ScoreNode.h"

namespace boxingtest {

using gametest::countEffects;
using gametest::effects;

inline constexpr int kPosition = 27;
inline constexpr int kGameType = 20;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;

class BoxingGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game on stage after one frame, the stack's draws taken from `draws` in order (the scene flow's
    // own draws come before the layer is built).
    void start(const std::vector<long>& draws) {
        gametest::openGame<BoxingGameLayer>(stage, kPosition, kGameType, draws);
    }

    BoxingGameLayer* layer() const { return BoxingGameLayer::shareBoxingGameLayer(); }
    BOBoxGroup* group() const { return layer()->getBoxGroup(); }
    BOBoxerSprite* boxer() const { return layer()->getBoxerSprite(); }
    BOTimeProgress* bar() const { return layer()->getTimeProgress(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }
    BOBoxSprite* box(int index) const {
        return static_cast<BOBoxSprite*>(group()->getBoxContainer()->getChildren().at(static_cast<size_t>(index)));
    }

    void punch(bool left) { stage.tap(left ? kW / 4 : 3 * kW / 4, kH / 2); }

    // Neither the bottom box nor the one that comes down next has its barrier on that side.
    bool isSafe(bool left) const {
        const BOBoxSprite* bottom = group()->getStackBox(0);
        const BOBoxSprite* next = group()->getStackBox(1);
        const bool hitsBottom = bottom->isBarrierEnabled() && bottom->isBarrierLeft() == left;
        const bool hitsNext = next->isBarrierEnabled() && next->isBarrierLeft() == left;
        return !hitsBottom && !hitsNext;
    }
    bool safeSide() const {
        for (bool left : {true, false}) {
            if (isSafe(left)) return left;
        }
        ADD_FAILURE() << "no safe side";
        return true;
    }
};

}  // namespace boxingtest
