// Shared set-up of the spin colour game tests: the game opened through the scene flow on the headless
// stage, and drops timed from the wheel's angle so that a figure lands at a chosen angle from its sector's
// centre.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/AAA/AAAGameLayer.h"
#include "scene/AAA/AACircleNode.h"
#include "scene/AAA/AARoleSprite.h"
#include "scene/GameOverLayer.h"
#include "scene/ScoreNode.h"

namespace aaatest {

inline constexpr int kPosition = 20;
// A drop takes 0.5 s: thirty frames, the landing judged in the frame after.
inline constexpr int kDropFrames = 30;

// Degrees folded into (-180, 180].
inline float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

class AAATest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.launch();
        AnimManager::getInstance()->load();
        AARoleSprite::s_vRoleIds.clear();
        AARoleSprite::s_curIndex = -1;
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the game as the main menu does; every draw (the banner, then the shuffle) takes `draw`.
    AAAGameLayer* startGame(long draw = 0) {
        GlobalData::getInstance()->m_curPosition = kPosition;
        engine::random::script(std::vector<long>(16, draw));
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step();
        return AAAGameLayer::shareAAAGameLayer();
    }

    AAAGameLayer* layer() const { return AAAGameLayer::shareAAAGameLayer(); }
    AACircleNode* circle() const { return layer()->getCircleNode(); }
    AARoleSprite* hanging() const { return layer()->getHangingSprite(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }
    std::size_t onWheel() const { return circle()->getRoleHolder()->getChildrenCount(); }
    bool onGameOverScreen() const { return stage.find<GameOverLayer>() != nullptr; }

    // How far the sector of `colour` is from straight up, in degrees, at wheel rotation `rotation`.
    static float sectorOffset(int colour, float rotation) {
        return wrapDegrees(static_cast<float>((colour - 1) * 120) - rotation);
    }
    float landingRotation(int frames) const {
        return circle()->getRotation() -
               AACircleNode::getCurSpeed(layer()->getTurn()) * static_cast<float>(frames + kDropFrames) / 60.0f;
    }

    template <class Predicate>
    int stepUntil(Predicate done, int limit) {
        return gametest::stepUntil(stage, done, limit);
    }
    bool waitForTouch() {
        stepUntil([&] { return layer()->canTouch(); }, 240);
        return layer()->canTouch();
    }

    // Waits for touch, then taps so that the hanging figure lands `offset` degrees from the centre of the
    // sector of colour `colour` (its own when 0), and runs the drop to its landing.
    void dropAt(float offset, int colour = 0) {
        ASSERT_TRUE(waitForTouch());
        AARoleSprite* figure = hanging();
        const int target = colour ? colour : figure->getRoleId();
        int best = 0;
        for (int k = 1; k < 240; ++k) {
            if (std::abs(wrapDegrees(sectorOffset(target, landingRotation(k)) - offset)) <
                std::abs(wrapDegrees(sectorOffset(target, landingRotation(best)) - offset))) {
                best = k;
            }
        }
        stage.step(best);
        stage.tap(540, 960);
        stepUntil([&] { return figure->getParent() == circle()->getRoleHolder(); }, kDropFrames + 3);
        ASSERT_EQ(figure->getParent(), circle()->getRoleHolder()) << "the figure never landed";
    }

    std::vector<std::string> effects() const {
        std::vector<std::string> played;
        for (const auto& call : stage.audio()) {
            if (call.op == "playEffect") played.push_back(call.file);
        }
        return played;
    }
    std::size_t effectCount(const std::string& name) const {
        const auto played = effects();
        return static_cast<std::size_t>(std::count(played.begin(), played.end(), name));
    }

    testkit::Stage stage;
};

}  // namespace aaatest
