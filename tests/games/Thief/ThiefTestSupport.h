// Shared set-up of the thief runner tests: the game at menu position 15 on a 1080 x 1920 window (W = 1080,
// H = 1920), the stages' random openings scripted, and ways to step to a moment of the run.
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
#include "scene/ScoreNode.h"
#include "scene/Thief/THRoleSprite.h"
#include "scene/Thief/THStageGroup.h"
#include "scene/Thief/THStageNode.h"
#include "scene/Thief/ThiefGameLayer.h"

namespace thieftest {

using gametest::countEffects;
using gametest::effects;

inline constexpr int kPosition = 15;
inline constexpr int kGameType = 22;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
// Openings at the lowest, middle and highest place.
inline constexpr float kLowCentre = kH / 2 - 225;
inline constexpr float kMidCentre = kH / 2;
inline constexpr float kHighCentre = kH / 2 + 225;

// The draw that makes the engine's uniform number u.
inline long drawFor(double u) { return std::lround(u * 2147483648.0); }

// The draws for openings alternating low and middle: every stage after the first differs by 225 from the
// one before.
inline std::vector<long> alternatingDraws(int count) {
    std::vector<long> draws;
    for (int i = 0; i < count; ++i) draws.push_back(drawFor(i % 2 == 0 ? 0.0 : 0.5));
    return draws;
}

class ThiefGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at position 15, built with these draws for its openings (the scene flow's own draws come
    // first, so the script is set as the layer is built), on stage after one frame.
    void start(const std::vector<long>& draws = alternatingDraws(40)) {
        gametest::openGame<ThiefGameLayer>(stage, kPosition, kGameType, draws);
    }

    static ThiefGameLayer* layer() { return ThiefGameLayer::shareThiefGameLayer(); }
    static THRoleSprite* role() { return layer()->getRoleSprite(); }
    static THStageGroup* group() { return layer()->getStageGroup(); }
    static THStageNode* stageNode(int i) { return static_cast<THStageNode*>(group()->getChildren().at(i)); }
    static int score() { return layer()->getScoreNode()->getCurrentScore(); }
    static float feet() { return role()->getPositionY() - THRoleSprite::kFigureHeight / 2; }
    // The x of a stage's left and right edge in the window.
    static float leftEdge(const THStageNode* s) { return s->getWorldPosition().x - s->getContentSize().width / 2; }
    static float rightEdge(const THStageNode* s) { return s->getWorldPosition().x + s->getContentSize().width / 2; }
    static float floorTop(const THStageNode* s) { return s->getFloor()->getContentSize().height; }

    // Steps one frame at a time until the condition holds; the frames taken, or -1 after `limit`.
    int stepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            stage.step(1);
            if (done()) return frame;
        }
        return -1;
    }

    void tap() { stage.tap(kW / 2, kH / 2); }
};

}  // namespace thieftest
