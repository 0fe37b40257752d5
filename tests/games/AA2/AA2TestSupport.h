// Shared set-up of the rotating-circle game tests: the game opened through the scene flow on the headless
// stage, readers of the circle, the ring and the queue, and throws timed from the ring's angle so that a
// figure arrives in the middle of the widest gap or right on a hoop's figure.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "AnimManager.h"
#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/AA2/AA2CircleNode.h"
#include "scene/AA2/AA2GameLayer.h"
#include "scene/AA2/AA2HoopNode.h"
#include "scene/AA2/AA2Manager.h"
#include "scene/AA2/AA2RoleGroup.h"
#include "scene/AA2/AA2RoleSprite.h"
#include "scene/GameOverLayer.h"
#include "scene/ScoreNode.h"

namespace aa2test {

// The game's menu position.
inline constexpr int kPosition = 1;
// A throw takes 0.2 s: twelve frames.
inline constexpr int kFlyFrames = 12;

// Degrees folded into (-180, 180].
inline float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

class AA2Test : public ::testing::Test {
protected:
    void SetUp() override {
        stage.launch();
        // The loading screen's work: every figure animation, from placeholder frames here.
        AnimManager::getInstance()->load();
    }
    void TearDown() override { engine::random::clearScript(); }

    // Opens the game at its menu position as the main menu does (the scene flow draws the tune first) and
    // runs its first frame.
    AA2GameLayer* startGame() {
        GlobalData::getInstance()->m_curPosition = kPosition;
        engine::random::script({0});
        SceneManager::getInstance()->gotoScene(SCENE_GAME, kPosition);
        stage.step();
        return AA2GameLayer::shareAA2GameLayer();
    }

    AA2GameLayer* layer() const { return AA2GameLayer::shareAA2GameLayer(); }
    AA2CircleNode* circle() const { return layer()->getCircleNode(); }
    engine::Node* ring() const { return circle()->getHoopRing(); }
    AA2RoleGroup* group() const { return layer()->getRoleGroup(); }
    AA2RoleSprite* front() const { return group()->getFirstRoleSprite(); }
    int score() const { return layer()->getNewScoreNode()->getCurrentScore(); }
    std::size_t hoopCount() const { return ring()->getChildrenCount(); }
    std::size_t queueLength() const { return group()->getChildrenCount(); }
    float speed() const { return AA2Manager::getInstance()->getCurGKInfo().m_rotationSpeed; }
    bool onGameOverScreen() const { return stage.find<GameOverLayer>() != nullptr; }
    engine::Vec2 throwTarget() const {
        const engine::Size win = engine::Director::getInstance()->getVisibleSize();
        return {win.width / 2, win.height * 2 / 3 - 300};
    }

    // The hoops' angles on the ring, counter-clockwise from its x axis.
    std::vector<float> hoopAngles() const {
        std::vector<float> angles;
        for (engine::Node* hoop : ring()->getChildren()) {
            const engine::Vec2 p = hoop->getPosition();
            angles.push_back(std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float>);
        }
        return angles;
    }
    // How near the bottom of the circle the nearest hoop is, in degrees, when the ring has turned that far.
    float clearanceAt(float ringRotation) const {
        float nearest = 360;
        for (float angle : hoopAngles()) nearest = std::min(nearest, std::abs(wrapDegrees(angle - ringRotation + 90)));
        return nearest;
    }
    // The ring's turn when a throw made after `frames` more frames arrives.
    float arrivalRotation(int frames) const {
        return ring()->getRotation() + speed() * static_cast<float>(frames + kFlyFrames) / 60.0f;
    }

    template <class Predicate>
    int stepUntil(Predicate done, int limit) {
        return gametest::stepUntil(stage, done, limit);
    }
    bool waitForTouch() {
        stepUntil([&] { return layer()->isTouchEnabled(); }, 240);
        return layer()->isTouchEnabled();
    }

    // Waits for the queue, then throws so that the figure arrives in the middle of the widest gap, and
    // runs the throw to its arrival.
    void throwIntoGap() {
        ASSERT_TRUE(waitForTouch());
        int best = 0;
        for (int k = 1; k < 180; ++k) {
            if (clearanceAt(arrivalRotation(k)) > clearanceAt(arrivalRotation(best))) best = k;
        }
        ASSERT_GT(clearanceAt(arrivalRotation(best)), 13.0f);
        stage.step(best);
        const std::size_t hoops = hoopCount();
        stage.tap(540, 700);
        stepUntil([&] { return hoopCount() > hoops; }, kFlyFrames + 2);
        ASSERT_EQ(hoopCount(), hoops + 1) << "the throw stuck";
    }
    // Waits for the queue, then throws so that a hoop's figure would stand right where the figure arrives.
    void throwIntoHoop() {
        ASSERT_TRUE(waitForTouch());
        int best = 0;
        for (int k = 1; k < 180; ++k) {
            if (clearanceAt(arrivalRotation(k)) < clearanceAt(arrivalRotation(best))) best = k;
        }
        stage.step(best);
        stage.tap(540, 700);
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

}  // namespace aa2test
